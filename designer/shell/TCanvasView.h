#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

// The canvas of the screen editor: shows the picture the main window draws,
// 432 x 144 pixels, and reports where the mouse is, in panel dots.
class TCanvasView : public QWidget
{
    Q_OBJECT

public:
    explicit TCanvasView(QWidget* parent = nullptr);

    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }

    QSize sizeHint() const override;

    // A pixel position as a panel dot: divided by the zoom, rounded half to
    // even, kept inside the panel.
    static QPoint dotAt(const QPoint& pixel);

signals:
    void mouseDot(QPoint dot);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage picture_;
};
