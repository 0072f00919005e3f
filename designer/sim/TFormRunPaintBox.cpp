/*
 * Shows the run's screen image at a fixed 2.25 zoom and reports a double click as the pixel
 * pressed. DotOf maps such a pixel back to panel dots.
 */
#include "TFormRunPaintBox.h"

#include "Tpageobj.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

TFormRunPaintBox::TFormRunPaintBox(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("paintbox"));
    // clear() creates picture_ before setFixedSize reads its size, so the box is never sized from
    // an empty image.
    clear();
    setFixedSize(picture_.size());
    // The image covers the whole widget, so Qt need not erase the background before paintEvent.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TFormRunPaintBox::clear()
{
    picture_ = QImage(int(std::lround(Tpageobj::PanelWidth * Zoom)),
                      int(std::lround(Tpageobj::PanelHeight * Zoom)), QImage::Format_RGB32);
    picture_.fill(Qt::black);
    update();
}

void TFormRunPaintBox::setPicture(const QImage& picture)
{
    // The widget keeps its fixed size, so a picture of another size is drawn from the top-left,
    // unscaled.
    picture_ = picture;
    update();
}

QPoint TFormRunPaintBox::DotOf(const QPoint& pixel)
{
    // Pixel (225, 90) gives dot (100, 40).
    return {int(std::lround(pixel.x() / Zoom)), int(std::lround(pixel.y() / Zoom))};
}

void TFormRunPaintBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, picture_);
}

void TFormRunPaintBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The double click's event is the second press: the last mouse-down point.
    emit doubleClicked(event->position().toPoint());
    event->accept();
}
