// The output column of the picture box and the quick displays of X.
#include "interp/output.h"

#include <cmath>

#include "common/chars.h"
#include "common/numfmt.h"
#include "common/readers.h"
#include "common/rounding.h"
#include "interp/dump.h"
#include "interp/interp.h"
#include "interp/literals.h"

namespace zevra {

void PrntC(Interp& in) {
    PictureBox& pic = in.host.picture();
    RunState& r = in.run;
    if (pic.currentY() < 2000 - 1.2 * pic.textHeight(QStringLiteral("A"))) {
        pic.setCurrent(r.PrntPt, pic.currentY());
        return;
    }
    r.PrntPt += 1000 * r.PrntPtX;
    if (r.PrntPt >= 4000) {
        pic.clear();
        r.PrntPt = 0;
    }
    pic.setCurrent(r.PrntPt, 0);
}

void printXLine(Interp& in) { in.host.picture().print(fmtG(in.b.X())); }

void showX(Interp& in) {
    in.host.setLabel(2, QString::number(in.b.LX()) + "  " + fmtG(in.b.X()));
    in.host.letEventsRun();
}

void printXTwoColumns(Interp& in) {
    in.run.PrntPtX = 2;
    PrntC(in);
    printXLine(in);
    in.run.PrntPtX = 4;
    in.host.setLabel(2, QString::number(in.b.LX()));
    in.host.letEventsRun();
}

void recordDataLine(Interp& in, const QString& text) {
    // Once the box is full, lines go on in the overflow, in their order (a
    // shorter line later must not slip back into the box before them).
    const QString line = "\r\n" + text;
    if (in.host.dataTextLength() + line.size() > in.set.TxtEx || !in.run.dataOverflow.isEmpty())
        in.run.dataOverflow += line;
    else
        in.host.appendDataText(line);
}

void recordX(Interp& in) {
    recordDataLine(in, fmtG(in.b.X()));
    in.host.setLabel(2, QString::number(in.b.LX()));
    in.host.letEventsRun();
}

// ---- the "P" command -----------------------------------------------------

namespace {
const char* const kPrntTr = "PrntTr";
// The graph frame set by gLx and gLy.
constexpr int kGrfFrameX = 4, kGrfFrameY = 5;


// The rest of the line after PgPt, up to the carriage return of a CR LF (a
// lone CR stays in the text). Leaves PgPt on that CR, so the loop reads the
// line end as a blank. Fails with "改行がない" at the end of the text; an
// empty rest is noted in Lbl4 and gives an empty text.
bool readRestOfLine(Interp& in, QString& text) {
    const int start = in.run.PgPt + 1;
    int pos = start;
    while (!(in.at(pos) == QChar('\r') && in.at(pos + 1) == QChar('\n'))) {
        if (in.pastEnd(pos)) {
            in.fail(kNoLineEnd, ErrKind::ErMsg, "ChrTrL");
            return false;
        }
        ++pos;
    }
    text = in.run.PgTxt.mid(start - 1, pos - start);
    in.run.PgPt = pos;
    if (text.isEmpty()) in.host.setLabel(4, QStringLiteral("改行の前に文字がない"));
    return true;
}

void outputColumnHome(Interp& in) {
    in.run.PrntPt = 0;
    in.host.picture().setCurrent(0, 0);
}

uint32_t graphColour(const Interp& in) { return static_cast<uint32_t>(in.b.GrfPrm[kro::kGrfColour]); }
}  // namespace

void PrntTr(Interp& in) {
    RunState& r = in.run;
    const QChar c = in.next();
    double row = 0;
    // Memory and J indices are whole numbers; fractions round as the
    // language's integer conversion does (halves to even).
    if (isDigit(c)) {
        if (!NmbrTr(in, 1, 2)) return;
        row = r.NmbrVal;
    } else if (c == 'M' || c == 'N') {
        if (!isDigit(in.at(r.PgPt + 2))) {
            in.fail(QStringLiteral("P_ _"), ErrKind::ErMsg, kPrntTr);
            return;
        }
        ++r.PgPt;
        if (!NmbrTr(in, 1, 2)) return;
        const double index = roundHalfEven(r.NmbrVal);
        if (c == 'M') {
            if (index > kro::kMaxM) {
                in.fail("P", ErrKind::MEr, kPrntTr);
                return;
            }
            row = std::fabs(static_cast<double>(in.b.MMem[static_cast<size_t>(index)]));
        } else {
            if (index > kro::kMaxN) {
                in.fail("P", ErrKind::NEr, kPrntTr);
                return;
            }
            row = std::fabs(in.b.NMem[static_cast<size_t>(index)]);
        }
    } else if (c == 'J') {
        ++r.PgPt;
        PrntJ(in);
        return;
    } else {
        in.fail(QStringLiteral("P_"), ErrKind::ErMsg, kPrntTr);
        return;
    }
    if (r.EEnd == 1) {  // the number ran into the end command
        r.EndPt = r.PgPt;
        in.PgEndTr();
        return;
    }
    const QChar then = in.next();
    if (then == ';' || then == 'J')
        PrntChShw(in, row);
    else if (then == '*')
        PrntMDt(in, row);
}

void PrntChShw(Interp& in, double row) {
    const char* const proc = "PrntChShw";
    const double column = in.b.X();
    if (!(column >= 0 && column <= 99)) {
        in.fail(QStringLiteral("範囲外  [列]P[行]  0 ≦ 列 ≦ 99"), ErrKind::ErMsg, proc);
        return;
    }
    if (!(row >= 0 && row <= 99)) {
        in.fail(QStringLiteral("範囲外  [列]P[行]  0 ≦ 行 ≦ 99"), ErrKind::ErMsg, proc);
        return;
    }
    RunState& r = in.run;
    ++r.PgPt;  // on the ";" or "J"
    QString text;
    if (in.at(r.PgPt) == ';') {
        if (!readRestOfLine(in, text)) return;
    } else {
        if (!NmbrTr(in, 1, 2)) return;
        const double n = roundHalfEven(r.NmbrVal);
        if (!(n >= 0 && n <= kMaxJ)) {
            in.fail("P", ErrKind::JEr, proc);
            return;
        }
        text = in.b.JMem[static_cast<size_t>(n)];
    }
    PictureBox& pic = in.host.picture();
    pic.setScale(0, 0, 4000, 2000);
    pic.setCurrent(40 * column, 20 * row);
    pic.setForeColour(graphColour(in));
    if (!text.isEmpty()) pic.print(text);
    outputColumnHome(in);
}

void PrntJ(Interp& in) {
    const double n = roundHalfEven(in.b.X());
    if (!(n >= 0 && n <= kMaxJ)) {
        in.fail("PJ", ErrKind::JEr, "PrntJ");
        return;
    }
    const auto& g = in.b.GrfPrm;
    double w = 4 * g[kGrfFrameX], h = 4 * g[kGrfFrameY];
    if (w * h == 0) w = h = 4;
    PictureBox& pic = in.host.picture();
    const double aspect = pic.pixelWidth() / pic.pixelHeight();
    const double width = w * aspect / in.set.ScrGX, height = h / in.set.ScrGY;
    pic.setScale(-width / 2, -height / 2, width, height);
    pic.setCurrent(g[kro::kGrfX], -g[kro::kGrfY]);
    pic.setForeColour(graphColour(in));
    pic.print(in.b.JMem[static_cast<size_t>(n)]);
    outputColumnHome(in);
}

}  // namespace zevra
