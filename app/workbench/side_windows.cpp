#include "workbench/side_windows.h"

#include "calcwin/fmain.h"
#include "calcwin/menu_shortcuts.h"
#include "databasewin/fdtbs.h"
#include "helpwin/help_window.h"
#include "picturewin/picture_window.h"
#include "printwin/fprnt.h"
#include "searchwin/search_window.h"

namespace zevra {

void installSideWindows(FMain& window) {
    installSearch(window);
    installPrint(window);
    installDatabase(window);
    installHelp(window);
    installPictureWindow(window);
    // Every menu is in place: each row shows its key once.
    showEachShortcutOnce(&window);
}

}  // namespace zevra
