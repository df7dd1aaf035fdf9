// Writes the program's icon as PNG files for the desktop entry, drawn by
// the same code that gives the window its icon:
//     zevra_icons OUTPUT_FOLDER SIZE...   ->  OUTPUT_FOLDER/SIZExSIZE/zevrawq.png
#include <QDir>
#include <QGuiApplication>

#include <cstdio>

#include "calcwin/program_icon.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() < 2) {
        std::fputs("usage: zevra_icons OUTPUT_FOLDER SIZE...\n", stderr);
        return 2;
    }
    for (const QString& size : args.mid(1)) {
        const int pixels = size.toInt();
        const QString folder = QDir(args[0]).filePath(size + "x" + size);
        if (pixels <= 0 || !QDir().mkpath(folder) ||
            !zevra::programIconImage(pixels).save(QDir(folder).filePath("zevrawq.png"))) {
            std::fprintf(stderr, "zevra_icons: cannot write the %s pixel icon\n", qPrintable(size));
            return 1;
        }
    }
    return 0;
}
