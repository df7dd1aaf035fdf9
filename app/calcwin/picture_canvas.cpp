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
    const QImage& whole = image();
    painter.drawImage(QPoint(0, 0), whole, QRect(QPoint(0, 0), size()));
    const QColor back = toColor(backColour());
    if (width() > whole.width()) painter.fillRect(whole.width(), 0, width() - whole.width(), height(), back);
    if (height() > whole.height()) painter.fillRect(0, whole.height(), width(), height() - whole.height(), back);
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
