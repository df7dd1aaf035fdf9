// The recorded job: what reaches the printer, and when.
#include <gtest/gtest.h>

#include "print/print_job.h"
#include "print/print_messages.h"
#include "print/print_run.h"
#include "qstring_print.h"
#include "recording_printer.h"

#include <QRegularExpression>
#include <memory>

namespace zevra::print {
namespace {

// Checks the print job in two layers. PrintJob records texts, fonts, pictures and page changes
// between start() and submit(), and submit() replays them once to a printer; RecordingPrinter
// turns that replay into strings to compare. Above it, PrintRun takes settings, an Estimate and a
// font measure and decides where headers, body lines, pictures and footers go. The tests look
// either at job.ops() while the record exists or at the printer's calls after submitting, so the
// record has to be read first.
JobSetup setup() {
    JobSetup s;
    s.documentName = QStringLiteral("doc");
    return s;
}

TEST(PrintJobRecord, NothingReachesThePrinterBeforeSubmit) {
    PrintJob job;
    RecordingPrinter printer;
    job.start(setup());
    job.text(10, 20, QStringLiteral("a"));
    job.newPage();
    job.text(10, 20, QStringLiteral("b"));
    EXPECT_TRUE(printer.calls.isEmpty());
    QString error;
    ASSERT_TRUE(job.submit(printer, &error));
    // "page 0/1" is slot 0 of one page per sheet, and "sheet" marks the change to a new sheet. The
    // first page needs no newPage(), because start() opens it.
    EXPECT_EQ(printer.calls, (QStringList{"begin doc paper 9 duplex 0 colour 2 copies 1", "page 0/1",
                                          "text 10.0 20.0 a", "sheet", "page 0/1", "text 10.0 20.0 b", "end"}));
    EXPECT_FALSE(job.recording());
}

TEST(PrintJobRecord, CancelledJobPrintsNothing) {
    PrintJob job;
    RecordingPrinter printer;
    job.start(setup());
    job.text(10, 20, QStringLiteral("a"));
    job.cancel();
    // Text added after cancel() is dropped without any error, so callers need not check for a
    // cancelled job before drawing.
    job.text(10, 20, QStringLiteral("after"));  // not recording any more
    QString error;
    EXPECT_FALSE(job.submit(printer, &error));
    EXPECT_TRUE(printer.calls.isEmpty());
}

TEST(PrintJobRecord, SubmittedOnceOnly) {
    PrintJob job;
    RecordingPrinter printer;
    job.start(setup());
    job.text(1, 2, QStringLiteral("a"));
    QString error;
    ASSERT_TRUE(job.submit(printer, &error));
    const qsizetype calls = printer.calls.size();
    // The first submit uses up the record; the second returns false and adds no calls to the
    // printer, so nothing is printed twice.
    EXPECT_FALSE(job.submit(printer, &error));
    EXPECT_EQ(printer.calls.size(), calls);
}

TEST(PrintJobRecord, RefusingPrinterGetsNoPagesAndTheRecordIsGone) {
    PrintJob job;
    RecordingPrinter printer;
    printer.refuse = kNoPrinter;
    job.start(setup());
    job.text(1, 2, QStringLiteral("a"));
    QString error;
    EXPECT_FALSE(job.submit(printer, &error));
    EXPECT_EQ(error, QStringLiteral("プリンタ未登録"));
    // The one call is the attempt to begin. The record is dropped even though nothing was printed,
    // so another try has to record the job again.
    EXPECT_EQ(printer.calls.size(), 1);
    EXPECT_FALSE(job.recording());
}

TEST(PrintJobRecord, TwoPagesPerSheetUseBothHalves) {
    PrintJob job;
    RecordingPrinter printer;
    JobSetup s = setup();
    s.pagesPerSheet = 2;
    job.start(s);
    for (int p = 0; p < 3; ++p) {
        // newPage() goes between pages only; calling it for the first one too would leave an empty
        // half at the front.
        if (p > 0) job.newPage();
        job.text(0, 0, QString::number(p + 1));
    }
    QString error;
    ASSERT_TRUE(job.submit(printer, &error));
    // Pages 1 and 2 fill slots 0 and 1 of the first sheet. "sheet" comes only when both are used,
    // and page 3 starts again at slot 0.
    EXPECT_EQ(printer.calls, (QStringList{"begin doc paper 9 duplex 0 colour 2 copies 1", "page 0/2", "text 0.0 0.0 1",
                                          "page 1/2", "text 0.0 0.0 2", "sheet", "page 0/2", "text 0.0 0.0 3", "end"}));
}

TEST(PrintJobRecord, TwoUpHalvesDoNotOverlap) {
    // A4 portrait: each page turned and scaled by 1/sqrt(2) into one half.
    const SheetSlot top = twoUpSlot(0, 210, 297), bottom = twoUpSlot(1, 210, 297);
    // Applies a slot as a quarter turn with scaling: the page's y runs leftwards from tx and its x
    // runs downwards from ty. So the 297 mm height becomes about 210 mm, the sheet's width, and
    // the 210 mm width about 148.5 mm, half its height. The tolerance of 0.01 is needed because
    // 297 / 210 is not exactly the square root of 2.
    auto map = [](const SheetSlot& s, double px, double py) {
        return std::pair{s.tx - s.scale * py, s.ty + s.scale * px};
    };
    EXPECT_NEAR(top.scale, 0.7071, 0.0001);
    const auto [x0, y0] = map(top, 0, 0);
    const auto [x1, y1] = map(top, 210, 297);
    EXPECT_NEAR(x0, 210, 0.01);
    EXPECT_NEAR(y0, 0, 0.01);
    EXPECT_NEAR(x1, 0, 0.01);
    EXPECT_NEAR(y1, 148.5, 0.01);
    const auto [bx0, by0] = map(bottom, 0, 0);
    const auto [bx1, by1] = map(bottom, 210, 297);
    EXPECT_NEAR(by0, 148.5, 0.01);
    EXPECT_NEAR(by1, 297, 0.01);
    EXPECT_NEAR(bx0, 210, 0.01);
    EXPECT_NEAR(bx1, 0, 0.01);
}

// A run on A4 portrait at 10.5 points; every character 2 mm wide, lines 3.7 mm apart.
struct RunFixture : ::testing::Test {
    PrintJob job;
    PrintSettings set;
    Estimate est;
    RecordingPrinter printer;

    // Estimates the text with the current settings and starts the recording, so a test must change
    // `set` before calling this. The caller still has to call run->start(), which prints the first
    // header. The fixed measure makes each position a sum that can be worked out by hand.
    std::unique_ptr<PrintRun> makeRun(const QString& text) {
        EstimateInput in;
        in.set = set;
        in.fontSize = 10.5;
        in.text = text;
        est = PprSzTr(in);
        job.start(setup());
        FontMeasure m{[](const QString& t) { return 2.0 * static_cast<double>(t.size()); }, 3.7};
        auto run = std::make_unique<PrintRun>(job, set, est, m);
        run->fileName = QStringLiteral("f.txt");
        run->date = QStringLiteral("2026/12/18");
        return run;
    }
    // Uses up the record, so it works once per test and comes after any look at job.ops().
    QStringList submitted() {
        QString error;
        EXPECT_TRUE(job.submit(printer, &error));
        return printer.calls;
    }
};

QString numberedLines(int n) {
    QStringList l;
    for (int i = 1; i <= n; ++i) l << QStringLiteral("line %1").arg(i);
    return l.join('\r');
}

// With the fixture's measure "f.txt" is 10 mm wide and the date 20 mm, which gives the centred and
// the right-hand positions below.
TEST_F(RunFixture, HeaderPlacesLeftCentreAndRight) {
    auto run = makeRun(QStringLiteral("x"));
    run->start(PrinterFontChoice{QStringLiteral("ＭＳ 明朝"), 10.5});
    const QStringList calls = submitted();
    // Page number at the left margin; the file name centred: 15 + (210 - 15 - 15 - 10) / 2;
    // the date ends at the right margin: 210 - 15 - 20.
    EXPECT_EQ(calls.mid(3, 3), (QStringList{"text 15.0 15.0 1", "text 100.0 15.0 f.txt", "text 175.0 15.0 2026/12/18"}));
}

TEST_F(RunFixture, PagesNeverRunIntoTheFooter) {
    set.PrPUL = 1;  // header: file name left, page number centre, date right (defaults 2, 1, 3 differ)
    set.PrPUC = 2;
    set.PrPDC = 2;
    auto run = makeRun(numberedLines(150));
    run->start(PrinterFontChoice{QStringLiteral("ＭＳ 明朝"), 10.5});
    // The arguments 1 and -1 print from the first page with no last page, and the empty start
    // position begins at the top of the body.
    EXPECT_EQ(run->TxtPrntTr(collectText(numberedLines(150), false), 1, -1, std::nullopt, false), kTextSent);
    run->finish();
    EXPECT_EQ(job.pageCount(), 3);
    // 297 - 20 - 4.226 gives 272.8, the height found again in the footer texts at the end of this
    // test.
    const double footerY = 297 - 20 - est.FntHght;
    int bodyLines = 0;
    for (const PrintOp& op : job.ops()) {
        // Only body lines contain "line"; the file name, date and page numbers of the header and
        // footer are left out of the count.
        if (op.kind != PrintOp::Kind::Text || !op.text.contains("line")) continue;
        ++bodyLines;
        // y is the top of a line, so its height of 3.7 is added before comparing with the footer's
        // gap. The tiny allowance covers rounding in the sums.
        EXPECT_LE(op.y + 3.7, footerY - set.PrEDf + 1e-9) << op.text.toStdString();
        EXPECT_GE(op.y, 15 + est.FntHght + set.PrSDf - 1e-9);
    }
    EXPECT_EQ(bodyLines, 150);
    const QStringList calls = submitted();
    // Page 2 begins with line 61 behind the eight margin blanks, under its own header.
    const qsizetype sheet = calls.indexOf("sheet");
    ASSERT_GT(sheet, 0);
    EXPECT_EQ(calls[sheet + 2], QStringLiteral("text 15.0 15.0 f.txt"));
    // A one-digit page number is 2 mm wide and is centred at 15 + (180 - 2) / 2 = 104.
    EXPECT_TRUE(calls[sheet + 3].startsWith("text 104.0 15.0 2")) << calls[sheet + 3].toStdString();
    EXPECT_TRUE(calls.contains(QStringLiteral("text 0.0 29.2         line 61")));
    // One footer per page, with its page number.
    EXPECT_EQ(calls.filter(QRegularExpression("^text 104.0 272.8 \\d$")).size(), 3);
}

TEST_F(RunFixture, WideLineSpacingIsClosedUpToFitAboveTheFooter) {
    // A font whose own spacing would carry 60 lines 15 mm into the footer.
    EstimateInput in;
    in.set = set;
    in.fontSize = 10.5;
    est = PprSzTr(in);
    job.start(setup());
    PrintRun run(job, set, est, FontMeasure{[](const QString& t) { return 2.0 * static_cast<double>(t.size()); }, 4.1});
    run.start(PrinterFontChoice{});
    run.TxtPrntTr(collectText(numberedLines(60), false), 1, -1, std::nullopt, false);
    EXPECT_EQ(job.pageCount(), 1);
    EXPECT_LT(run.linePitch(), 4.1);
    double lowest = 0;
    for (const PrintOp& op : job.ops())
        if (op.kind == PrintOp::Kind::Text && op.text.contains("line")) lowest = std::max(lowest, op.y);
    // The last line keeps its full height of 4.1 although the pitch is smaller. The 59 steps
    // between the 60 lines share what remains of the body after that one height, so the last line
    // ends at the bottom of the body.
    EXPECT_LE(lowest + 4.1, run.bodyBottom() + 1e-9);
    EXPECT_GT(lowest + 4.1, run.bodyBottom() - 0.01) << "the page is used down to the gap";
}

TEST_F(RunFixture, PageRangeStartsAtItsFirstPage) {
    auto run = makeRun(numberedLines(150));
    // Sets the printed number only; it does not choose the page. Page 2 of the text is printed and
    // shows 7. It is set before start(), since the header printed there may contain it.
    run->PrntPgNmbr = 7;
    run->start(PrinterFontChoice{QStringLiteral("ＭＳ 明朝"), 10.5});
    run->TxtPrntTr(collectText(numberedLines(150), false), 2, 2, std::nullopt, false);
    run->finish();
    EXPECT_EQ(job.pageCount(), 1);
    const QStringList calls = submitted();
    EXPECT_TRUE(calls.contains(QStringLiteral("text 0.0 29.2         line 61")));
    EXPECT_FALSE(calls.filter("line 121").size() > 0);
    EXPECT_FALSE(calls.filter(QRegularExpression(" line 60$")).size() > 0);
    EXPECT_EQ(calls.filter(QRegularExpression("^text 104.0 272.8 7$")).size(), 1);
}

TEST_F(RunFixture, LowerStartGoesOnOnTheNextPage) {
    auto run = makeRun(numberedLines(60));
    run->start(PrinterFontChoice{QStringLiteral("ＭＳ 明朝"), 10.5});
    // Sixty lines need 222 mm, more than is left below this start, so the rest go on at the top of
    // a second page.
    EXPECT_EQ(run->TxtPrntTr(collectText(numberedLines(60), false), 1, -1, 200.0, false), kTextSent);
    EXPECT_EQ(job.pageCount(), 2);
    for (const PrintOp& op : job.ops())
        if (op.kind == PrintOp::Kind::Text && op.text.contains("line")) {
            EXPECT_LE(op.y + 3.7, run->bodyBottom() + 1e-9);
        }
    // So low that not even one line fits above the footer: the call refuses with a message and
    // does not move the text to a new page.
    EXPECT_EQ(run->TxtPrntTr(QStringLiteral("x"), 1, -1, 270.0, false), kNoRoomLeft);
}

struct PictureRow {
    const char* name;
    double w, h;
    int PrPcP;
    // Offsets from the left and top margins. Without a value, PrPcP places the picture across the
    // page and the current height is used downwards.
    std::optional<double> TPctrX, TPctrY;
    QString message;
    double x, y;
};

class PicturePlacement : public RunFixture, public ::testing::WithParamInterface<PictureRow> {};

TEST_P(PicturePlacement, PlacedOrRefused) {
    const PictureRow& r = GetParam();
    set.PrPcP = r.PrPcP;
    auto run = makeRun(QStringLiteral("x"));
    run->start(PrinterFontChoice{});
    EXPECT_EQ(run->GrfPrntTr("PNG", r.w, r.h, r.TPctrX, r.TPctrY, kSourcePictureBox), r.message);
    const QStringList calls = submitted();
    const QStringList pictures = calls.filter("picture");
    // A message that begins with this word means that the picture was sent. For the refusals the
    // row's x and y are not used, and no picture may reach the printer.
    if (r.message.startsWith("データ")) {
        ASSERT_EQ(pictures.size(), 1);
        EXPECT_EQ(pictures[0], QStringLiteral("picture %1 %2 %3x%4 PNG").arg(r.x).arg(r.y).arg(r.w).arg(r.h));
    } else {
        EXPECT_TRUE(pictures.isEmpty());
    }
}

// Across 180 mm, a 100 mm picture stands at 15, at 15 + 40 = 55 or at 210 - 15 - 100 = 95 for
// PrPcP 0, 1 and 2. A given X replaces that choice, and the sign of Y is ignored: -30 gives 15 +
// 30 = 45. An offset of 90 would end at 205, past the margin at 195. The last row's picture would
// fit on a page, but not below 245 mm, so it gets a different message from the one that is too
// high.
INSTANTIATE_TEST_SUITE_P(
    Print, PicturePlacement,
    ::testing::Values(
        PictureRow{"centred", 100, 50, 1, {}, {}, QStringLiteral("データ( PctrBx ) を送信"), 55, 29.22625},
        PictureRow{"left", 100, 50, 0, {}, {}, QStringLiteral("データ( PctrBx ) を送信"), 15, 29.22625},
        PictureRow{"right", 100, 50, 2, {}, {}, QStringLiteral("データ( PctrBx ) を送信"), 95, 29.22625},
        PictureRow{"at_given_place", 100, 50, 1, 20.0, -30.0, QStringLiteral("データ( PctrBx ) を送信"), 35, 45},
        PictureRow{"too_wide", 200, 50, 1, {}, {}, QStringLiteral("右領域を超えている"), 0, 0},
        PictureRow{"pushed_past_the_right_margin", 100, 50, 1, 90.0, {}, QStringLiteral("右領域を超えている"), 0, 0},
        PictureRow{"too_high", 100, 270, 1, {}, {}, QStringLiteral("下領域を超えている"), 0, 0},
        PictureRow{"no_room_below", 100, 50, 1, {}, 230.0, QStringLiteral("残り領域がない"), 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunFixture, PictureMovesTheNextLineDown) {
    auto run = makeRun(QStringLiteral("x"));
    run->start(PrinterFontChoice{});
    run->GrfPrntTr("PNG", 100, 50, std::nullopt, std::nullopt, kSourcePictureBox);
    // The next line goes below the picture with one line height between: 29.226 + 4.226 + 50 =
    // 83.45, printed as 83.5 below.
    EXPECT_NEAR(run->y(), 29.22625 + est.FntHght + 50, 1e-9);
    // An empty string means success here, unlike TxtPrntTr and GrfPrntTr, which return a message
    // when they have sent something.
    EXPECT_EQ(run->lineAt(QStringLiteral("one line"), std::nullopt), QString());
    EXPECT_EQ(run->lineAt(QStringLiteral("low"), 265.0), kNoRoomLeft);
    const QStringList calls = submitted();
    EXPECT_TRUE(calls.contains(QStringLiteral("text 15.0 83.5 one line"))) << calls.join('\n').toStdString();
}

TEST_F(RunFixture, LinesWithTheirOwnFonts) {
    auto run = makeRun(QStringLiteral("x"));
    run->start(PrinterFontChoice{QStringLiteral("ＭＳ 明朝"), 10.5});
    // An empty font table is refused; entry 0 must be there as the base font.
    EXPECT_EQ(run->fontLines("a\r\n\r\nc", {}, false), kFontTableNeeded);
    std::vector<PrinterFontChoice> fonts(3);
    fonts[0] = PrinterFontChoice{QStringLiteral("base"), 10};
    // Line n of the text takes entry n, so this one is for "a". The last value is the colour; it
    // must not be 0, or the entry would count as unset.
    fonts[1] = PrinterFontChoice{QStringLiteral("big"), 20, false, false, false, false, 0xFF};
    fonts[2] = PrinterFontChoice{QStringLiteral("unset"), 30};  // colour 0: entry 0 instead
    EXPECT_EQ(run->fontLines("a\r\n\r\nc", fonts, false), kFontLinesSent);
    const QStringList calls = submitted();
    const qsizetype a = calls.indexOf(QRegularExpression("^text .* a$"));
    ASSERT_GT(a, 0);
    EXPECT_EQ(calls[a - 1], QStringLiteral("font big 20"));
    // The base font returns right after the line. The empty line has an unset entry and "c" has
    // none at all, so both stay in the base font and no further font call comes between them.
    EXPECT_EQ(calls[a + 1], QStringLiteral("font base 10"));
    // One of the two blanks separates the fields of the recorded call; the other is the printed
    // text.
    EXPECT_TRUE(calls[a + 2].endsWith("  ")) << "an empty line prints one blank";
    EXPECT_TRUE(calls[a + 3].endsWith(" c"));
}

}  // namespace
}  // namespace zevra::print
