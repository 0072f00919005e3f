#include "TCanvasView.h"

#include "CanvasPicture.h"
#include "Rounding.h"
#include "Tpageobj.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

TCanvasView::TCanvasView(QWidget* parent) : QWidget(parent), picture_(CanvasBackground(true))
{
    setObjectName(QStringLiteral("Image_Lcd"));
    setFixedSize(picture_.size());
    setMouseTracking(true);
    // The canvas takes the keyboard when clicked: the Edit shortcuts work
    // only while it has it.
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TCanvasView::setPicture(const QImage& picture)
{
    picture_ = picture;
    outlined_ = QImage();
    update();
}

void TCanvasView::showOutline(const QRect& pixels)
{
    outlined_ = picture_.copy();
    QPainter painter(&outlined_);
    painter.setPen(QPen(Qt::red, 1, Qt::DashDotDotLine));
    painter.drawRect(pixels.adjusted(0, 0, -1, -1));
    update();
}

QSize TCanvasView::sizeHint() const
{
    return picture_.size();
}

QPoint TCanvasView::dotAt(const QPoint& pixel)
{
    const int x = RoundInt(pixel.x() / CanvasZoom);
    const int y = RoundInt(pixel.y() / CanvasZoom);
    return {std::clamp(x, 0, Tpageobj::PanelWidth - 1), std::clamp(y, 0, Tpageobj::PanelHeight - 1)};
}

void TCanvasView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, outlined_.isNull() ? picture_ : outlined_);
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
    emit released(event->position().toPoint());
    QWidget::mouseReleaseEvent(event);
}

void TCanvasView::keyReleaseEvent(QKeyEvent* event)
{
    if (!event->isAutoRepeat())
        emit keyReleased(event->key(), event->modifiers());
    QWidget::keyReleaseEvent(event);
}
