// The caret of the program text box driven by keys through the shown window:
// the position line in Lbl1, the selection, the cursor memories in their
// three tables, the input box and the pages of a long text.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

#include "calcwin/window_support.h"
#include "interp/control.h"

using zevra::test::ShownWindow;

namespace {

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
};

// One row of the key test: the keys are sent in order to a freshly loaded text, then the caret,
// Lbl1 and the selection are compared.
struct CaretCase {
    const char* name;
    std::vector<Key> keys;
    int caret;        // 0-based, full text
    QString lbl1;
    QString selected; // the selection as the box holds it
};

const QString kText = QStringLiteral("ab\r\nあいう\r\nxyz");

// A new text counts as changed; Ctrl+click on Lbl1 takes the mark away.
void load(zevra::FMain& window, const QString& text) {
    window.setProgramText(text);
    // Without this click Lbl1 would end with the changed mark, and the exact comparisons of the
    // label would fail.
    QTest::mouseClick(window.Lbl(1), Qt::LeftButton, Qt::ControlModifier);
}

}  // namespace

using CaretKeys = ShownWindow;

TEST_F(CaretKeys, KeySequencesMoveTheCaretAndLbl1CountsAsTheRunDoes) {
    // Lbl1 counts from 1 and its column counts bytes. At caret 7, the end of "あいう", it shows
    // character 8 and column 3 * 2 + 1 = 7. With "あい" selected, the character number stays at the
    // start, 5, while the column is that of the end, 2 * 2 + 1 = 5.
    const CaretCase cases[] = {
        {"text start", {}, 0, QStringLiteral("1[字]  1[行]  1[列]  1/1[P]"), ""},
        {"next line counts CR LF as two", {{Qt::Key_Down}}, 4, QStringLiteral("5[字]  2[行]  1[列]  1/1[P]"), ""},
        {"double-byte characters count two columns",
         {{Qt::Key_Down}, {Qt::Key_End}}, 7, QStringLiteral("8[字]  2[行]  7[列]  1/1[P]"), ""},
        {"last line", {{Qt::Key_End, Qt::ControlModifier}}, 12, QStringLiteral("13[字]  3[行]  4[列]  1/1[P]"), ""},
        {"a selection shows its start; the column its end",
         {{Qt::Key_Down}, {Qt::Key_Right, Qt::ShiftModifier}, {Qt::Key_Right, Qt::ShiftModifier}}, 4,
         QStringLiteral("5[字]  2[行]  5[列]  1/1[P]"), QStringLiteral("あい")},
        {"Ctrl+Home back to the start", {{Qt::Key_End, Qt::ControlModifier}, {Qt::Key_Home, Qt::ControlModifier}}, 0,
         QStringLiteral("1[字]  1[行]  1[列]  1/1[P]"), ""},
    };
    for (const CaretCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading again for each case puts the caret back at 0 and drops the selection left by the
        // case before.
        load(window, kText);
        window.TFX()->setFocus();
        for (const Key& k : c.keys) QTest::keyClick(window.TFX(), k.key, k.mods);
        EXPECT_EQ(window.caret(), c.caret);
        EXPECT_EQ(window.label(1), c.lbl1);
        EXPECT_EQ(window.TFX()->textCursor().selectedText(), c.selected);
    }
    // Typing marks the text changed; Ctrl+click on Lbl1 takes the mark away.
    load(window, kText);
    // One letter typed at the start moves the caret from 0 to 1, hence character 2 and column 2,
    // and brings the changed mark back.
    QTest::keyClicks(window.TFX(), "Z");
    EXPECT_EQ(window.label(1), QStringLiteral("2[字]  1[行]  2[列]  1/1[P]  変更あり"));
    QTest::mouseClick(window.Lbl(1), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(window.label(1), QStringLiteral("2[字]  1[行]  2[列]  1/1[P]"));
    EXPECT_TRUE(window.LSrX()->isVisible());
    EXPECT_TRUE(window.LSrY()->isVisible());
    // LSrX lies above the text box and LSrY to its left. The checks further down show that
    // clearing the box hides LSrX and empties Lbl1.
    EXPECT_LT(window.LSrX()->y(), window.TFX()->y());
    EXPECT_LT(window.LSrY()->x(), window.TFX()->x());
    window.TFX()->clear();
    EXPECT_FALSE(window.LSrX()->isVisible());
    EXPECT_EQ(window.label(1), QString());
}

TEST_F(CaretKeys, OverwriteModeReplacesTheCharacterAfterTheCaretButNoLineEnd) {
    window.setProgramText(QStringLiteral("abc\r\nd"));
    window.TFX()->setFocus();
    QTest::keyClick(window.TFX(), Qt::Key_Insert);
    EXPECT_EQ(window.label(5), QStringLiteral("上書"));
    // X, Y and Z replace a, b and c. The caret is then at the line end, so W is inserted and the
    // CR LF with the "d" after it stays.
    QTest::keyClicks(window.TFX(), "XYZW");
    EXPECT_EQ(window.programText(), QStringLiteral("XYZW\r\nd"));
    QTest::keyClick(window.TFX(), Qt::Key_Insert);
    EXPECT_EQ(window.label(5), QString());
}

TEST_F(CaretKeys, CursorMemoriesKeepATableForEachMode) {
    window.setProgramText(QStringLiteral("abc\r\nあいうえ\r\nxy\r\nlonger line"));
    window.TFX()->setFocus();
    auto press = [&](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(window.TFX(), k, m); };
    // A reference, so the checks below see what the keys record, and a value written through it is
    // what the next Ctrl+digit uses.
    auto& mem = window.cursorMemories();

    // Mode J (characters): record the caret on line 2 after two characters.
    press(Qt::Key_Down);
    press(Qt::Key_Right);
    press(Qt::Key_Right);
    press(Qt::Key_3, Qt::AltModifier);
    // The caret is at 5 + 2 = 7 and memories count from 1, so 8 is stored.
    EXPECT_EQ(mem.CrsrMJ[3], 8);
    EXPECT_EQ(window.label(2), QStringLiteral("字数  M3 = 8"));

    // Mode G (lines): Alt+C; record line 2 in the G table's memory 3.
    press(Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(window.LCrMv()->text(), QStringLiteral("行数"));
    EXPECT_EQ(window.label(2), QStringLiteral("行数(テキストの最前を基準)"));
    press(Qt::Key_3, Qt::AltModifier);
    EXPECT_EQ(mem.CrsrMG[3], 2);
    // Recording in mode G must leave the J table alone, though both use memory number 3.
    EXPECT_EQ(mem.CrsrMJ[3], 8);
    press(Qt::Key_End, Qt::ControlModifier);
    press(Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(window.caret(), 5);  // start of line 2
    EXPECT_EQ(window.label(2), QStringLiteral("行数  2 ( M3 )"));

    // Mode R (byte columns) on the double-byte line.
    press(Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(window.LCrMv()->text(), QStringLiteral("列数"));
    // Columns are bytes counted from 1. The first character fills columns 1 and 2, so column 3 is
    // caret 6, and column 2, its second byte, falls back to caret 5. Numbers outside the line are
    // pulled to its nearer end.
    const struct {
        const char* name;
        int column;
        int caret;
    } columns[] = {
        {"column 3 is after the first double-byte character", 3, 6},
        {"column 2 lies inside it: its start", 2, 5},
        {"column 0 or less is the line start", 0, 5},
        {"a column past the line end goes to the end", 40, 9},
    };
    for (const auto& c : columns) {
        SCOPED_TRACE(c.name);
        // Written straight into the table, because values such as 0 and 40 are not columns the
        // caret could have on this line when a key records it.
        mem.CrsrMR[4] = c.column;
        press(Qt::Key_4, Qt::ControlModifier);
        EXPECT_EQ(window.caret(), c.caret);
    }
    // The last row left the caret at the line end, so the column recorded is 4 * 2 + 1 = 9. It
    // only happens to equal the caret position 9.
    press(Qt::Key_7, Qt::AltModifier);
    EXPECT_EQ(mem.CrsrMR[7], 9);
    EXPECT_EQ(window.label(2), QStringLiteral("列数  M7 = 9"));

    // Back in mode J: Ctrl+3 uses the J table, not the line recorded in G.
    press(Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(window.LCrMv()->text(), QStringLiteral("字数"));
    press(Qt::Key_Home, Qt::ControlModifier);
    // Memory 3 holds 8 in the J table and 2 in the G table. The caret at 7 shows that 8 was used,
    // and column 5 follows from two double-byte characters before it.
    press(Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(window.caret(), 7);
    EXPECT_EQ(window.label(2), QStringLiteral("字数  8 ( M3 )"));
    EXPECT_TRUE(window.label(1).startsWith(QStringLiteral("8[字]  2[行]  5[列]")));

    // A click on LCrMv cycles the mode as Alt+C does.
    QTest::mouseClick(window.LCrMv(), Qt::LeftButton);
    // The mode was J, and the order is J, G, R and back to J, so one click gives G.
    EXPECT_EQ(mem.CrsMv, QChar('G'));
}

TEST_F(CaretKeys, InputBoxMovesTheCaretUntilEscClosesIt) {
    // 13 characters with the lines starting at 0, 5 and 10. The last character is at 12, which is
    // as far as the input box moves the caret.
    window.setProgramText(QStringLiteral("abc\r\ndef\r\nghi"));
    window.TFX()->setFocus();
    // The key goes to the window and not to the text box, and the input box must take the focus
    // itself for the typing that follows.
    QTest::keyClick(&window, Qt::Key_J, Qt::AltModifier);
    QLineEdit* box = window.TInput();
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(window.TInputSw(), "CrMvJ");
    EXPECT_EQ(window.label(2), QStringLiteral("カーソル移動[字数]  ⇒  1～X, Enterキー"));
    EXPECT_EQ(box->toolTip(), QStringLiteral(" Tabキーで計算ウィンドウ　Escキーでキャンセル "));
    EXPECT_TRUE(box->hasFocus());

    // An entry n puts the caret at n - 1, so 6 gives 5, and 999 is held at 12. The label shows the
    // number as it was read from the entry, before it is fitted to the text: 999 and 2.5 stay
    // visible there.
    const struct {
        const char* name;
        QString entry;
        int caret;
        QString lbl3;
    } entries[] = {
        {"character 6", "6", 5, QStringLiteral("[字数]  6")},
        {"beyond the end: before the last character", "999", 12, QStringLiteral("[字数]  999")},
        {"leading number of the entry", " 2abc", 1, QStringLiteral("[字数]  2")},
        {"a fraction is shown as asked for", "2.5", 2, QStringLiteral("[字数]  2.5")},
        {"no number counts as 1", "x", 0, QStringLiteral("[字数]  1")},
    };
    for (const auto& e : entries) {
        SCOPED_TRACE(e.name);
        // Selects the old entry so that the new one replaces it and is not added to it.
        box->selectAll();
        QTest::keyClicks(box, e.entry);
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(window.caret(), e.caret);
        EXPECT_EQ(window.label(3), e.lbl3);
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->selectedText(), box->text());  // selected for the next value
    }
    // An empty entry does nothing.
    box->clear();
    // The row "x" left the caret at 0, and an empty entry must keep it there.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(window.caret(), 0);

    // Lines: Alt+L switches the mode.
    QTest::keyClick(&window, Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(window.TInputSw(), "CrMvG");
    QTest::keyClicks(window.TInput(), "3");
    QTest::keyClick(window.TInput(), Qt::Key_Return);
    EXPECT_EQ(window.caret(), 10);
    EXPECT_EQ(window.label(3), QStringLiteral("[行数]  3"));
    // Typed without clearing the box first. This works because Return leaves the entry selected,
    // so 9 replaces the 3.
    QTest::keyClicks(window.TInput(), "9");
    QTest::keyClick(window.TInput(), Qt::Key_Return);
    EXPECT_EQ(window.caret(), 12);  // fewer lines: the last character

    // Esc must undo the whole input state: box hidden, purpose and Lbl2 empty, and the focus back
    // in the text box, where keys belong again.
    QTest::keyClick(window.TInput(), Qt::Key_Escape);
    EXPECT_FALSE(box->isVisible());
    EXPECT_EQ(window.TInputSw(), QString());
    EXPECT_EQ(window.label(2), QString());
    EXPECT_TRUE(window.TFX()->hasFocus());

    // Shift+click on Lbl1 records into the memory entered.
    QTest::mouseClick(window.Lbl(1), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(window.TInputSw(), "CrsrPtRc");
    // Memory 1 is offered as the default; typing 6 over it chooses another.
    EXPECT_EQ(box->text(), "1");
    box->selectAll();
    QTest::keyClicks(box, "6");
    QTest::keyClick(box, Qt::Key_Return);
    // The caret is still at 12 from the line entry, so 13 is stored. It goes to the J table, since
    // moving by lines through the input box did not change the memory mode.
    EXPECT_EQ(window.cursorMemories().CrsrMJ[6], 13);
    QTest::keyClick(box, Qt::Key_Escape);
}

namespace {
// A text of `lines` numbered lines of 20 characters with CR LF.
QString numberedLines(int lines) {
    QString t;
    // ";line " has 6 characters, the number is padded to 12 and CR LF adds 2, which makes 20
    // whatever i is. Page and line numbers in the test can therefore be found by division.
    for (int i = 0; i < lines; ++i) t += QStringLiteral(";line %1").arg(i, 12, 10, QChar('0')) + "\r\n";
    return t;
}
}  // namespace

TEST_F(CaretKeys, PagedTextTurnsPagesWithShiftAltAndAltAndKeepsTheFullText) {
    // Has to be set before the text is loaded, since the pages are cut while loading.
    in().set.TxtEx = 100;
    const QString text = numberedLines(23);  // 460 characters: 5 pages of 100
    load(window, text);
    EXPECT_EQ(window.page(), 1);
    EXPECT_EQ(window.pageCount(), 5);
    // The first 100 characters are five lines of 20. The box holds each CR LF as a single LF, so
    // it has 5 * 19 = 95.
    EXPECT_EQ(window.TFX()->toPlainText().size(), 95);  // cut after the line end before 100
    EXPECT_EQ(window.programText(), text);
    window.TFX()->setFocus();

    const struct {
        const char* name;
        Key key;
        int page;
        int caret;  // full text
    } steps[] = {
        {"next page, caret at the end of it", {Qt::Key_PageDown, Qt::ShiftModifier | Qt::AltModifier}, 2, 200},
        {"last page", {Qt::Key_End, Qt::ShiftModifier | Qt::AltModifier}, 5, 460},
        {"previous page", {Qt::Key_PageUp, Qt::ShiftModifier | Qt::AltModifier}, 4, 400},
        {"first page without moving the caret to its end", {Qt::Key_Home, Qt::AltModifier}, 1, 0},
        {"Alt+PageUp on page 1: caret to the text start", {Qt::Key_PageUp, Qt::AltModifier}, 1, 0},
        {"not past the last page", {Qt::Key_PageDown, Qt::ShiftModifier | Qt::AltModifier}, 2, 200},
    };
    // The text is not loaded again between the steps, so each one starts from the page and caret
    // that the one before left, and their order matters.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        QTest::keyClick(window.TFX(), s.key.key, s.key.mods);
        EXPECT_EQ(window.page(), s.page);
        EXPECT_EQ(window.caret(), s.caret);
        EXPECT_TRUE(window.label(1).contains(QStringLiteral("%1/5[P]").arg(s.page))) << window.label(1).toStdString();
        // The box holds one page at a time; turning pages must put the others back together
        // without a change.
        EXPECT_EQ(window.programText(), text);
    }
    EXPECT_EQ(window.label(1), QStringLiteral("201[字]  11[行]  1[列]  2/5[P]"));

    // An edit on page 2 is part of the full text; the line count stays right.
    QTest::keyClicks(window.TFX(), "7");
    // The digit lands at full-text position 200, although the box itself holds just page 2. The
    // whole text is rebuilt from the edited page and the rest.
    EXPECT_EQ(window.programText(), text.left(200) + "7" + text.mid(200));
    EXPECT_EQ(window.label(1), QStringLiteral("202[字]  11[行]  2[列]  2/5[P]  変更あり"));

    // Caret targets on other pages load the page that holds them.
    window.cursorMemories().CrsrMJ[2] = 430;
    QTest::keyClick(window.TFX(), Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(window.page(), 5);
    EXPECT_EQ(window.caret(), 429);
    EXPECT_TRUE(window.label(1).startsWith(QStringLiteral("430[字]  22[行]")));

    // The page input box: PageDown/PageUp/Home/End apply at once.
    QTest::keyClick(&window, Qt::Key_A, Qt::AltModifier);
    ASSERT_EQ(window.TInputSw(), "CrMvP");
    QTest::keyClicks(window.TInput(), "3");
    QTest::keyClick(window.TInput(), Qt::Key_Return);
    EXPECT_EQ(window.page(), 3);
    // No Return follows: the page keys act at once from inside the input box, going from page 3 to
    // 2, then to the last and the first.
    QTest::keyClick(window.TInput(), Qt::Key_PageUp);
    EXPECT_EQ(window.page(), 2);
    QTest::keyClick(window.TInput(), Qt::Key_End);
    EXPECT_EQ(window.page(), 5);
    QTest::keyClick(window.TInput(), Qt::Key_Home);
    EXPECT_EQ(window.page(), 1);
    QTest::keyClick(window.TInput(), Qt::Key_Escape);
}

TEST_F(CaretKeys, PageKeysOnAnUnpagedText) {
    const struct {
        const char* name;
        Key key;
        int caret;
    } steps[] = {
        {"Shift+Alt+PageDown turns no page and keeps the caret",
         {Qt::Key_PageDown, Qt::ShiftModifier | Qt::AltModifier}, 5},
        {"Shift+Alt+End likewise", {Qt::Key_End, Qt::ShiftModifier | Qt::AltModifier}, 5},
        {"Alt+PageDown: the text start", {Qt::Key_PageDown, Qt::AltModifier}, 0},
        {"Alt+End: the text start", {Qt::Key_End, Qt::AltModifier}, 0},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        load(window, QStringLiteral("abc\r\ndef\r\nghi"));
        window.setCaret(5);
        window.TFX()->setFocus();
        QTest::keyClick(window.TFX(), s.key.key, s.key.mods);
        // An unpaged text has page number 0, though Lbl1 shows 1/1[P] for it.
        EXPECT_EQ(window.page(), 0);
        EXPECT_EQ(window.caret(), s.caret);
    }
}

TEST_F(CaretKeys, AFiveMegabyteTextLoadsOnePageAndRunsWhole) {
    // 50000 comment lines of 100 characters, then the program's last line.
    const QString line = ";" + QString(96, QChar('x')) + "\r\n";
    QString text;
    // Reserves room once, so that appending 50,000 lines doesn't reallocate the string again and
    // again.
    text.reserve(5'000'100);
    text += "5 ";
    // Each line is 1 + 96 + 2 = 99 characters, so with the "5 " in front and "6 7" at the end the
    // text has 4,950,005.
    for (int i = 0; i < 50'000; ++i) text += line;
    text += "6 7";
    window.setProgramText(text);
    EXPECT_LE(window.TFX()->toPlainText().size(), in().set.TxtEx);
    // Whole pages by integer division plus one for the rest: 460 characters in pages of 100 give 4
    // + 1 = 5.
    EXPECT_EQ(window.pageCount(), text.size() / in().set.TxtEx + 1);
    EXPECT_EQ(window.programText(), text);

    QTest::keyClick(&window, Qt::Key_F11);
    ASSERT_TRUE(waitForEnd());
    // 6 and 7 stand at the very end of the text, far outside the first page, so these values prove
    // that the run took the full text and not what the box shows.
    EXPECT_EQ(in().b.X(), 7);
    EXPECT_EQ(in().b.Y(), 6);
    // The caret goes to the end of the run: on the last page.
    EXPECT_EQ(window.page(), window.pageCount());
    EXPECT_EQ(window.caret(), text.size());
    EXPECT_TRUE(window.label(3).startsWith("PgEnd (VB)  ")) << window.label(3).toStdString();
}

TEST_F(CaretKeys, RunEndAndHaltPlaceTheCaretAndRefreshLbl1) {
    window.setProgramText(QStringLiteral("1 2\r\n5,7 E"));
    QTest::keyClick(&window, Qt::Key_F11);
    ASSERT_TRUE(waitForHalts(1));
    EXPECT_EQ(window.caret(), 6);  // before the halt command
    EXPECT_EQ(window.label(1), QStringLiteral("7[字]  2[行]  2[列]  1/1[P]"));
    QTest::keyClick(&window, Qt::Key_F11);
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(window.caret(), 9);  // before the "E"
    EXPECT_EQ(window.label(1), QStringLiteral("10[字]  2[行]  5[列]  1/1[P]"));
}

TEST_F(CaretKeys, CtrlAReturnsToTheCaretTheTextHadBeforeItsLastExchange) {
    in().set.TxtEx = 100;  // the target lies on another page
    QString text;
    for (int i = 0; i < 40; ++i) text += QStringLiteral("line %1\r\n").arg(i, 2, 10, QChar('0'));
    window.setProgramText(text);
    // The text has 40 lines of 9 characters, 360 in all, so position 250 is on the third page of
    // 100.
    window.setCaret(250);
    window.TFX()->setFocus();
    QTest::keyClick(window.TFX(), Qt::Key_X, Qt::AltModifier);  // the text goes to the data box
    ASSERT_EQ(zevra::fullDataText(in()), text);
    QTest::keyClick(window.TFX(), Qt::Key_X, Qt::AltModifier);  // and comes back, caret at the start
    ASSERT_EQ(window.programText(), text);
    ASSERT_EQ(window.caret(), 0);
    // The exchange put the caret at 0 on page 1. Ctrl+A must therefore load page 3 again as well
    // as set the caret to 250.
    QTest::keyClick(window.TFX(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(window.caret(), 250);
    EXPECT_EQ(window.page(), 3);
    EXPECT_TRUE(window.label(1).startsWith(QStringLiteral("251[字]"))) << window.label(1).toStdString();
}

TEST_F(CaretKeys, MiddleButtonDragScrollsTheTextBox) {
    in().set.TxtEx = 30000;  // one page
    QString text;
    // 120 lines of 200 characters are too many and too wide for the box, so both scroll bars have
    // room on either side of the values set below. With the line ends this is 24,240 characters,
    // less than the page size above.
    for (int i = 0; i < 120; ++i) text += QString(200, QChar('a' + i % 26)) + "\r\n";
    window.setProgramText(text);
    QScrollBar* v = window.TFX()->verticalScrollBar();
    QScrollBar* h = window.TFX()->horizontalScrollBar();
    const int column = window.TFX()->fontMetrics().horizontalAdvance(QChar('0'));
    QWidget* picture = window.BxPctrF();
    QWidget* data = window.BxTxD()->viewport();
    QWidget* box = window.TFX()->viewport();
    // Sends a move event straight to the widget with the buttons given as held, and with a global
    // position that matches the local one. The real pointer takes no part.
    const auto move = [](QWidget* target, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent e(QEvent::MouseMove, QPointF(at), target->mapToGlobal(QPointF(at)), Qt::NoButton, buttons,
                      Qt::NoModifier);
        QApplication::sendEvent(target, &e);
    };
    struct Row {
        const char* name;
        bool showData;
        QWidget* target;
        QPoint from, to;
        Qt::MouseButtons buttons;
        int lines, columns;  // how far TFX scrolled
    };
    // Over the text box a drag scrolls lines and ignores sideways movement; over the picture or
    // the data box it scrolls columns and ignores vertical movement. 20 pixels give 5 lines or 3
    // columns here.
    const Row rows[] = {
        {"up over the text", false, box, {50, 60}, {50, 40}, Qt::MiddleButton, -5, 0},
        {"down over the text", false, box, {50, 40}, {55, 60}, Qt::MiddleButton, 5, 0},
        {"sideways over the text does not scroll", false, box, {50, 40}, {90, 40}, Qt::MiddleButton, 0, 0},
        {"without the middle button", false, box, {50, 60}, {50, 20}, Qt::LeftButton, 0, 0},
        {"left over the picture", false, picture, {80, 30}, {60, 35}, Qt::MiddleButton, 0, -3},
        {"right over the data box", true, data, {60, 30}, {80, 20}, Qt::MiddleButton, 0, 3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        window.setDataVisible(r.showData);
        // Both bars start away from their ends, so that a scroll in either direction can show in
        // full.
        v->setValue(50);
        h->setValue(40 * column);
        // The move without a button sets the point from which the second move is measured. Without
        // it the distance would depend on the row before.
        move(r.target, r.from, Qt::NoButton);
        move(r.target, r.to, r.buttons);
        EXPECT_EQ(v->value(), 50 + r.lines);
        EXPECT_EQ(h->value(), (40 + r.columns) * column);
    }
}

TEST(CaretPositions, NeverInsideALineEndOrASurrogatePair) {
    // Full-text positions count CR LF as two; the box holds LF.
    const QString box = QStringLiteral("ab\n") + QString::fromUcs4(U"\U0001F600") + "c";
    struct Row {
        const char* name;
        int pos0;
        int boxPos;
    } rows[] = {
        {"before the line end", 2, 2},
        {"between CR and LF: before the line end", 3, 2},
        {"after the line end", 4, 3},
        {"inside the pair: after it", 5, 5},
        {"after the pair", 6, 5},
        {"past the end", 99, 6},
    };
    // Position 5 loses one for the CR and becomes 4, between the halves of the pair, so it is
    // moved on to 5. Position 3, between CR and LF, goes back to 2. 99 is cut to the length, 6.
    for (const Row& r : rows) EXPECT_EQ(zevra::toBoxPosition(box, r.pos0), r.boxPos) << r.name;
}
