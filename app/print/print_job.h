// A print job as recorded data. Nothing reaches a printer while the job is
// built: the texts, pictures and page breaks are recorded, and only
// submit() hands them to a sink (the printer, a PDF file, the preview
// picture, a recording printer in tests). Cancelling, an error, a preview
// answered No and closing the window drop the record, so nothing is printed.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace zevra::print {

struct PrinterFontChoice {
    QString family;     // as the settings name it ("ＭＳ 明朝"); the sink maps it
    double points = 12;
    bool bold = false, italic = false, underline = false, strikeOut = false;
    uint32_t colour = 0;  // 24-bit, red in the lowest byte

    bool operator==(const PrinterFontChoice&) const = default;
};

// What the printer driver is told (the settings the window sends).
struct JobSetup {
    QString documentName;
    int paperNumber = 9;                     // the driver's number (our paper table)
    double paperWidth = 210, paperHeight = 297;  // portrait, mm
    int PrDrc = 1;                           // 1 portrait, 2 landscape
    int PrBth = 0;                           // duplex 0 one side, 1 long edge, 2 short edge
    int PrClM = 2;                           // 1 monochrome, 2 colour
    int PrntrQlty = -3;                      // -1..-4 draft..high, or dpi
    int copies = 1;
    int pagesPerSheet = 1;                   // 2 for "２ページ毎"
};

struct PrintOp {
    enum class Kind { Font, Text, Picture, NewPage };
    Kind kind = Kind::Text;
    double x = 0, y = 0;         // mm from the paper's top-left corner; y is the top of the text
    QString text;
    QByteArray picture;          // PNG bytes
    double width = 0, height = 0;  // picture size, mm
    PrinterFontChoice font;
};

// Where the job's output goes. Positions and sizes in millimetres on the
// page; with two pages per sheet the sink scales each page into its half.
class PrintSink {
public:
    virtual ~PrintSink() = default;
    virtual bool begin(const JobSetup& setup, QString* error) = 0;
    // A new sheet of paper (not called before the first one).
    virtual void newSheet() = 0;
    // The page slot `slot` of `slotsPerSheet` on the current sheet.
    virtual void beginPage(int slot, int slotsPerSheet) = 0;
    virtual void setFont(const PrinterFontChoice& font) = 0;
    virtual void drawText(double x, double y, const QString& text) = 0;
    virtual void drawPicture(double x, double y, double width, double height, const QByteArray& png) = 0;
    virtual bool end(QString* error) = 0;
};

class PrintJob {
public:
    enum class State { Idle, Recording };

    // Starts recording a new job (dropping any record not submitted).
    void start(const JobSetup& setup);
    State state() const { return state_; }
    bool recording() const { return state_ == State::Recording; }
    const JobSetup& setup() const { return setup_; }

    // Recording: ignored unless recording.
    void setFont(const PrinterFontChoice& font);
    void text(double x, double y, const QString& text);
    void picture(double x, double y, double width, double height, const QByteArray& png);
    void newPage();
    int pageCount() const { return pages_; }  // logical pages so far
    const std::vector<PrintOp>& ops() const { return ops_; }

    // Draws the record so far on `sink` and keeps it (the preview while it
    // is built); false when the sink refuses.
    bool replay(PrintSink& sink, QString* error) const;
    // Drops the record: nothing is printed.
    void cancel();
    // Sends the record to `sink` and ends the job. False (with `error`) when
    // the sink refuses; the record is dropped either way.
    bool submit(PrintSink& sink, QString* error);

private:
    State state_ = State::Idle;
    JobSetup setup_;
    std::vector<PrintOp> ops_;
    int pages_ = 0;
};

// Two pages on one sheet: each page turned a quarter clockwise and scaled
// into one half of the sheet (the halves along its longer side). A point
// (px, py) of the page goes to (tx - scale * py, ty + scale * px).
struct SheetSlot {
    double scale = 1, tx = 0, ty = 0;
};
SheetSlot twoUpSlot(int slot, double sheetWidth, double sheetHeight);

}  // namespace zevra::print
