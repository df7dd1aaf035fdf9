#include "picture/picture_canvas.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <QResizeEvent>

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
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QColor PictureCanvas::toColor(uint32_t c) {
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
    return {(x - left_) * image_.width() / scaleW_, (y - top_) * image_.height() / scaleH_};
}

double PictureCanvas::textHeight(const QString&) const {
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
    const double x = curX_;
    for (const QString& line : lines) {
        const QPointF p = toPixels(x, curY_);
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
    if (width() > image_.width()) painter.fillRect(image_.width(), 0, width() - image_.width(), height(), toColor(back_));
    if (height() > image_.height()) painter.fillRect(0, image_.height(), width(), height() - image_.height(), toColor(back_));
}

void PictureCanvas::resizeEvent(QResizeEvent* event) {
    const QSize size = event->size();
    if (size.width() < 1 || size.height() < 1 || size == image_.size()) return;
    QImage resized(size, QImage::Format_RGB32);
    resized.fill(toColor(back_));
    QPainter(&resized).drawImage(0, 0, image_);
    image_ = resized;
}

}  // namespace zevra
