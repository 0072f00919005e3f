/*
 * Keeps the picture the window supplies and a copy scaled to the zoom, paints that copy with an
 * optional red outline, and turns Qt input events into signals in canvas pixels. Both setPicture
 * and setZoom clear the outline and rescale. setZoom also resizes the widget to the scaled image,
 * which lets an enclosing scroll area follow the zoom.
 */
#include "TCanvasView.h"

#include "CanvasPicture.h"
#include "Rounding.h"
#include "Tpageobj.h"

#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

// Starts on a background picture at its own size, so the canvas shows something before the first
// setPicture.
TCanvasView::TCanvasView(QWidget* parent) : QWidget(parent), picture_(CanvasBackground(true))
{
    setObjectName(QStringLiteral("Image_Lcd"));
    scaled_ = picture_;
    setFixedSize(picture_.size());
    setMouseTracking(true);
    // The canvas takes the keyboard when clicked: the Edit shortcuts work
    // only while it has it.
    setFocusPolicy(Qt::ClickFocus);
    // paintEvent covers the whole widget with scaled_, so Qt can skip erasing the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TCanvasView::setPicture(const QImage& picture)
{
    picture_ = picture;
    outline_ = QRect();
    rescale();
    update();
}

void TCanvasView::rescale()
{
    const QSize size(RoundInt(Tpageobj::PanelWidth * zoom_), RoundInt(Tpageobj::PanelHeight * zoom_));
    // When the picture already has the target size, it is reused without resampling.
    if (picture_.size() == size) {
        scaled_ = picture_;
        return;
    }
    // Growing keeps each panel dot a sharp block; shrinking averages.
    scaled_ = picture_.scaled(size, Qt::IgnoreAspectRatio,
                              zoom_ > PictureZoom ? Qt::FastTransformation : Qt::SmoothTransformation);
}

QImage TCanvasView::shownPicture() const
{
    // Works on a copy so that drawing the outline never marks scaled_.
    QImage shown = scaled_.copy();
    if (!outline_.isNull()) {
        QPainter painter(&shown);
        painter.setPen(QPen(Qt::red, 1, Qt::DashDotDotLine));
        // Shrinking by one pixel keeps a 1-pixel frame inside the rectangle. QRect(0,0,10,4) is
        // drawn from x 0 to 9 and y 0 to 3.
        painter.drawRect(outline_.adjusted(0, 0, -1, -1));
    }
    return shown;
}

void TCanvasView::showOutline(const QRect& pixels)
{
    // A null request becomes a 1x1 rectangle at its corner, which keeps outline_ non-null so the
    // frame is still painted.
    outline_ = pixels.isNull() ? QRect(pixels.topLeft(), QSize(1, 1)) : pixels;
    update();
}

void TCanvasView::setZoom(double zoom)
{
    // An unchanged zoom keeps the outline and skips the rescale.
    if (zoom == zoom_)
        return;
    zoom_ = zoom;
    outline_ = QRect();
    rescale();
    // The fixed size follows the scaled image, so the scroll area's scroll bars match the new
    // zoom.
    setFixedSize(scaled_.size());
    update();
}

QSize TCanvasView::sizeHint() const
{
    return scaled_.size();
}

QPoint TCanvasView::dotAt(const QPoint& pixel) const
{
    const int x = RoundInt(pixel.x() / zoom_);
    const int y = RoundInt(pixel.y() / zoom_);
    // For example, pixel 7 at zoom 2.25 gives 3.11, which rounds to dot 3. Pixels past the edge
    // are clamped to the last dot.
    return {std::clamp(x, 0, Tpageobj::PanelWidth - 1), std::clamp(y, 0, Tpageobj::PanelHeight - 1)};
}

void TCanvasView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, scaled_);
    if (!outline_.isNull()) {
        painter.setPen(QPen(Qt::red, 1, Qt::DashDotDotLine));
        painter.drawRect(outline_.adjusted(0, 0, -1, -1));
    }
}

void TCanvasView::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseDot(dotAt(event->position().toPoint()));
    emit moved(event->position().toPoint(), event->buttons());
    QWidget::mouseMoveEvent(event);
}

void TCanvasView::mousePressEvent(QMouseEvent* event)
{
    emit mouseDot(dotAt(event->position().toPoint()));
    emit pressed(event->position().toPoint(), event->button(), event->modifiers());
    QWidget::mousePressEvent(event);
}

void TCanvasView::mouseReleaseEvent(QMouseEvent* event)
{
    // Release reports no mouseDot; the last move or press already set the position.
    emit released(event->position().toPoint());
    QWidget::mouseReleaseEvent(event);
}

void TCanvasView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    // Only these five keys become keyPressed and are accepted. Every other key goes to QWidget,
    // which leaves it to the parent and the shortcuts.
    case Qt::Key_Escape:
        emit keyPressed(event->key(), event->modifiers());
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

bool TCanvasView::focusNextPrevChild(bool)
{
    // The arrows and Tab stay with the canvas: they edit, not move the focus.
    return false;
}

void TCanvasView::focusOutEvent(QFocusEvent* event)
{
    emit pressLost();
    QWidget::focusOutEvent(event);
}

void TCanvasView::hideEvent(QHideEvent* event)
{
    emit pressLost();
    QWidget::hideEvent(event);
}

void TCanvasView::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu takes the release of the button that opened it.
    emit pressLost();
    QWidget::contextMenuEvent(event);
}

void TCanvasView::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        // Without Ctrl, the base class leaves the event unaccepted, so an enclosing scroll area
        // can scroll.
        QWidget::wheelEvent(event);
        return;
    }
    // A notch is 120; touch pads send parts of one.
    wheelRest_ += event->angleDelta().y();
    // Integer division truncates toward zero. Three touch-pad events of 50 add up to 150, giving 1
    // step with 30 left over; -130 gives -1 step with -10 left over.
    const int steps = wheelRest_ / 120;
    wheelRest_ -= steps * 120;
    if (steps != 0)
        emit zoomWheel(steps);
    event->accept();
}
