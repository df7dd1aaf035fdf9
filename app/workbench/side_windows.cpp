#include "workbench/side_windows.h"

#include "calcwin/fmain.h"
#include "databasewin/fdtbs.h"

namespace zevra {

void installSideWindows(FMain& window) {
    installDatabase(window);
}

}  // namespace zevra
