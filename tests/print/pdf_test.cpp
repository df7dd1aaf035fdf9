// Printing to real PDF files, read back with the poppler tools: from the
// command line and from the print window.
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

#include "calcwin/fmain.h"
#include "calcwin/picture_canvas.h"
#include "common/cp932.h"
#include "pdf_tools.h"
#include "printwin/fprnt.h"
#include "qstring_print.h"
#include "workbench/side_windows.h"

namespace zevra::test {
namespace {

// Prints real PDF files in two ways and measures the result in points, using this factor to turn
// millimetres into them. PrintCommand writes a text and a settings file into its own temporary
// folder, runs the zevrawq program on them and reads the PDF back as page texts, word boxes,
// images or font lists. WindowPdf drives the print window inside the test process instead, through
// its start, picture and end buttons. Both skip their tests when the tools for reading PDF files
// are not installed.
constexpr double kPt = 72 / 25.4;  // points per millimetre

// What one run of the program left behind. The exit code stays at -1 unless the program ended
// normally, so a crash cannot pass for one of the refusals, which exit with 1 or 2.
struct Printed {
    int exitCode = -1;
    QString err;
};

class PrintCommand : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so the bodies may rely on the
        // tools.
        if (!havePdfTools()) GTEST_SKIP() << "pdftotext, pdftoppm or pdfinfo is not installed";
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    // The file is closed and flushed when f goes out of scope, before a program can be started on
    // it. The failed assertion here only leaves this helper; the calling test goes on.
    void write(const QString& name, const QString& text) {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(toCp932(text));
    }
    // A configuration file with these print settings and a 10.5-point text font.
    QString ini(const QStringList& printerKeys) {
        QString text = QStringLiteral("[Main]\r\n\r\n[Window]\r\nTFnSz=10.5\r\n\r\n[Printer]\r\n");
        for (const QString& k : printerKeys) text += k + "\r\n";
        // Every call overwrites the same KRO.INI, so the settings of the last call stay in force
        // for a test that names the file again by its path.
        write("KRO.INI", text);
        return path("KRO.INI");
    }
    Printed print(const QStringList& args) {
        QProcess p;
        p.setProgram(QStringLiteral(ZEVRA_BIN_DIR "/zevrawq"));
        p.setArguments(args);
        p.start();
        // Two minutes is the limit for one run; a program that cannot be started or hangs fails
        // here, whatever exit code is returned below.
        EXPECT_TRUE(p.waitForFinished(120000));
        return Printed{p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                       QString::fromUtf8(p.readAllStandardError())};
    }
    QTemporaryDir dir;
};

QString numberedText(int n, const QString& tail = QString()) {
    QStringList lines;
    for (int i = 1; i <= n; ++i) lines << QStringLiteral("line %1").arg(i) + tail;
    return lines.join(QStringLiteral("\r\n"));
}

TEST_F(PrintCommand, PagesOfTheEstimateWithTheBodyAboveTheFooter) {
    write("a.txt", numberedText(150, QStringLiteral(" 日本語")));
    const Printed r = print({"--ini", ini({}), "--print", path("out.pdf"), path("a.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // A4 portrait at 10.5 points: 60 lines a page.
    EXPECT_EQ(pdfPages(path("out.pdf")), 3);
    const QStringList pages = pdfPageTexts(path("out.pdf"));
    ASSERT_EQ(pages.size(), 3);
    // normalised() drops all blanks and line breaks, so consecutive lines of the page run together
    // into one string.
    EXPECT_TRUE(normalised(pages[0]).contains("line1日本語line2日本語"));
    EXPECT_TRUE(normalised(pages[0]).contains("line60日本語"));
    EXPECT_FALSE(normalised(pages[0]).contains("line61日本語"));
    EXPECT_TRUE(normalised(pages[2]).contains("line150日本語"));

    // The footer (the page number, centred) and the lowest body line of each page.
    std::map<int, double> lowestBody, footerTop;
    for (const PdfWord& w : pdfWords(path("out.pdf"))) {
        // pdftotext splits at blanks, so "line" is a word of its own that the header and footer do
        // not contain. The y values grow downwards, hence the maximum for the lowest line.
        if (w.text == "line") lowestBody[w.page] = std::max(lowestBody[w.page], w.yMax);
        if (w.yMin > 250 * kPt && w.text == QString::number(w.page)) footerTop[w.page] = w.yMin;
    }
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        ASSERT_TRUE(footerTop.count(page));
        EXPECT_LT(lowestBody[page], footerTop[page]);
        // Paper height less the bottom margin and one line of 4.226 mm puts the footer at 272.8
        // mm. The 4 points, about 1.4 mm, allow for the difference between a word's box and its
        // line.
        EXPECT_NEAR(footerTop[page], (297 - 20 - 4.226) * kPt, 4);
    }
    // Without this check a body that stopped much too early would also stay above the footer. Page
    // 1 is used because it is full; page 3 has only 30 lines.
    EXPECT_GT(lowestBody[1], 230 * kPt) << "a full page reaches down to the footer's gap";
}

struct LayoutRow {
    const char* name;
    QStringList printerKeys;
    int lines;
    int pages;
    QString pageSize;  // as pdfinfo gives it
    QStringList onFirstPage, notOnFirstPage, onLastPage;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one from PrintCommand.
class PrintLayouts : public PrintCommand, public ::testing::WithParamInterface<LayoutRow> {};

TEST_P(PrintLayouts, PagesAndTheirText) {
    const LayoutRow& r = GetParam();
    write("a.txt", numberedText(r.lines));
    const Printed p = print({"--ini", ini(r.printerKeys), "--print", path("l.pdf"), path("a.txt")});
    ASSERT_EQ(p.exitCode, 0) << p.err.toStdString();
    EXPECT_EQ(pdfPages(path("l.pdf")), r.pages);
    // The blanks after the colon are part of pdfinfo's output and must match. What pdfinfo prints
    // after the size does not matter to contains().
    EXPECT_TRUE(QString::fromUtf8(runTool("pdfinfo", {path("l.pdf")})).contains("Page size:       " + r.pageSize));
    const QStringList pages = pdfPageTexts(path("l.pdf"));
    ASSERT_FALSE(pages.isEmpty());
    const QString first = normalised(pages.first()), last = normalised(pages.last());
    for (const QString& t : r.onFirstPage) EXPECT_TRUE(first.contains(t)) << t.toStdString();
    for (const QString& t : r.notOnFirstPage) EXPECT_FALSE(first.contains(t)) << t.toStdString();
    for (const QString& t : r.onLastPage) EXPECT_TRUE(last.contains(t)) << t.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Print, PrintLayouts,
    ::testing::Values(
        LayoutRow{"portrait", {}, 150, 3, "595 x 842", {"line1line2", "line60"}, {"line61"}, {"line150"}},
        // Landscape A4 at 10.5 points: 39 lines a page.
        LayoutRow{"landscape", {"PrDrc=2"}, 150, 4, "842 x 595", {"line39"}, {"line40"}, {"line150"}},
        LayoutRow{"line_numbers_every_5", {"PrLNo=5"}, 20, 1, "595 x 842", {"line3line45line5line6", "10line10"}, {"5line4"},
                  {"20line20"}},
        LayoutRow{"last_page_2", {"PrEPg=2"}, 150, 2, "595 x 842", {"line60"}, {"line61"}, {"line120"}},
        LayoutRow{"header_and_footer_codes", {"PrPUL=1", "PrPUC=0", "PrPUR=0", "PrPDL=3", "PrPDC=0", "PrPDR=2"}, 150, 3,
                  "595 x 842", {"a.txtline1"}, {"a.txtline61"}, {"line150"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrintCommand, SettingsFontNamesPrintWithTheInstalledFonts) {
    write("a.txt", numberedText(3, QStringLiteral(" 日本語")));
    const std::pair<QString, QString> fonts[] = {{QStringLiteral("ＭＳ 明朝"), QStringLiteral("IPAMincho")},
                                                 {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic")}};
    for (const auto& [setting, installed] : fonts) {
        SCOPED_TRACE(installed.toStdString());
        write("F.INI", "[Main]\r\n\r\n[Window]\r\nTFnNm=" + setting + "\r\nTFnSz=10.5\r\n");
        const Printed r = print({"--ini", path("F.INI"), "--print", path("f.pdf"), path("a.txt")});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        const QString used = QString::fromUtf8(runTool("pdffonts", {path("f.pdf")}));
        // Embedded subsets carry a prefix before the font name, so the name is searched for
        // anywhere; the blank after it makes sure that it ends there.
        EXPECT_TRUE(used.contains(installed + " ")) << used.toStdString();
    }
}

TEST_F(PrintCommand, TextThreeTimesTheTextBoxLimitPrintedWhole) {
    // The text box shows 20100 characters; the whole text is about 64000.
    const int lines = 2800;
    write("long.txt", numberedText(lines, QStringLiteral(" abcdefghij")));
    const Printed r = print({"--ini", ini({}), "--print", path("long.pdf"), path("long.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Integer division rounded up: 2859 / 60 gives 47 pages.
    EXPECT_EQ(pdfPages(path("long.pdf")), (lines + 59) / 60);
    const QString text = normalised(pdfPageTexts(path("long.pdf")).join(QString()));
    qsizetype from = 0;
    for (int i = 1; i <= lines; ++i) {
        const QString line = QStringLiteral("line%1abcdefghij").arg(i);
        // Each search begins where the previous match ended, so a line that is lost, doubled in
        // place of another or out of order makes the test stop at its number.
        const qsizetype at = text.indexOf(line, from);
        ASSERT_GE(at, 0) << line.toStdString();
        from = at + line.size();
    }
}

TEST_F(PrintCommand, TwoColumnsPutTheNextLinesOnTheRight) {
    write("a.txt", numberedText(150));
    const Printed r = print({"--ini", ini({"PrnDv=2"}), "--print", path("two.pdf"), path("a.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(pdfPages(path("two.pdf")), 2);
    double left = -1, right = -1;
    for (const PdfWord& w : pdfWords(path("two.pdf"))) {
        if (w.page == 1 && w.text == "1" && w.yMin < 40 * kPt && w.xMin < 60 * kPt) left = w.xMin;
        if (w.page == 1 && w.text == "61") right = w.xMin;
    }
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 100 * kPt) << "line 61 starts the right column";
}

TEST_F(PrintCommand, TwoPagesPerSheetShareItWithoutOverlap) {
    write("a.txt", numberedText(150));
    const Printed r = print({"--ini", ini({"PrPDf=2"}), "--print", path("twoup.pdf"), path("a.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    ASSERT_EQ(pdfPages(path("twoup.pdf")), 2);  // three pages on two sheets
    // At 36 dots per inch a pixel is two points. Small type turns into light grey at this size, so
    // the boxes below use a threshold of 200 in place of the default 64.
    const QImage first = pdfPageImage(path("twoup.pdf"), 1, 36);
    const QImage second = pdfPageImage(path("twoup.pdf"), 2, 36);
    ASSERT_FALSE(first.isNull());
    const int half = first.height() / 2;
    const QRect top = darkBox(first.copy(0, 0, first.width(), half), 200);
    const QRect bottom = darkBox(first.copy(0, half, first.width(), half), 200);
    EXPECT_FALSE(top.isEmpty());
    EXPECT_FALSE(bottom.isEmpty());
    EXPECT_TRUE(darkBox(second.copy(0, half, second.width(), half), 200).isEmpty()) << "page 3 alone on sheet 2";
    // Each page's text stays inside its half.
    EXPECT_LT(top.bottom(), half - 2);
    // The copied half has its own origin, so this distance counts from the middle of the sheet.
    EXPECT_GT(bottom.top(), 2);
}

TEST_F(PrintCommand, RefusalsAreClearAndLeaveNoFile) {
    write("a.txt", numberedText(3));
    // Exit code 2 stands for a call that cannot be carried out as given, a missing text or missing
    // arguments; 1 stands for a print that failed or was refused.
    Printed r = print({"--print", path("x.pdf"), path("missing.txt")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains("missing.txt")) << r.err.toStdString();
    r = print({"--print", path("no/such/folder/x.pdf"), path("a.txt")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("プリンタエラー")) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("no/such/folder/x.pdf.part")));
    r = print({"--print"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains("usage: zevrawq --print OUT.pdf FILE")) << r.err.toStdString();
    // Margins that leave no room: the size check's reason, and no file.
    r = print({"--ini", ini({"PrLSp=150", "PrRSp=100"}), "--print", path("m.pdf"), path("a.txt")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("余白設定")) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("m.pdf")));
    // An older file stays whole until a new one is complete.
    write("old.pdf", QStringLiteral("old"));
    // Uses the KRO.INI left by the ini() call above, so this run fails for the same margins; the
    // old file must survive it.
    r = print({"--ini", path("KRO.INI"), "--print", path("old.pdf"), path("a.txt")});
    EXPECT_EQ(r.exitCode, 1);
    QFile old(path("old.pdf"));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
    // Closed before the next run, which has to replace this file.
    old.close();
    r = print({"--print", path("old.pdf"), path("a.txt")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(pdfPages(path("old.pdf")), 1);
    EXPECT_FALSE(QFile::exists(path("old.pdf.part")));
}

// The print window on a headless calculation window, printing to PDF.
class WindowPdf : public ::testing::Test {
protected:
    void SetUp() override {
        if (!havePdfTools()) GTEST_SKIP() << "pdftotext, pdftoppm or pdfinfo is not installed";
        window.setHeadless(true);
        installSideWindows(window);
        // No header or footer: only the picture is dark on the page.
        SettingValues& loaded = window.interp().settings.loaded;
        // The codes must be in the loaded settings before INIMainLoadPr below, so that the print
        // window takes them over.
        for (const char* key : {"PrPUL", "PrPUC", "PrPUR", "PrPDL", "PrPDC", "PrPDR"}) loaded.keys.insert(key, "0");
        print = printWindow(window);
        ASSERT_NE(print, nullptr);
        print->INIMainLoadPr();
        print->outputFile = dir.filePath("pictures.pdf");
        // A black picture of 100 x 50 mm (378 x 189 pixels at 96 dots per inch).
        window.BxPctrF()->fitImageTo(QSize(378, 189));
        window.BxPctrF()->setBackColour(0);
        // Fills the picture with the background colour, so the size and the colour have to be set
        // first.
        window.BxPctrF()->clear();
    }
    // Finds a text box by its object name; the result is null when the window has no such box, and
    // the tests use it unchecked.
    QLineEdit* box(const char* name) { return print->findChild<QLineEdit*>(QLatin1String(name)); }
    FMain window;
    // Comes from printWindow() in SetUp and is not deleted by the fixture.
    FPrnt* print = nullptr;
    QTemporaryDir dir;
};

TEST_F(WindowPdf, PictureCentredAtItsPlace) {
    print->BPrntSt_Click();
    print->BPrntPctr_Click();
    EXPECT_EQ(print->message(), QStringLiteral("ピクチャーデータを送信"));
    print->BPrntEnd_Click();
    ASSERT_EQ(print->message(), QStringLiteral("送信終了"));
    // At 72 dots per inch one pixel is one point, so kPt converts millimetres straight into
    // pixels. The 4.92 below is the line height of the 12-point font.
    const QImage page = pdfPageImage(print->outputFile, 1, 72);
    ASSERT_FALSE(page.isNull());
    const QRect dark = darkBox(page);
    // x = 15 + (210 - 15 - 15 - 100) / 2 = 55 mm; y = the body start 15 + 4.92 + 10 mm.
    EXPECT_NEAR(dark.left(), 55 * kPt, 2);
    EXPECT_NEAR(dark.top(), 29.92 * kPt, 2);
    EXPECT_NEAR(dark.width(), 100 * kPt, 2);
    EXPECT_NEAR(dark.height(), 50 * kPt, 2);
}

TEST_F(WindowPdf, PictureBeyondTheRightMarginRefused) {
    // The box counts from the left margin: 15 + 170 + 100 = 285 mm, far past the right margin at
    // 195 mm.
    box("TPctrX")->setText(QStringLiteral("170"));
    print->BPrntSt_Click();
    print->BPrntPctr_Click();
    EXPECT_EQ(print->message(), QStringLiteral("右領域を超えている"));
    // The refusal leaves the job open, so a second picture can still go onto the same page. It
    // lands at 15 + 10 = 25 mm across and 15 + 100 = 115 mm down. Had the first one been drawn as
    // well, the dark box would be wider than 100 mm.
    box("TPctrX")->setText(QStringLiteral("10"));
    box("TPctrY")->setText(QStringLiteral("100"));
    print->BPrntPctr_Click();
    print->BPrntEnd_Click();
    const QRect dark = darkBox(pdfPageImage(print->outputFile, 1, 72));
    EXPECT_NEAR(dark.left(), 25 * kPt, 2);
    EXPECT_NEAR(dark.top(), 115 * kPt, 2);
    EXPECT_NEAR(dark.width(), 100 * kPt, 2) << "only the picture that fits";
}

}  // namespace
}  // namespace zevra::test
