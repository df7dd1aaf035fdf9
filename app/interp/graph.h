// The graph commands "g…": the graph block GrfPrm, the graph scale of the
// picture box, 2-D and 3-D set-up with axes, plotting, colours and the graph
// sections of host runs. The engine loop calls the same procedures for the
// engine's graph return codes, so both interpreters draw alike.
//
// Units: graph coordinates are the user scale of the picture box set by
// XYEx (origin in the centre, x to the right; the box's y grows downwards,
// so a graph y is drawn at -y). Colours are 24-bit numbers with red in the
// lowest byte, held as doubles in GrfPrm[0] and [10]. Draw widths are pixels.
#pragma once

#include <QString>

#include <array>

namespace zevra {

// Messages shared by the graph commands of both interpreters and by "#".
inline const QString kGraphNoSectionEnd = QStringLiteral("gE がない");
inline const QString kGraphNoSectionStart = QStringLiteral("gS がない");
inline const QString kColourBeyond16M = QStringLiteral("16M色(0～FFFF) ");
class Interp;

// Indexes of GrfPrm that the engine header leaves unnamed.
inline constexpr int kGrfExtentX = 4;  // unit lengths of the axes, always >= 0
inline constexpr int kGrfExtentY = 5;
inline constexpr int kGrfExtentZ = 6;
inline constexpr int kGrfAngleX = 7;   // rotation angles in degrees
inline constexpr int kGrfAngleY = 8;
inline constexpr int kGrfAngleZ = 9;

// The 16-colour palette of gC and gLC (numbers 0..15).
extern const std::array<unsigned, 16> kGraphPalette;

// The calculation window's graph variables (one member of Interp: in.graph).
struct GraphState {
    int GrfPtSw = 0;    // 0 print scale, 2 a 2-D graph scale, 3 a 3-D one
    int GrfPSwTxt = 0;  // coordinate boxes shown: 0 none, 2 TXYZ1-2, 3 all three
    double GrfExNX = 0, GrfExNY = 0;  // half extents of the plotting area (graph units)
    double GrfSx = 0, GrfCx = 1, GrfSy = 0, GrfCy = 1, GrfSz = 0, GrfCz = 1;
    double W = 4, H = 4;  // the graph's nominal width and height
    int PctrLX = 3;       // significant digits of the current position display
    double positionStep = 0;  // values this close to 0 show as 0 (by window state)
    // Texts of the coordinate boxes TXYZ1..TXYZ3, kept in step by the window;
    // XYEx reads them while GrfPSwTxt says they are shown.
    std::array<QString, 3> TXYZ{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")};
    // Picture-window amounts shown by a plain click (the picture window
    // keeps them): pointer step and picture step in pixels, zoom factor.
    double PntrMvDfN = 1, PctrMvDfPs = 1, PctrTrDX = 1;
};

// The host's "g" family; PgPt is on the "g" and is left on the command's
// last character. Errors: kind "ErMsg", procedure "GrphTr".
void GrphTr(Interp& in);

// ---- procedures shared with the engine loop -------------------------------
// None of these reads X or LX unless it says so; none calls in.fail. A
// colour or a projected value that does not fit its 32-bit form throws
// Fault 6 (overflow), as any out-of-range result does.

// Return code 1 (gP): the point (GrfPrm[1], GrfPrm[2]) in colour GrfPrm[0],
// only when |x| <= GrfExNX and |y| <= GrfExNY; silently nothing otherwise.
void plotPoint2D(Interp& in);
// Return code 2 (gp): rotates (GrfPrm[1], [2], [3]) by the sines and cosines
// of the last 3-D set-up, projects with 32-bit float intermediates and sets
// the point in colour GrfPrm[0]. No area check.
void plotPoint3D(Interp& in);
// Return code 3 (gJ): prints J memory n at (GrfPrm[1], -GrfPrm[2]) in colour
// GrfPrm[0]. Returns false, drawing nothing, when n is not in 0..22000; the
// caller reports (the host with "JX  22000 < X", the engine loop with 78).
bool printJAtPoint(Interp& in, double n);

// Colours from a colour number n >= 0 (the caller takes |LX|, or |X| rounded
// as gc does). `slot` is kro::kGrfColour or kro::kGrfSecondColour. They
// return the error text, or an empty text when the colour was set:
// paletteColour (codes 4 gC and 12 gLC): n <= 15, else "16色(0～15) ";
// directColour (code 11 gLc, and gc): n <= 0xFFFFFF, else "16M色(0～FFFF) ".
QString paletteColour(Interp& in, int slot, double n);
QString directColour(Interp& in, int slot, double n);

// The graph scale from GrfPrm[4..6] (or the shown coordinate boxes), the box
// aspect and ScrGX/ScrGY, for the current GrfPtSw; shows the extents in Lbl2.
void XYEx(Interp& in);
// Graph set-up of codes 15, 16 (variant 0 gS, 1 gSL: with axes) and 17, 18
// (gs, gsL). The section copy into GrfByt is the engine loop's; these only
// set the scale, hide the data text box, draw the axes and set the width.
void GEx(Interp& in, int variant);
void GExZ(Interp& in, int variant);
// Return code 19 (gE) after the caller has checked and cleared GrfTr: the
// print position goes home through the print scale and the position
// display is switched on again (which re-applies the graph scale).
void graphSectionEnd(Interp& in);

// Print scale (0,0)-(4000,2000) with print position and current position 0;
// mode 0 also leaves graph mode (GrfPtSw = 0).
void PctrSclPrntMd(Interp& in, int mode);
// Position display on: graph mode 2 unless already 2 or 3, graph scale,
// print position 0, current position at the top-left corner.
void GrfPtON(Interp& in);

}  // namespace zevra
