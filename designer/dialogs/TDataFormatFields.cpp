/*
 * Builds the "Data type" group from two mutually exclusive radio buttons and a "Signed" check box.
 * User toggles are passed on unchanged as the hexBcdChosen and signedToggled signals for the owner
 * to apply. showFields writes a TDataFormatRules state back into the widgets with all three
 * widgets' signals blocked, so a redraw is never reported as a user choice.
 */
#include "TDataFormatFields.h"

#include "TDataFormatRules.h"
#include "TObjectPanel.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

TDataFormatFields::TDataFormatFields(QWidget* parent) : QGroupBox(parent)
{
    setObjectName(QStringLiteral("GroupBoxDataType"));
    // Radio buttons of one parent exclude each other.
    hexBcd_ = new QRadioButton(this);
    hexBcd_->setObjectName(QStringLiteral("pty_hexbcd"));
    decimal_ = new QRadioButton(this);
    decimal_->setObjectName(QStringLiteral("pty_dec"));
    signed_ = new QCheckBox(this);
    signed_->setObjectName(QStringLiteral("pty_signed"));
    auto* column = new QVBoxLayout(this);
    column->addWidget(hexBcd_);
    column->addWidget(decimal_);
    column->addWidget(signed_);

    // Switching fires both buttons; the HEX/BCD one alone tells the choice.
    connect(hexBcd_, &QRadioButton::toggled, this, &TDataFormatFields::hexBcdChosen);
    connect(signed_, &QCheckBox::toggled, this, &TDataFormatFields::signedToggled);
}

void TDataFormatFields::applyTexts()
{
    setTitle(TObjectPanel::caption(191, "Data type"));
    hexBcd_->setText(TObjectPanel::caption(188, "HEX / BCD"));
    decimal_->setText(TObjectPanel::caption(189, "DEC"));
    signed_->setText(TObjectPanel::caption(190, "Signed"));
}

void TDataFormatFields::showFields(const TDataFormatRules& rules)
{
    // Without these blockers, redrawing would emit hexBcdChosen and signedToggled and send the
    // owner an edit it did not get from the user.
    const QSignalBlocker quietHex(hexBcd_);
    const QSignalBlocker quietDecimal(decimal_);
    const QSignalBlocker quietSigned(signed_);
    hexBcd_->setChecked(rules.hexBcd());
    decimal_->setChecked(!rules.hexBcd());
    // When the rules do not offer the sign, the box is disabled but still shows the stored state.
    signed_->setEnabled(rules.signedOffered());
    signed_->setChecked(rules.isSigned());
}
