/*
 * Shows a password dialog in one of two modes set before it is shown. showEvent calls prepare,
 * which shows the fields the mode needs and fills them from the stored scrambled password. OK goes
 * to acceptSet or acceptAsk. Each either closes with result_ holding the scrambled password, or
 * refuses through IShellDialogs and keeps the dialog open. An event filter on both fields makes
 * Enter move focus instead of accepting.
 */
#include "TFormfileopenpassword.h"

#include "FilePassword.h"
#include "IShellDialogs.h"
#include "ScaleDialog.h"
#include "TLanguage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Window title of the refusal messages; it is not translated.
const QString Title = QStringLiteral("ZD740");

QLineEdit* passwordField(const char* name, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    // Typing stops at FilePassword::MaxLength characters, so no longer entry reaches FromTyped.
    field->setMaxLength(FilePassword::MaxLength);
    field->setEchoMode(QLineEdit::Password);
    return field;
}

} // namespace

TFormfileopenpassword::TFormfileopenpassword(IShellDialogs& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs)
{
    setObjectName(QStringLiteral("Formfileopenpassword"));
    protect_ = new QCheckBox(this);
    protect_->setObjectName(QStringLiteral("CheckBox_protect"));
    group_ = new QGroupBox(this);
    group_->setObjectName(QStringLiteral("PTY_GROUB"));
    firstLabel_ = new QLabel(group_);
    firstLabel_->setObjectName(QStringLiteral("Label2"));
    first_ = passwordField("Editfirst", group_);
    confirmLabel_ = new QLabel(group_);
    confirmLabel_->setObjectName(QStringLiteral("LabelConfirm"));
    confirm_ = passwordField("EditConfirm", group_);
    ok_ = new QPushButton(this);
    ok_->setObjectName(QStringLiteral("BitBtnok"));
    cancel_ = new QPushButton(this);
    cancel_->setObjectName(QStringLiteral("BitBtncancel"));
    // Enter moves on from field to field; only the OK button itself accepts.
    ok_->setAutoDefault(false);
    cancel_->setAutoDefault(false);

    auto* fields = new QGridLayout(group_);
    fields->addWidget(firstLabel_, 0, 0);
    fields->addWidget(first_, 0, 1);
    fields->addWidget(confirmLabel_, 1, 0);
    fields->addWidget(confirm_, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(protect_);
    layout->addWidget(group_);
    layout->addLayout(buttons);

    // clicked, not toggled: prepare's setChecked does not fire it, so prepare calls enableFields
    // itself.
    connect(protect_, &QCheckBox::clicked, this, [this](bool ticked) { enableFields(ticked); });
    // OK runs this class's accept, which may refuse and keep the dialog open.
    connect(ok_, &QPushButton::clicked, this, &TFormfileopenpassword::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // Both fields are filtered so their Enter key can be intercepted.
    first_->installEventFilter(this);
    confirm_->installEventFilter(this);
    // Captions and refusal texts are read once here; refuse uses the stored refusal texts.
    readTexts();
}

void TFormfileopenpassword::readTexts()
{
    setWindowTitle(TLanguage::caption(271, QStringLiteral("Password ")));
    protect_->setText(TLanguage::caption(273, QStringLiteral("protect file")));
    group_->setTitle(TLanguage::caption(272, QStringLiteral("Input Password ")));
    firstLabel_->setText(TLanguage::caption(274, QStringLiteral("Password ")));
    confirmLabel_->setText(TLanguage::caption(275, QStringLiteral("Confirm ")));
    ok_->setText(TLanguage::caption(165, QStringLiteral("Ok")));
    cancel_->setText(TLanguage::caption(166, QStringLiteral("Cancel")));
    // A refusal must say why even without a language file.
    differText_ = TLanguage::caption(276, QStringLiteral("The two entries differ. Please type them again."));
    wrongText_ = TLanguage::caption(277, QStringLiteral("Wrong password, please try again!"));
    emptyText_ = TLanguage::caption(
        1120, QStringLiteral("Type a password, or untick the box to leave the file unprotected."));
}

bool TFormfileopenpassword::protectTicked() const
{
    return protect_->isChecked();
}

void TFormfileopenpassword::showEvent(QShowEvent* event)
{
    // prepare runs on every show, so a mode and a stored password set after construction take
    // effect, and each showing starts afresh.
    prepare();
    QDialog::showEvent(event);
}

void TFormfileopenpassword::prepare()
{
    const bool set = mode_ == SetMode;
    protect_->setVisible(set);
    confirmLabel_->setVisible(set);
    confirm_->setVisible(set);
    first_->setVisible(true);
    if (set) {
        // The box is ticked exactly when a password is stored. Both fields get the plain text, so
        // OK without edits passes the comparison.
        protect_->setChecked(!stored_.isEmpty());
        const QString plain = FilePassword::ToTyped(stored_);
        first_->setText(plain);
        confirm_->setText(plain);
        enableFields(protect_->isChecked());
    } else {
        // In ask mode the field starts empty each time and is never filled from the stored
        // password.
        first_->clear();
        enableFields(true);
    }
    // Scaling and adjustSize come after the visibility changes, so the window fits the rows now
    // shown.
    ScaleDialog(this);
    adjustSize();
    first_->setFocus();
}

void TFormfileopenpassword::enableFields(bool enabled)
{
    for (QLineEdit* field : {first_, confirm_}) {
        field->setEnabled(enabled);
        // The window colour while it may be typed in, the button face colour when not.
        field->setBackgroundRole(enabled ? QPalette::Base : QPalette::Button);
        // The background is auto-filled only while a field is disabled, so the Button colour is
        // actually painted.
        field->setAutoFillBackground(!enabled);
    }
}

bool TFormfileopenpassword::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter in the first field moves to the confirm field when it can be typed in; otherwise,
        // and from the confirm field, focus goes to OK.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == first_ && confirm_->isVisible() && confirm_->isEnabled()) {
                confirm_->setFocus();
                confirm_->selectAll();
            } else if (watched == first_ || watched == confirm_) {
                ok_->setFocus();
            }
            // The key is swallowed, so Enter in a field never accepts the dialog.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFormfileopenpassword::accept()
{
    // Cleared first, so a refused attempt or an unticked OK leaves no earlier result behind.
    result_.clear();
    if (mode_ == SetMode)
        acceptSet();
    else
        acceptAsk();
}

void TFormfileopenpassword::acceptSet()
{
    // Unticked means accepted with an empty result, whatever the fields hold.
    if (!protect_->isChecked()) {
        QDialog::accept();
        return;
    }
    // Checked before the empty test: two empty fields are equal and go on to the empty refusal.
    if (first_->text() != confirm_->text())
        return refuse(differText_);
    // A ticked box with nothing typed would leave the file unprotected
    // without a word: the user asked for protection, so say so instead.
    if (first_->text().isEmpty())
        return refuse(emptyText_);
    result_ = FilePassword::FromTyped(first_->text());
    QDialog::accept();
}

void TFormfileopenpassword::acceptAsk()
{
    // The typed text must open stored_; otherwise the dialog stays open with the wrong-password
    // message.
    if (!FilePassword::Opens(first_->text(), stored_))
        return refuse(wrongText_);
    // The text is compared lower-cased, so the recovery code works in any letter case and leaves
    // result_ empty.
    if (first_->text().toLower() != FilePassword::RecoveryCode)
        result_ = FilePassword::FromTyped(first_->text());
    QDialog::accept();
}

void TFormfileopenpassword::refuse(const QString& text)
{
    // QDialog::accept is not called, so the dialog stays open. The first field is selected so the
    // next typing replaces it.
    dialogs_.message(this, IShellDialogs::Icon::Error, Title, text);
    first_->selectAll();
    first_->setFocus();
}
