// Starts the calculation window, or the batch runner with "--batch".
#include <QApplication>

#include <cstdio>

#include "workbench/batch_runner.h"
#include "calcwin/fmain.h"
#include "calcwin/text_files.h"
#include "settings/ini_location.h"
#include "workbench/side_windows.h"

int main(int argc, char** argv) {
    bool batch = false;
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]) == "--batch") batch = true;
    if (batch) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // "--ini FILE" names the configuration file; the window reads it itself.
    const QStringList all = QCoreApplication::arguments().mid(1);
    if (all.contains(QStringLiteral("--ini")) && zevra::iniOption(all).isEmpty()) {
        std::fputs("zevrawq: --ini needs a file name\n", stderr);
        return 2;
    }
    QStringList args = zevra::withoutIniOption(all);
    if (batch) {
        args.removeAll(QStringLiteral("--batch"));
        return zevra::runBatch(args);
    }
    zevra::FMain window;
    zevra::installSideWindows(window);
    zevra::openCommandLineFile(window, args);
    window.show();
    return QApplication::exec();
}
