#include "workbench/side_windows.h"

#include <QMenu>
#include <QMenuBar>

#include "calcwin/fmain.h"
#include "calcwin/menu_shortcuts.h"
#include "commwin/comm_part.h"
#include "databasewin/fdtbs.h"
#include "helpwin/help_window.h"
#include "picturewin/picture_window.h"
#include "printwin/fprnt.h"
#include "searchwin/search_window.h"

namespace zevra {

void installSideWindows(FMain& window) {
    installComm(window);
    installSearch(window);
    installPrint(window);
    installDatabase(window);
    installHelp(window);
    installPictureWindow(window);
    // Every menu is in place: help goes last, as on every desktop, and each
    // row shows its key once.
    QMenuBar* bar = window.menuBar();
    for (QAction* top : bar->actions()) {
        if (top->menu() && top->menu()->objectName() == QLatin1String("helpMenu")) {
            bar->removeAction(top);
            bar->addAction(top);
            break;
        }
    }
    showEachShortcutOnce(&window);
}

}  // namespace zevra
