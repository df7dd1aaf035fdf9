#include "workbench/side_windows.h"

#include "calcwin/fmain.h"
#include "searchwin/search_window.h"

namespace zevra {

void installSideWindows(FMain& window) {
    installSearch(window);
}

}  // namespace zevra
