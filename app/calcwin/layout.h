// The six layouts of the calculation window: the window's size and state and
// the share of height between the text box (top) and the picture box (below
// it), every other control placed relative to these two. Plain arithmetic in
// pixels; the window applies the result.
#pragma once

#include <array>

#include <QRect>
#include <QSize>

namespace zevra {

// The layout values of the configuration file (defaults as it gives them).
struct LayoutSettings {
    double ScrMd = 0.55;  // integer part: reference width; fraction: share of it
    double SmlSz = 0.4;   // share in the small layout
    double WndXY = 0.75;  // height-to-width ratio of the normal window
    double TPSz0 = 0.4, TPSzS = 0.4, TPSzL = 0.4, TPSzP = 0.15, TPSzT = 0.85;
    double TPVSA = 3.8, TPMSA = 4.2;  // label heights reserved below the boxes; 15 = automatic
};

// Layout codes (WndSt).
// The smallest size of the calculation window (pixels): below it the
// controls would cover each other; the small layout stays above it.
inline constexpr int kMinimumWidth = 260, kMinimumHeight = 190;

enum : int { kLayoutStandard = 0, kLayoutIcon = 1, kLayoutMaximum = 2, kLayoutPicture = 3, kLayoutText = 4,
             kLayoutSmall = 5 };

bool isNormalLayout(int layout);     // 0 and 5
bool isMaximisedLayout(int layout);  // 2..4

// The label metrics from the screen height and width in pixels; `startUp`
// selects the factors used when the window is first built.
struct LabelMetrics {
    double LblH = 20, LblW = 20;
    int FSzFntDX = 10;  // label font size in points
};
LabelMetrics labelMetrics(QSize screen, bool startUp);

// The outer size of the normal window (layouts 0 and 5), frame included.
QSize normalWindowSize(int layout, const LayoutSettings& s, QSize screen);

// The text box's share of the common height, raised for low normal windows.
double textShare(int layout, const LayoutSettings& s, double windowHeightShare);

struct LayoutGeometry {
    QRect TFX, BxPctrF;            // BxTxD takes the place of BxPctrF
    QRect Lbl1, Lbl2, Lbl3, Lbl4;
    QRect BEnd;
    QRect statusRow;               // the top row of status fields, left of BEnd
    int inputTop = 0, inputLeft = 0;  // TInput when placed above Lbl1
    int inputBelowPictureTop = 0;     // TInput when placed below the picture top
    std::array<QRect, 3> TXYZ;        // the coordinate boxes, at the height of TInput
};

// Places the controls in a client area of `client` size (below the menu bar).
// `share` is the text box's share of the common height; `textBarHeight` the
// pixels that the text box's horizontal scroll bar (with the frame) takes at
// its bottom: the input and coordinate boxes stay above it.
LayoutGeometry placeControls(int layout, const LayoutSettings& s, const LabelMetrics& m, QSize client,
                             double share, int textBarHeight = 0);

// The entered values of the size commands, limited as they are stored.
double limitScrMd(double entry);
double limitShare(double entry);                  // TPSz*: 0.05..0.95 of the absolute value
double limitAdjust(double entry);                 // TPVSA, TPMSA: -15..15 with the sign

}  // namespace zevra
