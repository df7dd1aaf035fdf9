// The picture box's drawing: an image with the user scale, the current
// position, colours and text font, drawn the same whether a window shows it
// or not. The canvas widget of the calculation window paints it.
#pragma once

#include <QFont>
#include <QImage>

#include "interp/host.h"

namespace zevra {

class PictureImage : public PictureBox {
public:
    PictureImage();

    void clear() override;
    void setScale(double left, double top, double width, double height) override;
    double scaleWidth() const override { return scaleW_; }
    double scaleHeight() const override { return scaleH_; }
    double currentX() const override { return curX_; }
    double currentY() const override { return curY_; }
    void setCurrent(double x, double y) override;
    void print(const QString& text) override;
    void printOpaque(const QString& text) override;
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
    double pixelWidth() const override { return view_.width(); }
    double pixelHeight() const override { return view_.height(); }
    // The user-scale position of a pixel position of the drawing.
    QPointF fromPixels(QPointF pixel) const;

    // The loaded picture: it lies under what programs draw, at the top
    // left at its own size, and shows again after every clear. A null
    // image removes it (and clears the drawing).
    void setPicture(const QImage& picture);
    const QImage& loadedPicture() const { return picture_; }

    void setBackColour(uint32_t colour);
    uint32_t backColour() const { return back_; }
    void setTextFont(const QFont& font) { font_ = font; }
    const QFont& textFont() const { return font_; }
    // Paints `picture` into the drawing with its top left at `at` (pixels).
    void paintPicture(const QPoint& at, const QImage& picture);
    // The whole drawing kept: the box's pixel size, or larger once the box
    // has shrunk (what lies beyond shows again when it grows).
    const QImage& image() const { return image_; }
    // What the box shows: the drawing at the box's pixel size.
    QImage shownImage() const;
    // The box's new pixel size: the drawing keeps all it holds and grows
    // with the background colour where the box is larger.
    void fitImageTo(const QSize& size);
    // 24-bit colour with red in the lowest byte as a Qt colour.
    static QColor toColor(uint32_t colour);

protected:
    // After every change of the drawing (to repaint it where it is shown).
    virtual void changed() {}
    // Once per printed line, in the order printed.
    virtual void linePrinted(const QString& /*line*/) {}

private:
    void printLines(const QString& text, bool opaque);
    QPointF toPixels(double x, double y) const;
    // False when the points lie too far off the image for the painter
    // (non-finite or beyond any sensible pixel range).
    bool drawable(QPointF a, QPointF b) const;

    QImage image_;  // the whole drawing, at least the box's size
    QSize view_;    // the box's pixel size: the user scale spans it
    QImage picture_;  // the loaded picture under the drawing
    QFont font_;
    uint32_t fore_ = 0xFF0000;
    uint32_t back_ = 0xC0C0C0;
    double left_ = 0, top_ = 0, scaleW_ = 4000, scaleH_ = 2000;
    double curX_ = 0, curY_ = 0;
    int drawWidth_ = 1;
};

}  // namespace zevra
