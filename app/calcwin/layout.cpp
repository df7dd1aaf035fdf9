#include "calcwin/layout.h"

#include <algorithm>
#include <cmath>

namespace zevra {

namespace {
// Twips of the reference display per pixel: the reference widths are in twips.
constexpr double kTwipsPerPixel = 15;
// Label heights the controls need besides the two boxes: the top row (1.2),
// the message row between the boxes (1.2) and the one below (1.1).
constexpr double kControlRows = 3.5;
// Automatic bottom reserve: the control rows and a small gap. The frame and
// title sizes come from the platform and are not part of it.
constexpr double kAutoReserve = 3.6;
// Horizontal margin of the boxes in label width units, split evenly; the
// left half holds the caret row marker.
constexpr double kWidthMargin = 2.0;
// Width of each coordinate box, in label widths (room for about ten digits).
constexpr double kCoordinateBoxWidth = 3.5;
}  // namespace

bool isNormalLayout(int layout) { return layout == kLayoutStandard || layout == kLayoutSmall; }
bool isMaximisedLayout(int layout) { return layout >= kLayoutMaximum && layout <= kLayoutText; }

LabelMetrics labelMetrics(QSize screen, bool startUp) {
    LabelMetrics m;
    const double h = screen.height() * kTwipsPerPixel;
    const double w = screen.width() * kTwipsPerPixel;
    if (h < 10500) {
        m.LblH = screen.height() * 0.02;
        m.FSzFntDX = 9;
    } else if (h > 15000) {
        m.LblH = screen.height() * (startUp ? 0.0155 : 0.0158);
        m.FSzFntDX = startUp ? 11 : 12;
    } else {
        m.LblH = screen.height() * 0.018;
        m.FSzFntDX = 10;
    }
    m.LblW = screen.width() * (w < 15000 ? 0.02 : w > 18000 ? 0.0155 : 0.018);
    return m;
}

QSize normalWindowSize(int layout, const LayoutSettings& s, QSize screen) {
    const int k = static_cast<int>(std::floor(s.ScrMd));
    const bool small = layout == kLayoutSmall;
    const double share = small ? s.SmlSz : s.ScrMd - k;
    static const double kReferenceTwips[] = {0, 9600, 12000, 15360, 19200, 24000};
    double w;
    if (k == 0)
        w = screen.width() * (small ? s.SmlSz : s.ScrMd);
    else if (k >= 1 && k <= 5)
        w = kReferenceTwips[k] / kTwipsPerPixel * share;
    else
        w = screen.width() * (small ? s.SmlSz : 0.7);
    const double h = std::clamp(w * s.WndXY, 0.25 * screen.height(), 0.97 * screen.height());
    return {static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
}

double textShare(int layout, const LayoutSettings& s, double h) {
    switch (layout) {
        case kLayoutMaximum: return s.TPSzL;
        case kLayoutPicture: return s.TPSzP;
        case kLayoutText: return s.TPSzT;
        default: break;
    }
    double share = layout == kLayoutSmall ? s.TPSzS : s.TPSz0;
    if (h <= 0.4) {
        const double minimum = h >= 0.35 ? 0.15 : h >= 0.3 ? 0.2 : 0.3;
        share = std::max(share, minimum);
    }
    return share;
}

LayoutGeometry placeControls(int layout, const LayoutSettings& s, const LabelMetrics& m, QSize client,
                             double share, int textBarHeight) {
    const double H = m.LblH, W = m.LblW;
    const double adjust = isNormalLayout(layout) ? s.TPVSA : s.TPMSA;
    const double reserve = adjust == 15 ? kAutoReserve : std::max(adjust, kControlRows);
    const double common = std::max(2 * H, client.height() - reserve * H);
    const double textTop = 1.2 * H;
    const double textHeight = common * share;
    const double boxWidth = std::max(4 * W, client.width() - kWidthMargin * W);
    const double left = (client.width() - boxWidth) / 2;
    auto r = [](double x, double y, double w, double h) {
        return QRect(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                     static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h)));
    };
    LayoutGeometry g;
    g.TFX = r(left, textTop, boxWidth, textHeight);
    const double lbl1Top = textTop + textHeight + 0.1 * H;
    const double pictureTop = lbl1Top + 1.1 * H;
    const double pictureHeight = common - textHeight;
    g.BxPctrF = r(left, pictureTop, boxWidth, pictureHeight);
    const double lbl3Top = pictureTop + pictureHeight + 0.1 * H;
    const double half = boxWidth / 2;
    const double rightLeft = client.width() / 2.0;
    g.Lbl1 = r(left, lbl1Top, half, H);
    g.Lbl2 = r(rightLeft, lbl1Top, half, H);
    g.Lbl3 = r(left, lbl3Top, half, H);
    g.Lbl4 = r(rightLeft, lbl3Top, half, H);
    const double endWidth = 2.5 * W;
    // Kept clear of the text box below it.
    g.BEnd = r(left + boxWidth - endWidth, 0, endWidth, 1.15 * H);
    g.statusRow = r(left, 0, boxWidth - endWidth - 0.2 * W, H);
    // Just above Lbl1, unless that covers the text box's scroll bar.
    const double boxTop = std::min(lbl1Top - 1.2 * H, textTop + textHeight - textBarHeight - 1.1 * H);
    g.inputTop = static_cast<int>(std::lround(boxTop));
    g.inputLeft = static_cast<int>(std::lround(left + 0.2 * H));
    g.inputBelowPictureTop = static_cast<int>(std::lround(pictureTop + 0.2 * H));
    // The last one ends 1.5 label widths inside the picture box's right edge.
    const double coordinateWidth = kCoordinateBoxWidth * W;
    for (int i = 0; i < 3; ++i)
        g.TXYZ[static_cast<size_t>(i)] =
            r(left + boxWidth - 1.5 * W - (3 - i) * coordinateWidth, boxTop, coordinateWidth, H);
    return g;
}

double limitScrMd(double entry) {
    const double a = std::fabs(entry);
    const double whole = std::floor(a);
    const double k = std::min(whole, 5.0);
    const double f = std::clamp(a - whole, 0.2, 0.99);
    return k + f;
}

double limitShare(double entry) { return std::clamp(std::fabs(entry), 0.05, 0.95); }

double limitAdjust(double entry) { return std::clamp(entry, -15.0, 15.0); }

}  // namespace zevra
