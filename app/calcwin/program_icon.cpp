#include "calcwin/program_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <cmath>
#include <numbers>

namespace zevra {

QImage programIconImage(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);  // drawn on a 256-unit square
    p.setPen(Qt::NoPen);

    p.setBrush(QColor(0x24, 0x30, 0x40));  // the tile
    p.drawRoundedRect(QRectF(8, 8, 240, 240), 44, 44);
    p.setBrush(Qt::white);  // the text box
    p.drawRoundedRect(QRectF(34, 34, 188, 76), 12, 12);
    p.setBrush(QColor(0x1E, 0x50, 0xD0));  // two program lines
    p.drawRoundedRect(QRectF(54, 54, 112, 14), 7, 7);
    p.drawRoundedRect(QRectF(54, 80, 72, 14), 7, 7);
    p.setBrush(QColor(0xC0, 0xC0, 0xC0));  // the picture box
    p.drawRoundedRect(QRectF(34, 124, 188, 98), 12, 12);

    QPainterPath curve;  // one period of a sine across the picture box
    for (int i = 0; i <= 48; ++i) {
        const double t = i / 48.0;
        const QPointF at(52 + 152 * t, 173 - 30 * std::sin(2 * std::numbers::pi * t));
        if (i == 0)
            curve.moveTo(at);
        else
            curve.lineTo(at);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xE0, 0x40, 0x20), 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(curve);
    p.end();
    return image;
}

QIcon programIcon() {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(QPixmap::fromImage(programIconImage(size)));
    return icon;
}

}  // namespace zevra
