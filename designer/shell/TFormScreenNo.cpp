/*
 * Builds the set-screen-number dialog: a spin box limited to the offered screen numbers, with OK
 * and Cancel. The caller presets it with setNumber and reads number after the dialog closes. The
 * dialog itself accepts any value the spin box holds and checks nothing.
 */
#include "TFormScreenNo.h"

#include "ScaleDialog.h"
#include "ScreenCommandsTexts.h"
#include "TFormScreenNumbers.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TFormScreenNo::TFormScreenNo(QWidget* parent) : QDialog(parent)
{
    using T = ScreenCommandsTexts;
    setObjectName(QStringLiteral("FormChangepageNo"));
    setWindowTitle(T::text(168, QStringLiteral("Set Screen NO.")));

    number_ = new QSpinBox(this);
    number_->setObjectName(QStringLiteral("SpinNewNo"));
    // QSpinBox pulls any value passed to setNumber into this range. An old file's screen 300 shows
    // as 255 and screen 0 shows as 1, so number() never returns an unoffered value.
    number_->setRange(TFormScreenNumbers::First, TFormScreenNumbers::Last);
    auto* form = new QFormLayout;
    form->addRow(T::text(169, QStringLiteral("Input new screen NO. ")), number_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("BtnOk"));
    ok->setText(T::text(165, QStringLiteral("Ok")));
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("BtnCancel"));
    cancel->setText(T::text(166, QStringLiteral("Cancel")));
    // OK goes straight to QDialog::accept, so nothing here can keep the dialog open for a refused
    // number.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    ScaleDialog(this);
}

void TFormScreenNo::setNumber(int screenNo)
{
    number_->setValue(screenNo);
}

int TFormScreenNo::number() const
{
    return number_->value();
}
