// The timer marks and keys as a user works them, on a hand-set clock, and
// the batch runner waiting for an armed timer.
#include <QLabel>
#include <QProcess>
#include <QTest>

#include <memory>

#include "calcwin/window_support.h"
#include "interp/timer.h"

using zevra::ManualClock;

namespace {

// Works the timer labels 10 to 12 and the stop and resume keys on a shown window whose clock moves
// only when a test advances it. A test starts a program with F11, then clicks a label, presses a
// key or calls Timer2_Timer as a tick, and reads the labels, PgON and the armed timers. Waiting
// times therefore pass without real delay. The batch test is apart from this: it starts the
// program as a process of its own, on the real clock.
class TimerMarks : public zevra::test::ShownWindow {
protected:
    void SetUp() override {
        ShownWindow::SetUp();
        auto c = std::make_unique<ManualClock>(QDateTime(QDate(2024, 3, 4), QTime(7, 0)));
        // The timers take over the clock, so this pointer only borrows it and is valid as long as
        // they keep it.
        clock = c.get();
        in().timers.setClock(std::move(c));
        in().set.TmDfT = in().set.TwDfT = in().set.TdDfT = 10;
    }
    void start(const QString& text) {
        window.setProgramText(text);
        window.setCaret(0);
        QTest::keyClick(window.TFX(), Qt::Key_F11);
        // Waits until the window is free again, not for the end of the program, because a program
        // with an armed timer or a pause is still going on then.
        ASSERT_TRUE(zevra::test::spinUntil([this] { return !in().run.TrBsy; }));
    }
    void click(int label, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::mouseClick(window.Lbl(label), Qt::LeftButton, modifiers);
    }
    QString lbl(int n) { return window.label(n); }

    ManualClock* clock = nullptr;
};

}  // namespace

TEST_F(TimerMarks, ClicksShowAndCtrlClicksSwitchOff) {
    start("60 T%G5 Tw0 08:00 %G5 TD3/5 07:00 %G5 E :L5 42");
    ASSERT_EQ(lbl(10), "Tm");
    // PgON is a state and not a count of timers: it is 3 with three armed, still 3 below when only
    // Td is left, and 0 once the last one is off.
    ASSERT_EQ(in().run.PgON, 3);

    click(10);  // countdown off: the line is cleared and stays so
    EXPECT_EQ(lbl(2), QString());
    // A tick called by hand: with the countdown switched off it must not write the line again.
    zevra::Timer2_Timer(in());
    EXPECT_EQ(lbl(2), QString());
    click(11);
    EXPECT_EQ(lbl(2), QStringLiteral("毎日 8時 0分 に %G5 が ON"));
    click(12);
    EXPECT_EQ(lbl(2), QStringLiteral("3月 5日 7時 0分 に %G5 が ON"));
    click(10);
    zevra::Timer2_Timer(in());
    EXPECT_EQ(lbl(2), QStringLiteral("60秒後に %G5 が ON   60[Sec]"));

    click(10, Qt::ControlModifier);
    EXPECT_EQ(lbl(10), QString());
    EXPECT_EQ(lbl(2), QStringLiteral("Tm OFF"));
    click(11, Qt::ControlModifier);
    EXPECT_EQ(lbl(11), QString());
    EXPECT_EQ(lbl(2), QStringLiteral("WeekTimer OFF"));
    EXPECT_EQ(in().run.PgON, 3);  // Td is still armed
    click(12, Qt::ControlModifier);
    EXPECT_EQ(lbl(12), QString());
    EXPECT_EQ(lbl(2), QStringLiteral("DateTimer OFF"));
    EXPECT_EQ(in().run.PgON, 0);
    EXPECT_FALSE(in().timers.enabled(2) || in().timers.enabled(3) || in().timers.enabled(4));
}

TEST_F(TimerMarks, AltShiftZSwitchesEveryTimerOff) {
    start("60 T%G5 Tw0 08:00 %G5 TD3/5 07:00 %G5 E :L5 42");
    ASSERT_TRUE(in().timers.anyArmed());
    QTest::keyClick(window.TFX(), Qt::Key_Z, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(lbl(2), QStringLiteral("All Timer OFF"));
    EXPECT_EQ(lbl(4), QString());
    for (int n : {10, 11, 12}) EXPECT_EQ(lbl(n), QString()) << n;
    EXPECT_FALSE(in().timers.anyArmed());
    EXPECT_EQ(in().run.PgON, 0);
    // The window takes programs again.
    start("5");
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(in().b.X(), 5);
}

TEST_F(TimerMarks, EscHoldsThePauseAndF11LetsItRunOn) {
    start("10 T*, 2");
    ASSERT_EQ(in().run.HLTON, zevra::Halt::VBCode);
    clock->advanceMs(4000);
    QTest::keyClick(window.TFX(), Qt::Key_Escape);
    EXPECT_EQ(lbl(10), "HLT");
    EXPECT_EQ(lbl(2), QStringLiteral("Tm 再開 ⇒ F11, F12"));
    EXPECT_FALSE(in().timers.enabled(2));

    clock->advanceMs(60000);  // time held does not count
    zevra::Timer2_Timer(in());
    EXPECT_EQ(in().b.X(), 10);

    QTest::keyClick(window.TFX(), Qt::Key_F11);
    EXPECT_EQ(lbl(10), "Tm");
    EXPECT_TRUE(in().timers.enabled(2));
    // 4 s had passed before Esc and the held minute adds nothing, so 5.9 s more make 9.9 of the
    // 10. X is still 10 and the remaining 0.1 s shows as 0. The next 0.2 s pass the end, and X
    // becomes 2.
    clock->advanceMs(5900);
    zevra::Timer2_Timer(in());
    EXPECT_EQ(in().b.X(), 10);
    EXPECT_EQ(lbl(2), QStringLiteral("プログラムを 10秒間 一時停止   0[Sec]"));
    clock->advanceMs(200);
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(in().b.X(), 2);
    EXPECT_EQ(lbl(10), QString());
}

TEST_F(TimerMarks, StopKeysEndAPauseWithItsTimer) {
    start("10 T*, 2");
    // The timer has to go together with the pause, or it would later wake a program that has
    // ended.
    QTest::keyClick(window.TFX(), Qt::Key_Control, Qt::ShiftModifier | Qt::AltModifier);
    ASSERT_TRUE(waitForEnd());
    EXPECT_EQ(lbl(2), QStringLiteral("Program Off"));
    EXPECT_EQ(lbl(10), QString());
    EXPECT_FALSE(in().timers.enabled(2));
}

TEST(TimerBatch, WaitsForTheArmedTimerAndEnds) {
    struct Row {
        const char* name;
        QByteArray program;
        const char* x;
    };
    // In the second program the main part ends at E with 1. X=42 can appear only if the process
    // stays for its timer, which goes on at L5.
    const Row rows[] = {
        {"pause", "0 T*, 2", "X=2"},
        {"start after the end", "0 T%G5 1 E :L5 42", "X=42"},
    };
    for (const Row& row : rows) {
        QProcess p;
        p.start(QStringLiteral(ZEVRA_BIN_DIR "/zevrawq"), {"--batch", "-"});
        ASSERT_TRUE(p.waitForStarted()) << row.name;
        p.write(row.program);
        p.closeWriteChannel();
        ASSERT_TRUE(p.waitForFinished(30000)) << row.name;
        const QStringList out = QString::fromUtf8(p.readAllStandardOutput()).split('\n');
        EXPECT_EQ(p.exitCode(), 0) << row.name;
        EXPECT_TRUE(out.contains(QString::fromLatin1(row.x))) << row.name << ": " << out.join('|').toStdString();
        EXPECT_FALSE(out.join('|').contains(QStringLiteral("プログラム実行中"))) << row.name;
    }
}

TEST_F(TimerMarks, EscWhileARunGoesOnWithTheTimerArmedHaltsItOnce) {
    window.setProgramText("60 T%G5 :L3 5 G3 :L5 1");
    window.setCaret(0);
    QTest::keyClick(window.TFX(), Qt::Key_F11);
    ASSERT_EQ(in().run.PgON, 2);
    ASSERT_TRUE(in().slicePending());
    // The key comes from the event loop, between two slices of a program that loops at L3 without
    // an end.
    zevra::test::fromEventLoop(&window, [this] { QTest::keyClick(window.TFX(), Qt::Key_Escape); });
    ASSERT_TRUE(waitForHalts(1));
    // The count is taken only after no slice is pending and the queued events are done, so a
    // second halt would have been seen.
    ASSERT_TRUE(zevra::test::spinUntil([this] { return !in().slicePending(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(halts, 1);
    EXPECT_EQ(in().run.HLTON, zevra::Halt::VBCode);
    EXPECT_EQ(lbl(2), QStringLiteral("Tm 再開 ⇒ F11, F12"));
    QTest::keyClick(window.TFX(), Qt::Key_Control, Qt::ShiftModifier | Qt::AltModifier);
    ASSERT_TRUE(waitForEnd());
}
