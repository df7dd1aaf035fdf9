#include "support/run_program.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include "calcwin/picture_canvas.h"
#include "workbench/side_windows.h"

namespace zevra::test {

ProgramRunner::ProgramRunner() : window_(std::make_unique<FMain>()) {
    window_->setHeadless(true);
    installSideWindows(*window_);
    QObject::connect(window_->BxPctrF(), &PictureCanvas::textPrinted,
                     [this](const QString& line) { printed_ << line; });
}

ProgramRunner::~ProgramRunner() = default;

RunResult ProgramRunner::run(const QString& text, bool stopAtHalt, int caret) {
    window_->setProgramText(text);
    window_->setCaret(caret);
    printed_.clear();
    window_->interp().startCommand(false);
    return wait(stopAtHalt);
}

RunResult ProgramRunner::resume(bool stopAtHalt) {
    window_->interp().startCommand(false);
    return wait(stopAtHalt);
}

RunResult ProgramRunner::wait(bool stopAtHalt) {
    Interp& in = window_->interp();
    QElapsedTimer guard;
    guard.start();
    // A run continues in slices from the event loop; a halted run is resumed
    // unless the caller wants to look at the halt.
    while (guard.elapsed() < 20000) {
        QCoreApplication::processEvents();
        if (in.run.PgON == 0) break;
        if (in.run.HLTON != Halt::None && !in.run.TrBsy) {
            if (stopAtHalt) break;
            in.startCommand(false);
        }
    }
    RunResult r;
    r.X = in.b.X();
    r.Y = in.b.Y();
    r.LX = in.b.LX();
    r.lbl1 = window_->label(1);
    r.lbl2 = window_->label(2);
    r.lbl3 = window_->label(3);
    r.lbl4 = window_->label(4);
    r.printed = printed_;
    r.ErCd = in.err.ErCd;
    if (in.err.ErCd == 10000) r.report = in.TxtM[0].text;
    r.halted = in.run.PgON > 0 && in.run.HLTON != Halt::None;
    return r;
}

QString faultReport(int number) {
    return faultText(number) + "\r\nErrNmbr = " + QString::number(number) + "\r\n";
}

RunResult runProgram(const QString& text, const std::function<void(Interp&)>& prepare) {
    ProgramRunner runner;
    if (prepare) prepare(runner.interp());
    return runner.run(text);
}

}  // namespace zevra::test
