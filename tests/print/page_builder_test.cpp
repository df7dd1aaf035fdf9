// The page builder: line breaking, prefixes, columns and page ranges.
#include <gtest/gtest.h>

#include "qstring_print.h"
#include "recording_printer.h"

#include "print/page_builder.h"

namespace zevra::print {
namespace {

// Short texts are run through the page builder and the resulting lines compared. PageTr builds a
// single page and keeps its position in a PageScan, while buildPages goes through the whole text
// and returns the pages within a range, -1 standing for the end. Widths are counted in columns: a
// full-width character takes two, half-width katakana one and a tab five. The helper below fills a
// PageLayout; zero or false leaves out the margin, the line numbers and the second column.
PageLayout layout(int columns, int lines, int margin = 0, int every = 0, bool two = false) {
    PageLayout l;
    l.PrntLnChrN = columns;
    l.PageLineN = lines;
    l.PrLftSpChrNm = margin;
    l.PrLNo = every;
    l.twoColumns = two;
    return l;
}

// The scan starts at the top of the text, and its next number must be set to the interval: with 5,
// the first numbered line is 5 and not 0. Text beyond the first page is ignored.
QStringList onePage(const QString& text, const PageLayout& l) {
    PageScan scan;
    scan.nextNumber = l.PrLNo;
    return PageTr(text, l, scan);
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores.
struct BreakRow {
    const char* name;
    QString text;
    int columns;
    QStringList lines;
};

class PageBreaking : public ::testing::TestWithParam<BreakRow> {};

TEST_P(PageBreaking, Lines) {
    const BreakRow& r = GetParam();
    // 100 lines a page are more than any row needs, so width and returns alone decide the breaks.
    EXPECT_EQ(onePage(r.text, layout(r.columns, 100)), r.lines);
}

const QString kA = QString(QChar(0x3042));  // a full-width character

// A line ends after the character that reaches the width, even if that one goes beyond it. At
// width 4, "abc" takes 3 columns and the full-width character makes 5, yet it stays. For
// "\tabc\tx" at width 6, the tab and "a" make 6 and end the line; "b", "c" and the second tab make
// 7 and end the next, leaving "x".
INSTANTIATE_TEST_SUITE_P(
    Print, PageBreaking,
    ::testing::Values(
        BreakRow{"hundred_full_width_in_82_columns", QString(100, QChar(0x3042)), 82,
                 {QString(41, QChar(0x3042)), QString(41, QChar(0x3042)), QString(18, QChar(0x3042))}},
        BreakRow{"carriage_returns_end_lines", "ab\rcd\r\ref", 10, {"ab", "cd", "", "ef"}},
        BreakRow{"line_feed_after_return_skipped", "ab\r\ncd", 10, {"ab", "cd"}},
        BreakRow{"character_reaching_the_width_stays", "abc" + kA + "de", 4, {"abc" + kA, "de"}},
        BreakRow{"return_after_a_full_line_leaves_no_empty_line", "abcd\refg", 4, {"abcd", "efg"}},
        BreakRow{"half_width_katakana_one_column", QString(6, QChar(0xFF71)), 3,
                 {QString(3, QChar(0xFF71)), QString(3, QChar(0xFF71))}},
        BreakRow{"tab_counts_five_columns", "\tabcd", 8, {"\tabc", "d"}},
        BreakRow{"character_after_tab_is_counted", "\tabc\tx", 6, {"\ta", "bc\t", "x"}},
        BreakRow{"surrogate_pair_never_split", "a" + QString::fromUcs4(U"\U00020BB7\U00020BB7"), 3,
                 {"a" + QString::fromUcs4(U"\U00020BB7"), QString::fromUcs4(U"\U00020BB7")}},
        BreakRow{"trailing_return_adds_no_line", "ab\r", 10, {"ab"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrintPageBuilder, LineNumbersEveryFiveAndLeftMargin) {
    QStringList src;
    for (char c = 'a'; c <= 'l'; ++c) src << QString(QChar(c));
    const QStringList page = onePage(src.join('\r'), layout(20, 100, 3, 5));
    ASSERT_EQ(page.size(), 12);
    EXPECT_EQ(page[0], QStringLiteral("          a"));  // 3 margin blanks, 7 blanks
    EXPECT_EQ(page[4], QStringLiteral("         5e"));  // 3 blanks, six blanks and 5
    EXPECT_EQ(page[9], QStringLiteral("        10j"));  // five blanks and 10
    EXPECT_EQ(page[10], QStringLiteral("          k"));
    // Without an interval the seven columns for the number are dropped altogether, and only the
    // margin is left.
    EXPECT_EQ(onePage("abc", layout(20, 100, 2)), QStringList{"  abc"});
}

TEST(PrintPageBuilder, TwoColumnsShareTheLinesOfAPage) {
    const PageLayout l = layout(4, 2, 2, 0, true);
    const std::vector<BuiltPage> pages = buildPages("a\rb\rc\rd\re", l, 1, -1);
    // A page holds two lines in each of two columns, so the fifth line opens a second page.
    ASSERT_EQ(pages.size(), 2u);
    // The left column is padded to 4 - 1 + 4 columns; the right one has no margin.
    EXPECT_EQ(pages[0].lines, (QStringList{"  a       c", "  b       d"}));
    // The padding of the left column stays even when nothing stands to its right.
    EXPECT_EQ(pages[1].lines, (QStringList{"  e       "}));
    EXPECT_EQ(pageText(pages[0].lines), QStringLiteral("  a       c\r\n  b       d"));
}

TEST(PrintPageBuilder, TwoColumnLineNumbersCountBothColumns) {
    const PageLayout l = layout(4, 2, 0, 2, true);
    const std::vector<BuiltPage> pages = buildPages("a\rb\rc\rd", l, 1, -1);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].lines[0], QStringLiteral("       a       ") + QStringLiteral("       c"));
    EXPECT_EQ(pages[0].lines[1], QStringLiteral("      2b       ") + QStringLiteral("      4d"));
}

TEST(PrintPageBuilder, CollectedText) {
    // Line feeds are dropped, with or without a return before them, so "b" and "c" run together. A
    // tab stays unless the second argument asks for a full-width blank.
    EXPECT_EQ(collectText("a\r\nb\nc\r\td", false), QStringLiteral("a\rbc\r\td"));
    EXPECT_EQ(collectText("a\tb", true), QStringLiteral("a　b"));
}

TEST(PrintPageBuilder, ColumnsAndMarginOfARun) {
    EXPECT_EQ(printColumns(82, 39, false, false), 82);
    // Line numbers cost seven columns, 82 - 7 = 75 and 39 - 7 = 32; two-column printing starts
    // from the second width.
    EXPECT_EQ(printColumns(82, 39, false, true), 75);
    EXPECT_EQ(printColumns(82, 39, true, false), 39);
    EXPECT_EQ(printColumns(82, 39, true, true), 32);
    // 15 / 2.0568731 is about 7.29 and gives 8, while 0 gives 1: the whole part plus one.
    EXPECT_EQ(leftMarginBlanks(15, 2.0568731), 8);
    EXPECT_EQ(leftMarginBlanks(0, 2.0568731), 1);
}

QString numbered(int n) {
    QStringList l;
    for (int i = 1; i <= n; ++i) l << QString::number(i);
    return l.join('\r');
}

struct RangeRow {
    const char* name;
    int first, last;
    std::vector<int> pageNumbers;
    QString firstLine;
};

class PageRanges : public ::testing::TestWithParam<RangeRow> {};

TEST_P(PageRanges, KeptPages) {
    const RangeRow& r = GetParam();
    const std::vector<BuiltPage> pages = buildPages(numbered(7), layout(10, 3), r.first, r.last);
    std::vector<int> numbers;
    for (const BuiltPage& p : pages) numbers.push_back(p.PageNmbr);
    EXPECT_EQ(numbers, r.pageNumbers);
    // The check must be fatal, since front() on an empty vector is undefined.
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages.front().lines.front(), r.firstLine);
}

INSTANTIATE_TEST_SUITE_P(Print, PageRanges,
                         ::testing::Values(RangeRow{"all", 1, -1, {1, 2, 3}, "1"},
                                           RangeRow{"middle_only", 2, 2, {2}, "4"},
                                           RangeRow{"from_the_third", 3, -1, {3}, "7"},
                                           RangeRow{"first_two", 1, 2, {1, 2}, "1"},
                                           RangeRow{"end_beyond_the_text", 2, 9, {2, 3}, "4"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PrintPageBuilder, LineNumbersGoOnOverDroppedPages) {
    const std::vector<BuiltPage> pages = buildPages(numbered(7), layout(20, 3, 0, 2), 2, -1);
    ASSERT_EQ(pages.size(), 2u);
    // Six blanks and the number 4 come first, then the text, which is also 4. Number 2 was used up
    // on the dropped first page.
    EXPECT_EQ(pages[0].lines[0], QStringLiteral("      44"));  // the 4th line of the text
    EXPECT_EQ(pages[0].lines[1], QStringLiteral("       5"));
    EXPECT_EQ(pages[1].lines[0], QStringLiteral("       7"));
}

TEST(PrintPageBuilder, TextEndingAtAPageEndMakesNoEmptyPage) {
    EXPECT_EQ(buildPages(numbered(6), layout(10, 3), 1, -1).size(), 2u);
    // A return after the last full line opens neither a new line nor a third page.
    EXPECT_EQ(buildPages(numbered(6) + "\r", layout(10, 3), 1, -1).size(), 2u);
    // With 1 as the fifth argument, one page comes back where the same text otherwise gives two.
    EXPECT_EQ(buildPages(numbered(6), layout(10, 3), 1, -1, 1).size(), 1u);
}

}  // namespace
}  // namespace zevra::print
