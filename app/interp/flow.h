// Labels, jumps, calls, returns, loops, comparisons and the data read "U".
#pragma once

namespace zevra {
class Interp;

bool LblTr(Interp& in);  // builds the label table; false after an error
void Cnt1(Interp& in);   // "G", "C"
void Rtn(Interp& in);    // "R"
void CntL(Interp& in);   // "L"
void CntZ(Interp& in);   // "Z", "z"
void URc(Interp& in);    // "U"
void label(Interp& in);  // ":" met during execution
// Next number in the text for "U", looked for from PgPt on: true with
// NmbrVal set and PgPt on the character after the number; false at the end
// of the text (the end-of-data flag is set) or after an error.
bool NTrInt(Interp& in);

}  // namespace zevra
