/*
 * Builds the copy-screen dialog: a label and a target-number spin box, both preset from a
 * TFormScreenCopyPresenter, with OK and Cancel. OK runs this class's accept, which asks the
 * presenter for a refusal. While a refusal comes back, a warning is shown through IShellDialogs
 * and the dialog stays open.
 */
#include "TFormScreenCopy.h"

#include "IShellDialogs.h"
#include "ScaleDialog.h"
#include "ScreenCommandsTexts.h"
#include "TFormScreenCopyPresenter.h"
#include "TFormScreenNumbers.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TFormScreenCopy::TFormScreenCopy(const TFormScreenCopyPresenter& presenter, IShellDialogs& dialogs,
                                 QWidget* parent)
    : QDialog(parent), presenter_(presenter), dialogs_(dialogs)
{
    using T = ScreenCommandsTexts;
    setObjectName(QStringLiteral("FormCopyPage"));
    setWindowTitle(T::text(307, QStringLiteral("Copy screen")));

    auto* label = new QLabel(presenter.label(), this);
    label->setObjectName(QStringLiteral("LabelCopy"));
    target_ = new QSpinBox(this);
    target_->setObjectName(QStringLiteral("SpinTarget"));
    target_->setRange(TFormScreenNumbers::First, TFormScreenNumbers::Last);
    // The preset is clamped to the spin box range set just before.
    target_->setValue(presenter.preset());
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(target_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("BtnOk"));
    ok->setText(T::text(165, QStringLiteral("OK")));
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("BtnCancel"));
    cancel->setText(T::text(166, QStringLiteral("Cancel")));
    // OK goes to the overriding accept so that the check runs; Cancel closes the dialog directly.
    connect(buttons, &QDialogButtonBox::accepted, this, &TFormScreenCopy::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
    ScaleDialog(this);
}

int TFormScreenCopy::target() const
{
    return target_->value();
}

void TFormScreenCopy::accept()
{
    // Enter may come before the field has read what was typed.
    target_->interpretText();
    // A refusal shows its caption and text as a warning and returns without closing, so the user
    // can pick another number.
    if (const auto refusal = presenter_.refusal(target())) {
        dialogs_.message(this, IShellDialogs::Icon::Warning, refusal->caption, refusal->text);
        return;
    }
    QDialog::accept();
}
