// The paint side of a recorded print job: a sink that draws it with a
// QPainter on a printer, a PDF file or a picture, the printer's fonts, and
// the choice and settings of the printer.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPrinter>

#include <memory>

#include "print/print_job.h"
#include "print/print_run.h"

namespace zevra::print {

// The printer font of a font choice: the Windows names map to the installed
// fonts of the same design.
QFont printerFont(const PrinterFontChoice& choice);
// Widths and line spacing of `font` on `device`, in millimetres.
FontMeasure measureOn(const QFont& font, QPaintDevice* device);

// The queue a job goes to: the queue named by `wanted` when the system has
// it, else the system's default queue; empty with `error` "プリンタ未登録"
// when there is none. Never another queue than these two.
QString choosePrinter(const QString& wanted, QString* error);

// The driver settings of `setup` on `printer` (paper by our own table,
// orientation, duplex, colour, copies, resolution by quality), over the full
// paper with (0, 0) at its top-left corner.
void applySetup(QPrinter& printer, const JobSetup& setup);
// The driver's own settings of a queue, as the window's values; false when
// the queue cannot be read.
struct DriverValues {
    int PrClM = 2, PrDrc = 1, PrntrQlty = -3, PrBth = 0, paperNumber = 9;
};
bool readDriverValues(const QString& queue, DriverValues* values);

// Draws a job on a paint device in millimetres.
class PainterSink : public PrintSink {
public:
    void setFont(const PrinterFontChoice& font) override;
    void drawText(double x, double y, const QString& text) override;
    void drawPicture(double x, double y, double width, double height, const QByteArray& png) override;
    void beginPage(int slot, int slotsPerSheet) override;

protected:
    bool startPainting(QPaintDevice* device, double dotsPerMm, QString* error);
    bool endPainting();
    QPainter painter_;
    double dotsPerMm_ = 1;
    double sheetWidth_ = 210, sheetHeight_ = 297;  // mm, as printed (orientation applied)
    QFont font_;
    QColor colour_ = Qt::black;
    bool monochrome_ = false;
    bool skip_ = false;  // set by a sink that keeps the first sheet only
};

// The system's print queue, or a PDF file when `pdfFile` is set.
class PrinterSink : public PainterSink {
public:
    PrinterSink(QString queue, QString pdfFile) : queue_(std::move(queue)), pdfFile_(std::move(pdfFile)) {}
    bool begin(const JobSetup& setup, QString* error) override;
    void newSheet() override;
    bool end(QString* error) override;

private:
    QString queue_, pdfFile_;
    std::unique_ptr<QPrinter> printer_;
};

// One page drawn into a picture of the page's size (the preview), at
// `pixelsPerMm`, on the background colour.
class ImageSink : public PainterSink {
public:
    ImageSink(double pixelsPerMm, QColor background) : pixelsPerMm_(pixelsPerMm), background_(background) {}
    bool begin(const JobSetup& setup, QString* error) override;
    // The preview shows the first sheet; later ones are not drawn over it.
    void newSheet() override { skip_ = true; }
    bool end(QString* error) override;
    QImage image;

private:
    double pixelsPerMm_;
    QColor background_;
};

}  // namespace zevra::print
