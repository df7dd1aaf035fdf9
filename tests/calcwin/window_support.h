// A calculation window shown on the offscreen platform and made active, so
// that keys reach it the way a user's keys do (shortcuts included).
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "calcwin/fmain.h"
#include "calcwin/picture_canvas.h"
#include "support/qt_print.h"
#include "workbench/side_windows.h"

namespace zevra::test {

// Lets the event loop run until `done` holds. The limit only keeps a broken
// build from hanging the suite; no test passes because time went by.
inline bool spinUntil(const std::function<bool()>& done, int limitMs = 20000) {
    QElapsedTimer guard;
    guard.start();
    while (!done()) {
        if (guard.elapsed() > limitMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Runs `press` from the event loop, between two slices of a run, as a key
// pressed during a run arrives.
inline void fromEventLoop(QObject* context, std::function<void()> press) {
    QTimer::singleShot(0, context, std::move(press));
}

class ShownWindow : public ::testing::Test {
protected:
    void SetUp() override {
        installSideWindows(window);
        QObject::connect(window.BxPctrF(), &PictureCanvas::textPrinted,
                         [this](const QString& line) { printed << line; });
        QObject::connect(&window, &FMain::halted, [this] { ++halts; });
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    Interp& in() { return window.interp(); }
    // Types `text` into TFX (ASCII keys) after clearing it.
    void typeProgram(const QString& text) {
        window.TFX()->clear();
        window.TFX()->setFocus();
        QTest::keyClicks(window.TFX(), text);
    }
    bool waitForEnd() {
        return spinUntil([this] { return in().run.PgON == 0; });
    }
    // Waits until the run has halted `n` times in all.
    bool waitForHalts(int n) {
        return spinUntil([this, n] { return halts >= n; });
    }

    FMain window;
    QStringList printed;
    int halts = 0;
};

}  // namespace zevra::test
