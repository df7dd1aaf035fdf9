/*
 * Draws print pages on a printer, into a PDF file or into an image, and finds the print queue and
 * its default values. PrinterSink and ImageSink differ in how they open and close their device;
 * both fix the sheet size and the monochrome flag in begin and then hand the device to
 * startPainting. After that beginPage sets the transform, setFont the font and pen, and the draw
 * calls turn millimetres into dots with the factor stored at the start. setFont has to come before
 * drawText, which takes the ascent from the stored font.
 */
#include "printwin/print_devices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinterInfo>
#include <QTransform>

#include <cmath>
#include <cstdio>

#include "print/font_names.h"
#include "print/paper_table.h"
#include "print/print_messages.h"

namespace zevra::print {

namespace {

// A tab takes five half-width columns on the page.
QString expandTabs(const QString& text) {
    // Used for measuring as well as for drawing, so that the two agree: "a", a tab and "b" count
    // as seven characters in both.
    if (!text.contains(QChar('\t'))) return text;
    return QString(text).replace(QChar('\t'), QStringLiteral("     "));
}

// The lowest byte is red, the reverse of Qt's own packed colours: 0x0000FF is red and 0xFF0000 is
// blue.
QColor colourOf(uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// Negative values are quality steps, positive ones a resolution in dots per inch held between 72
// and 2400, so 5000 becomes 2400. Zero and anything below -4 give 600.
int resolutionOfQuality(int quality) {
    switch (quality) {
        case -1: return 150;
        case -2: return 300;
        case -3: return 600;
        case -4: return 1200;
        default: return quality > 0 ? std::clamp(quality, 72, 2400) : 600;
    }
}

}  // namespace

QFont printerFont(const PrinterFontChoice& choice) {
    QString family = installedFamily(choice.family);
    // A family that cannot be found is replaced here by name, so the choice is not left to Qt's
    // own font matching.
    if (family.isEmpty() || !QFontDatabase::hasFamily(family)) family = QStringLiteral("IPAMincho");
    QFont f(family);
    // Qt refuses a point size of zero or less, so such a size becomes 12.
    f.setPointSizeF(choice.points > 0 ? std::min(choice.points, 1000.0) : 12);
    f.setBold(choice.bold);
    f.setItalic(choice.italic);
    f.setUnderline(choice.underline);
    f.setStrikeOut(choice.strikeOut);
    // Positions are laid out in millimetres: no hinting to device pixels.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Measures in the dots of the given device and divides by its dots per millimetre: at 600 dpi that
// is 600 / 25.4 = 23.62, so an advance of 236.2 dots is 10 mm. The lambda holds its own copy of
// the metrics, because it is called after this function has returned.
FontMeasure measureOn(const QFont& font, QPaintDevice* device) {
    const double dpmmX = device->logicalDpiX() / 25.4, dpmmY = device->logicalDpiY() / 25.4;
    const QFontMetricsF fm(font, device);
    FontMeasure m;
    m.width = [fm, dpmmX](const QString& t) { return fm.horizontalAdvance(expandTabs(t)) / dpmmX; };
    m.lineSpacing = fm.lineSpacing() / dpmmY;
    return m;
}

// Tries the wanted queue, then the system's default, then the default without the environment's
// say. A name counts only if it is in the list of available queues. An empty result means none was
// found, and only then is error written.
QString choosePrinter(const QString& wanted, QString* error) {
    const QStringList names = QPrinterInfo::availablePrinterNames();
    if (!wanted.isEmpty() && names.contains(wanted)) return wanted;
    QString fallback = QPrinterInfo::defaultPrinterName();
    if (fallback.isEmpty() || !names.contains(fallback)) {
        // A queue named in the environment that the system lacks hides the
        // system's own default: ask again without it.
        const QByteArray printer = qgetenv("PRINTER"), lpdest = qgetenv("LPDEST");
        // The environment belongs to the whole process, so the variables are removed just for this
        // one question and put back right after it.
        qunsetenv("PRINTER");
        qunsetenv("LPDEST");
        fallback = QPrinterInfo::defaultPrinterName();
        // Null means that the variable was not set, so it stays unset; one that was set but empty
        // is restored as empty.
        if (!printer.isNull()) qputenv("PRINTER", printer);
        if (!lpdest.isNull()) qputenv("LPDEST", lpdest);
    }
    if (!fallback.isEmpty() && names.contains(fallback)) return fallback;
    *error = kNoPrinter;
    return {};
}

void applySetup(QPrinter& printer, const JobSetup& setup) {
    // With the full page and the zero margins below, the origin is the corner of the paper, so
    // positions in millimetres count from the sheet's edge.
    printer.setFullPage(true);
    printer.setDocName(setup.documentName);
    // Width and height are those of the upright sheet; the orientation set below turns it. Without
    // a positive size the printer keeps its own. The fuzzy match lets a size very close to a
    // standard one count as that standard paper.
    if (setup.paperWidth > 0 && setup.paperHeight > 0)
        printer.setPageSize(QPageSize(QSizeF(setup.paperWidth, setup.paperHeight), QPageSize::Millimeter, QString(),
                                      QPageSize::FuzzyMatch));
    printer.setPageOrientation(setup.PrDrc == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    printer.setDuplex(setup.PrBth == 1   ? QPrinter::DuplexLongSide
                      : setup.PrBth == 2 ? QPrinter::DuplexShortSide
                                         : QPrinter::DuplexNone);
    printer.setColorMode(setup.PrClM == 1 ? QPrinter::GrayScale : QPrinter::Color);
    printer.setCopyCount(std::max(1, setup.copies));
    printer.setResolution(resolutionOfQuality(setup.PrntrQlty));
}

// Reads the queue's defaults in the same numbers that applySetup takes. For an unknown queue it
// returns false and leaves v unchanged.
bool readDriverValues(const QString& queue, DriverValues* v) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(queue);
    if (info.isNull()) return false;
    v->PrClM = info.defaultColorMode() == QPrinter::GrayScale ? 1 : 2;
    const QPrinter::DuplexMode d = info.defaultDuplexMode();
    v->PrBth = d == QPrinter::DuplexLongSide ? 1 : d == QPrinter::DuplexShortSide ? 2 : 0;
    const QSizeF mm = info.defaultPageSize().size(QPageSize::Millimeter);
    // The shorter side goes first and both are rounded to whole millimetres, so a default of 297 x
    // 210 is looked up as 210 x 297. The upright direction set below fits that order.
    v->paperNumber = paperNumberOfSize(std::round(std::min(mm.width(), mm.height())),
                                       std::round(std::max(mm.width(), mm.height())));
    v->PrDrc = 1;
    return true;
}

bool PainterSink::startPainting(QPaintDevice* device, double dotsPerMm, QString* error) {
    dotsPerMm_ = dotsPerMm;
    if (!painter_.begin(device)) {
        *error = kNoPrinterOrSetting;
        return false;
    }
    // Set after begin, which puts the painter back to its defaults.
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform);
    return true;
}

// A painter that is not active counts as success, so calling this without a running page is no
// error.
bool PainterSink::endPainting() { return painter_.isActive() ? painter_.end() : true; }

void PainterSink::beginPage(int slot, int slotsPerSheet) {
    if (slotsPerSheet <= 1) {
        painter_.resetTransform();
        return;
    }
    const SheetSlot s = twoUpSlot(slot, sheetWidth_, sheetHeight_);
    // Turns the page a quarter clockwise: its x runs down the sheet and its y to the left. With
    // scale 0.7 and tx 200, a point 20 mm down the page lands at 200 - 14 = 186 mm across the
    // sheet. Only the offsets are converted to dots, as the draw calls have already converted
    // their positions.
    painter_.setTransform(QTransform(0, s.scale, -s.scale, 0, s.tx * dotsPerMm_, s.ty * dotsPerMm_));
}

void PainterSink::setFont(const PrinterFontChoice& font) {
    font_ = printerFont(font);
    colour_ = monochrome_ ? QColor(Qt::black) : colourOf(font.colour);
    painter_.setFont(font_);
    painter_.setPen(colour_);
}

void PainterSink::drawText(double x, double y, const QString& text) {
    if (skip_) return;
    const QFontMetricsF fm(font_, painter_.device());
    // y is the top of the line, but QPainter places text by its baseline, hence the added ascent.
    painter_.drawText(QPointF(x * dotsPerMm_, y * dotsPerMm_ + fm.ascent()), expandTabs(text));
}

void PainterSink::drawPicture(double x, double y, double width, double height, const QByteArray& png) {
    QImage img;
    // Data that cannot be read as PNG draws nothing and reports nothing.
    if (skip_ || !img.loadFromData(png, "PNG")) return;
    if (monochrome_) img = img.convertToFormat(QImage::Format_Grayscale8);
    painter_.drawImage(QRectF(x * dotsPerMm_, y * dotsPerMm_, width * dotsPerMm_, height * dotsPerMm_), img);
}

bool PrinterSink::begin(const JobSetup& setup, QString* error) {
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!pdfFile_.isEmpty()) {
        printer_->setOutputFormat(QPrinter::PdfFormat);
        // Written beside the file and renamed over it when complete.
        printer_->setOutputFileName(pdfFile_ + ".part");
    } else {
        printer_->setOutputFormat(QPrinter::NativeFormat);
        printer_->setPrinterName(queue_);
        // Reading the name back shows whether Qt accepted the queue.
        if (printer_->printerName() != queue_ || !printer_->isValid()) {
            *error = kNoPrinterOrSetting;
            return false;
        }
    }
    applySetup(*printer_, setup);
    monochrome_ = setup.PrClM == 1;
    // Read after applySetup, so the direction is included: A4 landscape gives 297 x 210.
    const QRectF sheet = printer_->pageLayout().fullRect(QPageLayout::Millimeter);
    sheetWidth_ = sheet.width();
    sheetHeight_ = sheet.height();
    // The resolution is read back from the printer, which may not use the one asked for, and the
    // scale must fit the real one.
    if (startPainting(printer_.get(), printer_->resolution() / 25.4, error)) return true;
    if (!pdfFile_.isEmpty()) *error = kPrinterError + pdfFile_;
    return false;
}

void PrinterSink::newSheet() {
    if (printer_) printer_->newPage();
}

bool PrinterSink::end(QString* error) {
    const bool painted = endPainting();
    // The state is read after painting has ended and before the printer is released, since both
    // steps can decide the result.
    const bool failed = !painted || !printer_ || printer_->printerState() == QPrinter::Error;
    printer_.reset();
    if (pdfFile_.isEmpty()) {
        if (failed) *error = kPrinterError;
        return !failed;
    }
    const QString part = pdfFile_ + ".part";
    // On failure only the part file is removed; an earlier PDF under the final name stays as it
    // was.
    if (failed || !QFileInfo::exists(part)) {
        QFile::remove(part);
        *error = kPrinterError + pdfFile_;
        return false;
    }
    // Renamed over the old file in one step: it is the old or the new one, never half.
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(pdfFile_).constData()) != 0) {
        QFile::remove(part);
        *error = kPrinterError + pdfFile_;
        return false;
    }
    return true;
}

bool ImageSink::begin(const JobSetup& setup, QString* error) {
    const bool landscape = setup.PrDrc == 2;
    sheetWidth_ = landscape ? setup.paperHeight : setup.paperWidth;
    sheetHeight_ = landscape ? setup.paperWidth : setup.paperHeight;
    monochrome_ = setup.PrClM == 1;
    // At least one pixel each way, because a painter cannot start on an empty image. At 4 pixels
    // per mm, 210 mm gives 840.
    image = QImage(std::max(1, static_cast<int>(std::lround(sheetWidth_ * pixelsPerMm_))),
                   std::max(1, static_cast<int>(std::lround(sheetHeight_ * pixelsPerMm_))), QImage::Format_RGB32);
    // Fonts are sized in points, so the image needs its true density for text to match the
    // millimetre layout: 4 pixels per mm is 4000 per metre.
    image.setDotsPerMeterX(static_cast<int>(std::lround(pixelsPerMm_ * 1000)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(pixelsPerMm_ * 1000)));
    // A new QImage has undefined contents, so the whole sheet is filled before anything is drawn.
    image.fill(background_);
    return startPainting(&image, pixelsPerMm_, error);
}

bool ImageSink::end(QString*) { return endPainting(); }

}  // namespace zevra::print
