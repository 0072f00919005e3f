#pragma once

#include "TObjectPanel.h"

class QGroupBox;
class QLabel;
class TBindingFields;
class TDataFormatFields;
class TGraphPresenter;

// The ground the bar graph and trend chart panels share: position, size,
// the word binding with its register count, the data type and the scale
// ("high" and "low"). A panel builds these groups once its presenter exists,
// adds its own, and lays them out.
class TGraphPanel : public TObjectPanel
{
    Q_OBJECT

public:
    TGraphPanel(IPropertyHost& host, int typeCode, const char* objectName, QWidget* parent);

protected:
    // Field numbers for joining undo steps; a panel's own fields follow.
    enum Field
    {
        XField,
        YField,
        WidthField,
        HeightField,
        FullScaleField,
        ZeroScaleField,
        FirstOwnField,
    };

    virtual TGraphPresenter& graph() = 0;
    // Makes and connects the shared groups; run by the panel's constructor.
    void makeGraphGroups();
    void applyGraphTexts();
    void showPrepared();
    void showGraphFields();

    QGroupBox* positionGroup_ = nullptr;
    QGroupBox* sizeGroup_ = nullptr;
    TBindingFields* binding_ = nullptr;
    TDataFormatFields* format_ = nullptr;
    QGroupBox* scaleGroup_ = nullptr;

private:
    void connectGraphFields();

    QLabel* widthLabel_ = nullptr;
    QLabel* heightLabel_ = nullptr;
    QLabel* fullLabel_ = nullptr;
    QLabel* zeroLabel_ = nullptr;
    THEXSpinEdit* width_ = nullptr;
    THEXSpinEdit* height_ = nullptr;
    THEXSpinEdit* full_ = nullptr;
    THEXSpinEdit* zero_ = nullptr;
};
