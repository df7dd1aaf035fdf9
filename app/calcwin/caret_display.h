// The caret of the program text box as the status line Lbl1 shows it, and
// the caret targets of the cursor commands. Plain functions on the shown
// page and its hidden front: the box holds LF line ends, the full text CR LF,
// and every count here is taken in the full text's form.
#pragma once

#include <QString>

namespace zevra {

// The caret state (CrsrPt0, CrsrPtLn).
struct CaretState {
    int CrsrL0 = 1;        // 1-based caret position inside the shown page
    double CrsrTxtPt = 1;  // 1-based caret position in the full text
    int CrsrPLnBytN = 1;   // 1-based byte column (CP932) of the caret in its line
    int CrsrPtLine = 1;    // 1-based line number in the full text
    int CrsrTxtStLnN = -1; // line number of the page's first line; -1 unknown
};

// CrsrPt0: the position and the column. `box` is the shown page as the box
// holds it (LF line ends), `selStart`/`selEnd` box positions, `frontLength`
// the characters hidden before the page. The column is taken at the
// selection end, as the box reports its line index there.
void CrsrPt0(CaretState& c, const QString& box, int selStart, int selEnd, int frontLength);

// CrsrPtLn: the line number; `front` is the hidden text before the page (only
// read while the page's first line is unknown).
void CrsrPtLn(CaretState& c, const QString& box, int selStart, const QString& front);

// CrsrPtShw: "120[字]  7[行]  5[列]  1/1[P]" and "  変更あり" while changed.
// `page` 0 stands for an unpaged text, shown as page 1.
QString caretLine(const CaretState& c, int page, int pageCount, bool changed);

// The 0-based full-text position of the first character of line `line`
// (CR LF ends a line; a lone CR too): 0 for line 1 or less and for an empty
// text, the last character when the text has fewer lines.
int lineStartPosition(const QString& full, int line);

// The box position within the caret's line for byte column `column`: the
// smallest count of leading characters whose CP932 byte length reaches the
// column, the line end (before its line break) when the line is shorter.
int columnPosition(const QString& box, int caret, int column);

}  // namespace zevra
