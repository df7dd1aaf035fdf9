// Runs a program text on the real calculation window, created headless, and
// collects what a user would see: registers, status lines, printed lines and
// the error report.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

#include "calcwin/fmain.h"

namespace zevra::test {

struct RunResult {
    double X = 0, Y = 0;
    int32_t LX = 0;
    QString lbl1, lbl2, lbl3, lbl4;
    QStringList printed;   // every line printed into the picture box
    QString report;        // TxtM0 after an error report, else empty
    int ErCd = 0;
    bool halted = false;   // the run stopped at a halt (not resumed)
};

// A headless window whose program runs to its end (or its first halt when
// stopAtHalt is set). `prepare` may set memories or settings before the run.
class ProgramRunner {
public:
    ProgramRunner();
    ~ProgramRunner();
    FMain& window() { return *window_; }
    Interp& interp() { return window_->interp(); }
    RunResult run(const QString& text, bool stopAtHalt = false, int caret = 0);
    // Resumes a halted run with F11 and waits for its end or next halt.
    RunResult resume(bool stopAtHalt = false);

private:
    RunResult wait(bool stopAtHalt);
    std::unique_ptr<FMain> window_;
    QStringList printed_;
};

// The report of run-time fault `number` as the error report shows it.
QString faultReport(int number);

// Convenience: one run on a fresh window.
RunResult runProgram(const QString& text, const std::function<void(Interp&)>& prepare = {});

}  // namespace zevra::test
