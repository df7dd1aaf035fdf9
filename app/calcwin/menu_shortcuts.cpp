/*
 * Walks the menu bar and its submenus and moves a key from its action to a window shortcut when
 * the caption already spells it. The actions need their captions, keys and object names before
 * this runs.
 */
#include "calcwin/menu_shortcuts.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace zevra {

namespace {

// The caption names the key when it holds its text, spaces aside.
bool captionNamesKey(const QAction* action) {
    const QString key = action->shortcut().toString(QKeySequence::PortableText);
    if (key.isEmpty()) return false;
    QString caption = action->text();
    caption.remove(QChar(' '));
    return caption.contains(QString(key).remove(QChar(' ')), Qt::CaseInsensitive);
}

void walk(QMainWindow* window, QMenu* menu) {
    for (QAction* action : menu->actions()) {
        if (QMenu* sub = action->menu()) {
            walk(window, sub);
            continue;
        }
        if (!captionNamesKey(action)) continue;
        auto* shortcut = new QShortcut(action->shortcut(), window);
        shortcut->setObjectName(action->objectName() + QStringLiteral("Key"));
        // Going through trigger keeps a disabled action from answering its key.
        QObject::connect(shortcut, &QShortcut::activated, action, &QAction::trigger);
        // The action must give up its key: with two holders Qt finds the key ambiguous and
        // activates neither.
        action->setShortcut({});
    }
}

}  // namespace

void showEachShortcutOnce(QMainWindow* window) {
    for (QAction* action : window->menuBar()->actions())
        if (QMenu* menu = action->menu()) walk(window, menu);
}

}  // namespace zevra
