/*
 * Builds the main window with its side windows installed and walks the menu bar for keys that
 * clash or are shown twice. Both tests read the finished actions, so a menu or row added later is
 * checked without a change here. The window is never shown and no key is pressed.
 */
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QShortcut>
#include <gtest/gtest.h>

#include "calcwin/fmain.h"
#include "workbench/side_windows.h"

namespace zevra {
namespace {

// Goes depth first and appends to `out` without clearing it, so the caller can gather several
// menus in one list. An action that opens a submenu is listed too, before the submenu's rows.
void collect(QMenu* menu, QList<QAction*>& out) {
    for (QAction* a : menu->actions()) {
        out << a;
        if (a->menu()) collect(a->menu(), out);
    }
}

TEST(MenuBar, EveryTopMenuHasItsOwnMnemonicApartFromTheWindowsAltKeys) {
    FMain window;
    installSideWindows(window);
    const QString windowAltKeys = QStringLiteral("ABCDJKLMNOQSWXYZ");
    QString seen;
    static const QRegularExpression mnemonic(QStringLiteral("&(\\w)"));
    for (QAction* top : window.menuBar()->actions()) {
        const auto m = mnemonic.match(top->text());
        ASSERT_TRUE(m.hasMatch()) << top->text().toStdString();
        // Upper case makes "&f" and "&F" count as the same letter. The assertion above is needed
        // first, as without a match there is no character to take.
        const QChar letter = m.captured(1).toUpper()[0];
        EXPECT_FALSE(seen.contains(letter)) << top->text().toStdString() << " shares its letter";
        EXPECT_FALSE(windowAltKeys.contains(letter)) << top->text().toStdString() << " is taken by the window";
        seen += letter;
    }
}

TEST(MenuBar, NoRowShowsItsKeyTwiceAndTheKeyStillWorks) {
    FMain window;
    installSideWindows(window);
    QList<QAction*> actions;
    for (QAction* top : window.menuBar()->actions())
        if (top->menu()) collect(top->menu(), actions);
    for (QAction* a : actions) {
        const QString key = a->shortcut().toString();
        // An empty key must be skipped: contains() is true for an empty string, so rows without a
        // shortcut would all fail.
        if (key.isEmpty()) continue;
        EXPECT_FALSE(QString(a->text()).remove(' ').contains(QString(key).remove(' ')))
            << a->text().toStdString() << " shows " << key.toStdString() << " twice";
    }
    auto* exchange = window.findChild<QShortcut*>(QStringLiteral("DtTxtExchngTxtKey"));
    ASSERT_NE(exchange, nullptr) << "Alt+X moved to a window shortcut";
    EXPECT_EQ(exchange->key(), QKeySequence(Qt::AltModifier | Qt::Key_X));
}

}  // namespace
}  // namespace zevra
