// The picture box BxPctrF: the widget that shows the picture box's drawing.
#pragma once

#include <QWidget>

#include "picture/picture_image.h"

namespace zevra {

class PictureCanvas : public QWidget, public PictureImage {
    Q_OBJECT
public:
    explicit PictureCanvas(QWidget* parent = nullptr);

signals:
    // One signal per printed line, in the order printed.
    void textPrinted(const QString& line);

protected:
    void changed() override { update(); }
    void linePrinted(const QString& line) override { emit textPrinted(line); }
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
};

}  // namespace zevra
