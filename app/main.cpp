// Starts the calculation window, or the batch runner with "--batch".
#include <QApplication>

#include "calcwin/batch_runner.h"
#include "calcwin/fmain.h"

int main(int argc, char** argv) {
    bool batch = false;
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]) == "--batch") batch = true;
    if (batch) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    if (batch) {
        args.removeAll(QStringLiteral("--batch"));
        return zevra::runBatch(args);
    }
    zevra::FMain window;
    if (!args.isEmpty()) {
        QString text, error;
        if (zevra::readTextFile(args.first(), &text, &error))
            window.setProgramText(text);
        else
            window.setLabel(2, error);
    }
    window.show();
    return QApplication::exec();
}
