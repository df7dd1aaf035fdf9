// The search window bound to a shown calculation window, driven by keys.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QFile>

#include "calcwin/window_support.h"
#include "searchwin/search_window.h"
#include "support/run_program.h"

namespace zevra::test {
namespace {

// Sends real key presses to a shown window and its search window. Carets count from 0 here, while
// positions in the labels count from 1, so caret 4 goes with a label starting with 5.
class SearchWindow : public ShownWindow {
protected:
    FSrch& srch() { return *window.findChild<FSrch*>(QStringLiteral("FSrch")); }
    QLineEdit* findBox() { return srch().CmbFnd()->lineEdit(); }
    QLineEdit* replaceBox() { return srch().CmbRplc()->lineEdit(); }
    void setText(const QString& text, int caret0 = 0) {
        // The text goes in first, since caret0 is a position in the new text.
        window.setProgramText(text);
        window.setCaret(caret0);
        window.TFX()->setFocus();
    }
    void typeSearch(const QString& text) {
        // Ctrl+F may have put the word at the caret in the box, and typed keys would be added to
        // it.
        findBox()->clear();
        QTest::keyClicks(findBox(), text);
    }
    void ctrl(int key) { QTest::keyClick(window.TFX(), Qt::Key(key), Qt::ControlModifier); }
    QString lbl(int n) { return window.label(n); }
};

TEST_F(SearchWindow, CtrlFTakesTheWordAtTheCaretAndF3FindsOnAndWraps) {
    // With CR and LF counted as one character each, two stands at 5, 10 and 20 (carets 4, 9 and
    // 19) in a text of 22. Caret 4 is on the first one, so Ctrl+F takes two as the search text.
    setText("one two\r\ntwo three two", 4);
    ctrl(Qt::Key_F);
    ASSERT_TRUE(srch().isVisible());
    EXPECT_EQ(srch().windowTitle(), QStringLiteral("検索"));
    EXPECT_EQ(srch().CmbFnd()->currentText(), "two");
    EXPECT_FALSE(srch().CmbRplc()->isVisible());
    EXPECT_EQ(lbl(2), QStringLiteral("F3 ⇒ 検索 ( 計算ウィンドウ )"));
    EXPECT_EQ(lbl(6), "1");
    EXPECT_EQ(lbl(7), QStringLiteral("全領域"));
    EXPECT_EQ(lbl(8), QStringLiteral("別字"));
    EXPECT_EQ(window.LSrRrArLmt()->text(), "22");

    // F3 in the search window finds and hides it; F3 in the text box goes on.
    QTest::keyClick(findBox(), Qt::Key_F3);
    EXPECT_FALSE(srch().isVisible());
    EXPECT_EQ(window.caret(), 4);
    EXPECT_EQ(lbl(2), QStringLiteral("5    1 個検索"));
    EXPECT_EQ(lbl(4), QStringLiteral("3[字] two"));
    QTest::keyClick(window.TFX(), Qt::Key_F3);
    EXPECT_EQ(window.caret(), 9);
    QTest::keyClick(window.TFX(), Qt::Key_F3);
    EXPECT_EQ(window.caret(), 19);
    // This press finds nothing past 20, so it shows the summary and moves to the first hit at
    // once.
    QTest::keyClick(window.TFX(), Qt::Key_F3);
    EXPECT_EQ(lbl(3), QStringLiteral("20    合計 3 個検索   [3] two"));
    EXPECT_EQ(window.caret(), 4) << "the first hit again";
    // Ctrl+B goes back to the previous hit.
    ctrl(Qt::Key_B);
    // The hit found before the wrap, not one in front of the caret.
    EXPECT_EQ(window.caret(), 19);
}

TEST_F(SearchWindow, AHitOnTheSecondPageShowsThatPage) {
    in().set.TxtEx = 1000;
    QString text;
    // Each line is 38 characters plus CR and LF, so 40 lines make 1600 and needle starts at
    // position 1601, caret 1600.
    for (int i = 0; i < 40; ++i) text += QString(38, QChar('x')) + QStringLiteral("\r\n");
    text += QStringLiteral("needle");
    setText(text);
    ASSERT_EQ(window.page(), 1);
    ctrl(Qt::Key_F);
    typeSearch("needle");
    QTest::keyClick(findBox(), Qt::Key_Return);
    EXPECT_EQ(window.page(), 2);
    // The caret counts over the full text, not within the page shown.
    EXPECT_EQ(window.caret(), 40 * 40);
    EXPECT_EQ(lbl(2), QStringLiteral("1601    1 個検索"));
    EXPECT_TRUE(window.TFX()->toPlainText().endsWith("needle"));
}

TEST_F(SearchWindow, AreaCaseAndBaseFromTheKeysAndLabels) {
    // The words stand at 1, 4, 7 and 10. Caret 6 is on the second ab, so Ctrl+F takes ab and Alt+K
    // makes 7 the base.
    setText("ab AB ab AB", 6);
    ctrl(Qt::Key_F);
    QTest::keyClick(findBox(), Qt::Key_F2);  // back to the text box
    EXPECT_FALSE(srch().isVisible());
    QTest::keyClick(window.TFX(), Qt::Key_K, Qt::AltModifier);
    EXPECT_EQ(lbl(6), "7");
    // The area steps from whole to front to rear, by Ctrl+F3 or a click on label 7, and the check
    // box follows although the search window is hidden.
    ctrl(Qt::Key_F3);
    EXPECT_EQ(lbl(7), QStringLiteral("前領域"));
    QTest::mouseClick(window.Lbl(7), Qt::LeftButton);
    EXPECT_EQ(lbl(7), QStringLiteral("後領域"));
    EXPECT_TRUE(srch().findChild<QCheckBox*>("CFND3")->isChecked());
    QTest::keyClick(window.TFX(), Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(lbl(8), QStringLiteral("同字"));
    // From the base on, ignoring case: AB at 10 after ab at 7.
    window.setCaret(0);
    // The caret is at 0, so a hit at 7 shows that the rear search starts at the base.
    QTest::keyClick(window.TFX(), Qt::Key_F3);
    EXPECT_EQ(window.caret(), 6);
    EXPECT_EQ(lbl(2), QStringLiteral("7    1 個検索    基準位置"));
    QTest::keyClick(window.TFX(), Qt::Key_F3);
    EXPECT_EQ(window.caret(), 9);
    // Ctrl+O starts again from the start of the area.
    ctrl(Qt::Key_O);
    QTest::keyClick(window.TFX(), Qt::Key_F3);
    EXPECT_EQ(window.caret(), 6);
    // The rear limit at the caret, then Ctrl+K back to the base and Ctrl+E to the limit.
    window.setCaret(2);
    QTest::keyClick(window.TFX(), Qt::Key_Y, Qt::AltModifier);
    EXPECT_EQ(window.LSrRrArLmt()->text(), "3");
    ctrl(Qt::Key_K);
    EXPECT_EQ(window.caret(), 6);
    ctrl(Qt::Key_E);
    EXPECT_EQ(window.caret(), 2);
    // A right click on the limit gives it back to the text length, one on the base resets it to 1.
    QTest::mouseClick(window.LSrRrArLmt(), Qt::RightButton);
    EXPECT_EQ(window.LSrRrArLmt()->text(), "11");
    QTest::mouseClick(window.Lbl(6), Qt::RightButton);
    EXPECT_EQ(lbl(6), "1");
}

TEST_F(SearchWindow, ReplaceFormReplacesAtTheCaretAndInTheWholeArea) {
    setText("cat dog cat");
    ctrl(Qt::Key_H);
    ASSERT_TRUE(srch().isVisible());
    EXPECT_EQ(srch().windowTitle(), QStringLiteral("置換え"));
    EXPECT_EQ(lbl(9), QStringLiteral("置換え"));
    typeSearch("cat");
    QTest::keyClick(findBox(), Qt::Key_Return);  // on to the replace box
    EXPECT_TRUE(srch().focusWidget() == srch().CmbRplc() || srch().focusWidget() == replaceBox());
    QTest::keyClicks(replaceBox(), "cow");
    QTest::keyClick(replaceBox(), Qt::Key_F3);
    EXPECT_EQ(window.caret(), 0);
    // Cleared so that the 1 checked below comes from the F4 replacement.
    in().setTextChanged(false);
    QTest::keyClick(window.TFX(), Qt::Key_F4);
    EXPECT_EQ(window.programText(), "cow dog cat");
    EXPECT_EQ(lbl(3), QStringLiteral("1    1 個置換え  cat"));
    EXPECT_EQ(in().run.TFXChng, 1);
    // F4 where the text is not the search text does nothing.
    window.setCaret(4);
    QTest::keyClick(window.TFX(), Qt::Key_F4);
    EXPECT_EQ(window.programText(), "cow dog cat");

    // Replace all with no hit leaves the text and its changed flag alone.
    srch().show();
    typeSearch("bird");
    in().setTextChanged(false);
    QTest::keyClick(findBox(), Qt::Key_A, Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_EQ(window.programText(), "cow dog cat");
    EXPECT_EQ(in().run.TFXChng, 0);
    EXPECT_EQ(srch().LMssg()->text(), QStringLiteral("全領域 ( 1～11 ) 置換え　　bird"));

    typeSearch("o");
    QTest::keyClick(findBox(), Qt::Key_A, Qt::ShiftModifier | Qt::AltModifier);
    // The o inside each inserted cow is not replaced again: cow becomes c, cow, w and dog becomes
    // d, cow, g.
    EXPECT_EQ(window.programText(), "ccoww dcowg cat");
    EXPECT_EQ(in().run.TFXChng, 1);
    EXPECT_EQ(srch().CmbRplc()->itemText(0), "cow");
    EXPECT_EQ(srch().CmbFnd()->itemText(0), "o");
}

TEST_F(SearchWindow, ShiftAltEPutsTheReplaceTextBeforeEveryLineEnd) {
    setText("a\r\nb\r\nc");
    ctrl(Qt::Key_H);
    QTest::keyClicks(replaceBox(), ";");
    QTest::keyClick(findBox(), Qt::Key_E, Qt::ShiftModifier | Qt::AltModifier);
    // The last line has no line end and so gets no ; at all.
    EXPECT_EQ(window.programText(), "a;\r\nb;\r\nc");
    setText("a\r\nb");
    srch().CmbRplc()->setEditText(">");
    QTest::keyClick(findBox(), Qt::Key_S, Qt::ShiftModifier | Qt::AltModifier);
    // Shift+Alt+S puts the text behind the line end, so the first line gets nothing.
    EXPECT_EQ(window.programText(), "a\r\n>b");
}

TEST_F(SearchWindow, EscHidesTheLabelsAndSuspendsReplaceMode) {
    setText("abc");
    ctrl(Qt::Key_H);
    // RplcON is 0 for off, 1 for on and 2 for suspended by Esc. The 2 keeps the mode in mind, so
    // F2 can bring it back to 1.
    ASSERT_EQ(srch().RplcON(), 1);
    QTest::keyClick(findBox(), Qt::Key_Escape);
    EXPECT_FALSE(srch().isVisible());
    EXPECT_EQ(srch().RplcON(), 2);
    EXPECT_EQ(lbl(6), "");
    EXPECT_EQ(lbl(9), "");
    // F2 brings the replace form back with replace mode on.
    QTest::keyClick(window.TFX(), Qt::Key_F2);
    EXPECT_TRUE(srch().isVisible());
    EXPECT_EQ(srch().RplcON(), 1);
    EXPECT_EQ(lbl(9), QStringLiteral("置換え"));
    // Ctrl+R in the text box toggles replace mode.
    window.activateWindow();
    ctrl(Qt::Key_R);
    EXPECT_EQ(srch().RplcON(), 0);
    EXPECT_EQ(lbl(9), "");
    QTest::mouseClick(window.Lbl(9), Qt::LeftButton);
    EXPECT_EQ(srch().RplcON(), 1);
}

TEST_F(SearchWindow, CodeSearchFindsTheCharacterOfTheCode) {
    setText(QStringLiteral("xAyあ"));
    ctrl(Qt::Key_F);
    // A right click on Lbl1 switches to code entry, so 82A0 is read as one character code and not
    // as four characters.
    QTest::mouseClick(srch().findChild<QLabel*>("Lbl1"), Qt::RightButton);
    EXPECT_EQ(srch().windowTitle(), QStringLiteral("コード検索"));
    typeSearch("82A0");
    QTest::keyClick(findBox(), Qt::Key_F3);
    EXPECT_EQ(window.caret(), 3);
    // The 4 before [字] is the number of digits; the hit is one character at position 4, caret 3.
    EXPECT_EQ(lbl(4), QStringLiteral("4[字]   82A0 (33440)  あ"));
    EXPECT_EQ(srch().CmbFnd()->currentText(), QStringLiteral("あ"));
    // The box now shows the character; F3 keeps searching for it, not for code 000A.
    QTest::keyClick(window.TFX(), Qt::Key_F3);
    // The only hit is met again after the wrap, and the summary still shows the code form.
    EXPECT_EQ(window.caret(), 3);
    EXPECT_EQ(lbl(3), QStringLiteral("4    合計 1 個検索   [4]   82A0 (33440)  あ"));
}

TEST_F(SearchWindow, CountingAndTheHistoryKeys) {
    setText("aaaa");
    // This stores the word at the caret, aaaa, as the first history entry; counting then adds aa.
    ctrl(Qt::Key_F);
    typeSearch("aa");
    QTest::keyClick(findBox(), Qt::Key_F5);
    EXPECT_EQ(srch().LMssg()->text(), QStringLiteral("aa　　2 個"));
    QApplication::clipboard()->setText("x\r\ny\r\nlast");
    // x and y go in from the clipboard; last is left out because no line end follows it.
    QTest::keyClick(findBox(), Qt::Key_F5, Qt::ShiftModifier);
    EXPECT_EQ(srch().LMssg()->text(), QStringLiteral("2項目を記録    ( 項目数≦150 )"));
    ASSERT_EQ(srch().CmbFnd()->count(), 4) << "with the word at the caret and the counted text";
    EXPECT_EQ(srch().CmbFnd()->itemText(0), "y");
    QTest::keyClick(findBox(), Qt::Key_F6, Qt::ShiftModifier);
    // Newest first, and each entry ends with CRLF.
    EXPECT_EQ(QApplication::clipboard()->text(), "y\r\nx\r\naa\r\naaaa\r\n");
    srch().CmbFnd()->setEditText("x");
    // The entry to delete is the one whose text is in the box, and the box is emptied afterwards.
    QTest::keyClick(findBox(), Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(srch().LMssg()->text(), QStringLiteral("x を リストから削除"));
    EXPECT_EQ(srch().CmbFnd()->count(), 3);
    EXPECT_EQ(srch().CmbFnd()->currentText(), "");
    QTest::keyClick(findBox(), Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(srch().CmbFnd()->currentText(), "\t");
    EXPECT_EQ(srch().LMssg()->text(), QStringLiteral("タブ(Tb) を追加"));
    QTest::keyClick(findBox(), Qt::Key_F9, Qt::ShiftModifier);
    EXPECT_EQ(srch().CmbFnd()->count(), 0);
}

TEST_F(SearchWindow, EmptyTextAndEmptySearchSearchNothing) {
    setText("");
    ctrl(Qt::Key_F);
    typeSearch("a");
    QTest::keyClick(findBox(), Qt::Key_F3);
    // A hit would hide the window; here it must stay so that the message can be read.
    EXPECT_TRUE(srch().isVisible()) << "the window stays open";
    EXPECT_EQ(srch().LMssg()->text(), QStringLiteral("テキストボックスに文字がない"));
    setText("abc");
    srch().show();
    findBox()->clear();
    QTest::keyClick(findBox(), Qt::Key_F3);
    EXPECT_TRUE(srch().isVisible());
    EXPECT_EQ(window.caret(), 0);
}

TEST_F(SearchWindow, WindowKeysSwitchFormsAreasAndTexts) {
    setText("Ab ab");
    ctrl(Qt::Key_F);
    EXPECT_EQ(srch().objectName(), "FSrch");
    for (const char* name : {"CmbFnd", "CmbRplc", "CFND1", "CFnd5", "BFnd", "BRplc1R", "BCncl", "LMssg", "LMsg2"}) {
        auto* control = srch().findChild<QWidget*>(QLatin1String(name));
        ASSERT_NE(control, nullptr) << name;
        EXPECT_EQ(control->accessibleDescription(), QLatin1String(name));
    }
    QTest::keyClick(findBox(), Qt::Key_S, Qt::ControlModifier);
    // Ctrl+S flips between the search and replace forms; further down, the way back also turns
    // replace mode off.
    EXPECT_EQ(srch().windowTitle(), QStringLiteral("置換え"));
    EXPECT_TRUE(srch().replaceForm());
    typeSearch("ab");
    srch().CmbRplc()->setEditText("xy");
    QTest::keyClick(findBox(), Qt::Key_2, Qt::AltModifier);
    EXPECT_TRUE(srch().focusWidget() == srch().CmbRplc() || srch().focusWidget() == replaceBox());
    QTest::keyClick(replaceBox(), Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(srch().CmbFnd()->currentText(), "xy");
    EXPECT_EQ(srch().CmbRplc()->currentText(), "ab");
    QTest::keyClick(findBox(), Qt::Key_F3, Qt::ControlModifier);
    // Area and case changed here show up both in the labels of the calculation window and in the
    // check boxes.
    EXPECT_EQ(lbl(7), QStringLiteral("前領域"));
    EXPECT_TRUE(srch().findChild<QCheckBox*>("CFND2")->isChecked());
    QTest::keyClick(findBox(), Qt::Key_F3, Qt::ShiftModifier);
    EXPECT_EQ(lbl(8), QStringLiteral("同字"));
    EXPECT_TRUE(srch().findChild<QCheckBox*>("CFnd5")->isChecked());
    // Ctrl+R in the search window toggles replace mode between 0 and 1.
    ASSERT_EQ(srch().RplcON(), 1);
    QTest::keyClick(findBox(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(srch().RplcON(), 0);
    QTest::keyClick(findBox(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(srch().RplcON(), 1);
    QTest::keyClick(findBox(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(srch().windowTitle(), QStringLiteral("検索"));
    EXPECT_EQ(srch().RplcON(), 0);
    // Alt+K makes the search text a line end; Ctrl+Enter clears it.
    QTest::keyClick(findBox(), Qt::Key_K, Qt::AltModifier);
    EXPECT_EQ(srch().CmbFnd()->currentText(), "\r\n");
    EXPECT_EQ(srch().LMssg()->text(), QStringLiteral("改行(CR+LF)"));
    QTest::keyClick(findBox(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(srch().CmbFnd()->currentText(), "");
    // The window's menu keys stay the calculation window's: F5 here counts.
    // Counting in the front area up to the base 1, ignoring case.
    typeSearch("a");
    QTest::keyClick(findBox(), Qt::Key_F5);
    // The front area up to base 1 of Ab ab is just A. It matches a since case is ignored, so the
    // count is 1; the whole text would give 2.
    EXPECT_EQ(srch().LMssg()->text(), QStringLiteral("a　　1 個"));
}

// The tool menu's text tools, through their input-box modes.
TEST_F(SearchWindow, TextToolsWorkOnTheFullText) {
    setText("abcdefg");
    // The menu action sets the input box's mode, which TInputSw names; Return then runs the tool
    // with the typed entry.
    window.findChild<QAction*>("InptCRLFPt")->trigger();
    ASSERT_EQ(window.TInputSw(), "CRLFPt");
    QTest::keyClicks(window.TInput(), "3");
    QTest::keyClick(window.TInput(), Qt::Key_Return);
    // A line end follows every third character; the g left over gets none.
    EXPECT_EQ(window.programText(), "abc\r\ndef\r\ng");
    QTest::keyClick(window.TInput(), Qt::Key_Escape);

    setText("a,b,c,d\r\nx\r\n1,2,3");
    window.findChild<QAction*>("CVSFldMv")->trigger();
    ASSERT_EQ(window.TInputSw(), "CVSFldMv");
    QTest::keyClicks(window.TInput(), "1,3");
    QTest::keyClick(window.TInput(), Qt::Key_Return);
    // 1,3 takes out column 1 and puts it at place 3, so a,b,c,d becomes b,c,a,d. The line x is too
    // short and stays, and the last line gains a line end.
    EXPECT_EQ(window.programText(), "b,c,a,d\r\nx\r\n2,3,1\r\n");
    EXPECT_EQ(lbl(2), QStringLiteral("列移動終了"));
    window.TInput()->setText("5,1");
    QTest::keyClick(window.TInput(), Qt::Key_Return);
    // No line has a column 5, so nothing moves. The 8 is the position just behind the first line's
    // text, where the caret goes, caret 7.
    EXPECT_EQ(lbl(2), QStringLiteral("移動元が列数を超えている  8"));
    EXPECT_EQ(window.caret(), 7);
    EXPECT_EQ(window.programText(), "b,c,a,d\r\nx\r\n2,3,1\r\n");
    QTest::keyClick(window.TInput(), Qt::Key_Escape);
    window.findChild<QAction*>("CVSFldMv")->trigger();
    EXPECT_EQ(window.TInput()->text(), "5,1") << "the last entry comes back";
    QTest::keyClick(window.TInput(), Qt::Key_Escape);

    QTemporaryDir dir;
    // b is created before a, so the list below is in name order and not in order of creation.
    for (const char* name : {"b.kro", "a.kro"}) {
        QFile f(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QTest::keyClick(&window, Qt::Key_L, Qt::ShiftModifier | Qt::ControlModifier);
    ASSERT_EQ(window.TInputSw(), "FPthLst");
    EXPECT_EQ(window.TInput()->text(), "D:\\*.*");
    window.TInput()->setText(dir.path() + "/*.kro");
    QTest::keyClick(window.TInput(), Qt::Key_Return);
    EXPECT_EQ(window.programText(), dir.path() + "/a.kro\r\n" + dir.path() + "/b.kro");
    EXPECT_EQ(lbl(2), dir.path() + QStringLiteral("/ ディレクトリーのリスト"));
    EXPECT_EQ(in().control.files.TxtFNm, "FilePathList.TXT");
}

TEST_F(SearchWindow, CtrlLComparesTheTextWithTheDataTextAndAltNGoesOn) {
    setText("1\r\n2\r\n3\r\n4");
    window.setDataText("1\r\nx\r\n3\r\n");
    ctrl(Qt::Key_L);
    EXPECT_EQ(printed, (QStringList{"データテキストボックス", "2行", "x"}));
    EXPECT_EQ(window.caret(), 3) << "the start of line 2";
    QTest::keyClick(window.TFX(), Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(printed.mid(3), (QStringList{"4行", "文字なし"}));
    QTest::keyClick(window.TFX(), Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(printed.last(), QStringLiteral("比較終了 [4行]"));

    // Emptied so that equal texts are checked alone: one closing line and no heading.
    printed.clear();
    window.setDataText("1\r\n2\r\n3\r\n4");
    ctrl(Qt::Key_L);
    EXPECT_EQ(printed, QStringList{"比較終了 4行まで同じ"});
}

TEST(SearchRefusals, TextChangingCommandsWaitForTheEndOfARun) {
    ProgramRunner runner;
    FMain& w = runner.window();
    // The run must still be halted part way, or the refusals below would not be put to the test.
    ASSERT_TRUE(runner.run("5,7", true).halted);
    for (const char* name : {"RplcMain", "CmprsnTr", "CVSFldMv"}) {
        // Cleared each time so that the message cannot be left over from the command before.
        w.setLabel(2, QString());
        w.findChild<QAction*>(QLatin1String(name))->trigger();
        EXPECT_EQ(w.label(2), QStringLiteral("プログラムの終了が必要")) << name;
    }
    EXPECT_FALSE(w.findChild<FSrch*>("FSrch")->isVisible());
    // Searching itself may go on during a run.
    w.findChild<QAction*>("FndMain")->trigger();
    EXPECT_TRUE(w.findChild<FSrch*>("FSrch")->FSrchEnbl());
    w.findChild<FSrch*>("FSrch")->hide();
}

}  // namespace
}  // namespace zevra::test
