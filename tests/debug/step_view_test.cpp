// Single step and run to the caret through the headless calculation window,
// the live view of registers and memories, and the result history window.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "debugwin/history_window.h"
#include "debugwin/step_view.h"
#include "support/run_program.h"

using namespace zevra;
using zevra::test::ProgramRunner;

namespace {

class Step : public ::testing::Test {
protected:
    FMain& w() { return runner.window(); }
    Interp& in() { return runner.interp(); }
    StepView* view() { return w().findChild<StepView*>("StepView"); }
    void trigger(const char* name) {
        QAction* a = w().findChild<QAction*>(QLatin1String(name));
        ASSERT_NE(a, nullptr) << name;
        a->trigger();
        for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    }
    // The view's rows as "name=value".
    QStringList shown() {
        QTableWidget* t = view()->values();
        QStringList rows;
        for (int r = 0; r < t->rowCount(); ++r) rows << t->item(r, 0)->text() + "=" + t->item(r, 1)->text();
        return rows;
    }
    bool halted() { return in().run.PgON > 0 && in().run.HLTON != Halt::None; }
    ProgramRunner runner;
};

}  // namespace

TEST_F(Step, EachStepRunsOneCommandAndHalts) {
    w().setProgramText("1 2 3");
    trigger("StpVB");
    EXPECT_TRUE(halted());
    EXPECT_EQ(in().b.X(), 1);
    trigger("StpVB");
    EXPECT_EQ(in().b.X(), 2);
    EXPECT_EQ(in().b.Y(), 1);
    EXPECT_EQ(shown().mid(0, 5), (QStringList{"X=2", "Y=1", "LX=2", "Call=0", "Pt=4"}));
    trigger("StpVB");
    EXPECT_TRUE(halted());
    EXPECT_EQ(in().b.X(), 3);
    // The next step finds the end of the text: the run ends as F11 ends it.
    trigger("StpVB");
    EXPECT_EQ(in().run.PgON, 0);
    EXPECT_TRUE(w().label(3).startsWith("PgEnd (VB)")) << w().label(3).toStdString();
    EXPECT_EQ(shown().value(4), "Pt=-");
}

TEST_F(Step, F11AfterAStepRunsOnToTheEnd) {
    w().setProgramText("1 2 3 4");
    trigger("StpVB");
    EXPECT_EQ(in().b.X(), 1);
    const auto r = runner.resume();
    EXPECT_EQ(r.X, 4);
    EXPECT_EQ(r.printed, QStringList{"4"});
}

TEST_F(Step, TheViewShowsTheCallDepthAndTheChosenMemories) {
    w().setProgramText("7 m3 2 x1 3 C5 E :L5 D R");
    view()->memoryList()->setText("M3 X1 J0 Q9");
    EXPECT_EQ(view()->rejected()->text(), QStringLiteral("メモリ名でない: Q9"));
    // 7, m3, 2, x1, 3, C5: inside the call, before "D" (position 22).
    for (int i = 0; i < 6; ++i) trigger("StpVB");
    ASSERT_TRUE(halted());
    EXPECT_EQ(in().callDepth(), 1);
    EXPECT_EQ(shown(), (QStringList{"X=3", "Y=2", "LX=3", "Call=1", "Pt=22", "M3=7", "X1=2", "J0=\"\""}));
    trigger("StpVB");  // D
    trigger("StpVB");  // R
    EXPECT_EQ(shown().value(3), "Call=0");
}

TEST_F(Step, RunToTheCaretHaltsBeforeTheCommandThereEachTimeRoundTheLoop) {
    const QString text = "0 x1 0 x2 3 x3 :L1 X3 LX1I_ X1 xi2 G1 _ X2";
    w().setProgramText(text);
    const int target0 = static_cast<int>(text.indexOf("X1 xi2"));
    w().setCaret(target0);
    trigger("StpCrsr");
    ASSERT_TRUE(halted());
    EXPECT_EQ(in().run.PgPtINI + 1, target0 + 1);  // the next command is the one at the caret
    EXPECT_EQ(in().b.XMem[2], 0);                  // "xi2" has not run yet
    w().setCaret(target0);
    trigger("StpCrsr");
    ASSERT_TRUE(halted());
    EXPECT_GT(in().b.XMem[2], 0);                  // one round of the loop
    EXPECT_EQ(in().run.PgPtINI + 1, target0 + 1);
    // Past the loop the caret is never reached again: the run ends.
    for (int i = 0; i < 5 && halted(); ++i) {
        w().setCaret(target0);
        trigger("StpCrsr");
    }
    EXPECT_EQ(in().run.PgON, 0);
    EXPECT_EQ(in().b.X(), 6);  // 3 + 2 + 1
}

TEST_F(Step, RunToTheCaretKeepsItsTargetAcrossTheSlicesOfALongRun) {
    // 5000 rounds of the loop: more than one slice of 10001 commands.
    const QString text = "0 x1 0 x2 5000 x3 :L1 X3 LX1I_ X1 xi2 G1 _ X2 7";
    w().setProgramText(text);
    const int target0 = static_cast<int>(text.indexOf("X2 7"));
    w().setCaret(target0);
    QAction* a = w().findChild<QAction*>("StpCrsr");
    a->trigger();
    for (int i = 0; i < 1000 && !halted() && in().run.PgON > 0; ++i) QCoreApplication::processEvents();
    ASSERT_TRUE(halted());
    EXPECT_GT(in().run.FXPGC1 + in().run.FXPGC2, 10001);
    EXPECT_EQ(in().run.PgPtINI + 1, target0 + 1);
    EXPECT_EQ(in().b.XMem[2], 12502500);  // 1 + 2 + ... + 5000, "X2" not yet run
}

TEST_F(Step, AStepGoesOnFromAHaltCommandOfTheProgram) {
    const auto r = runner.run("5,7 8", zevra::test::Interpreter::Host, true);
    ASSERT_TRUE(r.halted);
    ASSERT_EQ(in().run.HLTON, Halt::VBCode);
    trigger("StpVB");
    ASSERT_TRUE(halted());
    EXPECT_EQ(in().run.HLTON, Halt::FrmKey);
    EXPECT_EQ(in().b.X(), 7);
    EXPECT_EQ(in().b.Y(), 5);
    trigger("StpVB");
    EXPECT_EQ(in().b.X(), 8);
}

TEST_F(Step, AStepIsRefusedWhileAnEngineRunIsHalted) {
    const auto r = runner.run("5,7", zevra::test::Interpreter::Engine, true);
    ASSERT_TRUE(r.halted);
    trigger("StpVB");
    EXPECT_EQ(w().label(2), QStringLiteral("プログラムの終了が必要"));
    EXPECT_TRUE(isEngineHalt(in().run.HLTON));
}

TEST_F(Step, TheHistoryKeepsEveryRunSeparateFromThePictureBox) {
    auto* history = w().findChild<HistoryWindow*>("HistoryWindow");
    ASSERT_NE(history, nullptr);
    runner.run("1 ' 2");
    runner.run("5 j;abc\r\n5 J' 9");
    ASSERT_EQ(history->history().size(), 2);
    EXPECT_EQ(history->history().at(0).printed, (QStringList{"abc", "9"}));
    EXPECT_EQ(history->history().at(1).printed, (QStringList{"1", "2"}));
    EXPECT_EQ(history->list()->count(), 2);
    history->list()->setCurrentRow(1);
    EXPECT_EQ(history->text()->toPlainText(), "1\n2\nX=2\nY=1");
    history->copy();
    EXPECT_EQ(QApplication::clipboard()->text(), "1\r\n2\r\nX=2\r\nY=1");
    // An error run is kept with its report.
    runner.run("1 D 0 /");
    EXPECT_EQ(history->history().size(), 3);
    EXPECT_FALSE(history->history().at(0).printed.isEmpty());
}
