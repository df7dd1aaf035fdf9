// Qt's own texts in Japanese, like the rest of the window: the standard
// dialogs, the buttons of message boxes and the text boxes' context menus.
#pragma once

class QCoreApplication;
class QMenu;
class QPlainTextEdit;
class QTranslator;

namespace zevra {

// Loads Qt's Japanese translations from Qt's translation folder into `app`
// whatever the system's language is (the program speaks Japanese only).
// Returns the installed translator (a child of `app`), null when they are
// not installed: Qt's texts then stay in English.
QTranslator* installQtJapanese(QCoreApplication& app);

// The context menu of the program text box: Qt's standard menu, whose
// "select all" entry names no key, because Ctrl+A in that box goes to the
// caret position of the last exchange with the data text box.
QMenu* programTextMenu(QPlainTextEdit* box);

}  // namespace zevra
