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
    // A red dash-dot-dot frame over the picture, corners in pixels, both
    // included; the next picture removes it.
    void showOutline(const QRect& pixels);

    QSize sizeHint() const override;

    // A pixel position as a panel dot: divided by the zoom, rounded half to
    // even, kept inside the panel.
    static QPoint dotAt(const QPoint& pixel);

signals:
    void mouseDot(QPoint dot);
    // The mouse on the canvas, in canvas pixels.
    void pressed(QPoint pixel, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void moved(QPoint pixel, Qt::MouseButtons buttons);
    void released(QPoint pixel);
    // A key let go while the canvas has the keyboard (not an auto-repeat).
    void keyReleased(int key, Qt::KeyboardModifiers modifiers);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    QImage picture_;
    QImage outlined_; // the picture with an outline, or null
};
