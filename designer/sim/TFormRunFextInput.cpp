/*
 * Asks for one register value. The label shows the range text from the rules. OK runs the typed
 * text through the rules' Check, then either stores the checked value and accepts, or warns with
 * each message and stays open. Cancel rejects and leaves no value.
 */
#include "TFormRunFextInput.h"

#include "IShellDialogs.h"
#include "RunTexts.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFormRunFextInput::TFormRunFextInput(const TRunValueInput& rules, int language, IShellDialogs& dialogs,
                                     QWidget* parent)
    : QDialog(parent), rules_(rules), language_(language), dialogs_(dialogs)
{
    setObjectName(QStringLiteral("FormRunFextInput"));
    setWindowTitle(RunTexts::Text(RunTexts::InputValueTitle, language));

    label_ = new QLabel(rules_.RangeLabel(), this);
    label_->setObjectName(QStringLiteral("Label1"));
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("Edit1"));
    // Wide enough for about sixteen zero digits in the current font, whatever width the range
    // label takes.
    edit_->setMinimumWidth(edit_->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 16);

    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(RunTexts::Text(RunTexts::Ok, language), QDialogButtonBox::AcceptRole);
    ok_->setObjectName(QStringLiteral("Button_ok"));
    // Being the default button, it also takes Enter in the line edit, so Enter goes through
    // okClicked's check too.
    ok_->setDefault(true);
    QPushButton* cancel =
        buttons->addButton(RunTexts::Text(RunTexts::Cancel, language), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("Button_cancel"));
    // OK closes only through the check; Cancel closes at once.
    connect(ok_, &QPushButton::clicked, this, &TFormRunFextInput::okClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* row = new QHBoxLayout;
    row->addWidget(label_);
    // Stretch 1 gives the edit any extra width, while the label keeps its own.
    row->addWidget(edit_, 1);
    auto* column = new QVBoxLayout(this);
    column->addLayout(row);
    column->addWidget(buttons);
}

void TFormRunFextInput::okClicked()
{
    const TRunValueInput::Result checked = rules_.Check(edit_->text(), language_);
    if (!checked.accepted) {
        for (const QString& message : checked.messages)
            dialogs_.message(this, IShellDialogs::Icon::Warning, windowTitle(), message);
        // Focus and selection go back to the refused text, so the next typing replaces it.
        edit_->setFocus();
        edit_->selectAll();
        return;
    }
    // Stored before accept(), so a caller reading value() after exec() returns finds it.
    value_ = checked.value;
    accept();
}
