/*
 * Prints a program text without showing the calculation window, either to a PDF file or to the
 * printer. runPrintCommand checks the options completely and reads the text before it builds a
 * window, then fills the window as opening the file would and hands over to its print window. No
 * event loop is entered here; the exit status follows directly from the result of the print call.
 */
#include "workbench/print_runner.h"

#include <QFileInfo>

#include <cstdio>

#include "calcwin/fmain.h"
#include "calcwin/picture_canvas.h"
#include "printwin/fprnt.h"
#include "workbench/batch_runner.h"
#include "workbench/side_windows.h"

namespace zevra {

namespace {
void writeErr(const QString& line) {
    const QByteArray bytes = (line + "\n").toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
}

// Returns 2 so that a caller can report and leave in one statement; unreadable input takes this
// way too, while a failed print returns 1.
int usage(const QString& why) {
    writeErr("zevrawq: " + why);
    writeErr(QStringLiteral("usage: zevrawq --print OUT.pdf FILE [--ini KRO.INI]"));
    writeErr(QStringLiteral("       zevrawq --printer FILE [--ini KRO.INI]"));
    return 2;
}
}  // namespace

// Matches whole arguments at any position, so FILE may stand before the option.
bool isPrintCommand(const QStringList& arguments) {
    return arguments.contains(QStringLiteral("--print")) || arguments.contains(QStringLiteral("--printer"));
}

int runPrintCommand(const QStringList& arguments) {
    QString pdf, file;
    bool queue = false, toPdf = false;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == "--print") {
            if (i + 1 >= arguments.size()) return usage(QStringLiteral("--print needs an output file name"));
            // The next argument is taken as the name whatever it looks like, even when it begins
            // with two dashes.
            pdf = arguments[++i];
            toPdf = true;
        } else if (a == "--printer") {
            queue = true;
        } else if (a.startsWith("--") && a != "-") {
            return usage("unknown option " + a);
        } else if (file.isEmpty()) {
            file = a;
        } else {
            return usage("more than one FILE: " + a);
        }
    }
    // Equal flags mean that neither target or both were given: false and false, or true and true.
    // Past this line exactly one is set.
    if (queue == toPdf) return usage(QStringLiteral("give either --print OUT.pdf or --printer"));
    if (file.isEmpty()) return usage(QStringLiteral("no FILE given"));
    // An empty outputFile below stands for the printer, so an empty PDF name is refused here and
    // not passed on as one.
    if (toPdf && (pdf.isEmpty() || QFileInfo(pdf).isDir())) return usage("not a file name: " + pdf);
    QString text, error;
    if (!readTextFile(file, &text, &error)) return usage(error);

    FMain window;
    window.setHeadless(true);
    installSideWindows(window);
    window.setProgramText(text);
    // The header's file name is the text file's, as after opening it.
    window.interp().control.files.TxtFNm = QFileInfo(file).absoluteFilePath();
    window.BxPctrF()->clear();
    FPrnt* printer = printWindow(window);
    if (!printer) return usage(QStringLiteral("no print window"));
    printer->outputFile = toPdf ? QFileInfo(pdf).absoluteFilePath() : QString();
    QString message;
    if (!printer->printWholeText(&message)) {
        writeErr("zevrawq: " + (message.isEmpty() ? QStringLiteral("printing failed") : message));
        return 1;
    }
    return 0;
}

}  // namespace zevra
