#pragma once

#include "TGraphPanel.h"
#include "TptyBZTUPresenter.h"

class QComboBox;
class QGroupBox;

// The bar graph's property panel (416): position and size, the word it
// shows, the data type, the fill direction and the scale.
class TptyBZTUEditor : public TGraphPanel
{
    Q_OBJECT

public:
    explicit TptyBZTUEditor(IPropertyHost& host, QWidget* parent = nullptr);

    void PrepareForPlc(int plcCode) override;
    void applyTexts() override;
    const TptyBZTUPresenter& presenter() const { return presenter_; }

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
        DirectionField = FirstOwnField,
    };

    TptyBZTUPresenter presenter_;
    QGroupBox* directionGroup_ = nullptr;
    QComboBox* direction_ = nullptr;
};
