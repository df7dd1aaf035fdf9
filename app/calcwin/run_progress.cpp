#include "calcwin/run_progress.h"

#include "calcwin/fmain.h"

namespace zevra {

RunProgress::RunProgress(FMain& window) : QObject(&window), window_(window) {
    setObjectName(QStringLiteral("RunProgress"));
    timer_.setInterval(kIntervalMs);
    connect(&timer_, &QTimer::timeout, this, &RunProgress::refresh);
}

void RunProgress::runGoesOn() {
    if (!timer_.isActive()) timer_.start();
}

void RunProgress::refresh() {
    const Interp& in = window_.interp();
    if (in.run.PgON == 0) {
        timer_.stop();
        return;
    }
    // Halted, waiting on a timer after the end, or nobody to see it.
    if (in.run.PgON == 3 || in.run.HLTON != Halt::None || !window_.isVisible()) return;
    const QString now = window_.label(3);
    // The run start, a resume and Alt+Z (the clock starts again) write
    // there too; the progress goes on from them.
    const bool ours = now == in.run.CallName || now == shown_ || now.startsWith(QStringLiteral("HLT OFF (")) ||
                      now == QStringLiteral("0[Sec]");
    if (!ours) return;
    shown_ = in.runProgress();
    window_.setLabel(3, shown_);
}

}  // namespace zevra
