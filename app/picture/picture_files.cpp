/*
 * Decodes picture files into images and encodes images as bitmaps, working in memory buffers.
 * Whole files go through readBinaryFile and writeBinaryFile, so their faults reach the caller
 * unchanged.
 */
#include "picture/picture_files.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include <mutex>

#include "interp/interp.h"
#include "picture/binary_memory.h"

namespace zevra {

void raisePictureAllocationLimit() {
    // The limit is one setting for the whole process. call_once keeps simultaneous first reads
    // from setting it twice.
    static std::once_flag once;
    std::call_once(once, [] { QImageReader::setAllocationLimit(kPictureAllocationLimitMiB); });
}

QImage pictureFromBytes(const QByteArray& bytes) {
    raisePictureAllocationLimit();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull()) return image;
    // Callers get just two pixel formats: ARGB32 where the picture has an alpha channel, otherwise
    // RGB32.
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

QImage readPictureFile(const QString& path) {
    return pictureFromBytes(readBinaryFile(path));
}

QByteArray bitmapBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "BMP");
    // Converting to RGB32 first means no alpha channel reaches the bitmap.
    writer.write(image.convertToFormat(QImage::Format_RGB32));
    return bytes;
}

void writeBitmapFile(const QString& path, const QImage& image) { writeBinaryFile(path, bitmapBytes(image)); }

PixelInfo pixelInfo(const QImage& image) {
    PixelInfo info;
    info.width = image.width();
    info.height = image.height();
    // Widened before multiplying, because 30000 x 30000 x 4 is 3600000000 and would overflow an
    // int. A null image gives 0.
    info.imageBytes = qint64(info.width) * info.height * 4;
    return info;
}

QString colourDepthText(int bitCount) {
    switch (bitCount) {
        case 1: return QStringLiteral("2色");
        case 4: return QStringLiteral("16色");
        case 8: return QStringLiteral("256色");
        case 16: return QStringLiteral("64K色");
        case 24: return QStringLiteral("16M色");
        case 32: return QStringLiteral("32bit");
        default: return QString();
    }
}

// An 800 by 400 picture gives "32bit 1280000[B]  800×400[Pixel]" followed by where. An unlisted
// depth leaves the first part empty.
QString pixelInfoLine(const PixelInfo& info, const QString& where) {
    return colourDepthText(info.bitCount) + " " + QString::number(info.imageBytes) + "[B]  " +
           QString::number(info.width) + "×" + QString::number(info.height) + "[Pixel]" + where;
}

}  // namespace zevra
