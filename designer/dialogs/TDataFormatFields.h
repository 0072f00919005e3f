#pragma once

#include <QGroupBox>

class QCheckBox;
class QRadioButton;
class TDataFormatRules;

// The "Data type" group of the word panels: the radio buttons "HEX / BCD"
// and "DEC" and the check box "Signed". It shows a TDataFormatRules and
// reports the user's choices; the panel runs the rules.
class TDataFormatFields : public QGroupBox
{
    Q_OBJECT

public:
    // Field numbers for joining undo steps, apart from the panels' own and the binding's.
    enum Field
    {
        HexBcdField = 30,
        SignedField,
    };

    explicit TDataFormatFields(QWidget* parent);

    void applyTexts();
    void showFields(const TDataFormatRules& rules);

    QRadioButton* hexBcdButton() const { return hexBcd_; }
    QRadioButton* decimalButton() const { return decimal_; }
    QCheckBox* signedBox() const { return signed_; }

signals:
    // The user chose HEX/BCD (true) or DEC (false).
    void hexBcdChosen(bool on);
    void signedToggled(bool on);

private:
    QRadioButton* hexBcd_ = nullptr;
    QRadioButton* decimal_ = nullptr;
    QCheckBox* signed_ = nullptr;
};
