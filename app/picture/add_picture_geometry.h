// The additional picture BxPctrV: its states and the size and source
// rectangle each state gives, as plain data. All lengths are twips
// (15 twips per pixel); W0, H0 is the size of the picture as loaded.
#pragma once

#include <QRectF>
#include <QString>

namespace zevra {

// BxPctrVVsbl.
enum AddPictureState : int {
    kAddNone = 0,
    kAddCleared = -1,
    kAddLoaded = 1,
    kAddScaled = 2,
    kAddCut = 3,
    kAddScaledThenCut = 23,
    kAddCutThenScaled = 32,
};

inline constexpr double kTwipsPerPixel = 15;
inline constexpr double kMinScale = 0.01, kMaxScale = 10;

struct AddPictureTransform {
    int state = kAddLoaded;
    double W0 = 0, H0 = 0;  // BxPctrM
    double factor = 1;      // PctrTrDX
    double left = 0, bottom = 0, top = 0, right = 0;  // PctrTrLft, PctrTrDwn, PctrTrTp, PctrTrRght
};

struct AddPictureGeometry {
    bool inRange = false;  // false: "範囲外", nothing changes
    double width = 0, height = 0;  // the box
    QRectF source;                 // the part of the loaded picture stretched into it
};

// Every state's size and source (PctrTrV and AddPctrAddTr_Click):
// states 1, 2 and 23 scale the cut picture, W = (W0 - left - right) x factor;
// states 3 and 32 cut the scaled picture, W = W0 x factor - left - right,
// with the source (left x f, top x f, W0 - (left + right) x f, H0 - (top + bottom) x f).
// Out of range: a size of 0 or less, a cut from the left or top beyond the
// picture, and also a source rectangle that is empty or leaves the picture
// (nothing could be painted from it).
AddPictureGeometry addPictureGeometry(const AddPictureTransform& t);

// The state after the scale command / the cut command.
int stateAfterScale(int state);
int stateAfterCut(int state);

// The cut command's entry "left,bottom,top,right": "0" sets all four to
// 0; otherwise the first three are read up to their commas and the last up
// to a blank, each as an absolute value. False when the entry has fewer
// than four parts.
bool readCutEntry(const QString& entry, double* left, double* bottom, double* top, double* right);

}  // namespace zevra
