/*
 * Turns caret positions in the page held by the text box into full-text positions, line numbers
 * and byte columns, and finds the caret target for a given line or column. CrsrPt0 and CrsrPtLn
 * fill a CaretState, which caretLine then formats. The box ends lines with LF, so an offset grows
 * by one for each LF before it.
 */
#include "calcwin/caret_display.h"

#include <algorithm>

#include "common/cp932.h"
#include "common/numfmt.h"

namespace zevra {

namespace {
// Box positions become full-text positions by counting each LF as CR LF.
int fullOffset(const QString& box, int boxPos) {
    // In "a\nb" box position 2 has one LF before it and becomes 3, the index of b in "a\r\nb".
    return boxPos + static_cast<int>(QStringView(box).left(boxPos).count(QChar('\n')));
}

int lineStartBefore(const QString& box, int boxPos) {
    // Position 0 returns early because a start index of -1 would make lastIndexOf search from the
    // end of the text.
    if (boxPos <= 0) return 0;
    const int lf = static_cast<int>(box.lastIndexOf(QChar('\n'), boxPos - 1));
    return lf + 1;
}

int byteLength(QStringView text) { return static_cast<int>(toCp932(text.toString()).size()); }
}  // namespace

void CrsrPt0(CaretState& c, const QString& box, int selStart, int selEnd, int frontLength) {
    const int len = static_cast<int>(box.size());
    selStart = std::clamp(selStart, 0, len);
    selEnd = std::clamp(selEnd, selStart, len);
    c.CrsrL0 = fullOffset(box, selStart) + 1;
    if (selStart == 0) {
        c.CrsrPLnBytN = 1;
    } else {
        const int lineStart = lineStartBefore(box, selEnd);
        c.CrsrPLnBytN = 1 + byteLength(QStringView(box).mid(lineStart, selEnd - lineStart));
    }
    c.CrsrTxtPt = static_cast<double>(frontLength) + c.CrsrL0;
}

void CrsrPtLn(CaretState& c, const QString& box, int selStart, const QString& front) {
    // The hidden front is counted once; later calls reuse the result until the field is set back
    // to -1.
    if (c.CrsrTxtStLnN == -1) c.CrsrTxtStLnN = 1 + static_cast<int>(front.count(QStringLiteral("\r\n")));
    const int first = std::max(1, c.CrsrTxtStLnN);
    selStart = std::clamp(selStart, 0, static_cast<int>(box.size()));
    c.CrsrPtLine = first + static_cast<int>(QStringView(box).left(selStart).count(QChar('\n')));
}

QString caretLine(const CaretState& c, int page, int pageCount, bool changed) {
    QString s = fmtG(c.CrsrTxtPt) + QStringLiteral("[字]  ") + QString::number(c.CrsrPtLine) +
                QStringLiteral("[行]  ") + QString::number(c.CrsrPLnBytN) + QStringLiteral("[列]  ") +
                QString::number(std::max(1, page)) + QStringLiteral("/") + QString::number(pageCount) +
                QStringLiteral("[P]");
    if (changed) s += QStringLiteral("  変更あり");
    return s;
}

int lineStartPosition(const QString& full, int line) {
    if (line <= 1 || full.isEmpty()) return 0;
    int pos0 = 0;
    for (int l = 1; l < line; ++l) {
        const int cr = static_cast<int>(full.indexOf(QChar('\r'), pos0));
        if (cr < 0) return static_cast<int>(full.size()) - 1;
        pos0 = cr + 1;
        if (pos0 < full.size() && full[pos0] == QChar('\n')) ++pos0;
    }
    return std::min(pos0, static_cast<int>(full.size()) - 1);
}

int columnPosition(const QString& box, int caret, int column) {
    caret = std::clamp(caret, 0, static_cast<int>(box.size()));
    const int lineStart = lineStartBefore(box, caret);
    int lineEnd = static_cast<int>(box.indexOf(QChar('\n'), lineStart));
    if (lineEnd < 0) lineEnd = static_cast<int>(box.size());
    int bytes = 0;
    for (int i = lineStart; i < lineEnd; ++i) {
        // A surrogate pair is one character of the line.
        const int width = box[i].isHighSurrogate() && i + 1 < lineEnd ? 2 : 1;
        bytes += byteLength(QStringView(box).mid(i, width));
        // With two double-byte characters in the line, columns 1 and 2 both return the first one's
        // index, and column 3 returns the second's.
        if (bytes >= column) return i;
        i += width - 1;
    }
    return lineEnd;
}

}  // namespace zevra
