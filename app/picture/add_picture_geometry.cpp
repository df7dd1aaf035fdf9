/*
 * Computes the box size and the source rectangle of an added picture from its scale, cuts and
 * state, and reads typed cuts. The state records the order of scaling and cutting, which decides
 * whether cuts are measured before or after scaling.
 */
#include "picture/add_picture_geometry.h"

#include <QStringList>

#include <cmath>

#include "common/readers.h"

namespace zevra {

AddPictureGeometry addPictureGeometry(const AddPictureTransform& t) {
    AddPictureGeometry g;
    const double f = t.factor;
    const bool cutsScaled = t.state == kAddCut || t.state == kAddCutThenScaled;
    if (cutsScaled) {
        g.width = t.W0 * f - t.left - t.right;
        g.height = t.H0 * f - t.top - t.bottom;
        if (g.width <= 0 || g.height <= 0 || t.left * f > t.W0 || t.top * f > t.H0) return g;
        // With W0 = 3000, factor 2 and 500 cut on each side, this branch gives a box 5000 wide
        // from a source 1000 wide; the other gives 4000 from 2000.
        g.source = QRectF(t.left * f, t.top * f, t.W0 - (t.left + t.right) * f, t.H0 - (t.top + t.bottom) * f);
    } else {
        g.width = (t.W0 - t.left - t.right) * f;
        g.height = (t.H0 - t.top - t.bottom) * f;
        if (g.width <= 0 || g.height <= 0 || t.left > t.W0 || t.top > t.H0) return g;
        g.source = QRectF(t.left, t.top, t.W0 - t.left - t.right, t.H0 - t.top - t.bottom);
    }
    // A positive box can still have an empty source: cuts of 1000 each there leave 4000, but 3000
    // - 4000 is negative.
    if (!(g.source.width() > 0 && g.source.height() > 0)) return g;
    g.inRange = true;
    return g;
}

int stateAfterScale(int state) {
    return state == kAddCut || state == kAddCutThenScaled ? kAddCutThenScaled : kAddScaled;
}

int stateAfterCut(int state) {
    return state == kAddScaled || state == kAddScaledThenCut ? kAddScaledThenCut : kAddCut;
}

bool readCutEntry(const QString& entry, double* left, double* bottom, double* top, double* right) {
    if (entry.trimmed() == QLatin1String("0")) {
        *left = *bottom = *top = *right = 0;
        return true;
    }
    const QStringList parts = entry.split(QChar(','));
    if (parts.size() < 4) return false;
    // Trimming first keeps leading blanks from yielding an empty part.
    const QString last = parts[3].trimmed().section(QChar(' '), 0, 0);
    double* out[] = {left, bottom, top, right};
    const QString texts[] = {parts[0], parts[1], parts[2], last};
    for (int i = 0; i < 4; ++i) *out[i] = std::fabs(leadingNumber(texts[i]));
    return true;
}

}  // namespace zevra
