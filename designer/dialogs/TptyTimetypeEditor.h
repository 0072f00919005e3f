#pragma once

#include "TLcdTimepiece.h"
#include "TPresenterPanel.h"
#include "TptyTimetypePresenter.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class TBindingFields;

// The time display's property panel (421): position, double size and
// reverse, the time format and the characters shown, the word it reads with
// input and password, and the clock block with its week mode.
class TptyTimetypeEditor : public TPresenterPanel<TLcdTimepiece, TptyTimetypePresenter>
{
    Q_OBJECT

public:
    explicit TptyTimetypeEditor(IPropertyHost& host, QWidget* parent = nullptr);

    void applyTexts() override;

protected:
    void showPrepared() override;
    void showFields() override;

private:
    enum Field
    {
        FormatField,
        CharCountField,
        SetField,
        PasswordField,
        ClockBlockField,
        WeekModeField,
    };

    void makeDisplayGroup();
    void connectFields();

    TBindingFields* binding_ = nullptr;
    QGroupBox* input_ = nullptr;
    QCheckBox* set_ = nullptr;
    QCheckBox* password_ = nullptr;
    QGroupBox* display_ = nullptr;
    QLabel* formatLabel_ = nullptr;
    QComboBox* format_ = nullptr;
    QLabel* charsLabel_ = nullptr;
    THEXSpinEdit* chars_ = nullptr;
    QCheckBox* clockBlock_ = nullptr;
    QCheckBox* weekMode_ = nullptr;
};
