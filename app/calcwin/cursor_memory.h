// The ten cursor memories of the calculation window in their three tables:
// character positions in the full text, line numbers and byte columns.
// `CrsMv` selects the table the memory keys use.
#pragma once

#include <QString>

#include <array>

namespace zevra {

struct CursorMemories {
    std::array<int, 10> CrsrMJ{};  // 1-based character positions in the full text
    std::array<int, 10> CrsrMG{};  // line numbers
    std::array<int, 10> CrsrMR{};  // byte columns
    QChar CrsMv = QChar('J');      // 'J', 'G' or 'R'
    int CrsrMvIX = 0;

    int& entry(QChar mode, int index);
    int& current() { return entry(CrsMv, CrsrMvIX); }
};

// The caption of LCrMv and the Lbl2 text of a mode ("字数", "字数(テキストの最前を基準)").
QString cursorModeCaption(QChar mode);
QString cursorModeMessage(QChar mode);
// The mode after `mode`: J -> G -> R -> J.
QChar nextCursorMode(QChar mode);

// Lbl2 after recording ("字数  M3 = 120") and after recalling ("字数  120 ( M3 )").
QString cursorRecordMessage(QChar mode, int index, int value);
QString cursorRecallMessage(QChar mode, int index, int value);

}  // namespace zevra
