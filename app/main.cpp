// Starts the calculation window, the batch runner with "--batch", or prints
// with "--print" / "--printer".
#include <QApplication>

#include <cstdio>

#include "workbench/batch_runner.h"
#include "calcwin/fmain.h"
#include "calcwin/qt_japanese.h"
#include "calcwin/text_files.h"
#include "calcwin/window_place.h"
#include "settings/ini_location.h"
#include "workbench/print_runner.h"
#include "workbench/side_windows.h"
#include "workbench/start_guard.h"

namespace {
const char kUsage[] =
    "usage: zevrawq [FILE]                 open the calculation window (with FILE)\n"
    "       zevrawq --batch FILE [--engine] [--png OUT.png] [--ini KRO.INI] [--timeout SECONDS] [--open FILE]...\n"
    "                                      run FILE without a window (- reads standard input)\n"
    "       zevrawq --print OUT.pdf FILE [--ini KRO.INI]\n"
    "                                      print FILE to a PDF file without a window\n"
    "       zevrawq --printer FILE [--ini KRO.INI]\n"
    "                                      print FILE on the default print queue without a window\n"
    "       zevrawq --help | --version\n"
    "options:\n"
    "  --engine      run on the numeric engine (F12) instead of the host interpreter (F11)\n"
    "  --png OUT     save the picture box as a PNG file at the end of a batch run\n"
    "  --ini FILE    read (and write) this configuration file instead of KRO.INI\n"
    "  --timeout S   end a batch run that has not finished after S seconds (exit status 3)\n"
    "  --open FILE   the answer to the next open dialog of a batch run (repeatable)\n"
    "  --set KEY=VALUE  a setting of KRO.INI for this batch run (repeatable)\n"
    "  --json        write the final state of a batch run as one JSON object\n"
    "The batch FILE is UTF-8 when it starts with a byte order mark, or when it is\n"
    "valid UTF-8 and holds non-ASCII bytes; otherwise it is read as CP932.\n";
}  // namespace

int main(int argc, char** argv) {
    // Answered before anything needs a display.
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (a == "--version") {
            std::printf("zevrawq %s\n", ZEVRA_VERSION);
            return 0;
        }
    }
    bool batch = false, print = false;
    // The raw arguments are searched here because the mode must be known before QApplication
    // exists. The mode words are found at any position.
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--batch") batch = true;
        if (QByteArray(argv[i]) == "--print" || QByteArray(argv[i]) == "--printer") print = true;
    }
    // Qt picks its platform plugin while QApplication is constructed, so setting this later would
    // have no effect. It replaces a value the user may have set, which lets batch and print runs
    // work without a display.
    if (batch || print) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The guard covers just the construction of QApplication and is released as soon as that has
    // succeeded.
    zevra::StartGuard startGuard;
    QApplication app(argc, argv);
    startGuard.release();
    QGuiApplication::setDesktopFileName(QStringLiteral("zevrawq"));
    // "--ini FILE" names the configuration file; the window reads it itself.
    const QStringList all = QCoreApplication::arguments().mid(1);
    // A missing name ends the program with status 2 in every mode, before a window or runner could
    // go on with another configuration file.
    if (all.contains(QStringLiteral("--ini")) && zevra::iniOption(all).isEmpty()) {
        std::fputs("zevrawq: --ini needs a file name\n", stderr);
        return 2;
    }
    QStringList args = zevra::withoutIniOption(all);
    // With both modes given, batch wins. The print runner receives its mode word still in the
    // list, so "--print" and "--printer" remain distinguishable; the batch runner gets the list
    // without "--batch".
    if (print && !batch) return zevra::runPrintCommand(args);
    if (batch) {
        args.removeAll(QStringLiteral("--batch"));
        return zevra::runBatch(args);
    }
    zevra::installQtJapanese(app);
    zevra::FMain window;
    zevra::installSideWindows(window);
    // The file is opened before the place is restored and the window shown, so what the file or
    // the command line settles is known by then.
    zevra::openCommandLineFile(window, args);
    // The last place, unless the command line or the layout at start say otherwise.
    if (zevra::WindowPlace* place = zevra::windowPlace(window)) place->restore();
    window.show();
    return QApplication::exec();
}
