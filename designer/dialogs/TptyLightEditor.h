#pragma once

#include "TObjectPanel.h"
#include "TptyLightPresenter.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class TBindingFields;

// The lamp's property panel (411): position, the bit it shows (station,
// type, address parts), and its display: shape, logic and double size.
class TptyLightEditor : public TObjectPanel
{
    Q_OBJECT

public:
    explicit TptyLightEditor(IPropertyHost& host, QWidget* parent = nullptr);

    void PrepareForPlc(int plcCode) override;
    void applyTexts() override;
    const TptyLightPresenter& presenter() const { return presenter_; }

protected:
    void loadFields(const TLCDBlockObj& object) override;
    void loadPosition(const TLCDBlockObj& object) override;
    bool presenterLoaded() const override { return presenter_.loaded(); }
    void showFields() override;
    void applyTo(TLCDBlockObj& object) override;

private:
    enum Field
    {
        XField,
        YField,
        DoubleField,
        ShapeField,
        LogicField,
    };

    TptyLightPresenter presenter_;
    TBindingFields* binding_ = nullptr;
    QGroupBox* display_ = nullptr;
    QLabel* shapeLabel_ = nullptr;
    QLabel* logicLabel_ = nullptr;
    QComboBox* shape_ = nullptr;
    QComboBox* logic_ = nullptr;
    QCheckBox* double_ = nullptr;
};
