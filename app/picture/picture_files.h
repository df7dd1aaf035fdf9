// Picture files: reading BMP, JPEG, GIF and PNG pictures, writing bitmap
// files, and the pixel information of a picture.
#pragma once

#include <QImage>
#include <QString>

namespace zevra {

// Enough for the largest picture users load (10000 x 7000 pixels at four
// bytes each is 280000000 bytes), and no more, so a damaged or hostile
// header can not make the reader allocate without bound. In MiB.
inline constexpr int kPictureAllocationLimitMiB = 300;
// Pictures whose pixel data exceed this are shown but not recorded into
// BnryM0.
inline constexpr qint64 kMaxRecordedPixelBytes = 209715200;

// Sets the image reader's allocation limit (once, before the first read).
void raisePictureAllocationLimit();

// Reads a picture file by its content. Throws Fault 52, 53, 75, 76 for a
// file that can not be read; a null image for a file that is no picture
// ("Open エラー").
QImage readPictureFile(const QString& path);

// Writes the image as a bitmap file (new file renamed over the old one).
// Throws Fault 52, 75, 76.
void writeBitmapFile(const QString& path, const QImage& image);
// The bytes of the image as a bitmap file.
QByteArray bitmapBytes(const QImage& image);
// A picture from the bytes of a picture file; null when they are none.
QImage pictureFromBytes(const QByteArray& bytes);

// The picture's pixel data as the window system hands them out: 32 bits
// per pixel, rows of whole 32-bit words.
struct PixelInfo {
    int bitCount = 32;
    qint64 imageBytes = 0;
    int width = 0, height = 0;
};
PixelInfo pixelInfo(const QImage& image);
// "2色", "16色", "256色", "64K色", "16M色", "32bit", or empty.
QString colourDepthText(int bitCount);
// The information line: depth, blank, size, "[B]  ", width, "×", height,
// "[Pixel]", then `where` ("  PctrBx", "  PctrBxFile", ...).
QString pixelInfoLine(const PixelInfo& info, const QString& where);

}  // namespace zevra
