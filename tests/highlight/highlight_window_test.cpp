// The tokenizer bound to TFX and the error mark, on the real calculation
// window (offscreen): colours of chosen characters, the switch and its
// KRO.INI section, the mark a real run's report leaves and the ways to it.
#include <QAction>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>

#include "calcwin/fmain.h"
#include "calcwin/picture_canvas.h"
#include "calcwin/window_support.h"
#include "support/run_program.h"
#include "workbench/side_windows.h"

namespace zevra {
namespace {

// The foreground the highlighter gave the character at box position `pos`;
// invalid where it gave none.
QColor colourAt(QPlainTextEdit* tfx, int pos) {
    const QTextBlock block = tfx->document()->findBlock(pos);
    const int inBlock = pos - block.position();
    for (const QTextLayout::FormatRange& r : block.layout()->formats())
        if (inBlock >= r.start && inBlock < r.start + r.length) return r.format.foreground().color();
    return {};
}

const QColor kNumber(163, 21, 21), kMemory(0, 128, 128), kLabel(128, 0, 128), kJump(200, 0, 100),
    kCommand(0, 90, 160), kComment(0, 128, 0), kText(160, 80, 0), kEnd(255, 0, 0), kAfterEnd(128, 128, 128);

// The error mark: the box range of TFX's marked character, or (-1, -1).
std::pair<int, int> markedRange(QPlainTextEdit* tfx) {
    for (const QTextEdit::ExtraSelection& s : tfx->extraSelections())
        if (s.cursor.hasSelection()) return {s.cursor.selectionStart(), s.cursor.selectionEnd()};
    return {-1, -1};
}

QAction* action(FMain& w, const char* name) { return w.findChild<QAction*>(QLatin1String(name)); }

class Highlighting : public ::testing::Test {
protected:
    void SetUp() override {
        window.setHeadless(true);
        installSideWindows(window);
    }
    FMain window;
};

TEST_F(Highlighting, ColoursTheShownPageByKind) {
    const QString text = QStringLiteral(":L1 5 m3 G1 ;c\r\nj;abc\r\nP2*M E :E 9");
    window.setProgramText(text);
    QPlainTextEdit* tfx = window.TFX();
    const struct {
        int pos;  // in the box (LF line ends)
        QColor colour;
    } rows[] = {
        {0, kLabel},    {2, kLabel},   {3, QColor()},  {4, kNumber},  {6, kMemory},   {7, kMemory},
        {9, kJump},     {10, kJump},   {12, kComment}, {13, kComment}, {15, kCommand}, {16, kText},
        {19, kText},    {21, kCommand}, {22, kNumber},  {23, kCommand}, {24, kCommand}, {26, kEnd},
        {28, kEnd},     {29, kEnd},    {31, kAfterEnd},
    };
    for (const auto& r : rows) EXPECT_EQ(colourAt(tfx, r.pos), r.colour) << "box position " << r.pos;
}

TEST_F(Highlighting, TheSwitchTakesTheColoursAwayWithoutChangingTheText) {
    window.setProgramText(QStringLiteral("5 m3"));
    Interp& in = window.interp();
    in.setTextChanged(false);  // as after saving the text
    QAction* toggle = action(window, "HlgtShw");
    ASSERT_NE(toggle, nullptr);
    EXPECT_TRUE(toggle->isChecked());
    toggle->trigger();
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_EQ(colourAt(window.TFX(), 0), QColor());
    EXPECT_EQ(window.label(2), QStringLiteral("プログラムの色分け表示  OFF"));
    toggle->trigger();
    EXPECT_EQ(colourAt(window.TFX(), 2), kMemory);
    QCoreApplication::processEvents();
    EXPECT_FALSE(in.textChanged()) << "colouring is no edit";
    // Typing keeps colouring the line typed.
    QTextCursor c(window.TFX()->document());
    c.movePosition(QTextCursor::End);
    c.insertText(QStringLiteral(" G7"));
    EXPECT_EQ(colourAt(window.TFX(), 6), kJump);
    // A comment ends at a line separator (Shift+Enter) as at a line end.
    c.insertText(QStringLiteral(" ;c") + QChar(QChar::LineSeparator) + QStringLiteral("5"));
    EXPECT_EQ(colourAt(window.TFX(), 9), kComment);
    EXPECT_EQ(colourAt(window.TFX(), 11), kNumber);
}

TEST_F(Highlighting, APageBeginsInTheStateTheTextBeforeItLeft) {
    Interp& in = window.interp();
    in.set.TxtEx = 1000;
    // Pages 2 and 3 begin inside a bracket text opened on page 1, page 4
    // after it; the last page lies after ":E".
    QString text = QStringLiteral("j[");
    for (int i = 0; i < 150; ++i) text += QStringLiteral("abcdefghijklmnop\r\n");
    text += QStringLiteral("] 5\r\n");
    for (int i = 0; i < 60; ++i) text += QStringLiteral("1 2 3 4 5 6 7 8 9\r\n");
    text += QStringLiteral(":E\r\n");
    for (int i = 0; i < 60; ++i) text += QStringLiteral("1 2 3 4 5 6 7 8 9\r\n");
    window.setProgramText(text);
    ASSERT_EQ(window.pageCount(), 5);
    // Page by page forward and back (the next page goes on from the last).
    const struct {
        int page;
        QColor first;
    } turns[] = {{2, kText}, {3, kText}, {4, kNumber}, {3, kText}, {2, kText}};
    for (const auto& t : turns) {
        ASSERT_TRUE(window.Txt32KRc(t.page));
        ASSERT_EQ(window.page(), t.page);
        EXPECT_EQ(colourAt(window.TFX(), 0), t.first) << "page " << t.page << ": "
                                                       << window.TFX()->toPlainText().left(20).toStdString();
    }
    ASSERT_TRUE(window.Txt32KRc(window.pageCount()));
    EXPECT_EQ(colourAt(window.TFX(), 0), kAfterEnd);
    ASSERT_TRUE(window.Txt32KRc(1));
    EXPECT_EQ(colourAt(window.TFX(), 0), kCommand);
}

TEST_F(Highlighting, KroIniSectionSwitchesAndColoursWithoutAnUnknownKey) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("KRO.INI"));
    const auto write = [&](const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    Interp& in = window.interp();
    in.settings.iniPath = path;
    write("[Main]\r\nOtCnt=500\r\n[Highlight]\r\nHlNmb=FF\r\nHlCmt=&HFF0000\r\n[Comment]\r\n");
    action(window, "INIFNew")->trigger();
    EXPECT_NE(in.err.ErCd, 10000) << in.TxtM[0].text.toStdString();
    window.setProgramText(QStringLiteral("5 ;x"));
    EXPECT_EQ(colourAt(window.TFX(), 0), QColor(255, 0, 0));
    EXPECT_EQ(colourAt(window.TFX(), 2), QColor(0, 0, 255));

    // Switched off in the file; the file without the section reads as before.
    write("[Main]\r\n[Highlight]\r\nHlgtON=0\r\n");
    action(window, "INIFNew")->trigger();
    EXPECT_FALSE(action(window, "HlgtShw")->isChecked());
    EXPECT_EQ(colourAt(window.TFX(), 0), QColor());
    write("[Main]\r\nOtCnt=500\r\n");
    action(window, "INIFNew")->trigger();
    EXPECT_NE(in.err.ErCd, 10000) << in.TxtM[0].text.toStdString();
    EXPECT_TRUE(action(window, "HlgtShw")->isChecked());
    EXPECT_EQ(colourAt(window.TFX(), 0), kNumber);

    // The switch is written with the settings; the display does not list it.
    action(window, "HlgtShw")->trigger();
    action(window, "SetRc")->trigger();
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray written = f.readAll();
    EXPECT_TRUE(written.contains("\r\n[Highlight]\r\nHlgtON=0\r\n")) << written.right(200).toStdString();
    EXPECT_LT(written.indexOf("[File]"), written.indexOf("[Highlight]"));
    action(window, "SetViewDtTxtBx")->trigger();
    EXPECT_TRUE(window.dataText().contains(QStringLiteral("OtCnt")));
    EXPECT_FALSE(window.dataText().contains(QStringLiteral("Highlight")));
    EXPECT_FALSE(window.dataText().contains(QStringLiteral("HlgtON")));
}

TEST(ErrorMark, MarksTheReportedCharacterUntilAnEditOrTheNextRun) {
    // The host names the target's last digit, the engine the jump's letter.
    const struct {
        test::Interpreter on;
        const char* name;
        const char* report;  // the position the report names
        std::pair<int, int> mark;  // in the box (LF line ends)
        int pos1;
        std::pair<int, int> secondMark;
    } rows[] = {
        {test::Interpreter::Host, "host", "ErPt=8  [EXE]", {6, 7}, 8, {3, 4}},
        {test::Interpreter::Engine, "engine", "ErPt=7  [DLL]", {5, 6}, 7, {2, 3}},
    };
    for (const auto& row : rows) {
        const test::Interpreter on = row.on;
        const char* name = row.name;
        test::ProgramRunner r(on);
        // The run halts at "," and goes on to the error when resumed.
        const test::RunResult result = r.run(QStringLiteral("5,\r\n6 G7 8"));
        EXPECT_TRUE(result.report.contains(QLatin1String(row.report))) << name << ": " << result.report.toStdString();
        QPlainTextEdit* tfx = r.window().TFX();
        EXPECT_EQ(markedRange(tfx), row.mark) << name << " (CR LF counts two in the report's position)";
        EXPECT_EQ(r.interp().reportedErrorPosition(), row.pos1) << name;

        // The next run removes it as it starts, before any report.
        r.interp().startCommand(on == test::Interpreter::Engine);
        EXPECT_EQ(markedRange(tfx), std::make_pair(-1, -1)) << name << ": a run started";
        EXPECT_EQ(r.interp().reportedErrorPosition(), 0) << name;
        r.wait(false);

        // A new report marks again; an edit removes it.
        r.run(QStringLiteral("5 G7"));
        EXPECT_EQ(markedRange(tfx), row.secondMark) << name;
        QTextCursor c(tfx->document());
        c.insertText(QStringLiteral(" "));
        EXPECT_EQ(markedRange(tfx), std::make_pair(-1, -1)) << name << ": the text was edited";
    }
}

TEST(ErrorMark, AReportWithoutAPositionMarksNothing) {
    test::ProgramRunner r;
    // A program that ends normally, and a report of a window command (no run).
    r.run(QStringLiteral("5 6"));
    EXPECT_EQ(r.interp().reportedErrorPosition(), 0);
    EXPECT_EQ(markedRange(r.window().TFX()), std::make_pair(-1, -1));
    r.interp().report(QStringLiteral("x"), ErrKind::ErMsg, QStringLiteral("Test"));
    EXPECT_EQ(r.interp().reportedErrorPosition(), 0);
    EXPECT_EQ(markedRange(r.window().TFX()), std::make_pair(-1, -1));
    action(r.window(), "ErrPtMv")->trigger();
    EXPECT_EQ(r.window().label(2), QStringLiteral("エラー位置がない"));
}

class ErrorJump : public test::ShownWindow {
protected:
    // A program of three pages or more whose error lies on the last.
    void runFailingOnLastPage() {
        in().set.TxtEx = 1000;
        QString text;
        for (int i = 0; i < 150; ++i) text += QStringLiteral("1 2 3 4 5 6 7 8 9\r\n");
        errorPos1 = static_cast<int>(text.size()) + 4;  // the "7" of "5 G7"
        text += QStringLiteral("5 G7\r\n");
        window.setProgramText(text);
        window.setCaret(0);
        in().startCommand(false);
        ASSERT_TRUE(waitForEnd());
        ASSERT_TRUE(in().TxtM[0].text.contains("ErPt=" + QString::number(errorPos1))) << in().TxtM[0].text.toStdString();
        ASSERT_GE(window.pageCount(), 3);
        lastPage = window.page();
        ASSERT_EQ(lastPage, window.pageCount());
        // Away to the first page: the mark is not on it.
        ASSERT_TRUE(window.Txt32KRc(1));
        ASSERT_EQ(markedRange(window.TFX()), std::make_pair(-1, -1));
    }
    void expectAtError() {
        EXPECT_EQ(window.page(), lastPage);
        EXPECT_EQ(window.caret(), errorPos1 - 1);
        const int box = toBoxPosition(window.TFX()->toPlainText(), errorPos1 - 1 - window.hiddenFrontLength());
        EXPECT_EQ(markedRange(window.TFX()), std::make_pair(box, box + 1));
        EXPECT_EQ(window.TFX()->toPlainText().mid(box, 1), QStringLiteral("7"));
    }
    int errorPos1 = 0;
    int lastPage = 0;
};

TEST_F(ErrorJump, CtrlJGoesToTheFailingCharacterOnItsPage) {
    runFailingOnLastPage();
    window.TFX()->setFocus();
    QTest::keyClick(window.TFX(), Qt::Key_J, Qt::ControlModifier);
    expectAtError();
    EXPECT_EQ(window.label(2), "エラー位置  ErPt=" + QString::number(errorPos1));
}

TEST_F(ErrorJump, AClickOnTheReportLineGoesThereAndOneBelowItDoesNot) {
    runFailingOnLastPage();
    PictureCanvas* pic = window.BxPctrF();
    // The report stands at y 25 of 2000, two lines high.
    const int line = static_cast<int>(pic->textHeight(QString()) / 2000 * pic->pixelHeight());
    const int top = static_cast<int>(25.0 / 2000 * pic->pixelHeight());
    QTest::mouseClick(pic, Qt::LeftButton, {}, QPoint(20, top + 4 * line));
    EXPECT_EQ(window.page(), 1) << "below the report";
    QTest::mouseClick(pic, Qt::LeftButton, {}, QPoint(20, top + line / 2));
    expectAtError();
}

}  // namespace
}  // namespace zevra
