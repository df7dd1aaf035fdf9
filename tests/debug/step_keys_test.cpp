// The keys of the single step, the comparison and the history on a shown
// window, as a user presses them.
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "calcwin/window_support.h"
#include "debugwin/history_window.h"
#include "debugwin/step_view.h"

using zevra::test::ShownWindow;
using zevra::test::spinUntil;

namespace {
// Presses keys on a shown window and checks the registers, printed lines and views they lead to. A
// test sets the program text first. Where a key starts a run in this window, the test then waits
// for the halt count or for the end of the run before it reads any state.
class StepKeys : public ShownWindow {
protected:
    void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(&window, static_cast<Qt::Key>(key), mods);
        // One pass over the event queue does not promise that a run has finished, so callers that
        // start one still have to wait.
        QCoreApplication::processEvents();
    }
};
}  // namespace

TEST_F(StepKeys, F10StepsAndShowsTheViewCtrlF10RunsToTheCaret) {
    window.setProgramText("1 2 3 4 5");
    press(Qt::Key_F10);
    ASSERT_TRUE(spinUntil([this] { return halts == 1; }));
    EXPECT_EQ(in().b.X(), 1);
    auto* view = window.findChild<zevra::StepView*>("StepView");
    EXPECT_TRUE(view->view()->isVisible());
    // The caret counts characters from 0, so 1, 2 and 3 have run when the halt comes and X is 3.
    window.setCaret(6);  // before "4"
    press(Qt::Key_F10, Qt::ControlModifier);
    ASSERT_TRUE(spinUntil([this] { return halts == 2; }));
    EXPECT_EQ(in().b.X(), 3);
    press(Qt::Key_F11);
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(printed, QStringList{"5"});
    press(Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_FALSE(view->view()->isVisible());
}

TEST_F(StepKeys, CtrlF11ComparesIntoTheDataTextBox) {
    window.setProgramText("5 m1 Mi1 M1");
    press(Qt::Key_F11, Qt::ControlModifier);
    // Read with no wait, so the comparison has to finish within press().
    EXPECT_TRUE(window.dataText().startsWith(QStringLiteral("VB と DLL の比較\r\n最初の相違: X\r\n")))
        << window.dataText().toStdString();
    EXPECT_TRUE(window.dataVisible());
    EXPECT_EQ(window.label(2), QStringLiteral("最初の相違: X"));
    // The user's own window ran nothing.
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_EQ(in().run.TrBsy, false);
}

TEST_F(StepKeys, ShiftCtrlF11ShowsTheHistory) {
    window.setProgramText("1 2");
    press(Qt::Key_F11);
    ASSERT_TRUE(waitForEnd());
    press(Qt::Key_F11, Qt::ShiftModifier | Qt::ControlModifier);
    auto* history = window.findChild<zevra::HistoryWindow*>("HistoryWindow");
    EXPECT_TRUE(history->view()->isVisible());
    ASSERT_EQ(history->list()->count(), 1);
    // Entering 2 moved the 1 from X to Y.
    EXPECT_EQ(history->text()->toPlainText(), "2\nX=2\nY=1");
}
