// The timer commands on a hand-set clock: arming and its errors, firing,
// refusals while a program runs, the weekly and dated timers at their time.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "interp/timer.h"
#include "calcwin/picture_canvas.h"
#include "support/run_program.h"

using zevra::Interp;
using zevra::ManualClock;
using zevra::test::ProgramRunner;
using zevra::test::runProgram;

namespace {

// A Monday.
const QDateTime kMonday0700(QDate(2024, 3, 4), QTime(7, 0));

// Lets the event loop run until `done` holds; the limit only keeps a broken
// build from hanging the suite.
bool spinUntil(const std::function<bool()>& done) {
    // The limit runs on real time, not on the hand-set clock, so a test that forgets to advance
    // the clock fails after 20 s instead of waiting forever.
    QElapsedTimer guard;
    guard.start();
    // The condition is tested before any event is handled, so a state that already holds returns
    // at once without letting another timer tick in.
    while (!done()) {
        if (guard.elapsed() > 20000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Each test gets its own interpreter with a clock that moves only when the test moves it. The Qt
// timers still tick in real time and compare against that clock, so after moving it a test must
// either spin the event loop or call a timer handler itself.
class Timers : public ::testing::Test {
protected:
    void SetUp() override {
        auto c = std::make_unique<ManualClock>(kMonday0700);
        // The raw pointer is taken before the move, because the interpreter's timers own the clock
        // afterwards. It stays usable only as long as they keep this clock.
        clock = c.get();
        in().timers.setClock(std::move(c));
        in().set.TmDfT = in().set.TwDfT = in().set.TdDfT = 10;
    }
    Interp& in() { return runner.interp(); }
    QString lbl(int n) { return runner.window().label(n); }
    // Starts a program with F11 and returns once its first part is done:
    // ended, halted or waiting on a timer.
    void start(const QString& text) {
        runner.window().setProgramText(text);
        runner.window().setCaret(0);
        in().startCommand(false);
        // A failed ASSERT leaves only this helper, not the calling test, so the checks after
        // start() still run and may report follow-up failures.
        ASSERT_TRUE(spinUntil([this] { return !in().run.TrBsy; }));
    }
    // Both conditions are needed: PgON is also 0 after an error, and a program that has ended with
    // a timer still armed shows 3. A timer that never comes due must be switched off first, or
    // this runs into the time limit.
    bool waitForEnd() {
        return spinUntil([this] { return in().run.PgON == 0 && !in().timers.anyArmed(); });
    }

    ProgramRunner runner;
    ManualClock* clock = nullptr;
};

}  // namespace

TEST(TimerArming, ErrorsAreReportedAtTheCommand) {
    struct Row {
        const char* name;
        QString program;
        QString report;
    };
    // ErPt counts characters from 1. In "TW1 07:30 x" the wrong action x is character 11, and in
    // "TW8 07:30 %G1" the 8 is character 3. A missing colon or slash is only noticed at the end of
    // the text: "TW1 0730 %G1" has 12 characters and "TD12 31" has 7. "T%Gx :L0" does contain
    // label 0, so it proves that x is not read as zero. The limit of 2147483 s is the largest
    // whole number of seconds whose milliseconds fit a signed 32-bit integer.
    const Row rows[] = {
        {"pause needs its comma", "T*", " T*_  (,が必要)\r\nErPt=2  [EXE]"},
        {"interval action is * or %", "Tx", " T_\r\nErPt=2  [EXE]"},
        {"weekday 0..7", "TW8 07:30 %G1", QStringLiteral(" 曜日 0 ～ 7\r\nErPt=3  [EXE]")},
        {"month 1..12", "TD13/01 07:30 %G1", QStringLiteral(" 月 1 ～ 12\r\nErPt=5  [EXE]")},
        {"day 1..31", "TD12/32 07:30 %G1", QStringLiteral(" 日 1 ～ 31\r\nErPt=7  [EXE]")},
        {"hour 0..23", "TW1 24:00 %G1", QStringLiteral(" 時 0 ～ 23\r\nErPt=7  [EXE]")},
        {"minute 0..59", "TW1 07:60 %G1", QStringLiteral(" 分 0 ～ 59\r\nErPt=9  [EXE]")},
        {"hour needs its colon", "TW1 0730 %G1", QStringLiteral(" :がない\r\nErPt=12  [EXE]")},
        {"month needs its slash", "TD12 31", QStringLiteral(" /がない\r\nErPt=7  [EXE]")},
        {"timed action is * or %", "TW1 07:30 x", " Td(w)_ _  %_\r\nErPt=11  [EXE]"},
        {"action name may not be empty", "T% 1", QStringLiteral(" 空白 or ,の前に文字がない\r\nErPt=3  [EXE]")},
        {"start label must exist", "T%G5", QStringLiteral(" ジャンプ先( :L_ )がない\r\nErPt=4  [EXE]")},
        {"start label above 10000", "T%G10001",
         QStringLiteral(" G  範囲外  :LX  0 ≦ X ≦ 10000\r\nErPt=8  [EXE]")},
        {"start label must be a number", "T%Gx :L0", QStringLiteral(" G  範囲外  :LX  0 ≦ X ≦ 10000\r\nErPt=4  [EXE]")},
        {"V0 refused", "T%V0", QStringLiteral(" %V0 タイマーのときは無効\r\nErPt=4  [EXE]")},
        {"CP refused", "T%CP", QStringLiteral(" %CP タイマーのときは無効\r\nErPt=4  [EXE]")},
        {"names from CRT refused", "TW0 07:30 %CRTab",
         QStringLiteral(" %CRTab タイマーのときは無効\r\nErPt=16  [EXE]")},
        {"delay above 2147483 s", "3000000 T%G1 :L1",
         QStringLiteral(" 0 ≦ ⊿T ≦ 2147483 [Sec]\r\nErPt=12  [EXE]")},
    };
    for (const Row& row : rows) {
        const auto r = runProgram(row.program);
        // EXPECT keeps the loop going, so one wrong text does not hide the rows after it.
        EXPECT_EQ(r.report, row.report) << row.name;
    }
}

TEST_F(Timers, ErrorReportStopsEveryTimer) {
    // Label 5 exists and both arming commands are valid, so the weekly and the delayed timer are
    // already running when the program stops at k. The report has to take both down, marks
    // included.
    start(QStringLiteral("Tw0 07:30 %G5 10 T%G5 k :L5"));
    EXPECT_EQ(in().err.ErCd, 10000);
    EXPECT_EQ(in().run.PgON, 0);
    EXPECT_FALSE(in().timers.anyArmed());
    EXPECT_FALSE(in().timers.enabled(2) || in().timers.enabled(3));
    EXPECT_EQ(lbl(10), QString());
    EXPECT_EQ(lbl(11), QString());
}

TEST_F(Timers, PauseCountsDownAndResumesTheProgram) {
    start("1 10 T*, 2");
    // PgON 2 together with this halt kind means the program is held at its own comma, in contrast
    // to 3, where it has ended and only a timer is left.
    ASSERT_TRUE(in().run.HLTON == zevra::Halt::VBCode);
    EXPECT_EQ(in().run.PgON, 2);
    EXPECT_EQ(lbl(10), "Tm");
    // A start while the pause holds the program is refused.
    in().startCommand(false);
    EXPECT_EQ(lbl(4), QStringLiteral("プログラム実行中"));

    // Half of the 10 s is gone, so 5 s remain. The label is rewritten by the next real tick, hence
    // the spin before it is read.
    clock->advanceMs(5000);
    ASSERT_TRUE(spinUntil([this] { return lbl(2).endsWith("   5[Sec]"); }));
    EXPECT_EQ(lbl(2), QStringLiteral("プログラムを 10秒間 一時停止   5[Sec]"));
    EXPECT_EQ(in().b.X(), 10);  // still waiting

    // Together 5000 + 5100 = 10100 ms, just past the 10 s, so the next tick releases the program.
    clock->advanceMs(5100);
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(in().b.X(), 2);
    // The pause reads its length without removing it: the 10 is still in X during the wait and
    // moves to Y when the resumed part enters 2.
    EXPECT_EQ(in().b.Y(), 10);
    EXPECT_TRUE(lbl(3).startsWith("PgEnd (VB)  ")) << lbl(3).toStdString();
    EXPECT_EQ(lbl(10), QString());
    EXPECT_EQ(in().run.Tmr2Sw, 0);
}

TEST_F(Timers, ShortPauseShowsNoCountdown) {
    start("3 T*, 4");
    EXPECT_EQ(in().timers.st.tm.message, QString());
    clock->advanceMs(1000);
    // The handler is called directly so that a tick has surely happened at 1 s. Otherwise the
    // missing countdown could simply mean that no tick had come yet.
    zevra::Timer2_Timer(in());
    EXPECT_FALSE(lbl(2).contains("[Sec]"));
    // This makes 3100 ms in all, past the 3 s pause.
    clock->advanceMs(2100);
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(in().b.X(), 4);
}

TEST_F(Timers, DelayedStartWaitsForTheArmingProgramToEnd) {
    // Starts as true so that the test also fails if the callback below never runs.
    bool firedWhileRunning = true;
    // At "`" the program lets events run: the delay is over by then, yet
    // the program that armed the timer is still running.
    QTimer::singleShot(0, &runner.window(), [&] {
        clock->advanceMs(2000);
        zevra::Timer2_Timer(in());
        firedWhileRunning = !in().timers.st.tm.armed;
    });
    start("1 T%G5 ` 7 E :L5 42");
    EXPECT_FALSE(firedWhileRunning);
    EXPECT_EQ(in().b.X(), 7);
    EXPECT_EQ(in().run.PgON, 3);  // ended, timer still armed
    in().startCommand(false);
    EXPECT_EQ(lbl(2), QStringLiteral("プログラム実行中"));

    // The clock needs no further step: the delay ran out during the first part, so the next real
    // tick starts the program at label 5.
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(in().b.X(), 42);
    EXPECT_EQ(in().run.PgON, 0);
}

TEST_F(Timers, DelayedStartMessageAndTextEditedMeanwhile) {
    start("60 T%G5 E :L5 42");
    EXPECT_EQ(in().timers.st.tm.message, QStringLiteral("60秒後に %G5 が ON"));
    // The label moves; the start finds it where it is now.
    runner.window().setProgramText("60 T%G5 E 1 2 3 :L5 43");
    clock->advanceMs(60100);
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(in().b.X(), 43);
}

TEST_F(Timers, DelayedStartOfARemovedLabelIsReported) {
    start("1 T%G5 E :L5 42");
    runner.window().setProgramText("1 T%G5 E");
    clock->advanceMs(1100);
    // The failed start must leave nothing armed and PgON at 0, or this wait would not end.
    ASSERT_TRUE(waitForEnd());
    EXPECT_TRUE(in().TxtM[0].text.startsWith(QStringLiteral(" ジャンプ先( :L_ )がない\r\n")))
        << in().TxtM[0].text.toStdString();
}

TEST_F(Timers, ControlActionRunsThenTheHaltedProgramGoesOn) {
    // The delay is zero, but the action still waits for a tick, by which time the comma has halted
    // the program. No second start is given, so reaching 5 shows that the firing timer itself
    // resumed it.
    start("0 T%PC, 5");
    clock->advanceMs(100);
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(in().b.X(), 5);
    EXPECT_EQ(in().err.ErCd, 0);
}

TEST_F(Timers, ArmingAgainReplacesTheTimer) {
    start("100 T%G5 20 T%G6 E :L5 5 E :L6 6");
    EXPECT_EQ(in().run.PgStCnT[0], 6);
    // 20.1 s is past the second delay but far short of the first one's 100 s. If the first delay
    // had survived, the wait would time out; if its label had survived, X would be 5.
    clock->advanceMs(20100);
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(in().b.X(), 6);
}

TEST_F(Timers, WeeklyAndDatedArmingShowTheirMarks) {
    start("Tw0 07:30 %G5 TD12/31 23:00 %G5 E :L5");
    EXPECT_EQ(lbl(11), "Tw");
    EXPECT_EQ(lbl(12), "TD");
    EXPECT_EQ(lbl(4), QStringLiteral("Alt + Shift + Z  ⇒  All Timer OFF"));
    EXPECT_EQ(in().timers.st.tw.message, QStringLiteral("毎日 7時 30分 に %G5 が ON"));
    EXPECT_EQ(in().timers.st.td.message, QStringLiteral("12月 31日 23時 0分 に %G5 が ON"));
    EXPECT_EQ(in().run.PgON, 3);
    // The weekly timer fires by its real tick at 07:30; the dated one waits.
    clock->setNow(QDateTime(kMonday0700.date(), QTime(7, 30)));
    ASSERT_TRUE(spinUntil([this] { return !in().timers.st.tw.armed; }));
    EXPECT_TRUE(in().timers.st.td.armed);
    // The dated timer cannot come due on 4 March, and waitForEnd() needs every timer disarmed, so
    // it is switched off by hand.
    zevra::Tmr4OFF(in());
    ASSERT_TRUE(waitForEnd());
}

TEST(TimerArming, IntervalMessages) {
    struct Row {
        const char* name;
        const char* program;
        QString message;
    };
    // The pause message keeps the sign of X while the delayed action drops it: -10 is shown as
    // -10, but -7.5 as 7.5. The message appears from 5 s on, so 4.9 gives none. The TW0 row ends
    // in *, and its message is therefore looked up with the pause timer, not the weekly one.
    const Row rows[] = {
        {"pause of 10 s", "10 T*, 1", QStringLiteral("プログラムを 10秒間 一時停止")},
        {"pause names X as typed", "-10 T*, 1", QStringLiteral("プログラムを -10秒間 一時停止")},
        {"a weekly form's pause uses Tm", "-6 TW0 07:30 *, 1", QStringLiteral("プログラムを -6秒間 一時停止")},
        {"delayed action names |X|", "-7.5 T%PC 1", QStringLiteral("7.5秒後に %PC が ON")},
        {"under 5 s no message", "4.9 T%PC 1", QString()},
    };
    for (const Row& row : rows) {
        ProgramRunner runner;
        Interp& in = runner.interp();
        in.timers.setClock(std::make_unique<ManualClock>(kMonday0700));
        runner.window().setProgramText(QString::fromUtf8(row.program));
        in.startCommand(false);
        ASSERT_TRUE(spinUntil([&] { return !in.run.TrBsy; })) << row.name;
        ASSERT_EQ(in.err.ErCd, 0) << row.name << " " << in.TxtM[0].text.toStdString();
        EXPECT_EQ(in.timers.st.tm.message, row.message) << row.name;
        // The clock stands still throughout, so the timer is still pending and must be stopped
        // before this row's interpreter goes away.
        zevra::AllTimerOFF(in);
    }
}

TEST(TimerFiring, WeeklyAndDatedTimersFireAtTheirTime) {
    struct Row {
        const char* name;
        const char* command;
        QDateTime at;
        bool fires;
    };
    const QDate monday = kMonday0700.date();
    // Capital W and D fire from the set time until the end of the day, small w and d only within
    // that minute. Weekdays count from Sunday as 1, with 0 for every day: one day before the
    // Monday is TW1, two days before is TW7.
    const Row rows[] = {
        {"every day, before the time", "TW0 07:30", QDateTime(monday, QTime(7, 29, 59)), false},
        {"every day, at the time", "TW0 07:30", QDateTime(monday, QTime(7, 30)), true},
        {"every day, after the time", "TW0 07:30", QDateTime(monday, QTime(9, 0)), true},
        {"exact minute, within it", "Tw0 07:30", QDateTime(monday, QTime(7, 30, 59)), true},
        {"exact minute, missed", "Tw0 07:30", QDateTime(monday, QTime(7, 31)), false},
        {"Monday is 2", "TW2 07:30", QDateTime(monday, QTime(8, 0)), true},
        {"Tuesday on a Monday", "TW3 07:30", QDateTime(monday, QTime(8, 0)), false},
        {"Sunday is 1", "TW1 07:30", QDateTime(monday.addDays(-1), QTime(8, 0)), true},
        {"Saturday is 7", "TW7 07:30", QDateTime(monday.addDays(-2), QTime(8, 0)), true},
        {"date, from the time on", "TD12/31 23:00", QDateTime(QDate(2024, 12, 31), QTime(23, 59)), true},
        {"date, before the time", "TD12/31 23:00", QDateTime(QDate(2024, 12, 31), QTime(22, 59)), false},
        {"date, other day", "TD12/31 23:00", QDateTime(QDate(2024, 12, 30), QTime(23, 30)), false},
        {"date, exact minute", "Td12/31 23:00", QDateTime(QDate(2024, 12, 31), QTime(23, 0, 30)), true},
        {"date, exact minute missed", "Td12/31 23:00", QDateTime(QDate(2024, 12, 31), QTime(23, 1)), false},
        {"spaces between the parts", "TD 3/ 4  7 : 5", QDateTime(monday, QTime(7, 5)), true},
    };
    for (const Row& row : rows) {
        ProgramRunner runner;
        Interp& in = runner.interp();
        // The program is armed at 07:00 on 3 February 2024, when no row is due yet, so a real tick
        // before setNow() cannot fire the timer early.
        auto c = std::make_unique<ManualClock>(kMonday0700.addDays(-30));
        ManualClock* clock = c.get();
        in.timers.setClock(std::move(c));
        runner.window().setProgramText(QString::fromUtf8(row.command) + " %G5 E :L5 42");
        in.startCommand(false);
        ASSERT_TRUE(spinUntil([&] { return !in.run.TrBsy; })) << row.name;
        ASSERT_EQ(in.err.ErCd, 0) << row.name << " " << in.TxtM[0].text.toStdString();
        const bool weekly = row.command[1] == 'W' || row.command[1] == 'w';
        clock->setNow(row.at);
        // Calling the handler directly gives a definite answer for the rows that must not fire,
        // without waiting to see whether a tick comes.
        if (weekly)
            zevra::Timer3_Timer(in);
        else
            zevra::Timer4_Timer(in);
        spinUntil([&] { return in.run.PgON == 0 || in.run.PgON == 3; });
        // The 42 stands behind E, so only a jump to label 5 by the timer can reach it. Without
        // firing, PgON stays 3 because the timer is still armed.
        EXPECT_EQ(in.b.X() == 42, row.fires) << row.name;
        EXPECT_EQ(in.run.PgON, row.fires ? 0 : 3) << row.name;
        zevra::AllTimerOFF(in);
    }
}

TEST_F(Timers, WeeklyTimerWaitsWhileAProgramRunsUnlessItHaltedItself) {
    bool firedWhileRunning = true;
    QTimer::singleShot(0, &runner.window(), [&] {
        zevra::Timer3_Timer(in());
        firedWhileRunning = !in().timers.st.tw.armed;
    });
    // The clock stands at 07:00, so the weekly timer is due as soon as it is armed. The tick sent
    // at "`" finds the program running and must leave the timer armed.
    start("TW0 07:00 %G5 ` 10 T*, 1 E :L5 42");
    EXPECT_FALSE(firedWhileRunning);
    // Halted by its own "," and waiting on the pause: the weekly timer fires.
    ASSERT_EQ(in().run.HLTON, zevra::Halt::VBCode);
    zevra::Timer3_Timer(in());
    ASSERT_TRUE(spinUntil([this] { return in().run.PgON == 0; }));
    // The clock now passes the end of the 10 s pause. If the pause could still resume the old
    // program, X would become 1 instead of 42.
    clock->advanceMs(10100);  // the pause has nothing left to release
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(in().b.X(), 42);
}

TEST_F(Timers, ControlCommandsSwitchTheWeeklyAndDatedTimersOff) {
    start("Tw0 07:30 %G5 TD12/31 23:00 %G5 %TwOF , %TdOF E :L5");
    // %TwOF stands before the halt and %TdOF after it, so at this point only the weekly timer may
    // be off.
    EXPECT_FALSE(in().timers.st.tw.armed);
    EXPECT_TRUE(lbl(11).isEmpty());
    EXPECT_TRUE(in().timers.st.td.armed);
    in().startCommand(false);  // resumes after the halt
    ASSERT_TRUE(waitForEnd());
    EXPECT_FALSE(in().timers.st.td.armed);
    EXPECT_TRUE(lbl(12).isEmpty());
}
