// Test main shared by every test binary: the offscreen platform is chosen
// before the application object exists, so tests run without a display,
// also when ctest runs the binary at build time to list its tests.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // What windows keep in the user's configuration folder (their place)
    // goes to a folder of this run, never into the user's own.
    QTemporaryDir config;
    if (config.isValid()) qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
