// The course of one print job on plain data: the header and footer lines,
// the text pages, pictures and single lines placed in millimetres and
// recorded into a PrintJob. The window supplies the measurements of the
// printer's font; nothing here draws.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

#include "print/page_builder.h"
#include "print/page_estimate.h"
#include "print/print_job.h"
#include "print/print_settings.h"

namespace zevra::print {

// The printer font as measured on the printer (mm).
struct FontMeasure {
    std::function<double(const QString&)> width;  // printed width of a text
    double lineSpacing = 0;                       // the font's real line spacing
};

// A header or footer line: the three strings and their x positions.
struct HeaderItem {
    QString text;
    double x = 0;
};
// The strings of content codes (left, centre, right), placed as the header
// places them; empty when every code is 0.
std::vector<HeaderItem> headerItems(const int codes[3], const QString& fileName, int pageNumber,
                                    const QString& date, const Estimate& e, const PrintSettings& s,
                                    const std::function<double(const QString&)>& width);

// Where a picture of w x h mm goes (GrfPrntTr steps 1-3): the position, or
// the message that refuses it.
struct PicturePlace {
    double x = 0, y = 0;
    QString error;
};
PicturePlace placePicture(double w, double h, const PrintSettings& s, const Estimate& e,
                          std::optional<double> TPctrX, std::optional<double> TPctrY, double currentY);

class PrintRun {
public:
    PrintRun(PrintJob& job, const PrintSettings& s, const Estimate& e, FontMeasure measure);

    QString fileName;         // PrFNameTxBx, for the header
    QString date;             // today in the short format
    int PrntPgNmbr = 1;       // the number printed on the current page
    int PageCnt = 1;          // pages of this job so far

    // StPrnt for the first page, the text font, and y at the body start.
    void start(const PrinterFontChoice& font);
    // TxtPrntTr: the pages PrPgNm1..PrPgNm2 (-1 to the end) of the collected
    // text; only the first with `firstPageOnly` (preview). Returns the message.
    QString TxtPrntTr(const QString& text, int PrPgNm1, int PrPgNm2, std::optional<double> TPctrY,
                      bool firstPageOnly);
    // GrfPrntTr: a picture at its own size (png, w x h mm). Returns the
    // message ("データ( source ) を送信" or the refusal).
    QString GrfPrntTr(const QByteArray& png, double w, double h, std::optional<double> TPctrX,
                      std::optional<double> TPctrY, const QString& source);
    // One line at the left margin; the message, empty when sent.
    QString lineAt(const QString& line, std::optional<double> TPctrY);
    // VrblFntLTxt: every line with the fonts of `fonts` (entry n for line n
    // where its colour is set, else entry 0); `monochrome` keeps black.
    QString fontLines(const QString& text, const std::vector<PrinterFontChoice>& fonts, bool monochrome);
    // The columns and the line-number interval of the next text (another
    // text of the same job may have other ones).
    void setTextLayout(int PrnDv, int PrLNo) {
        s_.PrnDv = PrnDv;
        s_.PrLNo = PrLNo;
    }
    // The footer of the last page, once.
    void finish();

    double y() const { return y_; }
    double bodyStart() const { return bodyStart_; }
    double bodyBottom() const { return bodyBottom_; }
    double linePitch() const { return pitch_; }
    double PctrPrntPtPgE = 0;

private:
    void StPrnt();
    void EndPrnt();
    void pageBreak();
    void drawLines(const QStringList& lines, double x);

    PrintJob& job_;
    PrintSettings s_;
    Estimate e_;
    FontMeasure m_;
    double y_ = 0;
    double bodyStart_ = 0, bodyBottom_ = 0, pitch_ = 0;
    bool footerDone_ = false;
    double lineHeight_ = 0;  // of the font last applied by fontLines
};

}  // namespace zevra::print
