#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

// The canvas of the screen editor: shows the picture the main window draws
// (2.25 pixels per dot) at the editor's zoom, and reports the mouse and the
// keys it gets. Its size follows the zoom: 192 x zoom by 64 x zoom pixels.
class TCanvasView : public QWidget
{
    Q_OBJECT

public:
    static constexpr double PictureZoom = 2.25;

    explicit TCanvasView(QWidget* parent = nullptr);

    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }
    // What the canvas shows now, at its zoom, with the outline.
    QImage shownPicture() const;
    // A red dash-dot-dot frame over the picture, corners in canvas pixels,
    // both included; the next picture removes it.
    void showOutline(const QRect& pixels);

    void setZoom(double zoom);
    double zoom() const { return zoom_; }

    QSize sizeHint() const override;

    // A canvas pixel as a panel dot: divided by the zoom, rounded half to
    // even, kept inside the panel.
    QPoint dotAt(const QPoint& pixel) const;

signals:
    void mouseDot(QPoint dot);
    // The mouse on the canvas, in canvas pixels.
    void pressed(QPoint pixel, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void moved(QPoint pixel, Qt::MouseButtons buttons);
    void released(QPoint pixel);
    // A key went down on the canvas, auto-repeats included (Esc and the arrows).
    void keyPressed(int key, Qt::KeyboardModifiers modifiers);
    // The press in progress will not see its release: a context menu, a
    // lost focus or a hidden canvas took it.
    void pressLost();
    // Ctrl with the wheel: steps up (positive) or down.
    void zoomWheel(int steps);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void rescale();

    QImage picture_;
    QImage scaled_; // the picture at the zoom
    QRect outline_; // canvas pixels; null: none
    double zoom_ = PictureZoom;
    int wheelRest_ = 0;
};
