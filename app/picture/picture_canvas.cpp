/*
 * Draws points, lines, circles and text into an off-screen image, in user coordinates that
 * toPixels maps to pixels; paintEvent only copies that image to the widget. The drawing calls
 * share the scale and the current position, and end by asking for a repaint. The user scale spans
 * the image, so resizing it changes where later drawing lands but leaves finished pixels in place.
 * setScale does not move the current position; clear puts it at the scale's origin.
 */
#include "picture/picture_canvas.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace zevra {

namespace {
// The drawing's size while the window has never been laid out.
constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 400;
}  // namespace

PictureCanvas::PictureCanvas(QWidget* parent)
    : QWidget(parent), image_(kDefaultWidth, kDefaultHeight, QImage::Format_RGB32) {
    font_ = QFontDatabase::systemFont(QFontDatabase::FixedFont);  // the window sets its own
    image_.fill(toColor(back_));
    setMinimumSize(100, 50);
    // Qt no longer erases the widget before painting, so paintEvent has to cover every pixel
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QColor PictureCanvas::toColor(uint32_t c) {
    // The default text colour 0xFF0000 gives red 0, green 0 and blue 255, so text starts out blue.
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

void PictureCanvas::setBackColour(uint32_t colour) {
    back_ = colour;
    clear();
}

void PictureCanvas::clear() {
    image_.fill(toColor(back_));
    curX_ = left_;
    curY_ = top_;
    update();
}

void PictureCanvas::setScale(double left, double top, double width, double height) {
    left_ = left;
    top_ = top;
    scaleW_ = width;
    scaleH_ = height;
}

void PictureCanvas::setCurrent(double x, double y) {
    curX_ = x;
    curY_ = y;
}

QPointF PictureCanvas::toPixels(double x, double y) const {
    // With the default scale of 4000 by 2000 on 800 by 400 pixels, (1000, 500) lands at pixel
    // (200, 100). A negative scale height makes y run upwards.
    return {(x - left_) * image_.width() / scaleW_, (y - top_) * image_.height() / scaleH_};
}

QPointF PictureCanvas::fromPixels(QPointF pixel) const {
    return {left_ + pixel.x() * scaleW_ / image_.width(), top_ + pixel.y() * scaleH_ / image_.height()};
}

// A width of 0 or less becomes 1, the value the drawing methods test for their thin case.
void PictureCanvas::setDrawWidth(int pixels) { drawWidth_ = std::clamp(pixels, 1, 1000); }

bool PictureCanvas::drawable(QPointF a, QPointF b) const {
    constexpr double kFar = 1e7;  // far beyond any image; keeps the painter's integers sane
    for (const QPointF& p : {a, b}) {
        // NaN compares false with kFar, so only the isfinite test catches it.
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || std::fabs(p.x()) > kFar || std::fabs(p.y()) > kFar)
            return false;
    }
    return true;
}

void PictureCanvas::pointSet(double x, double y, uint32_t colour) {
    const QPointF p = toPixels(x, y);
    // The current position moves even when the point is then found to be undrawable, so it does
    // not depend on what is visible.
    curX_ = x;
    curY_ = y;
    if (!drawable(p, p)) return;
    if (drawWidth_ == 1) {
        // Rounding down keeps points just outside the edge out: -0.4 becomes -1 and is skipped,
        // while a plain cast would give 0 and paint the first column.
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
    update();
}

void PictureCanvas::line(double x1, double y1, double x2, double y2, uint32_t colour) {
    const QPointF a = toPixels(x1, y1), b = toPixels(x2, y2);
    curX_ = x2;
    curY_ = y2;
    if (!drawable(a, b)) return;
    QPainter painter(&image_);
    // Width 0 is Qt's cosmetic pen, which is one pixel wide.
    painter.setPen(QPen(toColor(colour), drawWidth_ == 1 ? 0 : drawWidth_));
    painter.drawLine(a, b);
    update();
}

void PictureCanvas::circle(double x, double y, double radius, uint32_t colour) {
    const QPointF c = toPixels(x, y);
    // Only the horizontal scale counts, so the circle stays round when the axes differ. With the
    // default scale on 800 pixels, radius 500 gives 100 pixels; fabs allows a negative radius or
    // scale width.
    const double r = std::fabs(radius * image_.width() / scaleW_);
    curX_ = x;
    curY_ = y;
    // The radius is passed as a point only to put it through the same range check as the centre.
    if (!drawable(c, QPointF(r, r))) return;
    QPainter painter(&image_);
    painter.setPen(QPen(toColor(colour), drawWidth_ == 1 ? 0 : drawWidth_));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(c, r, r);
    update();
}

double PictureCanvas::textHeight(const QString&) const {
    // One line of the current font in user units, whatever the text: 20 pixels on a 400 pixel
    // image with scale height 2000 is 100.
    return QFontMetricsF(font_).height() * scaleH_ / image_.height();
}

void PictureCanvas::print(const QString& text) {
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = text.split(lineEnd);
    // A text that ends with a line end prints no empty line after it.
    if (lines.size() > 1 && lines.last().isEmpty()) lines.removeLast();
    QPainter painter(&image_);
    painter.setFont(font_);
    painter.setPen(toColor(fore_));
    const QFontMetricsF metrics(font_);
    const double lineHeight = textHeight(text);
    // All lines start in the column where printing began; curX_ goes back to the left edge only
    // after the last one.
    const double x = curX_;
    for (const QString& line : lines) {
        const QPointF p = toPixels(x, curY_);
        // drawText expects the baseline, so the ascent is added to make curY_ the top of the line.
        painter.drawText(QPointF(p.x(), p.y() + metrics.ascent()), line);
        curY_ += lineHeight;
        emit textPrinted(line);
    }
    curX_ = left_;
    update();
}

void PictureCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, image_);
    // Where the widget is larger than the image, the strips to the right and below get the
    // background colour.
    if (width() > image_.width()) painter.fillRect(image_.width(), 0, width() - image_.width(), height(), toColor(back_));
    if (height() > image_.height()) painter.fillRect(0, image_.height(), width(), height() - image_.height(), toColor(back_));
}

void PictureCanvas::resizeEvent(QResizeEvent* event) {
    // A canvas that is not shown keeps its drawing size, so a headless window
    // draws the same picture whenever its layout gets applied.
    if (isVisible()) fitImageTo(event->size());
}

void PictureCanvas::showEvent(QShowEvent*) {
    // Takes up the size that resizeEvent passed over while the canvas was hidden.
    if (isVisible()) fitImageTo(size());
}

void PictureCanvas::fitImageTo(const QSize& size) {
    if (size.width() < 1 || size.height() < 1 || size == image_.size()) return;
    QImage resized(size, QImage::Format_RGB32);
    resized.fill(toColor(back_));
    // The temporary painter ends with this statement, before the image is handed over. A smaller
    // size cuts the drawing at the right and bottom.
    QPainter(&resized).drawImage(0, 0, image_);
    image_ = resized;
}

}  // namespace zevra
