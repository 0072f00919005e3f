/*
 * Declares the register panel. Its three group builders and connectFields are called from the
 * constructor, and the arrays of limit labels and spins are indexed by Limit.
 */
#pragma once

#include "TLcdFText.h"
#include "TPresenterPanel.h"
#include "TptyFtextPresenter.h"

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class TBindingFields;
class TDataFormatFields;

// The register's property panel (415): position and style, the digits and
// decimals shown, the data type, the word it shows (station, type, address
// parts, register count), the operator's input with its password, and the
// input limits.
class TptyFtextEditor : public TPresenterPanel<TLcdFText, TptyFtextPresenter>
{
    Q_OBJECT

public:
    explicit TptyFtextEditor(IPropertyHost& host, QWidget* parent = nullptr);

    void applyTexts() override;

protected:
    void showPrepared() override;
    void showFields() override;

private:
    // Ids passed to change() for this panel's own controls. The last four must stay in Limit
    // order, because connectLimit computes InputMaxField plus the limit.
    enum Field
    {
        DigitsField,
        DecimalsField,
        SetField,
        PasswordField,
        LimitField,
        LimitOnField,
        InputMaxField,
        InputMinField,
        EngMaxField,
        EngMinField,
    };
    // Indexes limitLabels_, limitSpins_ and the limit name tables; LimitCount must stay last, as
    // it sizes the arrays.
    enum Limit
    {
        InputMax,
        InputMin,
        EngMax,
        EngMin,
        LimitCount
    };

    QGroupBox* makeDisplayGroup();
    QGroupBox* makeInputGroup();
    QGroupBox* makeLimitGroup();
    void connectFields();
    // rule is the presenter setter that receives the spin's value inside change().
    void connectLimit(Limit limit, std::int64_t (TptyFtextPresenter::*rule)(std::int64_t));
    void showLimits();

    TBindingFields* binding_ = nullptr;
    TDataFormatFields* format_ = nullptr;
    QGroupBox* display_ = nullptr;
    QGroupBox* input_ = nullptr;
    QGroupBox* limits_ = nullptr;
    QLabel* digitsLabel_ = nullptr;
    QLabel* decimalsLabel_ = nullptr;
    THEXSpinEdit* digits_ = nullptr;
    THEXSpinEdit* decimals_ = nullptr;
    QCheckBox* set_ = nullptr;
    QCheckBox* password_ = nullptr;
    QPushButton* help_ = nullptr;
    QCheckBox* limit_ = nullptr;
    QComboBox* limitOn_ = nullptr;
    std::array<QLabel*, LimitCount> limitLabels_{};
    std::array<THEXSpinEdit*, LimitCount> limitSpins_{};
};
