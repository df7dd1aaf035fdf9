#include "workbench/side_windows.h"

#include "calcwin/fmain.h"
#include "commwin/comm_part.h"

namespace zevra {

void installSideWindows(FMain& window) {
    installComm(window);
}

}  // namespace zevra
