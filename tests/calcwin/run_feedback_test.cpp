// What the window says while a program runs: the running time and command
// counts in Lbl3, and why the keys that must wait for the end do nothing.
#include <QLabel>
#include <QRegularExpression>

#include "calcwin/run_progress.h"
#include "calcwin/window_support.h"

using zevra::test::fromEventLoop;
using zevra::test::ShownWindow;
using zevra::test::spinUntil;

namespace {

constexpr const char* kEndless = ":L3 5 G3";

// The count of host commands at the end of a progress line, -1 when `text`
// is no progress line of `interp` ("VB" or "DLL").
double progressCount(const QString& text, const QString& interp, bool engine) {
    static const QRegularExpression line(QStringLiteral("^(VB|DLL)  ([0-9.]+)s  DLL([0-9]+)  VB([0-9]+)$"));
    const auto m = line.match(text);
    if (!m.hasMatch() || m.captured(1) != interp) return -1;
    return m.captured(engine ? 3 : 4).toDouble();
}

}  // namespace

using RunFeedback = ShownWindow;

TEST_F(RunFeedback, Lbl3CountsTheCommandsWhileTheRunGoesOn) {
    const struct {
        const char* name;
        Qt::Key key;
        const char* interp;
        bool engine;
    } cases[] = {
        {"host run", Qt::Key_F11, "VB", false},
        {"engine run", Qt::Key_F12, "DLL", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        typeProgram(kEndless);
        QTest::keyClick(&window, c.key);
        ASSERT_EQ(in().run.PgON, 1);
        double first = -1;
        ASSERT_TRUE(spinUntil([&] { return (first = progressCount(window.label(3), c.interp, c.engine)) > 0; }))
            << window.label(3).toStdString();
        // Refreshed again with a higher count, the run still going on.
        ASSERT_TRUE(spinUntil([&] { return progressCount(window.label(3), c.interp, c.engine) > first; }))
            << window.label(3).toStdString();
        EXPECT_EQ(in().run.PgON, 1);

        // A halted run keeps its halt line; the end its summary.
        fromEventLoop(&window, [this] { QTest::keyClick(&window, Qt::Key_Escape); });
        ASSERT_TRUE(spinUntil([this] { return window.label(3).startsWith("HLT "); }));
        QTest::qWait(2 * zevra::RunProgress::kIntervalMs);
        EXPECT_TRUE(window.label(3).startsWith("HLT ")) << window.label(3).toStdString();
        QTest::keyClick(&window, Qt::Key_Alt, Qt::ShiftModifier | Qt::ControlModifier);
        ASSERT_TRUE(waitForEnd());
        QTest::qWait(2 * zevra::RunProgress::kIntervalMs);
        EXPECT_TRUE(window.label(3).startsWith("PgOFF (")) << window.label(3).toStdString();
    }
}

TEST_F(RunFeedback, WhatTheProgramWritesThereStaysAltZStartsTheClockAgain) {
    typeProgram(kEndless);
    QTest::keyClick(&window, Qt::Key_F11);
    ASSERT_TRUE(spinUntil([&] { return progressCount(window.label(3), "VB", false) > 0; }));
    window.setLabel(3, "mine");  // as an output command of the program writes it
    QTest::qWait(3 * zevra::RunProgress::kIntervalMs);
    EXPECT_EQ(window.label(3), "mine");

    // Alt+Z starts the clock again: the progress goes on from there.
    fromEventLoop(&window, [this] { QTest::keyClick(&window, Qt::Key_Z, Qt::AltModifier); });
    ASSERT_TRUE(spinUntil([&] { return progressCount(window.label(3), "VB", false) > 0; }))
        << window.label(3).toStdString();
    QTest::keyClick(&window, Qt::Key_Alt, Qt::ShiftModifier | Qt::ControlModifier);
    ASSERT_TRUE(waitForEnd());
}

TEST_F(RunFeedback, KeysRefusedDuringARunSayWhy) {
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        QString lbl2, lbl4;
    } cases[] = {
        {"F11", Qt::Key_F11, Qt::NoModifier, QStringLiteral("プログラム実行中"), QStringLiteral("プログラム実行中")},
        {"F12", Qt::Key_F12, Qt::NoModifier, QStringLiteral("プログラム実行中"), QStringLiteral("プログラム実行中")},
        {"F5", Qt::Key_F5, Qt::NoModifier, QStringLiteral("プログラムの終了が必要"),
         QStringLiteral("プログラムの終了が必要")},
        {"F7", Qt::Key_F7, Qt::NoModifier, QStringLiteral("プログラムの終了が必要"),
         QStringLiteral("プログラムの終了が必要")},
        {"Alt+F2: the print window", Qt::Key_F2, Qt::AltModifier, QStringLiteral("プログラムの終了が必要"),
         QStringLiteral("プログラムの終了が必要")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        typeProgram(kEndless);
        QTest::keyClick(&window, Qt::Key_F11);
        ASSERT_EQ(in().run.PgON, 1);
        window.setLabel(2, QString());
        window.setLabel(4, QString());
        fromEventLoop(&window, [&] { QTest::keyClick(&window, c.key, c.mods); });
        ASSERT_TRUE(spinUntil([this] { return !window.label(2).isEmpty(); }));
        EXPECT_EQ(window.label(2), c.lbl2);
        EXPECT_EQ(window.label(4), c.lbl4);
        EXPECT_EQ(in().run.PgON, 1);  // the run goes on
        EXPECT_EQ(in().run.HLTON, zevra::Halt::None);
        QTest::keyClick(&window, Qt::Key_Alt, Qt::ShiftModifier | Qt::ControlModifier);
        ASSERT_TRUE(waitForEnd());
    }
}
