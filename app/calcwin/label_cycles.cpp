/*
 * Steps a message field through a list of texts, one per click. The list is rebuilt from the
 * current data at each click, while the LabelCycle carries the position and the original caption
 * between clicks.
 */
#include "calcwin/label_cycles.h"

namespace zevra {

namespace {
const QString kLinkOff = QStringLiteral("RS-232C OFF");

QString named(const QString& name, const QString& tag) { return name.isEmpty() ? QString() : name + tag; }
}  // namespace

QStringList cycleEntries(int label, const LabelData& d, const QString& saved) {
    switch (label) {
        case 2:
            // A saved caption equal to the link-off text becomes empty, so it is not shown twice.
            return {d.linkState.isEmpty() ? kLinkOff : d.linkState,
                    d.textFile + QStringLiteral("  TFnSz=") + d.textFontSize + QStringLiteral("  TFClr=") + d.textColour,
                    saved == kLinkOff ? QString() : saved};
        case 3:
            return {saved};
        case 4:
            return {d.pictureFile + QStringLiteral("  PFnSz=") + d.pictureFontSize + QStringLiteral("  PFClr=") +
                        d.pictureColour,
                    named(d.addPictureFile, QStringLiteral(" (AddPctrBx)")),
                    named(d.dataFile, QStringLiteral(" (DtTxtBx)")), d.mediaFile, saved};
        default:
            return {};
    }
}

QString advanceCycle(LabelCycle& cycle, int label, const LabelData& d, const QString& current) {
    if (cycle.step < 0 || current != cycle.shown) {
        cycle.saved = current;
        cycle.step = -1;
    }
    const QStringList entries = cycleEntries(label, d, cycle.saved);
    const int n = static_cast<int>(entries.size());
    for (int k = 1; k <= n; ++k) {
        // Adding n keeps the index valid from step -1: with n = 3, -1 gives 0 and 2 wraps to 0. At
        // k = n the current entry itself comes up again.
        const int i = (cycle.step + k + n) % n;
        if (entries[i].isEmpty()) continue;
        cycle.step = i;
        cycle.shown = entries[i];
        return cycle.shown;
    }
    return current;
}

}  // namespace zevra
