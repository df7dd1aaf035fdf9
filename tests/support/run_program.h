// Runs a program text on the real calculation window, created headless, with
// F11 (the host interpreter) or F12 (the engine), and collects what a user
// would see: registers, status lines, printed lines, the data text box and
// the error report.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <ostream>

#include "calcwin/fmain.h"
#include "support/qt_print.h"


namespace zevra::test {

enum class Interpreter { Host, Engine };

struct RunResult {
    double X = 0, Y = 0;
    int32_t LX = 0;
    QString lbl1, lbl2, lbl3, lbl4;
    QStringList printed;   // every line printed into the picture box
    QString data;          // the data text box
    QString report;        // TxtM0 after an error report, else empty
    int ErCd = 0;
    bool halted = false;   // the run stopped at a halt (not resumed)
};

// A headless window whose program runs to its end (or its first halt when
// stopAtHalt is set; otherwise halts are resumed). Runs go to `interpreter`
// unless a call names another.
class ProgramRunner {
public:
    explicit ProgramRunner(Interpreter interpreter = Interpreter::Host);
    ~ProgramRunner();
    FMain& window() { return *window_; }
    Interp& interp() { return window_->interp(); }
    RunResult run(const QString& text, bool stopAtHalt = false, int caret = 0) {
        return run(text, interpreter_, stopAtHalt, caret);
    }
    RunResult run(const QString& text, Interpreter on, bool stopAtHalt = false, int caret = 0);
    // The start key again: resumes a halted run and waits for its end or
    // next halt.
    RunResult resume(bool stopAtHalt = false);
    // Waits for the run's end (or its first halt when stopAtHalt is set).
    RunResult wait(bool stopAtHalt);
    // `step` runs from the event loop, as a key pressed during a run does.
    void fromEventLoop(std::function<void()> step, int afterMs = 0);

private:
    std::unique_ptr<FMain> window_;
    Interpreter interpreter_;
    QStringList printed_;
};

// The report of run-time fault `number` as the error report shows it.
QString faultReport(int number);

// Convenience: one run on a fresh window.
RunResult runProgram(const QString& text, const std::function<void(Interp&)>& prepare = {});

}  // namespace zevra::test
