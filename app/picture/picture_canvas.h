// The picture box: a drawing kept in an image, so it works the same whether
// the window is shown or not, painted onto the widget when it is.
#pragma once

#include <QFont>
#include <QImage>
#include <QWidget>

#include "interp/host.h"

namespace zevra {

class PictureCanvas : public QWidget, public PictureBox {
    Q_OBJECT
public:
    explicit PictureCanvas(QWidget* parent = nullptr);

    void clear() override;
    void setScale(double left, double top, double width, double height) override;
    double scaleWidth() const override { return scaleW_; }
    double scaleHeight() const override { return scaleH_; }
    double currentX() const override { return curX_; }
    double currentY() const override { return curY_; }
    void setCurrent(double x, double y) override;
    void print(const QString& text) override;
    double textHeight(const QString& text) const override;
    uint32_t foreColour() const override { return fore_; }
    void setForeColour(uint32_t colour) override { fore_ = colour; }
    void setDrawWidth(int pixels) override;
    int drawWidth() const override { return drawWidth_; }
    void pointSet(double x, double y, uint32_t colour) override;
    void line(double x1, double y1, double x2, double y2, uint32_t colour) override;
    void circle(double x, double y, double radius, uint32_t colour) override;
    double scaleLeft() const override { return left_; }
    double scaleTop() const override { return top_; }
    double pixelWidth() const override { return image_.width(); }
    double pixelHeight() const override { return image_.height(); }
    // The user-scale position of a pixel position of the widget.
    QPointF fromPixels(QPointF pixel) const;

    void setBackColour(uint32_t colour);
    void setTextFont(const QFont& font) { font_ = font; }
    const QImage& image() const { return image_; }
    // 24-bit colour with red in the lowest byte as a Qt colour.
    static QColor toColor(uint32_t colour);

signals:
    // One signal per printed line, in the order printed.
    void textPrinted(const QString& line);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QPointF toPixels(double x, double y) const;
    void fitImageTo(const QSize& size);
    // A pen of the draw width; false when the points lie too far off the
    // image for the painter (non-finite or beyond any sensible pixel range).
    bool drawable(QPointF a, QPointF b) const;

    QImage image_;
    QFont font_;
    uint32_t fore_ = 0xFF0000;
    uint32_t back_ = 0xC0C0C0;
    double left_ = 0, top_ = 0, scaleW_ = 4000, scaleH_ = 2000;
    double curX_ = 0, curY_ = 0;
    int drawWidth_ = 1;
};

}  // namespace zevra
