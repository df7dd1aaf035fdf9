/*
 * Carries out the host's "g" commands and the graph procedures shared with the engine loop. GrphTr
 * picks a command by the letter after "g"; its branches store or recall cells of GrfPrm, draw a
 * point or text, or open and close a graph section. Opening a section runs GEx or GExZ, which
 * choose the graph mode, let XYEx turn the extents into the picture box's scale, and leave
 * plotting bounds or sines and cosines in in.graph. The point plotters read those values, so a
 * set-up has to come before them. Bad command text is reported through in.fail, while a colour or
 * projected value out of range throws Fault 6.
 */
#include "interp/graph.h"

#include <cfloat>
#include <cmath>

#include "common/numfmt.h"
#include "common/readers.h"
#include "common/rounding.h"
#include "interp/interp.h"

namespace zevra {

// Red is in the lowest byte, so entry 9, 0xFF0000, is bright blue and entry 12, 0x0000FF, is
// bright red.
const std::array<unsigned, 16> kGraphPalette{
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

namespace {

const QString kProc = QStringLiteral("GrphTr");
const QString kPaletteRange = QStringLiteral("16色(0～15) ");
const QString kJRange = QStringLiteral("JX  22000 < X");
constexpr double kPi = 3.14159265358979;

// A colour held as a double, as the picture box takes it: a 32-bit integer
// (a value outside that range is an overflow), of which 24 bits are used.
uint32_t colourOf(double v) {
    // The range test must precede the cast, because converting a double that does not fit int32_t
    // is undefined. A negative value wraps under the mask: -1 gives 0xFFFFFF.
    if (!inInt32(v)) throwFault(6);
    return static_cast<uint32_t>(static_cast<int32_t>(roundHalfEven(v))) & 0xFFFFFF;
}

// The projection's intermediates are single precision; a value beyond it
// is an overflow like any other result out of range.
float single(double v) {
    // Tested before the cast, since narrowing a double beyond the float range is undefined; NaN is
    // refused here too.
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) throwFault(6);
    return static_cast<float>(v);
}

// The number a coordinate box holds, as a magnitude; 0 when none.
double boxValue(const QString& text) {
    const double v = leadingNumber(text);
    // Dropping the sign keeps the extents >= 0. A 0 returned here makes XYEx fall back to unit
    // extents.
    return std::isfinite(v) ? std::fabs(v) : 0;
}

// gc and gLc take |X| rounded to 3 decimals (ties to even), then truncated.
double colourNumber(double x) {
    // The rounding absorbs small calculation errors before the fraction is cut: 6.9996 becomes 7,
    // but 6.9994 becomes 6.
    return std::floor(roundHalfEven(std::fabs(x) * 1000) / 1000);
}

// print moves the current position to the start of a later line, so the position is set anew for
// each text.
void printAt(PictureBox& pic, double x, double y, const QString& text) {
    pic.setCurrent(x, y);
    pic.print(text);
}

void startSection(Interp& in, bool threeD) {
    // The whole rest of the text must hold the section's end.
    const int from = in.run.PgPt;  // 0-based index just after the "S" / "s"
    if (in.run.PgTxt.indexOf(QStringLiteral("gE"), from, Qt::CaseInsensitive) < 0) {
        // Undoes the step GrphTr made onto the section letter, so the error is reported with PgPt
        // on the "g".
        --in.run.PgPt;
        in.fail(kGraphNoSectionEnd, ErrKind::ErMsg, kProc);
        return;
    }
    int variant = 0;
    // The "L" is consumed only when present, which leaves PgPt on the last character of either
    // form.
    if (in.next() == 'L') {
        variant = 1;
        ++in.run.PgPt;
    }
    // Marks the section as open; "gE" is refused unless this is 1.
    in.run.GrfTr = 1;
    if (threeD)
        GExZ(in, variant);
    else
        GEx(in, variant);
}

void recallValue(Interp& in, double v) {
    // Must come before the assignment, which overwrites X.
    in.pushY();
    in.b.X() = v;
}

// "gR" and "gL" with their third letter; PgPt is on the second letter.
void rotationOrExtent(Interp& in, QChar second) {
    auto& g = in.b.GrfPrm;
    const QString bad = second == 'R' ? QStringLiteral("gR_ ") : QStringLiteral("gL_ ");
    const QChar third = in.next();
    // The third letter is checked before it is consumed, so at the end of the text PgPt stays on
    // the second letter.
    if (in.pastEnd(in.run.PgPt + 1)) {
        in.fail(bad, ErrKind::ErMsg, kProc);
        return;
    }
    ++in.run.PgPt;
    const int base = second == 'R' ? kGrfAngleX : kGrfExtentX;
    double& x = in.b.X();
    switch (third.unicode()) {
        case 'x': case 'y': case 'z': {
            const double v = second == 'R' ? x : std::fabs(x);
            // The letter's distance from 'x' selects the cell: "gRy" gives 7 + 1 = 8, kGrfAngleY,
            // and "gLz" gives 4 + 2 = 6, kGrfExtentZ. Angles keep their sign, extents do not.
            g[static_cast<size_t>(base + third.unicode() - 'x')] = v;
            return;
        }
        case 'X': case 'Y': case 'Z':
            recallValue(in, g[static_cast<size_t>(base + third.unicode() - 'X')]);
            return;
        default: break;
    }
    QString error;
    if (second == 'L' && third == 'c')
        error = directColour(in, kro::kGrfSecondColour, colourNumber(x));
    else if (second == 'L' && third == 'C')
        error = paletteColour(in, kro::kGrfSecondColour, colourNumber(x));
    else
        error = bad;
    if (!error.isEmpty()) in.fail(error, ErrKind::ErMsg, kProc);
}

}  // namespace

QString paletteColour(Interp& in, int slot, double n) {
    // Written as a negated range so that NaN is refused as well; the index cast below relies on
    // it. A refused number leaves the slot unchanged.
    if (!(n >= 0 && n <= 15)) return kPaletteRange;
    in.b.GrfPrm[static_cast<size_t>(slot)] = kGraphPalette[static_cast<size_t>(n)];
    return {};
}

QString directColour(Interp& in, int slot, double n) {
    if (!(n >= 0 && n <= 0xFFFFFF)) return kColourBeyond16M;
    in.b.GrfPrm[static_cast<size_t>(slot)] = std::floor(n);
    return {};
}

void GrphTr(Interp& in) {
    auto& g = in.b.GrfPrm;
    const QChar second = in.next();
    if (in.pastEnd(in.run.PgPt + 1)) {
        in.fail(QStringLiteral("g_ "), ErrKind::ErMsg, kProc);
        return;
    }
    ++in.run.PgPt;
    const double x = in.b.X();
    switch (second.unicode()) {
        case 'x': g[kro::kGrfX] = x; return;
        case 'y': g[kro::kGrfY] = x; return;
        case 'z': g[kro::kGrfZ] = x; return;
        case 'X': recallValue(in, g[kro::kGrfX]); return;
        case 'Y': recallValue(in, g[kro::kGrfY]); return;
        case 'Z': recallValue(in, g[kro::kGrfZ]); return;
        case 'P': plotPoint2D(in); return;
        case 'p': plotPoint3D(in); return;
        case 'J': {
            // The sign of LX is ignored, so -5 and 5 print the same J memory.
            const double n = std::fabs(static_cast<double>(in.b.LX()));
            if (!printJAtPoint(in, n)) in.fail(kJRange, ErrKind::ErMsg, kProc);
            return;
        }
        case 'c': {
            // "gc" takes X as the 24-bit colour itself, whereas "gC" below takes it as a palette
            // number.
            const QString error = directColour(in, kro::kGrfColour, colourNumber(x));
            if (!error.isEmpty()) in.fail(error, ErrKind::ErMsg, kProc);
            return;
        }
        case 'C': {
            const QString error = paletteColour(in, kro::kGrfColour, colourNumber(x));
            if (!error.isEmpty()) in.fail(error, ErrKind::ErMsg, kProc);
            return;
        }
        case 'R': case 'L': rotationOrExtent(in, second); return;
        case 'S': startSection(in, false); return;
        case 's': startSection(in, true); return;
        case 'E':
            if (in.run.GrfTr != 1) {
                --in.run.PgPt;
                in.fail(kGraphNoSectionStart, ErrKind::ErMsg, kProc);
                return;
            }
            in.run.GrfTr = 0;
            graphSectionEnd(in);
            return;
        default: in.fail(QStringLiteral("g_ "), ErrKind::ErMsg, kProc); return;
    }
}

void plotPoint2D(Interp& in) {
    const auto& g = in.b.GrfPrm;
    const double x = g[kro::kGrfX], y = g[kro::kGrfY];
    // The bounds come from the last GEx. The negated test also drops a NaN coordinate.
    if (!(std::fabs(x) <= in.graph.GrfExNX && std::fabs(y) <= in.graph.GrfExNY)) return;
    in.host.picture().pointSet(x, -y, colourOf(g[kro::kGrfColour]));
}

void plotPoint3D(Interp& in) {
    const auto& g = in.b.GrfPrm;
    const GraphState& s = in.graph;
    const double x = g[kro::kGrfX], y = g[kro::kGrfY], z = g[kro::kGrfZ];
    // Rotation about z, then y, then x; the depth is dropped.
    const float t1 = single(x * s.GrfCz - y * s.GrfSz);
    const float t2 = single(y * s.GrfCz + x * s.GrfSz);
    const float t3 = single(z * s.GrfCy - t1 * s.GrfSy);
    // With all angles 0 this leaves u = y and v = z, so y runs to the right and z upwards. With 90
    // degrees about z, t2 becomes x and the x axis points right instead.
    const float u = single(t2 * s.GrfCx - t3 * s.GrfSx);
    const float v = single(t3 * s.GrfCx + t2 * s.GrfSx);
    in.host.picture().pointSet(u, -v, colourOf(g[kro::kGrfColour]));
}

bool printJAtPoint(Interp& in, double n) {
    // Guards the index into JMem; both ends of the range are valid.
    if (!(n >= 0 && n <= kMaxJ)) return false;
    const auto& g = in.b.GrfPrm;
    PictureBox& pic = in.host.picture();
    pic.setCurrent(g[kro::kGrfX], -g[kro::kGrfY]);
    pic.setForeColour(colourOf(g[kro::kGrfColour]));
    pic.print(in.b.JMem[static_cast<size_t>(n)]);
    return true;
}

void XYEx(Interp& in) {
    auto& g = in.b.GrfPrm;
    GraphState& s = in.graph;
    // GrfPtSw selects the branch, so callers set it first. In any other mode the previous W and H
    // are used again.
    if (s.GrfPtSw == 2) {
        if (s.GrfPSwTxt >= 2) {
            g[kGrfExtentX] = boxValue(s.TXYZ[0]);
            g[kGrfExtentY] = boxValue(s.TXYZ[1]);
        }
        // One zero extent resets both: 3 and 0 become 1 and 1. Extents so small that their product
        // underflows to 0 are reset too.
        if (g[kGrfExtentX] * g[kGrfExtentY] == 0) g[kGrfExtentX] = g[kGrfExtentY] = 1;
        // Four units across puts two on either side of the origin before the aspect correction.
        s.W = 4 * g[kGrfExtentX];
        s.H = 4 * g[kGrfExtentY];
        in.host.setLabel(2, "X = " + fmtG(g[kGrfExtentX]) + "   Y = " + fmtG(g[kGrfExtentY]));
    } else if (s.GrfPtSw == 3) {
        if (s.GrfPSwTxt == 3) {
            for (int i = 0; i < 3; ++i) g[static_cast<size_t>(kGrfExtentX + i)] = boxValue(s.TXYZ[static_cast<size_t>(i)]);
        }
        if (g[kGrfExtentX] * g[kGrfExtentY] * g[kGrfExtentZ] == 0)
            g[kGrfExtentX] = g[kGrfExtentY] = g[kGrfExtentZ] = 1;
        // The screen shows the y-z plane before rotation.
        s.W = 4 * g[kGrfExtentY];
        s.H = 4 * g[kGrfExtentZ];
        in.host.setLabel(2, "X = " + fmtG(g[kGrfExtentX]) + "   Y = " + fmtG(g[kGrfExtentY]) +
                                "   Z = " + fmtG(g[kGrfExtentZ]));
    }
    // Keeps a zero or overflowing size out of setScale; the extents themselves stay as they are.
    if (s.W * s.H == 0 || !std::isfinite(s.W * s.H)) s.W = s.H = 4;
    PictureBox& pic = in.host.picture();
    const double aspect = pic.pixelWidth() / pic.pixelHeight();
    // Widening by the aspect gives equal extents equal lengths on screen. With ScrGX and ScrGY at
    // 1, a 400 by 200 pixel box and W = H = 4 give a scale 8 wide and 4 high, 50 pixels per unit
    // both ways. A larger ScrGX or ScrGY enlarges the drawing.
    const double width = s.W * aspect / in.set.ScrGX, height = s.H / in.set.ScrGY;
    pic.setScale(-width / 2, -height / 2, width, height);
}

void GEx(Interp& in, int variant) {
    GraphState& s = in.graph;
    auto& g = in.b.GrfPrm;
    PictureBox& pic = in.host.picture();
    // Set before XYEx, which branches on it.
    s.GrfPtSw = 2;
    XYEx(in);
    in.host.setDataVisible(false);
    // Read after XYEx has set the scale. The factor leaves a 2% margin at the edges: a scale 8
    // wide gives 0.98 * 4 = 3.92.
    s.GrfExNX = 0.98 * std::fabs(pic.scaleLeft());
    s.GrfExNY = 0.98 * std::fabs(pic.scaleTop());
    if (variant == 1) {
        pic.setDrawWidth(in.set.PXYSz);
        const uint32_t axis = colourOf(g[kro::kGrfSecondColour]);
        pic.line(-s.GrfExNX, 0, s.GrfExNX, 0, axis);
        pic.line(0, -s.GrfExNY, 0, s.GrfExNY, axis);
        const double ex = g[kGrfExtentX], ey = g[kGrfExtentY];
        for (double y : {ey, -ey}) pic.line(-s.W / 80, y, s.W / 80, y, axis);
        // Marks go out to four units because the aspect can widen the scale past two; at aspect 2
        // and ScrGX 1 the half width is exactly 4 * ex.
        for (int k = 1; k <= 4; ++k) {
            for (double x : {k * ex, -k * ex}) pic.line(x, -s.H / 60, x, s.H / 60, axis);
        }
        // Back from the axis width to the plotting width, which later points use.
        pic.setDrawWidth(in.set.PGrSz);
        pic.setForeColour(colourOf(g[kro::kGrfColour]));
        printAt(pic, ex, 0, fmtG(ex));
        printAt(pic, 0, -ey, fmtG(ey));
        return;
    }
    pic.setDrawWidth(in.set.PGrSz);
    pic.setForeColour(colourOf(g[kro::kGrfColour]));
}

void GExZ(Interp& in, int variant) {
    GraphState& s = in.graph;
    auto& g = in.b.GrfPrm;
    PictureBox& pic = in.host.picture();
    s.GrfPtSw = 3;
    XYEx(in);
    in.host.setDataVisible(false);
    const double rad = kPi / 180;
    // The angles are turned into sines and cosines here, so a later "gR" command affects
    // plotPoint3D only after another 3-D set-up.
    s.GrfSx = std::sin(g[kGrfAngleX] * rad);
    s.GrfCx = std::cos(g[kGrfAngleX] * rad);
    s.GrfSy = std::sin(g[kGrfAngleY] * rad);
    s.GrfCy = std::cos(g[kGrfAngleY] * rad);
    s.GrfSz = std::sin(g[kGrfAngleZ] * rad);
    s.GrfCz = std::cos(g[kGrfAngleZ] * rad);
    if (variant == 1) {
        const double Sx = s.GrfSx, Cx = s.GrfCx, Sy = s.GrfSy, Cy = s.GrfCy, Sz = s.GrfSz, Cz = s.GrfCz;
        const double ex = g[kGrfExtentX], ey = g[kGrfExtentY], ez = g[kGrfExtentZ];
        // Projected axis points in screen coordinates (vertical inverted).
        const double axX = ex * (Sz * Cx + Cz * Sy * Sx), axY = ex * (Cz * Sy * Cx - Sz * Sx);
        // These are the rotation formulas of plotPoint3D applied to one point on each axis, with
        // the vertical already negated. A change to the rotation there must be made here too, or
        // axes and points no longer agree.
        const double ayX = ey * (Cz * Cx - Sz * Sy * Sx), ayY = ey * -(Sz * Sy * Cx + Cz * Sx);
        const double azX = ez * -Cy * Sx, azY = ez * -Cy * Cx;
        pic.setDrawWidth(in.set.PXYSz);
        const uint32_t axis = colourOf(g[kro::kGrfSecondColour]);
        // Axes run from the origin to twice the extent; the extent's value is printed halfway and
        // the axis letter at the end.
        pic.line(0, 0, 2 * axX, 2 * axY, axis);
        pic.line(0, 0, 2 * ayX, 2 * ayY, axis);
        pic.line(0, 0, 2 * azX, 2 * azY, axis);
        pic.setForeColour(colourOf(g[kro::kGrfColour]));
        printAt(pic, axX, axY, fmtG(ex));
        printAt(pic, ayX, ayY, fmtG(ey));
        printAt(pic, azX, azY, fmtG(ez));
        printAt(pic, 2 * axX, 2 * axY, QStringLiteral("X"));
        printAt(pic, 2 * ayX, 2 * ayY, QStringLiteral("Y"));
        printAt(pic, 2 * azX, 2 * azY, QStringLiteral("Z"));
    }
    pic.setDrawWidth(in.set.PGrSz);
}

void graphSectionEnd(Interp& in) {
    // Any mode but 0 keeps GrfPtSw, so GrfPtON restores the same 2-D or 3-D scale. It has to run
    // last, as this call leaves the print scale set.
    PctrSclPrntMd(in, 5);
    GrfPtON(in);
}

void PctrSclPrntMd(Interp& in, int mode) {
    PictureBox& pic = in.host.picture();
    pic.setScale(0, 0, 4000, 2000);
    in.run.PrntPt = 0;
    pic.setCurrent(0, 0);
    if (mode == 0) in.graph.GrfPtSw = 0;
}

void GrfPtON(Interp& in) {
    if (in.graph.GrfPtSw != 2 && in.graph.GrfPtSw != 3) in.graph.GrfPtSw = 2;
    XYEx(in);
    in.run.PrntPt = 0;
    PictureBox& pic = in.host.picture();
    // Read after XYEx, because the corner depends on the scale just set.
    pic.setCurrent(pic.scaleLeft(), pic.scaleTop());
}

}  // namespace zevra
