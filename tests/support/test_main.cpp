// Test main shared by every test binary: the offscreen platform is chosen
// before the application object exists, so tests run without a display,
// also when ctest runs the binary at build time to list its tests.
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
