// The calculation window driven by keys: typing a program, F11/F12, Esc,
// Shift+Ctrl+Alt, the run settings of the program menu and Ctrl+S.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

#include "calcwin/window_support.h"
#include "interp/graph.h"

using zevra::FMain;
using zevra::test::fromEventLoop;
using zevra::test::ShownWindow;
using zevra::test::spinUntil;

namespace {

// Sends what an input method sends: first the text as it is being composed, then an event that
// commits it. The composed text is not yet part of the document, so the text enters the box once,
// with the commit.
void commitFromInputMethod(QWidget* box, const QString& text) {
    QInputMethodEvent composing(text, {});
    QCoreApplication::sendEvent(box, &composing);
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(box, &commit);
}

// Simulates a keyboard that delivers a Japanese character directly as the text of a key press,
// without an input method. The key code is unknown, so the text is all that the box can go by.
void typeJapaneseKey(QWidget* box, const QString& text) {
    QTest::sendKeyEvent(QTest::Press, box, Qt::Key_unknown, text, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, box, Qt::Key_unknown, text, Qt::NoModifier);
}

struct TypedCase {
    const char* name;
    // Types the program into the box. A function rather than a string, because the rows mix plain
    // keys, Enter, input method events and direct Japanese keys.
    std::function<void(QPlainTextEdit*)> type;
    QString programText;  // as the run takes it, CR LF line ends
    QString lbl3Start, lbl3End;  // both empty: Lbl3 stays empty
    QStringList printed;
};

}  // namespace

using WindowKeys = ShownWindow;

TEST_F(WindowKeys, TypedProgramsRunWithF11) {
    const TypedCase cases[] = {
        {"ascii keys", [](QPlainTextEdit* t) { QTest::keyClicks(t, "1 2 3"); }, "1 2 3", "PgEnd (VB)  ", "  VB3",
         {"3"}},
        {"Japanese comment from the input method, Enter ends the line",
         [](QPlainTextEdit* t) {
             QTest::keyClicks(t, "7 8 ;");
             commitFromInputMethod(t, QStringLiteral("合計"));
             QTest::keyClick(t, Qt::Key_Return);
             QTest::keyClicks(t, "9");
         },
         QStringLiteral("7 8 ;合計\r\n9"), "PgEnd (VB)  ", "  VB4", {"9"}},
        {"Japanese key as a command is reported",
         [](QPlainTextEdit* t) {
             QTest::keyClicks(t, "1 ");
             typeJapaneseKey(t, QStringLiteral("あ"));
         },
         QStringLiteral("1 あ"), "", "", {QStringLiteral(" あ [3042] (82A0)   コードでない"), "ErPt=3  [EXE]"}},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.name);
        window.TFX()->clear();
        window.TFX()->setFocus();
        c.type(window.TFX());
        EXPECT_EQ(window.programText(), c.programText);
        // The fixture collects the printed lines over all runs, so the list has to be emptied
        // before each one.
        printed.clear();
        QTest::keyClick(&window, Qt::Key_F11);
        ASSERT_TRUE(waitForEnd());
        const QString lbl3 = window.label(3);
        if (c.lbl3Start.isEmpty() && c.lbl3End.isEmpty()) {
            EXPECT_EQ(lbl3, QString());
        } else {
            // The run time stands between the two parts and varies, so only the start and the end
            // are compared. The second row gives VB4 for 7, 8, the comment and 9.
            EXPECT_TRUE(lbl3.startsWith(c.lbl3Start) && lbl3.endsWith(c.lbl3End)) << lbl3.toStdString();
        }
        EXPECT_EQ(printed, c.printed);
    }
}

// An endless loop: only keys end it.
constexpr const char* kEndless = ":L3 5 G3";

struct LongRunCase {
    const char* name;
    Qt::Key resumeKey;  // Qt::Key_unknown: stop the halted run instead
};

// Takes an endless run through its states: running, halted by Esc, resumed or not, then stopped.
// The third case skips the resuming, so its stop meets a halted run.
TEST_F(WindowKeys, EscHaltsALongRunAStartKeyResumesItShiftCtrlAltStopsIt) {
    const LongRunCase cases[] = {
        {"F11 resumes", Qt::Key_F11},
        {"F12 resumes a host run on the host", Qt::Key_F12},
        {"stop while halted", Qt::Key_unknown},
    };
    for (const LongRunCase& c : cases) {
        SCOPED_TRACE(c.name);
        typeProgram(kEndless);
        // The fixture's counter goes on from case to case. It is set to 0 here so that the check
        // at the end can ask for exactly one halt.
        halts = 0;
        QTest::keyClick(&window, Qt::Key_F11);
        // keyClick has returned while the run is still active, so the run doesn't keep the key
        // handler busy until its end. The keys sent below depend on that.
        ASSERT_EQ(in().run.PgON, 1);  // the run goes on in slices

        fromEventLoop(&window, [this] { QTest::keyClick(&window, Qt::Key_Escape); });
        ASSERT_TRUE(waitForHalts(1));
        EXPECT_EQ(in().run.HLTON, zevra::Halt::FrmKey);
        EXPECT_EQ(window.label(2), QStringLiteral("5  5  再開 ⇒ F11, F12"));
        EXPECT_TRUE(window.label(3).startsWith("HLT ")) << window.label(3).toStdString();

        if (c.resumeKey != Qt::Key_unknown) {
            QTest::keyClick(&window, c.resumeKey);
            EXPECT_EQ(in().run.PgON, 1);
            // F12 normally starts the engine, but here it resumes the run where it began: the
            // summary in Lbl3 still says VB.
            EXPECT_EQ(in().run.HLTON, zevra::Halt::None);
            EXPECT_TRUE(window.label(3).startsWith("HLT OFF (VB)  ")) << window.label(3).toStdString();
            EXPECT_TRUE(window.label(2).isEmpty());
            // A start key during the run only says that it runs.
            fromEventLoop(&window, [this] { QTest::keyClick(&window, Qt::Key_F11); });
            // Lbl2 was found empty just before, so text in it can only be the answer to this start
            // key. The run itself must not be halted or started again.
            ASSERT_TRUE(spinUntil([this] { return !window.label(2).isEmpty(); }));
            EXPECT_EQ(window.label(2), QStringLiteral("プログラム実行中"));
            EXPECT_EQ(window.label(4), QStringLiteral("プログラム実行中"));
            EXPECT_EQ(in().run.PgON, 1);
        }

        // The three modifiers pressed one after the other, Alt last.
        fromEventLoop(&window, [this] {
            // The click names Alt as the key and the other two as already held, which is how the
            // last key of the combination arrives.
            QTest::keyClick(&window, Qt::Key_Alt, Qt::ShiftModifier | Qt::ControlModifier);
        });
        ASSERT_TRUE(waitForEnd());
        EXPECT_EQ(window.label(2), QStringLiteral("Program Off"));
        EXPECT_TRUE(window.label(3).startsWith("PgOFF (VB)  ")) << window.label(3).toStdString();
        EXPECT_FALSE(in().run.TrBsy);
        EXPECT_EQ(halts, 1);
    }
}

TEST_F(WindowKeys, ShiftCtrlAltStopsARunWhicheverKeyComesLast) {
    // Whichever key comes last, the event names it as the key and the others as modifiers. In the
    // Meta row Alt appears in neither place, so Shift and Ctrl with that key have to be enough.
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers held;
    } cases[] = {
        {"Ctrl last", Qt::Key_Control, Qt::ShiftModifier | Qt::AltModifier},
        {"Shift last", Qt::Key_Shift, Qt::ControlModifier | Qt::AltModifier},
        {"a letter with all three", Qt::Key_Q, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier},
        {"Alt that the keymap turned into Meta", Qt::Key_Meta, Qt::ShiftModifier | Qt::ControlModifier},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        typeProgram(kEndless);
        QTest::keyClick(&window, Qt::Key_F11);
        ASSERT_EQ(in().run.PgON, 1);
        // Only the last key is pressed with the others already held.
        fromEventLoop(&window, [&] { QTest::sendKeyEvent(QTest::Press, &window, c.key, QString(), c.held); });
        ASSERT_TRUE(waitForEnd());
        EXPECT_EQ(window.label(2), QStringLiteral("Program Off"));
        // The release is sent after the run has ended, so the press alone has to stop it. It also
        // leaves no key down for the next case.
        QTest::sendKeyEvent(QTest::Release, &window, c.key, QString(), c.held);
    }
}

TEST_F(WindowKeys, WindowIsServicedWhileARunGoesOn) {
    typeProgram(kEndless);
    QTest::keyClick(&window, Qt::Key_F11);
    ASSERT_EQ(in().run.PgON, 1);

    int paints = 0;
    struct PaintCounter : QObject {
        int* count;
        explicit PaintCounter(int* c) : count(c) {}
        // Counts paint events and returns false, so that the picture box still handles them
        // itself.
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++*count;
            return false;
        }
    } counter(&paints);
    window.BxPctrF()->installEventFilter(&counter);
    // update() only asks for a repaint, which is done later from the event loop. A paint that
    // arrives therefore shows that the loop is served during the run.
    window.BxPctrF()->update();
    const double commandsBefore = in().run.FXPGC2;
    EXPECT_TRUE(spinUntil([&] { return paints > 0; }));
    // The filter is a local object and is taken off the picture box as soon as the count has been
    // checked.
    window.BxPctrF()->removeEventFilter(&counter);

    QMenu* menu = window.programMenu();
    // popup() returns at once, unlike exec(), so the test can go on to wait for the menu and then
    // hide it.
    menu->popup(window.mapToGlobal(QPoint(10, 10)));
    EXPECT_TRUE(spinUntil([&] { return menu->isVisible(); }));
    menu->hide();

    EXPECT_EQ(in().run.PgON, 1);
    // The command count must have grown while the paint and the menu were handled. Otherwise the
    // window could have been served at the cost of a run that stood still.
    EXPECT_GT(in().run.FXPGC2, commandsBefore);  // the run went on meanwhile
    QTest::keyClick(&window, Qt::Key_Alt, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_TRUE(waitForEnd());
}

TEST_F(WindowKeys, EscLeavesACodeHaltAloneAndStopKeysWhileIdleOnlyClearTheBusyFlag) {
    // The comma halts the run from the program text, which is a different kind of halt from the
    // one made by Esc.
    typeProgram("5,7");
    QTest::keyClick(&window, Qt::Key_F11);
    ASSERT_TRUE(waitForHalts(1));
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(in().run.HLTON, zevra::Halt::VBCode);
    // Esc must not leave a stop request behind, since it would act on the run as soon as F11
    // resumes it.
    EXPECT_EQ(in().run.StpRq, 0);
    QTest::keyClick(&window, Qt::Key_F11);
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(in().b.X(), 7);

    const QString summary = window.label(3);
    // Set by hand, as no run is active. The stop keys then clear this flag but must not report a
    // stop: Lbl3 keeps the summary of the finished run.
    in().run.TrBsy = true;
    QTest::keyClick(&window, Qt::Key_Control, Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_FALSE(in().run.TrBsy);
    EXPECT_EQ(window.label(3), summary);
    EXPECT_NE(window.label(2), QStringLiteral("Program Off"));
}

TEST_F(WindowKeys, AltKeysOfTheWindowComeBeforeTheMenuTitles) {
    const struct {
        const char* name;
        Qt::Key key;
        std::function<bool(FMain&)> done;
    } rows[] = {
        {"Alt+Z restarts the elapsed time", Qt::Key_Z, [](FMain& w) { return w.label(3) == "0[Sec]"; }},
        {"Alt+D shows the data text box", Qt::Key_D, [](FMain& w) { return w.dataVisible(); }},
        {"Alt+C: next cursor-memory mode", Qt::Key_C, [](FMain& w) { return w.cursorMemories().CrsMv == 'G'; }},
        {"Alt+W asks for the ratio", Qt::Key_W, [](FMain& w) { return w.TInputSw() == "SzXYRt"; }},
        {"Alt+A asks for a page", Qt::Key_A, [](FMain& w) { return w.TInputSw() == "CrMvP"; }},
    };
    // Each key also belongs to no menu title as far as the window is concerned: its own action
    // must happen, and no menu may be open afterwards.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // A known text in Lbl3, so that "0[Sec]" can't be left over from something earlier.
        window.setLabel(3, "before");
        window.TFX()->setFocus();
        QTest::keyClick(window.TFX(), r.key, Qt::AltModifier);
        // Gives a menu the chance to open if the key had reached it; without this the check for a
        // popup would come too early.
        QCoreApplication::processEvents();
        EXPECT_TRUE(r.done(window));
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);  // no menu opened instead
        if (QApplication::activePopupWidget()) QApplication::activePopupWidget()->close();
        // Alt+W and Alt+A leave the input box open. Esc closes it, so the next key starts from the
        // same state.
        if (window.TInput()->isVisible()) QTest::keyClick(window.TInput(), Qt::Key_Escape);
    }
}

TEST_F(WindowKeys, ShiftCtrlClickOnTheDataTextBoxClearsIt) {
    const struct {
        const char* name;
        Qt::KeyboardModifiers mods;
        bool cleared;
    } rows[] = {
        {"plain click", Qt::NoModifier, false},
        {"Ctrl+click", Qt::ControlModifier, false},
        {"Shift+click", Qt::ShiftModifier, false},
        {"Shift+Ctrl+click", Qt::ShiftModifier | Qt::ControlModifier, true},
    };
    window.setDataVisible(true);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Filled again for each row, so that a row expecting the text to stay can't be affected by
        // an earlier one.
        window.setDataText("1\r\n2");
        // The click goes to the viewport, the child widget in which a QPlainTextEdit receives its
        // mouse events.
        QTest::mouseClick(window.BxTxD()->viewport(), Qt::LeftButton, r.mods, QPoint(20, 10));
        EXPECT_EQ(window.dataText().isEmpty(), r.cleared);
    }
}

TEST_F(WindowKeys, ShiftAltKeysMoveTheMousePointer) {
    // The distance for one key press. 7 is chosen in the test, so the pointer must follow this
    // setting and not a fixed step.
    in().graph.PntrMvDfN = 7;
    const struct {
        const char* name;
        Qt::Key key;
        QPoint moved;
    } rows[] = {
        {"left", Qt::Key_Left, {-7, 0}},
        {"right", Qt::Key_Right, {7, 0}},
        {"up", Qt::Key_Up, {0, -7}},
        {"down", Qt::Key_Down, {0, 7}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // A fixed starting point away from the screen edge, where the pointer could not move the
        // full distance.
        QCursor::setPos(200, 200);
        QTest::keyClick(&window, r.key, Qt::ShiftModifier | Qt::AltModifier);
        EXPECT_EQ(QCursor::pos(), QPoint(200, 200) + r.moved);
    }

    // Shift+Alt+O: the position display on and the pointer on the picture's centre.
    ASSERT_EQ(in().graph.GrfPtSw, 0);
    QTest::keyClick(&window, Qt::Key_O, Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_EQ(in().graph.GrfPtSw, 2);
    EXPECT_EQ(window.BxPctrF()->cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(QCursor::pos(), window.BxPctrF()->mapToGlobal(window.BxPctrF()->rect().center()));
    // Once it is on it stays on, in the graph mode it has.
    in().graph.GrfPtSw = 3;
    // Moves the pointer away first, so that its return to the centre can be seen although the
    // display is already on.
    QCursor::setPos(10, 10);
    QTest::keyClick(&window, Qt::Key_O, Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_EQ(in().graph.GrfPtSw, 3);
    EXPECT_EQ(QCursor::pos(), window.BxPctrF()->mapToGlobal(window.BxPctrF()->rect().center()));
}

struct SettingCase {
    const char* item;
    QString caption;
    // A pointer to the member, so that one table and one loop can test four different settings.
    int zevra::ProgramSettings::*field;
    int value;
    QString lbl2;
};

TEST_F(WindowKeys, RunSettingItemsSetTheirVariableAndSayWhatTheyChose) {
    using S = zevra::ProgramSettings;
    const SettingCase cases[] = {
        {"PgCrsrStON", QStringLiteral("カーソル位置 (&1)"), &S::PgStP, 1, QStringLiteral("カーソル位置 からスタート")},
        {"PgCrsrStOFF", QStringLiteral("テキストの最前 (&0)"), &S::PgStP, 0,
         QStringLiteral("テキストの最前 からスタート")},
        {"HltCrsrNCntrl", QStringLiteral("制御しない (&0)"), &S::HltCr, 0,
         QStringLiteral("制御しない      ( HltCr = 0 )")},
        {"HltCrsrHltPt", QStringLiteral("HLT位置 (&1)"), &S::HltCr, 1, QStringLiteral("HLT位置         ( HltCr = 1 )")},
        {"EndCrsrNCntrl", QStringLiteral("制御しない (&0)"), &S::EndCr, 0,
         QStringLiteral("制御しない   　  ( EndCr = 0 )")},
        {"EndCrsrStPt", QStringLiteral("スタート位置 (&1)"), &S::EndCr, 1,
         QStringLiteral("スタート位置     ( EndCr = 1 )")},
        {"EndCrsrEndPt", QStringLiteral("終了位置 (&2)"), &S::EndCr, 2, QStringLiteral("終了位置     ( EndCr = 2 )")},
        {"KroClpBRc", QStringLiteral("記録する (&1)"), &S::KroRc, 1, QStringLiteral("計算結果をクリップボードに記録する")},
        {"KroClpBRcN", QStringLiteral("記録しない (&0)"), &S::KroRc, 0,
         QStringLiteral("計算結果をクリップボードに記録しない")},
    };
    for (const SettingCase& c : cases) {
        SCOPED_TRACE(c.item);
        auto* action = window.findChild<QAction*>(QLatin1String(c.item));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), c.caption);
        // Starts from a value other than the one the item sets: 1 before an item for 0, and 0
        // before an item for 1 or 2. The item then has to change the setting to pass.
        in().set.*c.field = c.value == 0 ? 1 : 0;
        action->trigger();
        EXPECT_EQ(in().set.*c.field, c.value);
        EXPECT_EQ(window.label(2), c.lbl2);
        EXPECT_TRUE(action->isChecked());
        // The items of one setting exclude each other, so after the trigger the rest of the group
        // must have lost their checkmarks.
        for (QAction* other : action->actionGroup()->actions()) {
            if (other == action) continue;
            EXPECT_FALSE(other->isChecked()) << other->objectName().toStdString();
        }
        if (c.field == &S::PgStP) {
            // The start position is also shown outside the menu: LPgMssg reads "CrsSt" for a start
            // at the caret and is empty for a start at the top.
            EXPECT_EQ(window.LPgMssg()->text(), c.value == 1 ? "CrsSt" : "");
        }
    }
}

TEST_F(WindowKeys, ProgramMenuHoldsTheStartItemsAndTheSettingSubmenus) {
    QStringList items;
    for (QAction* a : window.programMenu()->actions())
        if (!a->isSeparator()) items << a->text();
    EXPECT_EQ(window.programMenu()->title(), QStringLiteral("プログラム (&P)"));
    // Compared as a whole list without the separators, so the order of the items counts too.
    EXPECT_EQ(items, (QStringList{QStringLiteral("計算スタート   [VB] (&V)"), QStringLiteral("計算スタート  [DLL] (&D)"),
                                  QStringLiteral("スタート位置 (&S)  Ctrl+S"), QStringLiteral("HLT時のカーソル位置 (&H)"),
                                  QStringLiteral("終了時のカーソル位置 (&E)"),
                                  QStringLiteral("計算結果を クリップボード に (&R)"),
                                  QStringLiteral("データをファイルに保存 [ P* ] (&F)"),
                                  QStringLiteral("データをクリップボードに記録 (&C)"),
                                  QStringLiteral("データを DtTxBx に記録 (&T)"),
                                  QStringLiteral("プログラム 初期化 (&P)")}));
    EXPECT_EQ(window.findChild<QAction*>("KroStVB")->shortcut(), QKeySequence(Qt::Key_F11));
    EXPECT_EQ(window.findChild<QAction*>("KroStDll")->shortcut(), QKeySequence(Qt::Key_F12));
}

TEST_F(WindowKeys, CtrlSAndTheStartMarkToggleTheStartPosition) {
    ASSERT_EQ(in().set.PgStP, 0);
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(in().set.PgStP, 1);
    EXPECT_EQ(window.LPgMssg()->text(), "CrsSt");
    EXPECT_TRUE(window.findChild<QAction*>("PgCrsrStON")->isChecked());
    // A click on the mark does the same as Ctrl+S, here turning the setting off again.
    QTest::mouseClick(window.LPgMssg(), Qt::LeftButton);
    EXPECT_EQ(in().set.PgStP, 0);
    EXPECT_EQ(window.label(2), QStringLiteral("テキストの最前 からスタート"));

    // A run started at the caret after Ctrl+S.
    typeProgram("1 2 3");
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    // With the caret at 2 the run takes "2 3" and leaves out the 1. That is two commands, hence
    // VB2, with 2 left in Y.
    window.setCaret(2);
    QTest::keyClick(&window, Qt::Key_F11);
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(in().b.Y(), 2);
    EXPECT_TRUE(window.label(3).endsWith("  VB2")) << window.label(3).toStdString();
}

TEST_F(WindowKeys, CheckmarksFollowSettingsChangedElsewhere) {
    // Changed in the interpreter directly, without an item being triggered, so the checkmarks
    // don't learn of it from the menu's own actions.
    in().set.EndCr = 0;
    in().set.PgStP = 1;
    QMenu* menu = window.programMenu();
    menu->popup(window.mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(spinUntil([&] { return menu->isVisible(); }));
    menu->hide();
    // Looked at after the menu has been shown and hidden again. By then the checkmarks must match
    // the settings, as must LPgMssg.
    EXPECT_TRUE(window.findChild<QAction*>("EndCrsrNCntrl")->isChecked());
    EXPECT_FALSE(window.findChild<QAction*>("EndCrsrEndPt")->isChecked());
    EXPECT_TRUE(window.findChild<QAction*>("PgCrsrStON")->isChecked());
    EXPECT_EQ(window.LPgMssg()->text(), "CrsSt");
}

TEST_F(WindowKeys, PastedTextIsPagedLikeAnOpenedOne) {
    in().set.TxtEx = 100;
    QString text;
    // Lines of 27 or 28 characters, 1110 in all, which is far more than the page size of 100 set
    // above.
    for (int i = 0; i < 40; ++i) text += QStringLiteral("line %1 of the pasted text\r\n").arg(i);
    QApplication::clipboard()->setText(text);
    window.TFX()->setFocus();
    window.TFX()->paste();
    // Waits for the pages through the event loop, so the test doesn't depend on the paging being
    // finished when paste() returns.
    ASSERT_TRUE(spinUntil([&] { return window.pageCount() > 1; }));
    EXPECT_EQ(window.programText(), text) << "nothing is lost by paging";
    EXPECT_TRUE(window.label(1).contains(QStringLiteral("[P]")));
    EXPECT_FALSE(window.label(1).contains(QStringLiteral("1/1[P]")));
}
