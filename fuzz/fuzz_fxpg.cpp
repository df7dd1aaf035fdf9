// Random program texts through the host interpreter: every text must end in
// a normal end or one error report. Endless loops are stopped from outside
// after a bounded number of run slices, as a user would with Shift+Ctrl+Alt.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "calcwin/fmain.h"
#include "comm/fake_port.h"
#include "commwin/comm_part.h"
#include "common/cp932.h"
#include "workbench/side_windows.h"

namespace {
constexpr int kMaxSlices = 40;

// The application object lives until the process ends and is never
// destroyed: libFuzzer ends with exit(), which destroys static objects in
// the reverse order of their construction, and Qt's own (input devices,
// graphics contexts) are made after the application object and gone before
// its destructor would run.
QApplication* application() {
    static int argc = 1;
    static char name[] = "fuzz_fxpg";
    static char* argv[] = {name, nullptr};
    static QApplication* const app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // A runtime folder of its own: without one Qt falls back to a shared
        // path that may not be creatable, and fails at exit.
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
            const QByteArray runtime = QDir::tempPath().toLocal8Bit() + "/fuzz_fxpg-runtime-" + QByteArray::number(getpid());
            QDir().mkpath(QString::fromLocal8Bit(runtime));
            QFile::setPermissions(QString::fromLocal8Bit(runtime), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            qputenv("XDG_RUNTIME_DIR", runtime);
        }
        return new QApplication(argc, argv);
    }();
    return app;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    application();
    static zevra::FMain* window = [] {
        auto* w = new zevra::FMain();
        w->setHeadless(true);
        zevra::installSideWindows(*w);
        // Random texts never reach a real serial device.
        if (zevra::CommPart* link = zevra::commPart(*w))
            link->makePort = [] { return std::make_unique<zevra::comm::FakePort>(); };
        return w;
    }();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    window->setProgramText(zevra::fromCp932(bytes));
    zevra::Interp& in = window->interp();
    in.startCommand(false);
    for (int slice = 0; slice < kMaxSlices && in.run.PgON > 0; ++slice) {
        QCoreApplication::processEvents();
        if (in.run.HLTON != zevra::Halt::None && !in.run.TrBsy) in.startCommand(false);
    }
    if (in.run.PgON > 0) in.PgOfTr();
    QCoreApplication::processEvents();
    return 0;
}
