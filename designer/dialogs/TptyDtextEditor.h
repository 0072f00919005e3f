#pragma once

#include "TLcdDText.h"
#include "TPresenterPanel.h"
#include "TptyDtextPresenter.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QRadioButton;
class QTableWidget;
class TBindingFields;

// The state text's property panel (414): position, the word it reads, how
// its value texts are written, the grid of 32 states (value and caption),
// double size and reverse.
class TptyDtextEditor : public TPresenterPanel<TLcdDText, TptyDtextPresenter>
{
    Q_OBJECT

public:
    explicit TptyDtextEditor(IPropertyHost& host, QWidget* parent = nullptr);

    void applyTexts() override;

protected:
    void showPrepared() override;
    void showFields() override;

private:
    enum Field
    {
        FormatField,
    };
    enum Column
    {
        ValueColumn,
        CaptionColumn,
    };

    void makeStateGrid();
    void stateEdited(int row, int column);
    void showStates();

    TBindingFields* binding_ = nullptr;
    QGroupBox* format_ = nullptr;
    // HEX/BCD, decimal, signed: by the value of HexValues.
    std::array<QRadioButton*, 3> formats_{};
    QTableWidget* states_ = nullptr;
};
