// The program's icon, drawn here at any size: a dark tile holding a white
// text box with two blue program lines over a grey picture box with a
// curve, as the calculation window is built. The window sets it; the build
// writes the same drawing as the PNG files of the desktop entry.
#pragma once

#include <QIcon>
#include <QImage>

namespace zevra {

// The icon as a square image of `size` pixels with a transparent outside.
QImage programIconImage(int size);

// The icon at the usual sizes, for the window and its task bar entry.
QIcon programIcon();

}  // namespace zevra
