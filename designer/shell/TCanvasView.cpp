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
    painter.drawImage(0, 0, picture_);
}

void TCanvasView::mouseMoveEvent(QMouseEvent* event)
{
    emit mouseDot(dotAt(event->position().toPoint()));
    QWidget::mouseMoveEvent(event);
}

void TCanvasView::mousePressEvent(QMouseEvent* event)
{
    emit mouseDot(dotAt(event->position().toPoint()));
    QWidget::mousePressEvent(event);
}
