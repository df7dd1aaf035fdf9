// The window's last place and size, kept in the user's configuration folder
// between sessions: kept for the normal layouts, restored unless the command
// line or the layout at start decide, never written by a headless window;
// and the icon the window carries.
#include <QFile>
#include <QSettings>

#include "calcwin/layout.h"
#include "calcwin/text_files.h"
#include "calcwin/window_place.h"
#include "calcwin/window_support.h"
#include "support/temp_folder.h"

using zevra::FMain;
using zevra::WindowPlace;
using zevra::test::spinUntil;

namespace {

class WindowPlaceTest : public ::testing::Test, protected zevra::test::TempFolder {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // A window as main.cpp makes it, keeping its place in the temp folder.
    std::unique_ptr<FMain> makeWindow(const QStringList& commandLine = {}) {
        auto w = std::make_unique<FMain>();
        zevra::installSideWindows(*w);
        zevra::windowPlace(*w)->file = path("window.conf");
        zevra::openCommandLineFile(*w, commandLine);
        return w;
    }
    void showActive(FMain& w) {
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    }
    const QRect kPlace{123, 77, 520, 410};
};

}  // namespace

TEST_F(WindowPlaceTest, ThePlaceOfTheLastSessionComesBack) {
    {
        auto w = makeWindow();
        showActive(*w);
        ASSERT_EQ(w->WndSt(), zevra::kLayoutStandard);
        w->setGeometry(kPlace);
        ASSERT_TRUE(spinUntil([&] { return w->geometry() == kPlace; }));
        ASSERT_TRUE(w->close());
    }
    ASSERT_TRUE(exists("window.conf"));
    auto w = makeWindow();
    EXPECT_NE(w->geometry(), kPlace);  // the layout's own size first
    EXPECT_TRUE(zevra::windowPlace(*w)->restore());
    EXPECT_EQ(w->geometry().size(), kPlace.size());
    showActive(*w);
    EXPECT_EQ(w->geometry().size(), kPlace.size());
}

TEST_F(WindowPlaceTest, TheCommandLineAndOtherLayoutsDecideInstead) {
    {
        auto w = makeWindow();
        showActive(*w);
        w->setGeometry(kPlace);
        ASSERT_TRUE(spinUntil([&] { return w->geometry() == kPlace; }));
        ASSERT_TRUE(w->close());
    }
    write("prog.txt", "1 2");
    const struct {
        const char* name;
        QStringList commandLine;
    } rows[] = {
        {"a layout digit", {path("prog.txt") + "#0"}},
        {"a text file opens in its own layout", {path("prog.txt")}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        auto w = makeWindow(r.commandLine);
        EXPECT_FALSE(zevra::windowPlace(*w)->restore());
        EXPECT_NE(w->geometry().size(), kPlace.size());
    }
    // A maximised window at the end keeps the last normal place.
    {
        auto w = makeWindow();
        showActive(*w);
        w->showMaximized();
        ASSERT_TRUE(spinUntil([&] { return w->isMaximized(); }));
        ASSERT_TRUE(w->close());
    }
    auto w = makeWindow();
    EXPECT_TRUE(zevra::windowPlace(*w)->restore());
    EXPECT_EQ(w->geometry().size(), kPlace.size());
}

TEST_F(WindowPlaceTest, AHeadlessWindowKeepsNothing) {
    auto w = makeWindow();
    w->setHeadless(true);
    w->setGeometry(kPlace);
    w->close();
    EXPECT_FALSE(exists("window.conf"));
    EXPECT_FALSE(zevra::windowPlace(*w)->restore());
}

TEST_F(WindowPlaceTest, TheWindowCarriesTheProgramIcon) {
    auto w = makeWindow();
    const QIcon icon = w->windowIcon();
    ASSERT_FALSE(icon.isNull());
    EXPECT_TRUE(icon.availableSizes().contains(QSize(16, 16)));
    EXPECT_TRUE(icon.availableSizes().contains(QSize(256, 256)));
    const QImage image = icon.pixmap(QSize(64, 64)).toImage();
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);       // rounded corners
    EXPECT_EQ(image.pixelColor(32, 32).alpha(), 255);  // the tile itself
}
