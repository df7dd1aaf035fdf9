// Number literals and the number scanner.
#pragma once

namespace zevra {
class Interp;

// Scans a decimal number at PgPt (step 1: at PgPt + 1). On success the value
// is in NmbrVal, PgPt is on the number's last character and true is returned.
// mode 0: a failure shows its text in Lbl2; 1: fails silently; 2: a failure
// is a program error; 3: integer digits ("." ends the number), errors as 2.
// An "E" where the number should start, or after its digits, is the end
// command: EEnd is set.
bool NmbrTr(Interp& in, int step, int mode);

// A number scan that met the end command ("7E") ends the run.
void endIfEndCommand(Interp& in);

void digitLiteral(Interp& in);     // "0".."9", and "-" followed by a digit
void fractionLiteral(Interp& in);  // "."
void hexLiteral(Interp& in);       // "h" followed by a digit or "A".."F"
void binaryLiteral(Interp& in);    // "b"

// LX = v truncated toward zero when v lies in the 32-bit range.
void setLXTruncated(Interp& in, double v);
// LX from an unsigned hexadecimal or binary value: its 32-bit pattern.
void setLXPattern(Interp& in, double v);

}  // namespace zevra
