// The output column of the picture box and the quick displays.
#pragma once

#include <QString>

namespace zevra {
class Interp;

void PrntC(Interp& in);        // positions the next line of the output column
void printXLine(Interp& in);   // prints X on a line of its own at the column
void showX(Interp& in);        // back-quote: LX and X in Lbl2
void printXTwoColumns(Interp& in);  // apostrophe
void recordX(Interp& in);      // double quote: X as a new line of BxTxD
// Appends a line to the data text: to the box, or to the overflow after it
// once the box holds TxtEx characters.
void recordDataLine(Interp& in, const QString& text);

// "P": a row from a literal or an M/N memory, then text, a J memory or the
// dump; "PJ": J memory X at the graph position.
void PrntTr(Interp& in);
// Text (";" and the rest of the line) or a J memory ("J" n) at grid column X,
// row `row`; PgPt is on the last character of the row.
void PrntChShw(Interp& in, double row);
void PrntJ(Interp& in);

}  // namespace zevra
