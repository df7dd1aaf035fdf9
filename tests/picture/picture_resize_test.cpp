/*
 * Sets one point near the corner of a PictureImage and follows it while the box shrinks and grows.
 * The point must return once the box is large enough, area not covered before must have the
 * background colour, and after clear() a further resize must not bring the point back. The order
 * of the resizes matters.
 */
#include <QImage>
#include <gtest/gtest.h>

#include "picture/picture_image.h"

namespace zevra {
namespace {

TEST(PictureResize, ShrinkingKeepsTheDrawingForWhenTheBoxGrowsAgain) {
    PictureImage box;
    box.setBackColour(0x000000);
    box.fitImageTo(QSize(800, 400));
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

}  // namespace
}  // namespace zevra
