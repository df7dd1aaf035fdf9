#include "calcwin/program_icon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <map>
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

namespace {

// Draws the icon at the size it is asked for, when it is first asked for: a
// window that is never shown (a batch run) never draws it.
class ProgramIconEngine final : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::max(1, std::min(size.width(), size.height()));
        auto& cached = drawn_[side];
        if (cached.isNull()) cached = QPixmap::fromImage(programIconImage(side));
        return cached;
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min(size.width(), size.height());
        return {side, side};
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}};
    }
    QIconEngine* clone() const override { return new ProgramIconEngine(*this); }

private:
    std::map<int, QPixmap> drawn_;
};

}  // namespace

QIcon programIcon() { return QIcon(new ProgramIconEngine); }

}  // namespace zevra
