// The window as it looks: rendered offscreen after a run and kept as a PNG
// in the build folder for a person to look at; the checks cover what makes
// it unreadable (a font without Japanese glyphs, the layout shares, the
// picture background).
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStackedWidget>

#include "calcwin/window_support.h"

using zevra::test::ShownWindow;

using WindowPicture = ShownWindow;

TEST_F(WindowPicture, RendersJapaneseTextAndKeepsTheLayout) {
    window.setProgramText(QStringLiteral(";計算の例 ＡＢＣ abc\r\n1 2 3 ;合計\r\n"));
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);  // shows "CrsSt"
    QTest::keyClick(&window, Qt::Key_F11);
    ASSERT_TRUE(waitForEnd());

    const QImage shot = window.grab().toImage();
    const QString folder = QStringLiteral(ZEVRA_BIN_DIR "/../test-artifacts");
    QDir().mkpath(folder);
    EXPECT_TRUE(shot.save(folder + "/fmain.png"));

    if (QFontDatabase::families(QFontDatabase::Japanese).contains("IPAGothic")) {
        EXPECT_EQ(QFontInfo(window.TFX()->font()).family(), "IPAGothic");
    }
    EXPECT_TRUE(QFontDatabase::families(QFontDatabase::Japanese).contains(QFontInfo(window.TFX()->font()).family()));

    const double text = window.TFX()->height();
    const double output = window.BxPctrF()->parentWidget()->height();
    EXPECT_NEAR(text / (text + output), 0.4, 0.02);
    EXPECT_LT(window.Lbl(5)->y(), window.TFX()->y());
    EXPECT_LT(window.TFX()->y(), window.Lbl(1)->y());
    EXPECT_LT(window.Lbl(1)->y(), window.BxPctrF()->parentWidget()->y());
    EXPECT_LT(window.BxPctrF()->parentWidget()->y(), window.Lbl(3)->y());

    // The program menu with a submenu open, for the eye only.
    QMenu* menu = window.programMenu();
    menu->popup(window.mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(zevra::test::spinUntil([&] { return menu->isVisible(); }));
    QMenu* sub = menu->actions().at(3)->menu();
    sub->popup(menu->mapToGlobal(QPoint(menu->width(), 0)));
    ASSERT_TRUE(zevra::test::spinUntil([&] { return sub->isVisible(); }));
    EXPECT_TRUE(menu->grab().toImage().save(folder + "/fmain-menu.png"));
    EXPECT_TRUE(sub->grab().toImage().save(folder + "/fmain-submenu.png"));
    sub->hide();
    menu->hide();

    const QImage picture = window.BxPctrF()->grab().toImage();
    EXPECT_EQ(picture.pixelColor(picture.width() - 2, picture.height() - 2), QColor(0x8F, 0x8F, 0x8F));
}
