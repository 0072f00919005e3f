#pragma once

#include "TObjectPanel.h"
#include "TptyTimetypePresenter.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class TBindingFields;

// The time display's property panel (421): position, double size and
// reverse, the time format and the characters shown, the word it reads with
// input and password, and the clock block with its week mode.
class TptyTimetypeEditor : public TObjectPanel
{
    Q_OBJECT

public:
    explicit TptyTimetypeEditor(IPropertyHost& host, QWidget* parent = nullptr);

    void PrepareForPlc(int plcCode) override;
    void applyTexts() override;
    const TptyTimetypePresenter& presenter() const { return presenter_; }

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
        ReverseField,
        FormatField,
        CharCountField,
        SetField,
        PasswordField,
        ClockBlockField,
        WeekModeField,
    };

    void makeDisplayGroup();
    void connectFields();

    TptyTimetypePresenter presenter_;
    TBindingFields* binding_ = nullptr;
    QGroupBox* style_ = nullptr;
    QCheckBox* double_ = nullptr;
    QCheckBox* reverse_ = nullptr;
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
