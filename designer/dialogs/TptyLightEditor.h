#pragma once

#include "TLcdLight.h"
#include "TPresenterPanel.h"
#include "TptyLightPresenter.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class TBindingFields;

// The lamp's property panel (411): position, the bit it shows (station,
// type, address parts), and its display: shape, logic and double size.
class TptyLightEditor : public TPresenterPanel<TLcdLight, TptyLightPresenter>
{
    Q_OBJECT

public:
    explicit TptyLightEditor(IPropertyHost& host, QWidget* parent = nullptr);

    void applyTexts() override;

protected:
    void showPrepared() override;
    void showFields() override;

private:
    enum Field
    {
        ShapeField,
        LogicField,
    };

    TBindingFields* binding_ = nullptr;
    QGroupBox* display_ = nullptr;
    QLabel* shapeLabel_ = nullptr;
    QLabel* logicLabel_ = nullptr;
    QComboBox* shape_ = nullptr;
    QComboBox* logic_ = nullptr;
};
