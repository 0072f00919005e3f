#pragma once

#include "TGraphPanel.h"
#include "TptyQSTUPresenter.h"

class QGroupBox;
class QLabel;

// The trend chart's property panel (417): position and size, the word it
// samples, the data type, the scale, and the samples: how many are drawn
// and how many seconds apart.
class TptyQSTUEditor : public TGraphPanel
{
    Q_OBJECT

public:
    explicit TptyQSTUEditor(IPropertyHost& host, QWidget* parent = nullptr);

    void PrepareForPlc(int plcCode) override;
    void applyTexts() override;
    const TptyQSTUPresenter& presenter() const { return presenter_; }

protected:
    TGraphPresenter& graph() override { return presenter_; }
    void loadFields(const TLCDBlockObj& object) override;
    void loadPosition(const TLCDBlockObj& object) override;
    bool presenterLoaded() const override { return presenter_.loaded(); }
    void showFields() override;
    void applyTo(TLCDBlockObj& object) override;

private:
    enum OwnField
    {
        DotsField = FirstOwnField,
        IntervalField,
    };

    TptyQSTUPresenter presenter_;
    QGroupBox* sampleGroup_ = nullptr;
    QLabel* dotsLabel_ = nullptr;
    QLabel* intervalLabel_ = nullptr;
    QLabel* secondsLabel_ = nullptr;
    THEXSpinEdit* dots_ = nullptr;
    THEXSpinEdit* interval_ = nullptr;
};
