#include "workbench/side_windows.h"

#include "calcwin/fmain.h"

namespace zevra {

void installSideWindows(FMain& window) {
    (void)window;
}

}  // namespace zevra
