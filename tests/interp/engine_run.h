// Runs program texts on a headless calculation window with F11 (host) or F12
// (engine) and collects what a user sees, for the engine-loop tests.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <ostream>

#include "calcwin/fmain.h"
#include "calcwin/picture_canvas.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace zevra::test {

struct EngineResult {
    double X = 0, Y = 0;
    int32_t LX = 0;
    QString lbl2, lbl3, lbl4;
    QStringList printed;  // every text printed into the picture box
    QString data;         // the data text box
    QString report;       // TxtM0 after an error report
    bool halted = false;
};

class EngineRunner {
public:
    EngineRunner() : window_(std::make_unique<FMain>()) {
        window_->setHeadless(true);
        QObject::connect(window_->BxPctrF(), &PictureCanvas::textPrinted,
                         [this](const QString& line) { printed_ << line; });
    }
    FMain& window() { return *window_; }
    Interp& in() { return window_->interp(); }

    // Starts `text` with F12 (engine) or F11 and waits for its end, or for
    // its first halt when stopAtHalt is set (otherwise halts are resumed).
    EngineResult run(const QString& text, bool engine = true, bool stopAtHalt = false, int caret = 0) {
        window_->setProgramText(text);
        window_->setCaret(caret);
        printed_.clear();
        in().startCommand(engine);
        return wait(stopAtHalt);
    }
    // The start key again: resumes a halted run.
    EngineResult resume(bool stopAtHalt = false) {
        in().startCommand(true);
        return wait(stopAtHalt);
    }
    // `step` runs from the event loop, as a key pressed during a run does.
    void fromEventLoop(std::function<void()> step, int afterMs = 0) {
        QTimer::singleShot(afterMs, window_.get(), std::move(step));
    }

    EngineResult wait(bool stopAtHalt) {
        QElapsedTimer guard;
        guard.start();
        // The limit only keeps a broken build from hanging the suite.
        while (guard.elapsed() < 20000) {
            QCoreApplication::processEvents();
            if (in().run.PgON == 0) break;
            if (in().run.HLTON != Halt::None && !in().run.TrBsy) {
                if (stopAtHalt) break;
                in().startCommand(true);
            }
        }
        EngineResult r;
        r.X = in().b.X();
        r.Y = in().b.Y();
        r.LX = in().b.LX();
        r.lbl2 = window_->label(2);
        r.lbl3 = window_->label(3);
        r.lbl4 = window_->label(4);
        r.printed = printed_;
        r.data = window_->dataText();
        if (in().err.ErCd == 10000) r.report = in().TxtM[0].text;
        r.halted = in().run.PgON > 0 && in().run.HLTON != Halt::None;
        return r;
    }

private:
    std::unique_ptr<FMain> window_;
    QStringList printed_;
};

}  // namespace zevra::test
