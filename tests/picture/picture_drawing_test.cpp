/*
 * Draws into a PictureImage and reads single pixels back from shownImage(). One test takes the box
 * through a smaller and a larger size to show that the drawing outlives the part on view until
 * clear(). The other prints text over a thick line and checks that the text covers the line only
 * where it stands.
 */
#include <QImage>
#include <gtest/gtest.h>

#include "picture/picture_image.h"

namespace zevra {
namespace {

TEST(PictureDrawing, ShrinkingKeepsTheDrawingForWhenTheBoxGrowsAgain) {
    PictureImage box;
    box.setBackColour(0x000000);
    box.fitImageTo(QSize(800, 400));
    // The scale is 4000 x 2000 units over 800 x 400 pixels, so 3950 x 0.2 = 790 and 1950 x 0.2 =
    // 390.
    box.pointSet(3950, 1950, 0xFFFFFF);  // near the bottom-right corner: pixel (790, 390)
    ASSERT_EQ(box.shownImage().pixel(790, 390), qRgb(255, 255, 255));

    box.fitImageTo(QSize(400, 200));
    EXPECT_EQ(box.shownImage().size(), QSize(400, 200)) << "the box shows its own size";
    EXPECT_EQ(box.pixelWidth(), 400) << "the scale spans the box";
    box.fitImageTo(QSize(900, 500));
    const QImage shown = box.shownImage();
    EXPECT_EQ(shown.size(), QSize(900, 500));
    EXPECT_EQ(shown.pixel(790, 390), qRgb(255, 255, 255)) << "the point outside the small box came back";
    EXPECT_EQ(shown.pixel(850, 450), qRgb(0, 0, 0)) << "new area has the background colour";

    box.clear();
    box.fitImageTo(QSize(800, 400));
    EXPECT_EQ(box.shownImage().pixel(790, 390), qRgb(0, 0, 0)) << "clearing clears the whole drawing";
}

TEST(PictureDrawing, AReportStaysReadableOverWhatTheBoxShows) {
    PictureImage box;
    box.setBackColour(0x000000);
    box.setDrawWidth(40);
    box.line(0, 100, 4000, 100, 0xFFFFFF);  // a thick white band where the text goes
    box.setCurrent(0, 50);
    box.setForeColour(0x00FFFF);
    box.printOpaque("ABC");
    const QImage shown = box.shownImage();
    int white = 0;
    // Counts white pixels in a 20 x 6 block at the start of the text; a single one means the band
    // shows through between the letters.
    for (int x = 0; x < 20; ++x)
        for (int y = 12; y < 18; ++y) white += shown.pixel(x, y) == qRgb(255, 255, 255);
    EXPECT_EQ(white, 0) << "the text has its own background";
    EXPECT_EQ(shown.pixel(700, 15), qRgb(255, 255, 255)) << "the drawing beside the text stays";
}

}  // namespace
}  // namespace zevra
