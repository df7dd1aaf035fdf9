// The display cycles of the message fields Lbl2..Lbl4: each left click
// shows the next entry of the field's cycle (file names with their font
// and colour, ...), the last entry being the caption the field had when the
// cycle began.
#pragma once

#include <QString>
#include <QStringList>

namespace zevra {

struct LabelCycle {
    int step = -1;   // the entry shown last; -1 before the first click
    QString shown;   // what the cycle wrote into the field
    QString saved;   // L2Cptn, L3Cptn, L4Cptn
};

// What the cycles show. No picture or media file can be opened yet, so their
// names are empty.
struct LabelData {
    QString linkState;  // the serial link's state while it receives, else empty
    QString textFile, textFontSize, textColour;           // TxtFNm, TFnSz, TFClr
    QString pictureFile, pictureFontSize, pictureColour;  // PFnSz, PFClr
    QString addPictureFile, dataFile, mediaFile;
};

// The entries of field `label` (2..4) in order; empty entries are skipped.
QStringList cycleEntries(int label, const LabelData& d, const QString& saved);

// One click on a field that shows `current`: the text to show next. A field
// written by anything else since the cycle last wrote it begins a new cycle
// and keeps `current` as the saved caption. With no entry to show the field
// keeps `current`.
QString advanceCycle(LabelCycle& cycle, int label, const LabelData& d, const QString& current);

}  // namespace zevra
