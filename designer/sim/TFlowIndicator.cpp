/*
 * Animates a pipe: while the timer runs, each tick moves the dashes two pixels and repaints, and
 * whether the timer is active is the flowing state.
 */
#include "TFlowIndicator.h"

#include <QPainter>
#include <QPainterPath>

TFlowIndicator::TFlowIndicator(QWidget* parent) : QWidget(parent)
{
    timer_.setInterval(StepMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
        // The phase moves by 2 every 80 ms within a 12-pixel period, so the pattern repeats after
        // 6 ticks, or 480 ms.
        phase_ = (phase_ + 2) % Period;
        update();
    });
}

void TFlowIndicator::setFlowing(bool flowing)
{
    // A repeated call changes nothing. Stopping keeps phase_, so the grey dashes stand where they
    // stopped.
    if (flowing == this->flowing())
        return;
    if (flowing)
        timer_.start();
    else
        timer_.stop();
    update();
}

void TFlowIndicator::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The pipe is inset so the 1-pixel outline fits, and a radius of half the height rounds the
    // ends fully.
    const QRectF pipe = QRectF(rect()).adjusted(1.5, 2.5, -1.5, -2.5);
    const qreal radius = pipe.height() / 2;
    QPainterPath outline;
    outline.addRoundedRect(pipe, radius, radius);
    // The pipe's wall, then its contents: blue dashes that move while
    // flowing and stand grey while not.
    QLinearGradient wall(pipe.topLeft(), pipe.bottomLeft());
    wall.setColorAt(0, QColor(230, 230, 230));
    wall.setColorAt(0.5, QColor(170, 170, 170));
    wall.setColorAt(1, QColor(120, 120, 120));
    p.fillPath(outline, wall);
    p.setClipPath(outline);
    const QColor liquid = flowing() ? QColor(40, 110, 230) : QColor(150, 150, 150);
    const qreal inner = pipe.height() * 0.5;
    const qreal y = pipe.center().y() - inner / 2;
    // Starting one period left of the pipe and shifting by phase keeps the left end filled at
    // every phase; each dash is half a period, 6 px, followed by a 6 px gap.
    for (qreal x = pipe.left() - Period + phase_; x < pipe.right(); x += Period)
        p.fillRect(QRectF(x, y, Period / 2.0, inner), liquid);
    p.setClipping(false);
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.drawPath(outline);
}
