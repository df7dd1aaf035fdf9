#include "workbench/side_windows.h"

#include "calcwin/fmain.h"
#include "printwin/fprnt.h"

namespace zevra {

void installSideWindows(FMain& window) {
    installPrint(window);
}

}  // namespace zevra
