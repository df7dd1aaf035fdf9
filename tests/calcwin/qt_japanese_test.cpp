// Qt's own texts in Japanese, and the program text box's context menu, whose
// entries claim only keys that do what the entries say.
#include <QAction>
#include <QMenu>
#include <QTextCursor>
#include <QTranslator>

#include "calcwin/qt_japanese.h"
#include "calcwin/window_support.h"

using zevra::test::ShownWindow;

namespace {

// Installs the translator on the application, which outlives a single test. TearDown takes it out
// again so that tests run later in the same process get Qt's texts as before.
class QtJapanese : public ShownWindow {
protected:
    void SetUp() override {
        ShownWindow::SetUp();
        translator = zevra::installQtJapanese(*qApp);
        ASSERT_NE(translator, nullptr) << "qtbase_ja missing: scripts/install-deps installs it";
    }
    void TearDown() override {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    QTranslator* translator = nullptr;
};

// Finds an entry by its object name, because its text depends on the translation; null when the
// menu has no such entry.
QAction* entry(QMenu* menu, const char* name) {
    for (QAction* a : menu->actions())
        if (a->objectName() == QLatin1String(name)) return a;
    return nullptr;
}

}  // namespace

TEST_F(QtJapanese, StandardTextsAndTheContextMenuAreJapanese) {
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("キャンセル"));
    // The caller owns the menu that programTextMenu returns, hence the unique_ptr.
    std::unique_ptr<QMenu> menu(zevra::programTextMenu(window.TFX()));
    QAction* copy = entry(menu.get(), "edit-copy");
    ASSERT_TRUE(copy);
    // In a menu text the part after the tab is shown as the key, so this checks label and key
    // together.
    EXPECT_EQ(copy->text(), QStringLiteral("コピー(&C)\tCtrl+C"));
}

// The menu entry and Ctrl+A do different things in this text box, so no entry may name that key.
// The entry selects the whole text even with the caret at 3.
TEST_F(QtJapanese, SelectAllInTheMenuSelectsAllAndNamesNoKey) {
    typeProgram("12 34 56");
    window.setCaret(3);
    std::unique_ptr<QMenu> menu(zevra::programTextMenu(window.TFX()));
    QAction* all = entry(menu.get(), "select-all");
    ASSERT_TRUE(all);
    EXPECT_EQ(all->text(), QStringLiteral("すべてを選択"));
    for (QAction* a : menu->actions()) EXPECT_FALSE(a->text().contains("Ctrl+A")) << a->text().toStdString();
    all->trigger();
    EXPECT_EQ(window.TFX()->textCursor().selectedText(), "12 34 56");

    // Ctrl+A keeps its own meaning: the caret of the last exchange, here 0.
    window.setCaret(3);
    // Starting from 3, a caret at 0 with nothing selected shows that the key moved it and did not
    // select all.
    QTest::keyClick(window.TFX(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(window.TFX()->textCursor().selectedText().isEmpty());
    EXPECT_EQ(window.caret(), 0);
}
