#include "calcwin/picture_canvas.h"

#include <QFontDatabase>
#include <QPainter>
#include <QResizeEvent>

namespace zevra {

PictureCanvas::PictureCanvas(QWidget* parent) : QWidget(parent) {
    setTextFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));  // the window sets its own
    setMinimumSize(100, 50);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QImage& drawing = image();
    painter.drawImage(0, 0, drawing);
    const QColor back = toColor(backColour());
    if (width() > drawing.width()) painter.fillRect(drawing.width(), 0, width() - drawing.width(), height(), back);
    if (height() > drawing.height()) painter.fillRect(0, drawing.height(), width(), height() - drawing.height(), back);
}

void PictureCanvas::resizeEvent(QResizeEvent* event) {
    // A canvas that is not shown keeps its drawing size, so a headless window
    // draws the same picture whenever its layout gets applied.
    if (isVisible()) fitImageTo(event->size());
}

void PictureCanvas::showEvent(QShowEvent*) {
    if (isVisible()) fitImageTo(size());
}

}  // namespace zevra
