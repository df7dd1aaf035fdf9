#include "workbench/side_windows.h"

#include "calcwin/fmain.h"
#include "picturewin/picture_window.h"

namespace zevra {

void installSideWindows(FMain& window) {
    installPictureWindow(window);
}

}  // namespace zevra
