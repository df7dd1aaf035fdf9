// Where the recorded data KroDt goes: text memory TxtM1, the data text box,
// the file "MmDtTmp.TXT" in the temporary folder, the clipboard.
#pragma once

namespace zevra {
class Interp;

void DtM1RcTr(Interp& in);      // TxtM1 = KroDt
void DtM1AddTr(Interp& in);     // TxtM1 += KroDt without its "F1" marker line
void DTxtBoxRcTr(Interp& in);   // the data text box shows KroDt
void DTxtBoxAddTr(Interp& in);  // KroDt appended to the data text (with its overflow)
// Saves KroDt to the temporary folder. False when a fault was recorded as a
// program error (kind "OnEr"); a missing file or folder is only noted in Lbl2.
bool DtFlRcTr(Interp& in);

// The program menu items "データをファイルに保存 [ P* ] (&F)",
// "データをクリップボードに記録 (&C)" and "データを DtTxBx に記録 (&T)".
void DtFlRc_Click(Interp& in);
void DtClpBRc_Click(Interp& in);
void DtDTxtBoxRc_Click(Interp& in);

}  // namespace zevra
