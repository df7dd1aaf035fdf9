// Menu rows show each key once: where a caption already names its key
// ("テキスト交換 … Alt+X"), the key works through a shortcut of the window
// instead of the action, so the menu does not add a second "Alt+X".
#pragma once

class QMainWindow;

namespace zevra {

void showEachShortcutOnce(QMainWindow* window);

}  // namespace zevra
