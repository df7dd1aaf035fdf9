// The help commands on the real calculation window: F1, Shift+F1 and the
// help menu, with the browser start recorded instead of sent.
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>

#include "calcwin/window_support.h"
#include "help/help_request.h"
#include "helpwin/help_window.h"
#include "support/temp_folder.h"

namespace zevra {
namespace {

using test::fromEventLoop;
using test::spinUntil;

// Label 3, a number and a jump back to label 3: the program never ends by itself. Its first
// character is the label colon, so keyword help at position 0 must give CodeLabel.
constexpr const char* kEndless = ":L3 5 G3";

// Puts a recorder in the place of the program start, so that a key press or menu command can be
// followed through to the request it would send. Tests change the browser setting or launchWorks
// first, then read started, the window's label and the printed lines.
class HelpWindow : public test::ShownWindow {
protected:
    void SetUp() override {
        ShownWindow::SetUp();
        setBrowser("xdg-open");
        // The request is stored before the outcome is decided, so started counts attempts,
        // including those that fail. The reason is written only on failure, and its text turns up
        // again in the message checked by AStartFaultIsReported.
        in().control.launch = [this](const LaunchRequest& r, QString* why) {
            started.push_back(r);
            if (!launchWorks) *why = QStringLiteral("no such program");
            return launchWorks;
        };
    }
    void setBrowser(const QString& value) { in().settings.live.keys.insert("HlpBP", value); }
    static QString manual(const QString& anchor) {
        const QString url = "file://" + QCoreApplication::applicationDirPath() + "/ZevraManual.html";
        return anchor.isEmpty() ? url : url + "#" + anchor;
    }
    // textCursor() returns a copy, so the moved cursor has to be set back to take effect. Moving
    // without KeepAnchor also drops any selection, which F1 would otherwise take as the keyword.
    void caretAt(int pos0) {
        QTextCursor c = window.TFX()->textCursor();
        c.setPosition(pos0);
        window.TFX()->setTextCursor(c);
    }
    void trigger(const char* command) { window.windowCommand(command)->trigger(); }

    std::vector<LaunchRequest> started;
    bool launchWorks = true;
};

// The caret stands in front of the character that counts: position 2 of "5 %CM" is just before the
// percent sign. For "tmp" the whole word is taken, as its first letter alone would give the anchor
// "t".
TEST_F(HelpWindow, F1OpensTheManualAtTheWordAtTheCaret) {
    struct Row {
        const char* name;
        const char* text;
        int caret0;
        const char* anchor;
    };
    const Row rows[] = {
        {"digit", "12+3", 0, "CodeNmbr"},
        {"control mark", "5 %CM", 2, "CodeCntrl"},
        {"empty text", "", 0, "TitlSt"},
        {"word with t", "tmp", 0, "TitlOWtmp"},
        {"upper-case word", "Tmp", 0, "TitlOWTmp"},
        {"Japanese word of no table", "計算", 0, "TitlSt"},
    };
    for (const Row& row : rows) {
        started.clear();
        window.setProgramText(QString::fromUtf8(row.text));
        window.TFX()->setFocus();
        // The caret is placed after the text is set, because the position refers to the new text.
        caretAt(row.caret0);
        QTest::keyClick(window.TFX(), Qt::Key_F1);
        ASSERT_EQ(started.size(), 1u) << row.name;
        EXPECT_EQ(started[0].program, "xdg-open") << row.name;
        EXPECT_EQ(started[0].arguments, QStringList{manual(row.anchor)}) << row.name;
    }
}

TEST_F(HelpWindow, F1TakesTheSelectionWhole) {
    window.setProgramText(QStringLiteral("x CmSet y"));
    QTextCursor c = window.TFX()->textCursor();
    c.setPosition(2);
    // The first call puts both ends of the selection at 2, and this one moves only the caret.
    // Positions 2 up to but not including 7 cover exactly "CmSet".
    c.setPosition(7, QTextCursor::KeepAnchor);
    window.TFX()->setTextCursor(c);
    window.TFX()->setFocus();
    QTest::keyClick(window.TFX(), Qt::Key_F1);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].arguments, QStringList{manual("TitlIMRS232C")});
}

// Keyword help and the contents differ while a program runs: the first still starts the browser,
// the second only shows a message that the program has to end first.
TEST_F(HelpWindow, F1WorksWhileAProgramRunsAndTheContentsAreRefused) {
    typeProgram(kEndless);
    caretAt(0);
    QTest::keyClick(&window, Qt::Key_F11);
    ASSERT_EQ(in().run.PgON, 1);
    bool pressed = false;
    // Both keys are pressed from the event loop while the endless program is under way. The flag
    // tells the test when they have been handled, so the checks below do not run too early.
    fromEventLoop(&window, [&] {
        QTest::keyClick(window.TFX(), Qt::Key_F1);
        QTest::keyClick(window.TFX(), Qt::Key_F1, Qt::ShiftModifier);
        pressed = true;
    });
    ASSERT_TRUE(spinUntil([&] { return pressed; }));
    EXPECT_EQ(in().run.PgON, 1);
    ASSERT_EQ(started.size(), 1u);  // the keyword help only
    EXPECT_EQ(started[0].arguments, QStringList{manual("CodeLabel")});
    EXPECT_EQ(window.label(2), QStringLiteral("プログラムの終了が必要"));
    in().PgOfTr();
}

// The counterpart of the test above: PgON is above 0 here as well, but the comma has halted the
// program, and then the contents do open.
TEST_F(HelpWindow, ContentsWorkWhileAProgramIsHaltedByItsHaltCommand) {
    typeProgram("5,7");
    QTest::keyClick(&window, Qt::Key_F11);
    ASSERT_TRUE(waitForHalts(1));
    // The contents are allowed in this kind of halt, so the test makes sure of the kind before it
    // presses the key.
    ASSERT_EQ(in().run.HLTON, Halt::VBCode);
    QTest::keyClick(window.TFX(), Qt::Key_F1, Qt::ShiftModifier);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].arguments, QStringList{manual("")});
    EXPECT_GT(in().run.PgON, 0);  // still halted, not ended
    in().PgOfTr();
}

TEST_F(HelpWindow, ContentsOpenTheManualAtItsBeginningInTheStyleOfTheLayoutDigit) {
    struct Row {
        const char* HlpBP;
        WindowStyle style;
    };
    const Row rows[] = {{"xdg-open 1#", WindowStyle::Normal}, {"xdg-open 2#", WindowStyle::Maximised},
                        {"xdg-open", WindowStyle::Normal}};
    for (const Row& row : rows) {
        started.clear();
        setBrowser(row.HlpBP);
        window.TFX()->setFocus();
        QTest::keyClick(window.TFX(), Qt::Key_F1, Qt::ShiftModifier);
        ASSERT_EQ(started.size(), 1u) << row.HlpBP;
        EXPECT_EQ(started[0].arguments, QStringList{manual("")}) << row.HlpBP;
        EXPECT_EQ(started[0].style, row.style) << row.HlpBP;
        // The busy mark must be down again after each start, as it must be after the refusals and
        // faults in the tests below.
        EXPECT_FALSE(in().run.TrBsy);
    }
    // From the menu, and from a side window's hook.
    started.clear();
    trigger("HlpHtml");
    showHelpContents(window);
    // One request from the menu command and one from the hook, counted together since started was
    // cleared before both.
    EXPECT_EQ(started.size(), 2u);
    // Keyword help with the digit 1 starts the browser minimised.
    started.clear();
    setBrowser("xdg-open 1#");
    QTest::keyClick(window.TFX(), Qt::Key_F1);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].style, WindowStyle::Minimised);
}

TEST_F(HelpWindow, AnEmptyBrowserSettingStartsNothing) {
    setBrowser("");
    typeProgram("1");
    QTest::keyClick(window.TFX(), Qt::Key_F1);
    EXPECT_EQ(window.label(2), QStringLiteral("ブラウザのパスがない "));
    trigger("HlpHtml");
    EXPECT_EQ(window.label(2), QStringLiteral("ブラウザのパスがない "));
    EXPECT_TRUE(started.empty());
    EXPECT_FALSE(in().run.TrBsy);
}

// Both ways into help put the launcher's reason behind the same message, but only the contents
// also print the line about a bad path. The printed lines are cleared in between so that the
// second check sees keyword help alone.
TEST_F(HelpWindow, AStartFaultIsReported) {
    launchWorks = false;
    printed.clear();
    trigger("HlpHtml");
    EXPECT_EQ(in().err.ErCd, 10000);
    EXPECT_TRUE(in().TxtM[0].text.startsWith(QStringLiteral("ファイルが見つからない  no such program")))
        << in().TxtM[0].text.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("パスが不正"))) << printed.join('|').toStdString();
    EXPECT_FALSE(in().run.TrBsy);

    printed.clear();
    typeProgram("1");
    QTest::keyClick(window.TFX(), Qt::Key_F1);
    EXPECT_TRUE(in().TxtM[0].text.startsWith(QStringLiteral("ファイルが見つからない  no such program")));
    EXPECT_FALSE(printed.contains(QStringLiteral("パスが不正")));
}

// The folder is handed in directly, as the other tests use the application's own. The missing
// manual is noticed before any start is tried, so started stays empty and the message names the
// full path of the manual.
TEST_F(HelpWindow, AManualThatIsMissingIsAPathFault) {
    test::TempFolder empty;
    printed.clear();
    HlpHtml_Click(in(), empty.dir.path());
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(in().TxtM[0].text.startsWith(QStringLiteral("ファイルが見つからない  ") + empty.path("ZevraManual.html")))
        << in().TxtM[0].text.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("パスが不正")));
}

// The text begins with "t", so the whole selection becomes the anchor. 20000 characters of nine
// bytes each make about 180000 bytes of address.
TEST_F(HelpWindow, AKeywordTooLongForTheCommandLineIsReported) {
    // One page of the text box, each character nine bytes once encoded.
    window.setProgramText("t" + QString(20000, QChar(0x8A08)));
    // The selection is made in the text box, so the text has to fit on one page for all of it to
    // become the keyword.
    ASSERT_EQ(window.pageCount(), 1);
    window.TFX()->selectAll();
    QTest::keyClick(window.TFX(), Qt::Key_F1);
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(window.label(2), QStringLiteral("キーワードが長すぎてブラウザに渡せない"));
}

// Only the two ends are compared, because the system part between them depends on the machine that
// runs the test.
TEST_F(HelpWindow, FileInformationShowsTheSystemAndTheVersion) {
    trigger("HlpFlInfo");
    const QString shown = window.label(2);
    EXPECT_TRUE(shown.startsWith("OSVr ")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("  ZEVRAWQ Version 1.4022[4434]"))) << shown.toStdString();
}

TEST_F(HelpWindow, TermsOfUseAreAModalBoxWithTheirHeadingAndLines) {
    QString title, text;
    bool modal = false;
    // The timer has to be set before the command is triggered, because trigger does not return
    // while the modal box is open. It fires inside the box's own event loop, reads the texts and
    // presses OK, which lets the test go on.
    QTimer::singleShot(0, &window, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Without a message box the flag stays false, and the check after the trigger fails.
        if (!box) return;
        modal = true;
        title = box->windowTitle();
        text = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    trigger("HlpTrmsOfUse");
    EXPECT_TRUE(modal);
    EXPECT_EQ(title, QStringLiteral("使用許諾"));
    const QStringList lines = text.split('\n');
    // The count is asserted first, since the lines are then read by index.
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[0], QStringLiteral("ZEVRAWQ（計算Wq）使用許諾"));
    EXPECT_TRUE(lines.last().contains(QStringLiteral("同意")));
}

TEST_F(HelpWindow, MenuItemsCarryTheirCaptions) {
    EXPECT_EQ(window.windowCommand("HlpHtml")->text(), QStringLiteral("目次   (&C)"));
    EXPECT_EQ(window.windowCommand("HlpHtml")->shortcut(), QKeySequence(Qt::ShiftModifier | Qt::Key_F1));
    EXPECT_EQ(window.windowCommand("HlpTrmsOfUse")->text(), QStringLiteral("使用許諾 (&U)"));
    EXPECT_EQ(window.windowCommand("HlpFlInfo")->text(), QStringLiteral("ファイル情報 (&F)"));
}

}  // namespace
}  // namespace zevra
