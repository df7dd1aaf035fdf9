/*
 * Builds the main window without showing it and checks what assistive tools read from it:
 * descriptions equal to the object names, label names that follow the label text, and Japanese
 * names on two text boxes.
 */
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

#include "calcwin/fmain.h"
#include "workbench/side_windows.h"

namespace zevra {
namespace {

TEST(AccessibleNames, EveryNamedControlIsDescribedByItsName) {
    FMain window;
    // Must come before the sweep below, which sees only widgets that already exist.
    installSideWindows(window);
    EXPECT_EQ(window.accessibleDescription(), "FMain");
    for (const char* name : {"TFX", "BxTxD", "BxPctrF", "TInput", "BEnd", "Lbl1", "Lbl2", "Lbl4", "Lbl12", "LPgMssg"}) {
        auto* control = window.findChild<QWidget*>(QLatin1String(name));
        // A fatal assertion, since the next line dereferences the pointer.
        ASSERT_NE(control, nullptr) << name;
        EXPECT_EQ(control->accessibleDescription(), QLatin1String(name)) << name;
    }
    // The side windows too, shown or not.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        QList<QWidget*> all = top->findChildren<QWidget*>();
        // findChildren returns descendants only, so the window itself is added.
        all.prepend(top);
        for (QWidget* w : all) {
            const QString name = w->objectName();
            // Unnamed widgets have no name to compare with; Qt's internal "qt_" widgets, menus and
            // scroll bars are exempt.
            if (name.isEmpty() || name.startsWith("qt_") || w->inherits("QMenu") || w->inherits("QScrollBar")) continue;
            EXPECT_EQ(w->accessibleDescription(), name) << name.toStdString() << " in " << top->objectName().toStdString();
        }
    }
}

TEST(AccessibleNames, LabelsReportTheirTextAndTextBoxesHaveJapaneseNames) {
    FMain window;
    window.setLabel(2, QStringLiteral("計算終了"));
    // Qt keeps ownership of the returned interface, so the test doesn't delete it.
    QAccessibleInterface* label = QAccessible::queryAccessibleInterface(window.Lbl(2));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(QAccessible::Name), QStringLiteral("計算終了"));
    EXPECT_EQ(window.TFX()->accessibleName(), QStringLiteral("計算テキスト"));
    EXPECT_EQ(window.BxTxD()->accessibleName(), QStringLiteral("データテキスト"));
}

}  // namespace
}  // namespace zevra
