// The page builder: breaks the collected text into lines of a fixed number
// of half-width columns, puts the line-number and left-margin prefixes in
// front, and cuts pages of a fixed number of lines, in one or two columns.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace zevra::print {

// CR LF pairs become CR, other line feeds go; with two columns every tab
// becomes an ideographic space.
QString collectText(const QString& raw, bool twoColumns);

struct PageLayout {
    int PrntLnChrN = 82;    // columns per line (already less 7 with line numbers)
    int PageLineN = 60;     // lines per page (per column)
    int PrLftSpChrNm = 0;   // blanks that make the left margin
    int PrLNo = 0;          // line-number interval, 0 none
    bool twoColumns = false;
};

// The columns per line of a run: LineChrN or LineChrN2Dv, 7 less with line
// numbers.
int printColumns(int LineChrN, int LineChrN2Dv, bool twoColumns, bool lineNumbers);
// PrLftSpChrNm: 1 + the whole part of PrStDX / FntWdth (rounded to 2 decimals).
int leftMarginBlanks(double PrStDX, double FntWdth);

// The scan through the text from page to page.
struct PageScan {
    qsizetype pos0 = 0;  // next character to read
    int lineCount = 0;   // finished lines so far
    int nextNumber = 0;  // the next line number printed (starts at PrLNo)
};

// LnNmbrTr: the prefix of one finished line.
QString LnNmbrTr(const PageLayout& layout, PageScan& scan, bool rightColumn);

// PageTr: the lines of the next page (without line ends).
QStringList PageTr(const QString& text, const PageLayout& layout, PageScan& scan);
// The page as one block: the lines joined with CR LF.
QString pageText(const QStringList& lines);

struct BuiltPage {
    int PageNmbr = 1;
    QStringList lines;
};

// The pages PrPgNm1..PrPgNm2 (-1 to the end) of `text`; the pages before
// PrPgNm1 are built and dropped. At most `maxPages` are kept (0: all).
std::vector<BuiltPage> buildPages(const QString& text, const PageLayout& layout, int PrPgNm1, int PrPgNm2,
                                  int maxPages = 0);

}  // namespace zevra::print
