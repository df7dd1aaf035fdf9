/*
 * Cuts a text into printed pages in one forward scan. buildPages calls PageTr for page after page;
 * PageTr takes its lines from nextLine and puts the prefix from LnNmbrTr in front. A PageScan
 * carries the text position, line count and next number along, so pages before the wanted range
 * must be built too: their lines decide where the next page starts and how it is numbered.
 */
#include "print/page_builder.h"

#include <algorithm>
#include <cmath>

#include "common/rounding.h"
#include "print/page_estimate.h"

namespace zevra::print {

QString collectText(const QString& raw, bool twoColumns) {
    QString t = raw;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    t.remove(QChar('\n'));
    // columnsOf counts U+3000 as two columns, so a tab has a fixed width in two-column pages.
    if (twoColumns) t.replace(QChar('\t'), QChar(0x3000));
    return t;
}

int printColumns(int LineChrN, int LineChrN2Dv, bool twoColumns, bool lineNumbers) {
    return (twoColumns ? LineChrN2Dv : LineChrN) - (lineNumbers ? 7 : 0);
}

int leftMarginBlanks(double PrStDX, double FntWdth) {
    if (FntWdth <= 0) return 1;
    // Rounding comes before the floor, so a quotient of 5.996 becomes 6.00 and gives 7 blanks, not
    // 6.
    return 1 + static_cast<int>(std::floor(roundHalfEven(PrStDX / FntWdth * 100) / 100));
}

namespace {

// One printed line from `scan.pos0`: up to a carriage return (which ends the
// line and is skipped with a following line feed), up to the character that
// reaches `width` columns, or to the end of the text. A carriage return right
// after a line filled to its width ends that same line, so that a line of
// exactly the width does not leave an empty line behind. `columns` is set to
// the line's width.
QString nextLine(const QString& text, qsizetype& pos, int width, bool tabsAsFive, int* columns) {
    QString line;
    int cols = 0;
    const qsizetype end = text.size();
    auto skipLineEnd = [&] {
        if (pos < end && (text[pos] == '\r' || text[pos] == '\n')) {
            const bool cr = text[pos] == '\r';
            ++pos;
            if (cr && pos < end && text[pos] == '\n') ++pos;
        }
    };
    while (pos < end) {
        const QChar c = text[pos];
        if (c == '\r' || c == '\n') {
            skipLineEnd();
            break;
        }
        line += c;
        ++pos;
        // A surrogate pair stays on one line and counts as two columns.
        if (c.isHighSurrogate() && pos < end && text[pos].isLowSurrogate()) {
            line += text[pos];
            ++pos;
            cols += 2;
        } else {
            cols += c == '\t' && tabsAsFive ? 5 : columnsOf(c);
        }
        // Tested after the character is added, so each call moves forward, and a wide character
        // may pass the width by one: at width 5, three wide characters make 6 columns.
        if (cols >= width) {
            skipLineEnd();
            break;
        }
    }
    *columns = cols;
    return line;
}

}  // namespace

QString LnNmbrTr(const PageLayout& layout, PageScan& scan, bool rightColumn) {
    ++scan.lineCount;
    QString prefix;
    if (!rightColumn) prefix = QString(layout.PrLftSpChrNm, QChar(' '));
    if (layout.PrLNo > 0) {
        if (scan.lineCount % layout.PrLNo == 0) {
            prefix += QString::number(scan.nextNumber).rightJustified(7, QChar(' '));
            scan.nextNumber += layout.PrLNo;
        } else {
            prefix += QString(7, QChar(' '));
        }
    }
    return prefix;
}

QStringList PageTr(const QString& text, const PageLayout& layout, PageScan& scan) {
    // At least one column and one line, so that every page consumes text and the loop in
    // buildPages ends.
    const int width = std::max(1, layout.PrntLnChrN);
    const int lines = std::max(1, layout.PageLineN);
    const qsizetype end = text.size();
    QStringList page;
    int cols = 0;
    if (!layout.twoColumns) {
        for (int i = 0; i < lines && scan.pos0 < end; ++i) {
            const QString line = nextLine(text, scan.pos0, width, true, &cols);
            page << LnNmbrTr(layout, scan, false) + line;
        }
        return page;
    }
    for (int i = 0; i < lines && scan.pos0 < end; ++i) {
        const QString line = nextLine(text, scan.pos0, width, false, &cols);
        // Brings the right column to the same place on each line: at width 40, 38 columns get 6
        // blanks and 41 get 3, both ending at 44.
        const int pad = std::max(1, width - cols + 4);
        page << LnNmbrTr(layout, scan, false) + line + QString(pad, QChar(' '));
    }
    // The right column starts only after the whole left one, so the text and its numbers run down
    // the left side first.
    for (qsizetype i = 0; i < page.size() && scan.pos0 < end; ++i) {
        const QString line = nextLine(text, scan.pos0, width, false, &cols);
        page[i] += LnNmbrTr(layout, scan, true) + line;
    }
    return page;
}

QString pageText(const QStringList& lines) { return lines.join(QStringLiteral("\r\n")); }

std::vector<BuiltPage> buildPages(const QString& text, const PageLayout& layout, int PrPgNm1, int PrPgNm2,
                                  int maxPages) {
    std::vector<BuiltPage> pages;
    PageScan scan;
    scan.nextNumber = layout.PrLNo;
    for (int PageNmbr = 1;; ++PageNmbr) {
        QStringList lines = PageTr(text, layout, scan);
        if (PageNmbr >= PrPgNm1) pages.push_back(BuiltPage{PageNmbr, std::move(lines)});
        // Tested after the page is stored, so an empty text still gives one page without lines
        // when PrPgNm1 is 1.
        if (scan.pos0 >= text.size()) break;
        if (PrPgNm2 > 0 && PageNmbr >= PrPgNm2) break;
        if (maxPages > 0 && static_cast<int>(pages.size()) >= maxPages) break;
    }
    return pages;
}

}  // namespace zevra::print
