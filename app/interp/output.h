// The output column of the picture box and the quick displays.
#pragma once

namespace zevra {
class Interp;

void PrntC(Interp& in);        // positions the next line of the output column
void printXLine(Interp& in);   // prints X on a line of its own at the column
void showX(Interp& in);        // back-quote: LX and X in Lbl2
void printXTwoColumns(Interp& in);  // apostrophe
void recordX(Interp& in);      // double quote: X as a new line of BxTxD

}  // namespace zevra
