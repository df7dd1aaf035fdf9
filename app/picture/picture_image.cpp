/*
 * Keeps a drawing without any widget and maps user coordinates to the box size in view_, not to
 * the image, which can be larger. The drawing is built up from the background colour, the loaded
 * picture and whatever is drawn on top; clear restores the first two and drops the rest. Drawing
 * calls end in changed, and printing also reports each line through linePrinted, so a subclass can
 * show or log the result. fitImageTo does not call changed, so a caller that needs a repaint asks
 * for it.
 */
#include "picture/picture_image.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace zevra {

namespace {
// The drawing's size while the window has never been laid out.
constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 400;
}  // namespace

PictureImage::PictureImage()
    : image_(kDefaultWidth, kDefaultHeight, QImage::Format_RGB32), view_(kDefaultWidth, kDefaultHeight) {
    // A new QImage has undefined pixels until it is filled. The default 0xC0C0C0 is a light grey
    // with 192 in each channel.
    image_.fill(toColor(back_));
}

QColor PictureImage::toColor(uint32_t c) {
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

void PictureImage::setBackColour(uint32_t colour) {
    // The background is part of the drawing's pixels, so a new colour also erases what was drawn;
    // the loaded picture comes back through clear.
    back_ = colour;
    clear();
}

void PictureImage::clear() {
    image_.fill(toColor(back_));
    // The picture is drawn unscaled and cut off at the image's edge.
    if (!picture_.isNull()) QPainter(&image_).drawImage(0, 0, picture_);
    curX_ = left_;
    curY_ = top_;
    changed();
}

void PictureImage::setPicture(const QImage& picture) {
    picture_ = picture;
    clear();
}

void PictureImage::paintPicture(const QPoint& at, const QImage& picture) {
    // This goes into the drawing itself, so the next clear removes it, unlike a picture given to
    // setPicture.
    QPainter(&image_).drawImage(at, picture);
    changed();
}

void PictureImage::setScale(double left, double top, double width, double height) {
    left_ = left;
    top_ = top;
    scaleW_ = width;
    scaleH_ = height;
}

void PictureImage::setCurrent(double x, double y) {
    curX_ = x;
    curY_ = y;
}

QPointF PictureImage::toPixels(double x, double y) const {
    // With scale width 4000, x = 1000 falls at pixel 200 in an 800 pixel box and at 100 once the
    // box has shrunk to 400, even though the image is still 800 wide.
    return {(x - left_) * view_.width() / scaleW_, (y - top_) * view_.height() / scaleH_};
}

QPointF PictureImage::fromPixels(QPointF pixel) const {
    return {left_ + pixel.x() * scaleW_ / view_.width(), top_ + pixel.y() * scaleH_ / view_.height()};
}

// Held at 1 or more, so a request for 0 draws thin lines.
void PictureImage::setDrawWidth(int pixels) { drawWidth_ = std::clamp(pixels, 1, 1000); }

bool PictureImage::drawable(QPointF a, QPointF b) const {
    constexpr double kFar = 1e7;  // far beyond any image; keeps the painter's integers sane
    for (const QPointF& p : {a, b}) {
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || std::fabs(p.x()) > kFar || std::fabs(p.y()) > kFar)
            return false;
    }
    return true;
}

void PictureImage::pointSet(double x, double y, uint32_t colour) {
    const QPointF p = toPixels(x, y);
    curX_ = x;
    curY_ = y;
    if (!drawable(p, p)) return;
    if (drawWidth_ == 1) {
        // Rounded down so that -0.4 becomes -1 and is skipped. The limits are those of the image,
        // not the box, so a point beyond a shrunken box is kept and shows when the box grows.
        const double px = std::floor(p.x()), py = std::floor(p.y());
        if (px >= 0 && py >= 0 && px < image_.width() && py < image_.height())
            image_.setPixel(static_cast<int>(px), static_cast<int>(py), toColor(colour).rgb());
    } else {
        QPainter painter(&image_);
        painter.setPen(Qt::NoPen);
        painter.setBrush(toColor(colour));
        const double r = drawWidth_ / 2.0;
        painter.drawEllipse(p, r, r);
    }
    changed();
}

void PictureImage::line(double x1, double y1, double x2, double y2, uint32_t colour) {
    const QPointF a = toPixels(x1, y1), b = toPixels(x2, y2);
    curX_ = x2;
    curY_ = y2;
    if (!drawable(a, b)) return;
    QPainter painter(&image_);
    painter.setPen(QPen(toColor(colour), drawWidth_ == 1 ? 0 : drawWidth_));
    painter.drawLine(a, b);
    changed();
}

void PictureImage::circle(double x, double y, double radius, uint32_t colour) {
    const QPointF c = toPixels(x, y);
    // Taken from the horizontal scale alone, which keeps the circle round; radius 500 on a scale
    // width of 4000 in an 800 pixel box gives 100 pixels.
    const double r = std::fabs(radius * view_.width() / scaleW_);
    curX_ = x;
    curY_ = y;
    if (!drawable(c, QPointF(r, r))) return;
    QPainter painter(&image_);
    painter.setPen(QPen(toColor(colour), drawWidth_ == 1 ? 0 : drawWidth_));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(c, r, r);
    changed();
}

double PictureImage::textHeight(const QString&) const {
    // Measured against the box height like toPixels, so a line advances by the font's pixel height
    // whatever the image's size.
    return QFontMetricsF(font_).height() * scaleH_ / view_.height();
}

void PictureImage::print(const QString& text) { printLines(text, false); }

void PictureImage::printOpaque(const QString& text) { printLines(text, true); }

void PictureImage::printLines(const QString& text, bool opaque) {
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineEnd);
    // A text that ends with a line end prints no empty line after it.
    if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
    QPainter painter(&image_);
    painter.setFont(font_);
    painter.setPen(toColor(fore_));
    const QFontMetricsF metrics(font_);
    const double lineHeight = textHeight(text);
    const double x = curX_;
    for (const QString& line : lines) {
        const QPointF p = toPixels(x, curY_);
        // Only what can be seen is laid out: a line may hold millions of
        // characters, of which the image shows at most one per pixel.
        const double top = p.y(), bottom = p.y() + metrics.height();
        // The isfinite test is needed for minus infinity, which passes the comparison with the
        // width and would then break the character count below.
        if (bottom >= 0 && top <= image_.height() && p.x() <= image_.width() && std::isfinite(p.x())) {
            // Text that starts left of the image needs more characters to reach its right edge: at
            // x = -50 on an 800 pixel image, 852 are kept.
            const qsizetype visible = static_cast<qsizetype>(image_.width() - std::min(0.0, p.x())) + 2;
            const QString drawn = line.size() > visible ? line.left(visible) : line;
            // The background goes down before the text, as wide as the drawn characters plus 2
            // pixels, and hides what was there.
            if (opaque)
                painter.fillRect(QRectF(p.x(), p.y(), metrics.horizontalAdvance(drawn) + 2, metrics.height()),
                                 toColor(back_));
            painter.drawText(QPointF(p.x(), p.y() + metrics.ascent()), drawn);
        }
        // Lines outside the image still advance the position, and linePrinted gets the full line
        // rather than the shortened one.
        curY_ += lineHeight;
        // The painter on image_ is still open here and Qt allows one painter per image, so an
        // override must not draw into this object.
        linePrinted(line);
    }
    curX_ = left_;
    changed();
}

void PictureImage::fitImageTo(const QSize& size) {
    if (size.width() < 1 || size.height() < 1 || size == view_) return;
    // Set before the early return, so the user scale follows the box even when the image keeps its
    // size.
    view_ = size;
    // The drawing only grows: a smaller box shows its top-left part, and what
    // lies beyond comes back when the box grows again.
    if (size.width() <= image_.width() && size.height() <= image_.height()) return;
    // Each side takes the larger value: an 800 by 400 drawing in a 1000 by 300 box becomes 1000 by
    // 400.
    QImage grown(size.expandedTo(image_.size()), QImage::Format_RGB32);
    grown.fill(toColor(back_));
    QPainter painter(&grown);
    // The picture is whole where the drawing grows past its old size.
    if (!picture_.isNull()) painter.drawImage(0, 0, picture_);
    // The old drawing is opaque and goes on last, so it replaces the picture over its own area and
    // the picture shows only in the new part.
    painter.drawImage(0, 0, image_);
    image_ = grown;
}

QImage PictureImage::shownImage() const {
    // The image is never smaller than the box in either direction, so the copy stays inside it.
    return view_ == image_.size() ? image_ : image_.copy(QRect(QPoint(0, 0), view_));
}

}  // namespace zevra
