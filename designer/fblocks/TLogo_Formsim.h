#pragma once

#include "TLogoPreviewModel.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

// The live preview of the function-block panel: the block's picture on a
// green ground and, under it, the demonstration value running through the
// object's limits, as the panel would show it. The timer runs only while
// the preview is visible.
class TLogo_Formsim : public QWidget
{
    Q_OBJECT

public:
    static constexpr QColor Ground{36, 187, 41};
    static constexpr QColor Box{136, 87, 31};

    explicit TLogo_Formsim(QWidget* parent = nullptr);

    // Starts over for a block type (its picture), the limits the value runs
    // through, the time base it is shown in (TLogoPreviewModel::NoTimeBase
    // for a plain number) and the unit after the plain number.
    void Restart(int blockType, std::int64_t lower, std::int64_t upper, int timeBase, const QString& unit);

    const TLogoPreviewModel& model() const { return model_; }
    QStringList lines() const;
    int interval() const { return timer_.interval(); }
    bool running() const { return timer_.isActive(); }
    QSize sizeHint() const override;

    // The picture of a block type from the function-block pictures.
    static QImage blockPicture(int blockType);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void step();

    TLogoPreviewModel model_;
    QTimer timer_;
    QImage picture_;
    int timeBase_ = TLogoPreviewModel::NoTimeBase;
    QString unit_;
};
