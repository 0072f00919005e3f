#pragma once

#include <QImage>
#include <QPoint>
#include <QWidget>

// The run window's picture of the screen: 432 x 144 pixels (2.25 per dot) on
// black. A double click reports where it pressed, which is what the panel's
// touch would have hit.
class TFormRunPaintBox : public QWidget
{
    Q_OBJECT

public:
    static constexpr double Zoom = 2.25;

    explicit TFormRunPaintBox(QWidget* parent = nullptr);

    QImage& picture() { return picture_; }
    const QImage& picture() const { return picture_; }
    void setPicture(const QImage& picture);
    // Black, as before the driver loaded.
    void clear();

    // A pixel of the box in the panel's dots: divided by 2.25 and rounded.
    static QPoint DotOf(const QPoint& pixel);

    QSize sizeHint() const override { return picture_.size(); }

signals:
    void doubleClicked(const QPoint& pixel);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage picture_;
};
