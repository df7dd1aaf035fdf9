#include "workbench/start_guard.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace zevra {

namespace {
QtMessageHandler previous = nullptr;

void duringStart(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        if (previous)
            previous(type, context, message);
        else
            std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
        return;
    }
    // Qt says what failed (the display, the platform plugin); the program
    // says that it did not start. Nothing has been opened or written yet,
    // so the end needs no clean-up, and none must run on a half-built
    // application object.
    const QByteArray text = message.toLocal8Bit();
    const QByteArray display = qgetenv("DISPLAY");
    std::fprintf(stderr, "%s\nzevrawq: the window system cannot be reached (DISPLAY=%s); nothing was started\n",
                 text.constData(), display.isEmpty() ? "(not set)" : display.constData());
    std::fflush(stderr);
    std::fflush(stdout);
    std::_Exit(kStartFailed);
}
}  // namespace

StartGuard::StartGuard() : active_(true) { previous = qInstallMessageHandler(duringStart); }

StartGuard::~StartGuard() { release(); }

void StartGuard::release() {
    if (!active_) return;
    active_ = false;
    qInstallMessageHandler(previous);
    previous = nullptr;
}

}  // namespace zevra
