// A printer that records what reaches it, one line per call.
#pragma once

#include <QStringList>

#include "print/print_job.h"

namespace zevra::print {

// Each method below adds one line to calls in the order it is reached, so a test can compare a
// whole print run as a list of strings.
class RecordingPrinter : public PrintSink {
public:
    QStringList calls;
    QString refuse;  // a non-empty text makes begin() fail with it

    bool begin(const JobSetup& setup, QString* error) override {
        // The setup is noted before the refusal is tested, so a refused begin still leaves its
        // line.
        calls << QStringLiteral("begin %1 paper %2 duplex %3 colour %4 copies %5")
                     .arg(setup.documentName)
                     .arg(setup.paperNumber)
                     .arg(setup.PrBth)
                     .arg(setup.PrClM)
                     .arg(setup.copies);
        if (!refuse.isEmpty()) {
            *error = refuse;
            return false;
        }
        return true;
    }
    void newSheet() override { calls << QStringLiteral("sheet"); }
    void beginPage(int slot, int perSheet) override { calls << QStringLiteral("page %1/%2").arg(slot).arg(perSheet); }
    void setFont(const PrinterFontChoice& f) override { calls << "font " + f.family + " " + QString::number(f.points); }
    void drawText(double x, double y, const QString& text) override {
        // The text is appended after the arg calls, so a % sequence inside it stays as it is.
        // Positions get one decimal, 12.34 giving 12.3.
        calls << QStringLiteral("text %1 %2 ").arg(x, 0, 'f', 1).arg(y, 0, 'f', 1) + text;
    }
    void drawPicture(double x, double y, double w, double h, const QByteArray& png) override {
        calls << QStringLiteral("picture %1 %2 %3x%4 ").arg(x).arg(y).arg(w).arg(h) + QString::fromLatin1(png);
    }
    // Succeeds even after a refused begin.
    bool end(QString*) override {
        calls << QStringLiteral("end");
        return true;
    }
};

}  // namespace zevra::print
