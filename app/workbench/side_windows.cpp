#include "workbench/side_windows.h"

#include "calcwin/fmain.h"
#include "helpwin/help_window.h"

namespace zevra {

void installSideWindows(FMain& window) {
    installHelp(window);
}

}  // namespace zevra
