/*
 * Lays out one job in millimetres and records it into a PrintJob. The constructor fixes the body
 * area and the line pitch; start() then writes the first header, the text, picture and line calls
 * move a shared y position down the page, and finish() closes the last page. Set fileName, date
 * and PrntPgNmbr before start(), because the header is recorded there. A flag keeps the footer to
 * one per page, whichever call gets to it first.
 */
#include "print/print_run.h"

#include <algorithm>
#include <cmath>

#include "common/rounding.h"
#include "print/print_messages.h"

namespace zevra::print {

namespace {
// Millimetres of slack, so that sums meant to be equal are not refused for floating-point error.
constexpr double kEps = 1e-9;
double roundTenth(double v) { return roundHalfEven(v * 10) / 10; }
}  // namespace

// The centre text is centred between the margins, not on the paper. With paper 210 wide, left edge
// 10, right margin 10 and a text 40 wide, centre x is 10 + (210 - 10 - 10 - 40) / 2 = 85 and right
// x is 210 - 10 - 40 = 160. An empty string, such as a missing file name, gives no item.
std::vector<HeaderItem> headerItems(const int codes[3], const QString& fileName, int pageNumber,
                                    const QString& date, const Estimate& e, const PrintSettings& s,
                                    const std::function<double(const QString&)>& width) {
    if (codes[0] == 0 && codes[1] == 0 && codes[2] == 0) return {};
    auto textOf = [&](int code) -> QString {
        switch (code) {
            case 1: return fileName;
            case 2: return QString::number(pageNumber);
            case 3: return date;
            default: return {};
        }
    };
    std::vector<HeaderItem> items;
    const QString left = textOf(codes[0]), centre = textOf(codes[1]), right = textOf(codes[2]);
    if (!left.isEmpty()) items.push_back({left, e.PrStDX});
    if (!centre.isEmpty())
        items.push_back({centre, roundTenth(e.PrStDX + (e.PprSzX - e.PrStDX - s.PrRSp - width(centre)) / 2)});
    if (!right.isEmpty()) items.push_back({right, roundTenth(e.PprSzX - s.PrRSp - width(right))});
    return items;
}

// The first two checks refuse a picture too large for the printable area wherever it is put; the
// later ones test the chosen place. Given offsets count from the printable corner and lose their
// sign, so -20 acts as 20. Callers must look at error before using x and y.
PicturePlace placePicture(double w, double h, const PrintSettings& s, const Estimate& e,
                          std::optional<double> TPctrX, std::optional<double> TPctrY, double currentY) {
    PicturePlace p;
    if (e.PrStDX + w + s.PrRSp > e.PprSzX + kEps) {
        p.error = kBeyondRight;
        return p;
    }
    if (e.PrStDY + h + s.PrDSp > e.PprSzY + kEps) {
        p.error = kBeyondBottom;
        return p;
    }
    if (TPctrX)
        p.x = e.PrStDX + std::fabs(*TPctrX);
    else if (s.PrPcP == 0)
        p.x = e.PrStDX;
    else if (s.PrPcP == 2)
        p.x = e.PprSzX - s.PrRSp - w;
    else
        p.x = e.PrStDX + (e.PprSzX - e.PrStDX - s.PrRSp - w) / 2;
    // Matters for a given TPctrX, as the three alignments already fit: with left edge 10, right
    // margin 10 and paper 210, an offset of 120 and width 80 end at 210, past the limit of 200.
    if (p.x + w > e.PprSzX - s.PrRSp + kEps) {
        p.error = kBeyondRight;
        return p;
    }
    p.y = TPctrY ? e.PrStDY + std::fabs(*TPctrY) : currentY;
    if (p.y + h + s.PrDSp > e.PprSzY + kEps) p.error = kNoAreaLeft;
    return p;
}

PrintRun::PrintRun(PrintJob& job, const PrintSettings& s, const Estimate& e, FontMeasure measure)
    : job_(job), s_(s), e_(e), m_(std::move(measure)) {
    if (!m_.width) m_.width = [this](const QString& t) { return t.size() * e_.FntWdth; };
    // Must come before the pitch is worked out, which needs a positive spacing.
    if (m_.lineSpacing <= 0) m_.lineSpacing = e_.FntHght;
    bodyStart_ = e_.PrStDY + e_.FntHght + s_.PrSDf;
    // The body ends the gap above the footer line.
    bodyBottom_ = e_.PprSzY - s_.PrDSp - e_.FntHght - s_.PrEDf;
    // The font's own spacing, closer when the page's lines would not fit
    // above the footer otherwise.
    const int n = std::max(1, e_.PageLineN);
    const double room = bodyBottom_ - bodyStart_;
    pitch_ = m_.lineSpacing;
    // The last line keeps its full spacing and only the steps between lines shrink. For 41 lines
    // at 6 mm in 236 mm of room, 246 is too much, so the pitch becomes (236 - 6) / 40 = 5.75. The
    // lower bound keeps y moving down when there is hardly any room.
    if (n > 1 && (n - 1) * pitch_ + m_.lineSpacing > room) pitch_ = std::max(0.01, (room - m_.lineSpacing) / (n - 1));
}

void PrintRun::start(const PrinterFontChoice& font) {
    job_.setFont(font);
    StPrnt();
    y_ = bodyStart_;
}

void PrintRun::StPrnt() {
    const int codes[3] = {s_.PrPUL, s_.PrPUC, s_.PrPUR};
    for (const HeaderItem& item : headerItems(codes, fileName, PrntPgNmbr, date, e_, s_, m_.width))
        job_.text(item.x, e_.PrStDY, item.text);
}

void PrintRun::EndPrnt() {
    // TxtPrntTr closes each page itself, and pageBreak() or finish() then asks again; without this
    // flag the footer would be recorded twice.
    if (footerDone_) return;
    footerDone_ = true;
    const int codes[3] = {s_.PrPDL, s_.PrPDC, s_.PrPDR};
    const double footerY = e_.PprSzY - s_.PrDSp - e_.FntHght;
    for (const HeaderItem& item : headerItems(codes, fileName, PrntPgNmbr, date, e_, s_, m_.width))
        job_.text(item.x, footerY, item.text);
}

// The order matters: the footer needs the old page number and must precede newPage(), while the
// header needs the new number and must follow it.
void PrintRun::pageBreak() {
    EndPrnt();
    ++PageCnt;
    ++PrntPgNmbr;
    job_.newPage();
    footerDone_ = false;
    StPrnt();
    y_ = bodyStart_;
}

void PrintRun::drawLines(const QStringList& lines, double x) {
    for (const QString& line : lines) {
        // A page that starts lower than the body start goes on on a new
        // page rather than into the footer.
        if (y_ > bodyStart_ + kEps && y_ + m_.lineSpacing > bodyBottom_ + kEps) pageBreak();
        // A blank line records nothing but still takes its height.
        if (!line.isEmpty()) job_.text(x, y_, line);
        y_ += pitch_;
    }
}

QString PrintRun::TxtPrntTr(const QString& text, int PrPgNm1, int PrPgNm2, std::optional<double> TPctrY,
                            bool firstPageOnly) {
    if (TPctrY) {
        const double start = e_.PrStDY + std::fabs(*TPctrY);
        // Checked before y_ changes, so a refusal leaves the position as it was.
        if (e_.PprSzY < start + e_.FntHght + s_.PrDSp) return kNoRoomLeft;
        y_ = start;
    }
    PageLayout layout;
    layout.twoColumns = s_.PrnDv == 2;
    layout.PrLNo = s_.PrLNo;
    layout.PageLineN = e_.PageLineN;
    layout.PrntLnChrN = printColumns(e_.LineChrN, e_.LineChrN2Dv, layout.twoColumns, s_.PrLNo > 0);
    layout.PrLftSpChrNm = leftMarginBlanks(e_.PrStDX, e_.FntWdth);
    const std::vector<BuiltPage> pages = buildPages(text, layout, PrPgNm1, PrPgNm2, firstPageOnly ? 1 : 0);
    for (size_t i = 0; i < pages.size(); ++i) {
        // Breaking before each page but the first lets the text begin on the page already open and
        // leaves no blank page at the end.
        if (i > 0) pageBreak();
        // x is 0 because the left margin is handed to the page builder as a number of blanks.
        drawLines(pages[i].lines, 0);
        PctrPrntPtPgE = y_;
        EndPrnt();
    }
    return kTextSent;
}

QString PrintRun::GrfPrntTr(const QByteArray& png, double w, double h, std::optional<double> TPctrX,
                            std::optional<double> TPctrY, const QString& source) {
    const PicturePlace p = placePicture(w, h, s_, e_, TPctrX, TPctrY, y_);
    if (!p.error.isEmpty()) return p.error;
    job_.picture(p.x, p.y, w, h, png);
    // Leaves one line height below the picture: at y 50 with height 60 and line height 5, the next
    // item starts at 115.
    y_ = p.y + e_.FntHght + h;
    return pictureSentText(source);
}

QString PrintRun::lineAt(const QString& line, std::optional<double> TPctrY) {
    if (TPctrY) {
        const double y = e_.PrStDY + std::fabs(*TPctrY);
        if (y + e_.FntHght + s_.PrDSp > e_.PprSzY) return kNoRoomLeft;
        y_ = y;
    }
    // Also covers a position reached by earlier calls, when no TPctrY is given.
    if (y_ + e_.FntHght > e_.PrStDY + e_.PrntYEx + kEps) return kNoRoomLeft;
    if (!line.isEmpty()) job_.text(e_.PrStDX, y_, line);
    y_ += e_.FntHght;
    return {};
}

QString PrintRun::fontLines(const QString& text, const std::vector<PrinterFontChoice>& fonts, bool monochrome) {
    if (fonts.empty()) return kFontTableNeeded;
    // Dropping LF first makes CR LF count as one line end.
    const QStringList lines = QString(text).remove(QChar('\n')).split(QChar('\r'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const size_t n = static_cast<size_t>(i) + 1;
        if (n < fonts.size()) {
            // Colour 0 marks an entry as unset, so the choice has to be made before monochrome
            // clears the colour of the copy.
            PrinterFontChoice f = fonts[n].colour != 0 ? fonts[n] : fonts[0];
            if (monochrome) f.colour = 0;
            job_.setFont(f);
            lineHeight_ = estimatedLineHeight(f.points);
        }
        // Ends the output at the bottom of the printable area; this method does not start a new
        // page.
        if (y_ > e_.PrStDY + e_.PrntYEx + kEps) break;
        job_.text(e_.PrStDX, y_, lines[i].isEmpty() ? QStringLiteral(" ") : lines[i]);
        y_ += lineHeight_ > 0 ? lineHeight_ : e_.FntHght;
    }
    return kFontLinesSent;
}

void PrintRun::finish() { EndPrnt(); }

}  // namespace zevra::print
