// Picture files made by the tests: each format loads with its pixels, a
// very large JPEG loads, bitmap files round-trip, the information line.
#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

#include "interp/interp.h"
#include "picture/picture_files.h"
#include "picture/picture_image.h"
#include "support/temp_folder.h"

using namespace zevra;
using zevra::test::TempFolder;

namespace {
// A 2 x 1 GIF: a red and a blue pixel (Qt writes no GIF files).
const unsigned char kGif[] = {
    'G', 'I', 'F', '8', '9', 'a', 2, 0, 1, 0, 0x80, 0, 0,  // screen 2x1, global table of 2
    0xFF, 0, 0, 0, 0, 0xFF,                                // red, blue
    ',', 0, 0, 0, 0, 2, 0, 1, 0, 0,                        // image 2x1
    2, 2, 0x44, 0x0A, 0,                                    // LZW: codes clear, 0, 1, end
    ';'};

// Two colours at opposite corners are enough to notice swapped channels or a picture read upside
// down.
QImage twoColours() {
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 0));
    image.setPixelColor(3, 1, QColor(0, 0, 255));
    return image;
}
}  // namespace

TEST(PictureFiles, LoadsBmpJpegPngAndGifByContent) {
    TempFolder t;
    ASSERT_TRUE(twoColours().save(t.path("a.bmp"), "BMP"));
    ASSERT_TRUE(twoColours().save(t.path("a.png"), "PNG"));
    // A JPEG named as something else still loads as what it is.
    ASSERT_TRUE(twoColours().save(t.path("jpeg.dat"), "JPEG", 100));
    // The length is passed explicitly because the GIF data contains zero bytes, where a C string
    // would end.
    t.write("a.gif", QByteArray(reinterpret_cast<const char*>(kGif), sizeof kGif));
    for (const char* name : {"a.bmp", "a.png"}) {
        const QImage image = readPictureFile(t.path(name));
        ASSERT_EQ(image.size(), QSize(4, 2)) << name;
        EXPECT_EQ(image.pixelColor(0, 0), QColor(255, 0, 0)) << name;
        EXPECT_EQ(image.pixelColor(3, 1), QColor(0, 0, 255)) << name;
    }
    // JPEG is lossy, so only the size is compared here, while the formats above must give back
    // exact colours.
    const QImage jpeg = readPictureFile(t.path("jpeg.dat"));
    EXPECT_EQ(jpeg.size(), QSize(4, 2));
    const QImage gif = readPictureFile(t.path("a.gif"));
    ASSERT_EQ(gif.size(), QSize(2, 1));
    EXPECT_EQ(gif.pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(gif.pixelColor(1, 0), QColor(0, 0, 255));
}

TEST(PictureFiles, NoPictureIsANullImageAndMissingFilesAreFaults) {
    TempFolder t;
    t.write("text.bmp", "just text\r\n");
    // A file that can be read but holds no picture gives a null image; only a missing file throws,
    // so callers have to handle both outcomes.
    EXPECT_TRUE(readPictureFile(t.path("text.bmp")).isNull());
    // Zero stands for "nothing thrown", so the check below also fails if the missing file raises
    // no fault at all.
    int fault = 0;
    try {
        readPictureFile(t.path("none.bmp"));
    } catch (const Fault& f) {
        fault = f.number;
    }
    EXPECT_EQ(fault, 53);
}

TEST(PictureFiles, TenThousandBySevenThousandJpegLoadsButHugeHeadersDoNot) {
    TempFolder t;
    {
        // The inner block frees this image of about 210 MB (10000 x 7000 x 3 bytes) before the
        // file is read back.
        QImage big(10000, 7000, QImage::Format_RGB888);
        big.fill(QColor(0, 128, 255));
        ASSERT_TRUE(big.save(t.path("big.jpg"), "JPEG", 50));
    }
    const QImage image = readPictureFile(t.path("big.jpg"));
    ASSERT_EQ(image.size(), QSize(10000, 7000));
    const PixelInfo info = pixelInfo(image);
    // Once loaded the picture counts 4 bytes per pixel: 10000 x 7000 x 4 = 280000000, although it
    // was made with 3.
    EXPECT_EQ(info.imageBytes, 280000000);
    EXPECT_GT(info.imageBytes, kMaxRecordedPixelBytes);  // shown, never recorded into BnryM0

    // A header that claims 30000 x 30000 pixels is refused, not allocated.
    QImage small(8, 8, QImage::Format_RGB32);
    small.fill(Qt::white);
    QByteArray bmp = bitmapBytes(small);
    const qint32 side = 30000;
    // Offsets 18 and 22 are the width and height fields of a BMP header. Only they change, so the
    // data still holds 8 x 8 pixels while the header asks for 30000 x 30000 x 4 bytes, about 3.6
    // GB.
    memcpy(bmp.data() + 18, &side, 4);
    memcpy(bmp.data() + 22, &side, 4);
    EXPECT_TRUE(pictureFromBytes(bmp).isNull());
}

TEST(PictureFiles, BitmapFilesRoundTripThePixels) {
    TempFolder t;
    writeBitmapFile(t.path("out.bmp"), twoColours());
    EXPECT_TRUE(t.read("out.bmp").startsWith("BM"));
    const QImage back = readPictureFile(t.path("out.bmp"));
    // QImage comparison needs equal formats, so the loaded picture is converted to the format of
    // the one made here.
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), twoColours());
}

TEST(PictureFiles, InformationLine) {
    // The pixels of this image are not set, as the line uses only its size and depth: 640 x 480 x
    // 4 = 1228800.
    EXPECT_EQ(pixelInfoLine(pixelInfo(QImage(640, 480, QImage::Format_RGB32)), QStringLiteral("  PctrBxFile")),
              QStringLiteral("32bit 1228800[B]  640×480[Pixel]  PctrBxFile"));
    const struct {
        // The last row, 2 bits, stands for a depth without a text of its own, which gives an empty
        // string.
        int bits;
        const char* text;
    } rows[] = {{1, "2色"}, {4, "16色"}, {8, "256色"}, {16, "64K色"}, {24, "16M色"}, {32, "32bit"}, {2, ""}};
    for (const auto& r : rows) EXPECT_EQ(colourDepthText(r.bits), QString::fromUtf8(r.text)) << r.bits;
}

TEST(PictureImage, TheLoadedPictureLiesUnderTheDrawingAndShowsAfterAClear) {
    PictureImage box;
    box.fitImageTo(QSize(20, 10));
    // One unit per pixel, so the point (0.5, 0.5) drawn below falls into pixel (0, 0).
    box.setScale(0, 0, 20, 10);
    box.setPicture(twoColours());
    EXPECT_EQ(box.image().pixelColor(0, 0), QColor(255, 0, 0));
    // The picture is 4 x 2 and is not stretched over the 20 x 10 box, so this pixel keeps the
    // background colour.
    EXPECT_EQ(box.image().pixelColor(10, 5), PictureImage::toColor(box.backColour()));
    box.pointSet(0.5, 0.5, 0x00FF00);  // green over the picture
    EXPECT_EQ(box.image().pixelColor(0, 0), QColor(0, 255, 0));
    // Clearing removes the green point but keeps the picture; setting a null picture is what takes
    // the picture away.
    box.clear();
    EXPECT_EQ(box.image().pixelColor(0, 0), QColor(255, 0, 0));
    box.setPicture(QImage());
    EXPECT_EQ(box.image().pixelColor(0, 0), PictureImage::toColor(box.backColour()));
}
