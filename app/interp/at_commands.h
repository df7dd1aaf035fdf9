// The "@" commands: the 18-digit display of the last split of X, run and
// window values, and X as a character, binary, hexadecimal, degree or time
// text. Used by host runs and for commands the engine hands over.
#pragma once

namespace zevra {
class Interp;

void atCommand(Interp& in);  // PgPt on the "@"
void VBTr1(Interp& in);      // PgPt on the letter after the "@"

}  // namespace zevra
