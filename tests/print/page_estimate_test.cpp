// The size check and estimate: the numbers of the page and the labels.
#include <gtest/gtest.h>

#include "qstring_print.h"
#include "recording_printer.h"

#include "print/font_names.h"
#include "print/page_estimate.h"
#include "print/paper_table.h"
#include "print/print_settings.h"
#include "settings/settings_model.h"

namespace zevra::print {
namespace {

// Feeds settings, paper sizes and text to PprSzTr and compares the returned Estimate with fixed
// numbers: the print area, lines and columns, page count, label and refusal messages. Tables of
// rows drive the parameterized tests, and each test builds a fresh EstimateInput, so no row sees
// another's changes. Inputs a test leaves alone keep their defaults, which give 60 lines a page at
// 10.5 points. The plain tests after them cover the helpers around the estimate: character widths,
// paper numbers, font names and the settings keys.
struct SizeRow {
    // Becomes the suffix of the test's name, so gtest needs it unique within the table and made of
    // letters, digits and underscores only.
    const char* name;
    double points, height, width;  // the size boxes: portrait height, width
    int PrDrc;
    double FntHght, FntWdth, PrntXEx, PrntYEx;
    int PageLineN, LineChrN, LineChrN2Dv;
};

class EstimateSizes : public ::testing::TestWithParam<SizeRow> {};

TEST_P(EstimateSizes, LinesAndColumns) {
    const SizeRow& r = GetParam();
    EstimateInput in;
    in.set.PrDrc = r.PrDrc;
    // The boxes keep their portrait order for landscape too, and the estimate swaps them when
    // PrDrc is 2. Both A4 rows pass 297 and 210, yet the landscape area is 297 - 15 - 15 = 267
    // wide and 210 - 15 - 20 = 175 high.
    in.TPSz1 = r.height;
    in.TPSz2 = r.width;
    in.fontSize = r.points;
    in.text = QStringLiteral("abc");
    const Estimate e = PprSzTr(in);
    EXPECT_FALSE(e.PprSzErSw) << e.LMssgPr.toStdString();
    // The table gives font sizes to three decimals, so half a unit of the last one is allowed:
    // 4.22625 passes as 4.226. The extents below are whole millimetres and must match exactly.
    EXPECT_NEAR(e.FntHght, r.FntHght, 0.0005);
    EXPECT_NEAR(e.FntWdth, r.FntWdth, 0.0005);
    EXPECT_DOUBLE_EQ(e.PrntXEx, r.PrntXEx);
    EXPECT_DOUBLE_EQ(e.PrntYEx, r.PrntYEx);
    EXPECT_EQ(e.PageLineN, r.PageLineN);
    EXPECT_EQ(e.LineChrN, r.LineChrN);
    EXPECT_EQ(e.LineChrN2Dv, r.LineChrN2Dv);
}

// The rows rely on default margins of 15 mm left, right and top and 20 mm at the bottom: B5 leaves
// 182 - 30 = 152 by 257 - 35 = 222. Changing those defaults changes every row.
INSTANTIATE_TEST_SUITE_P(
    Print, EstimateSizes,
    ::testing::Values(SizeRow{"A4_portrait_10_5pt", 10.5, 297, 210, 1, 4.226, 2.057, 180, 262, 60, 82, 39},
                      SizeRow{"A4_landscape_10_5pt", 10.5, 297, 210, 2, 4.226, 2.057, 267, 175, 39, 124, 60},
                      SizeRow{"A4_portrait_12pt", 12, 297, 210, 1, 4.92, 2.271, 180, 262, 52, 74, 35},
                      SizeRow{"B5_portrait_9pt_odd_columns_made_even", 9, 257, 182, 1, 3.555, 1.840, 152, 222, 59,
                              76, 36}),
    [](const auto& info) { return std::string(info.param.name); });

// Joins with a bare carriage return and adds none at the end, so lines(60, ...) is exactly 60
// lines; a trailing one would upset the row that must fill just one page.
QString lines(int n, const QString& line) {
    QStringList l;
    for (int i = 0; i < n; ++i) l << line;
    return l.join(QChar('\r'));
}

struct PagesRow {
    const char* name;
    QString text;
    int PrnDv;
    int pages;
    // The label holds the page count, then the lines of the text, then in brackets the printed
    // lines after wrapping.
    QString LblPgA;
};

class EstimatePages : public ::testing::TestWithParam<PagesRow> {};

TEST_P(EstimatePages, CountsPrintedLinesAndPages) {
    const PagesRow& r = GetParam();
    EstimateInput in;
    in.set.PrnDv = r.PrnDv;
    in.fontSize = 10.5;
    in.text = r.text;
    const Estimate e = PprSzTr(in);
    EXPECT_EQ(e.pages, r.pages);
    EXPECT_EQ(e.LblPgA, r.LblPgA);
}

// A page takes 60 lines of 82 columns here. A hundred short lines need 100 / 60, rounded up to 2
// pages. The long line has 100 characters of two columns, so its 200 columns wrap into 3 printed
// lines, and with the "x" line the label shows 2 lines and ( 4 ). Empty text still counts as one
// line on one page.
INSTANTIATE_TEST_SUITE_P(
    Print, EstimatePages,
    ::testing::Values(
        PagesRow{"hundred_short_lines", lines(100, "abc"), 1, 2, QStringLiteral("全ページ数 ≒ 2 [P]　  100 行　( 100 )")},
        PagesRow{"exactly_one_page", lines(60, "abc"), 1, 1, QStringLiteral("全ページ数 ≒ 1 [P]　  60 行　( 60 )")},
        PagesRow{"long_line_counts_two_bytes_a_character",
                 QString(100, QChar(0x3042)) + "\rx", 1, 1, QStringLiteral("全ページ数 ≒ 1 [P]　  2 行　( 4 )")},
        PagesRow{"two_columns_fold_pages", lines(200, "abc"), 2, 3,
                 QStringLiteral("全ページ数 ≒ 3 [P]　  200 行　( 200 )")},
        PagesRow{"empty_text_one_line", QString(), 1, 1, QStringLiteral("全ページ数 ≒ 1 [P]　  1 行　( 1 )")}),
    [](const auto& info) { return std::string(info.param.name); });

struct CheckRow {
    const char* name;
    // Must hold a callable in every row, since calling an empty std::function throws; the row that
    // changes nothing therefore passes a lambda with an empty body.
    std::function<void(EstimateInput&)> change;
    QString message;
    bool error;
};

class EstimateChecks : public ::testing::TestWithParam<CheckRow> {};

TEST_P(EstimateChecks, Message) {
    const CheckRow& r = GetParam();
    EstimateInput in;
    in.fontSize = 10.5;
    in.text = lines(100, "abc");
    in.textFileName = QStringLiteral("a.txt");
    // Runs after the good values are set, so each row spoils only the field it is about and the
    // message can be traced to it.
    r.change(in);
    const Estimate e = PprSzTr(in);
    EXPECT_EQ(e.LMssgPr, r.message);
    EXPECT_EQ(e.PprSzErSw, r.error);
}

// The margin rows sit on the limit: 210 - 100 - 110 is 0, and 210 - 180 - 15 leaves 15 mm that the
// offset PrLDf of 15 uses up, so a width of exactly 0 is refused. The gap row asks for 300 mm out
// of a 262 mm area. Start page 3 is past the 2 pages that 100 lines fill. Empty text gives a
// message without the error flag, so a message alone does not mean refusal.
INSTANTIATE_TEST_SUITE_P(
    Print, EstimateChecks,
    ::testing::Values(
        CheckRow{"fits", [](EstimateInput&) {},
                 QStringLiteral("１ページ = 60 行     １行 = 82 文字(半角文字)　　　　a.txt"), false},
        CheckRow{"start_page_zero", [](EstimateInput& in) { in.PrPgNm1 = 0; }, QStringLiteral("1 以上"), true},
        CheckRow{"end_before_start", [](EstimateInput& in) { in.PrPgNm1 = 5; in.PrPgNm2 = 3; },
                 QStringLiteral("最後ページ＜最前ページ"), true},
        CheckRow{"no_paper_width", [](EstimateInput& in) { in.TPSz2 = 0; }, QStringLiteral("用紙サイズ"), true},
        CheckRow{"margins_leave_no_width", [](EstimateInput& in) { in.set.PrLSp = 100; in.set.PrRSp = 110; },
                 QStringLiteral("余白設定"), true},
        CheckRow{"offset_counts_in_the_width", [](EstimateInput& in) { in.set.PrLSp = 180; in.set.PrLDf = 15; },
                 QStringLiteral("余白設定"), true},
        CheckRow{"gaps_leave_no_body", [](EstimateInput& in) { in.set.PrSDf = 200; in.set.PrEDf = 100; },
                 QStringLiteral("印刷領域がない"), true},
        CheckRow{"start_page_after_the_last", [](EstimateInput& in) { in.PrPgNm1 = 3; },
                 QStringLiteral("全ページ数＜最前ページ"), true},
        CheckRow{"empty_text_still_estimates", [](EstimateInput& in) { in.text.clear(); },
                 QStringLiteral("テキストに文字がない"), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrintEstimate, CharacterColumns) {
    EXPECT_EQ(columnsOf(QChar('a')), 1);
    EXPECT_EQ(columnsOf(QChar(0x9F)), 1);
    EXPECT_EQ(columnsOf(QChar(0xA0)), 2);
    EXPECT_EQ(columnsOf(QChar(0xFF71)), 1);  // half-width katakana
    EXPECT_EQ(columnsOf(QChar(0xFF21)), 2);  // full-width A
    EXPECT_EQ(columnsOf(QChar(0x3042)), 2);
}

// Width comes before height here, the reverse of SizeRow.
struct PaperRow {
    int number;
    QString label;
    double width, height;
};

TEST(PrintPaper, TableNamesAndSizes) {
    PrintSettings s;
    s.PrSUW = 120;
    s.PrSUH = 220;
    s.PrSCW = 150;
    s.PrSCH = 300;
    // Number 256 takes its size from PrSUW and PrSUH, and 292 from PrSCW and PrSCH. The unknown
    // 999 falls back to the same size as 256 and is told apart only by its label and the known
    // flag. Number 24 is known although its size is 0 by 0, so known does not promise a usable
    // size.
    const PaperRow rows[] = {
        {9, QStringLiteral("Ａ４ (9)"), 210, 297},       {10, QStringLiteral("Ａ４ (10)"), 210, 297},
        {61, QStringLiteral("Ａ５ (61)"), 148, 210},     {12, QStringLiteral("Ｂ４ (JIS) (12)"), 250, 354},
        {42, QStringLiteral("Ｂ４ (ISO) (42)"), 250, 353}, {4, QStringLiteral("レジャー (4)"), 432, 279},
        {263, QStringLiteral("はがき (263)"), 100, 148},  {24, QStringLiteral("C サイズ シート (24)"), 0, 0},
        {256, QStringLiteral("ユーザー定義サイズ (256)"), 120, 220},
        {292, QStringLiteral("カスタムサイズ (292)"), 150, 300},
        {281, QStringLiteral("Ｌ判 (281)"), 89, 127},      {999, QStringLiteral("不明 (999)"), 120, 220},
    };
    for (const PaperRow& r : rows) {
        SCOPED_TRACE(r.number);
        EXPECT_EQ(paperLabel(r.number, s), r.label);
        const PaperSize p = PaperSz(r.number, s);
        EXPECT_DOUBLE_EQ(p.width, r.width);
        EXPECT_DOUBLE_EQ(p.height, r.height);
        EXPECT_EQ(p.known, r.number != 999);
    }
}

TEST(PrintPaper, Rings) {
    // The first number is repeated at the end, so the loop also checks the step that closes the
    // ring. Each neighbouring pair is tested forwards and then backwards.
    const int standard[] = {9, 11, 61, 70, 260, 12, 42, 13, 34, 9};
    for (size_t i = 0; i + 1 < std::size(standard); ++i) {
        EXPECT_EQ(nextStandardPaper(standard[i], true), standard[i + 1]);
        EXPECT_EQ(nextStandardPaper(standard[i + 1], false), standard[i]);
    }
    const int special[] = {256, 43, 263, 69, 264, 73, 272, 74, 273, 291, 256};
    for (size_t i = 0; i + 1 < std::size(special); ++i) {
        EXPECT_EQ(nextSpecialPaper(special[i], true), special[i + 1]);
        EXPECT_EQ(nextSpecialPaper(special[i + 1], false), special[i]);
    }
    // A number outside the ring has no neighbour, so stepping either way lands on the ring's first
    // entry.
    EXPECT_EQ(nextStandardPaper(5, true), 9);
    EXPECT_EQ(nextStandardPaper(5, false), 9);
    EXPECT_EQ(nextSpecialPaper(9, true), 256);
}

TEST(PrintFonts, WindowsNamesMapToTheInstalledFonts) {
    EXPECT_EQ(installedFamily(QStringLiteral("ＭＳ 明朝")), QStringLiteral("IPAMincho"));
    EXPECT_EQ(installedFamily(QStringLiteral("ＭＳ ゴシック")), QStringLiteral("IPAGothic"));
    EXPECT_EQ(installedFamily(QStringLiteral("ＭＳ Ｐ明朝")), QStringLiteral("IPAPMincho"));
    EXPECT_EQ(installedFamily(QStringLiteral("MS Gothic")), QStringLiteral("IPAGothic"));
    // A name without a mapping comes back unchanged.
    EXPECT_EQ(installedFamily(QStringLiteral("Noto Serif CJK JP")), QStringLiteral("Noto Serif CJK JP"));
}

TEST(PrintSettingsKeys, ReadAndWrittenThroughTheKeyTable) {
    SettingValues v;
    v.keys.insert("PrUSp", "-12");  // margins are taken as absolute values
    v.keys.insert("PrUDf", "40");
    v.keys.insert("PrnDv", "3");
    v.keys.insert("PrClM", "1");
    // An end page of 0 is not kept as a number; it reads back as the text "E".
    v.keys.insert("PrEPg", "0");
    v.keys.insert("PrPUL", "7");
    v.keys.insert("PrLNo", "5");
    const PrintSettings s = printSettingsFrom(v);
    EXPECT_DOUBLE_EQ(s.PrUSp, 12);
    // The 40 written above is over the limit and comes back as 25, while the unusable PrnDv of 3
    // becomes 1 and the PrPUL of 7 becomes 0.
    EXPECT_DOUBLE_EQ(s.PrUDf, 25);
    EXPECT_EQ(s.PrnDv, 1);
    EXPECT_EQ(s.PrClM, 1);
    EXPECT_EQ(s.PrEPg, QStringLiteral("E"));
    EXPECT_EQ(s.PrPUL, 0);
    EXPECT_EQ(s.PrLNo, 5);
    EXPECT_DOUBLE_EQ(s.PrDSp, 20);  // missing: the built-in value

    SettingValues out;
    // Storing writes the cleaned values, not the original text: "-12" went in and "12" comes out.
    // Keys that were missing, such as PrSCW, are written with their built-in values.
    storePrintSettings(s, out);
    EXPECT_EQ(out.text("PrUSp"), QStringLiteral("12"));
    EXPECT_EQ(out.text("PrClM"), QStringLiteral("1"));
    EXPECT_EQ(out.text("PrEPg"), QStringLiteral("E"));
    EXPECT_EQ(out.text("PrSCW"), QStringLiteral("150"));
    EXPECT_EQ(printSettingsFrom(out).PrUDf, 25);
}

}  // namespace
}  // namespace zevra::print
