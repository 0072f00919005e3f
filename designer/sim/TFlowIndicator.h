#pragma once

#include <QTimer>
#include <QWidget>

// A small pipe whose contents move while something flows: the demo window
// shows with it that it is answering the panel.
class TFlowIndicator : public QWidget
{
    Q_OBJECT

public:
    static constexpr int StepMs = 80;

    explicit TFlowIndicator(QWidget* parent = nullptr);

    void setFlowing(bool flowing);
    bool flowing() const { return timer_.isActive(); }
    // How far the contents have moved (in pixels, modulo one dash period).
    int phase() const { return phase_; }

    QSize sizeHint() const override { return {80, 14}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int Period = 12;

    QTimer timer_;
    int phase_ = 0;
};
