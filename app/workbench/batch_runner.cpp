/*
 * Runs one program text on a hidden calculation window and reports through standard output and the
 * exit status. runBatch reads the options and the text, connects the window's signals to line
 * writers, and only then starts the run from inside the event loop. Halts are resumed from there,
 * and either finishIfOver or the timeout ends the loop; the flag they share, `done`, lets just one
 * of them report.
 */
#include "workbench/batch_runner.h"

#include <QApplication>
#include <QFile>
#include <QSaveFile>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>
#include <cstdio>

#include "calcwin/fmain.h"
#include "commwin/comm_part.h"
#include "interp/comm_link.h"
#include "common/cp932.h"
#include "workbench/side_windows.h"
#include "common/numfmt.h"
#include "calcwin/picture_canvas.h"

namespace zevra {

namespace {
// The picture is complete in a file of its own before it replaces `path`.
bool savePicture(const QImage& image, const QString& path) {
    // QSaveFile writes to a temporary file and renames it on commit, so a failed PNG write leaves
    // an existing picture as it was.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && image.save(&file, "PNG") && file.commit();
}

void writeOut(const QString& line) {
    const QByteArray bytes = (line + "\n").toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    // Flushing per line lets a reader on a pipe follow the run while it goes on, and keeps the
    // lines already written if the process is ended from outside.
    std::fflush(stdout);
}

void writeErr(const QString& line) {
    const QByteArray bytes = (line + "\n").toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
}

int usage(const QString& why) {
    writeErr("zevrawq: " + why);
    writeErr(QStringLiteral("usage: zevrawq --batch FILE [--engine] [--png OUT.png] [--ini KRO.INI] "
                            "[--timeout SECONDS] [--open FILE]..."));
    return 2;
}
}  // namespace

// `text` is assigned only on success and `error` only on failure, so a caller may use each after
// checking the result.
bool readTextFile(const QString& path, QString* text, QString* error) {
    QByteArray bytes;
    if (path == "-") {
        QFile in;
        if (!in.open(stdin, QIODevice::ReadOnly)) {
            *error = QStringLiteral("cannot read standard input");
            return false;
        }
        // One byte more than the limit is asked for: input of exactly the limit passes, and
        // anything longer shows up as limit + 1 bytes without being read whole.
        bytes = in.read(kMaxTextFileBytes + 1);
    } else {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            *error = path + ": " + file.errorString();
            return false;
        }
        bytes = file.read(kMaxTextFileBytes + 1);
    }
    // The same limit as every text file the program reads whole.
    if (bytes.size() > kMaxTextFileBytes) {
        *error = (path == "-" ? QStringLiteral("standard input") : path) + ": " + faultText(7) + " (32 MB)";
        return false;
    }
    QString t = fromCp932(bytes);
    // The lookbehind skips an LF that already follows a CR, so "a\nb\r\nc" becomes "a\r\nb\r\nc"
    // and no CR is doubled.
    static const QRegularExpression loneLf(QStringLiteral("(?<!\r)\n"));
    t.replace(loneLf, QStringLiteral("\r\n"));
    *text = t;
    return true;
}

// --ini is not among the options parsed here and would be refused as unknown, so the caller has to
// take it out first, as withoutIniOption does.
int runBatch(const QStringList& arguments) {
    QString file, png;
    bool engine = false;
    double timeoutSeconds = 0;  // 0: no limit
    QStringList openAnswers;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == "--engine") {
            engine = true;
        } else if (a == "--png") {
            if (i + 1 >= arguments.size()) return usage(QStringLiteral("--png needs a file name"));
            png = arguments[++i];
        } else if (a == "--timeout") {
            bool ok = false;
            const double t = i + 1 < arguments.size() ? arguments[i + 1].toDouble(&ok) : 0;
            if (!ok || !(t > 0)) return usage(QStringLiteral("--timeout needs a number of seconds above 0"));
            timeoutSeconds = t;
            ++i;
        } else if (a == "--open") {
            if (i + 1 >= arguments.size()) return usage(QStringLiteral("--open needs a file name"));
            openAnswers << arguments[++i];
        } else if (a.startsWith("--") && a != "-") {
            return usage("unknown option " + a);
        } else if (file.isEmpty()) {
            file = a;
        } else {
            return usage("more than one FILE: " + a);
        }
    }
    if (file.isEmpty()) return usage(QStringLiteral("no FILE given"));
    QString text, error;
    if (!readTextFile(file, &text, &error)) return usage(error);

    FMain window;
    window.setHeadless(true);
    installSideWindows(window);
    if (CommPart* comm = commPart(window)) comm->openAnswers = openAnswers;
    window.setProgramText(text);
    Interp& in = window.interp();
    // What start-up printed is not the run's output, and the run clears it;
    // a problem of the configuration file is still said first.
    const QString startUpReport = in.TxtM[0].text;
    // The report is copied before this clear, and textPrinted is connected only after it, so the
    // start-up lines reach the output once, through the loop below.
    window.BxPctrF()->clear();
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    for (const QString& line : startUpReport.split(lineEnd, Qt::SkipEmptyParts)) writeOut("pict: " + line);

    QObject::connect(window.BxPctrF(), &PictureCanvas::textPrinted,
                     [](const QString& line) { writeOut("pict: " + line); });
    // The queued connection runs this from the event loop, not inside the emitting call, and the
    // zero timer likewise gives the restart a turn of its own. The lambdas capture locals by
    // reference, which holds because runBatch does not return before exec does.
    QObject::connect(&window, &FMain::halted, &window, [&] {
        writeOut("halt: " + window.label(2));
        writeOut("halt: " + window.label(3));
        // A pause of the timer commands is released by its timer, a halt
        // while the serial link receives by the link.
        const bool linkWaits = in.control.comm && in.control.comm->receiving();
        if (!in.timers.st.tm.armed && !linkWaits) QTimer::singleShot(0, &window, [&] { in.startCommand(engine); });
    }, Qt::QueuedConnection);
    int status = 0;
    bool done = false;
    auto finishIfOver = [&] {
        // A text that has stopped while a timer is still armed is not over yet. `done` keeps a
        // further finished signal, or one arriving after the timeout, from writing the state
        // twice.
        if (done || in.run.PgON != 0 || in.timers.anyArmed()) return;
        done = true;
        status = in.err.ErCd == 10000 ? 1 : 0;
        // The full data text: the part the box shows and the overflow after it.
        const QString data = window.dataText() + in.run.dataOverflow;
        // Empty lines are kept here, unlike in the start-up report: "a\r\n\r\nb" gives three data
        // lines, the middle one empty.
        if (!data.isEmpty())
            for (const QString& line : data.split(QStringLiteral("\r\n"))) writeOut("data: " + line);
        writeOut("X=" + fmtG(in.b.X()));
        writeOut("Y=" + fmtG(in.b.Y()));
        writeOut("LX=" + QString::number(in.b.LX()));
        for (int n = 1; n <= 4; ++n) writeOut(QStringLiteral("Lbl%1=").arg(n) + window.label(n));
        // The picture comes last, so the text results are already out if saving fails; status 2
        // then replaces the 0 or 1 of the run.
        if (!png.isEmpty() && !savePicture(window.BxPctrF()->image(), png)) {
            writeErr("zevrawq: cannot write " + png);
            status = 2;
        }
        QCoreApplication::exit(status);
    };
    QObject::connect(&window, &FMain::finished, &window, finishIfOver, Qt::QueuedConnection);
    if (timeoutSeconds > 0) {
        // The cap keeps the milliseconds within int: 1.5 seconds gives 1500, while 3000000 seconds
        // is cut to 2.0e9. An infinite value is cut the same way.
        QTimer::singleShot(static_cast<int>(std::min(timeoutSeconds * 1000, 2.0e9)), &window, [&] {
            if (done) return;
            // Set before the link is ended, so a finished signal that follows cannot add a final
            // state or another exit status to this one.
            done = true;
            writeErr(QStringLiteral("zevrawq: --timeout: the run did not end within ") + fmtG(timeoutSeconds) +
                     QStringLiteral(" seconds"));
            for (int n = 1; n <= 4; ++n) writeOut(QStringLiteral("Lbl%1=").arg(n) + window.label(n));
            if (in.control.comm) in.control.comm->CmmEnd();
            QCoreApplication::exit(3);
        });
    }
    // The start waits for exec because QCoreApplication::exit has no effect while no event loop is
    // running.
    QTimer::singleShot(0, &window, [&] {
        in.startCommand(engine);
        // A text that starts nothing never reports an end.
        if (in.run.PgON == 0) QTimer::singleShot(0, &window, finishIfOver);
    });
    return QCoreApplication::exec();
}

}  // namespace zevra
