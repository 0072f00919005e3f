/*
 * Builds the new-screen dialog as a form with a screen-number spin box, a description field and
 * two link spin boxes, plus OK and Cancel. setValues fills the fields from a Tpageobjpty, and
 * values reads them back into a fresh one, converting the description through GbkCodec in each
 * direction; no checking happens here.
 */
#include "TFormNewScreen.h"

#include "GbkCodec.h"
#include "ScaleDialog.h"
#include "ScreenCommandsTexts.h"
#include "TFormScreenNumbers.h"
#include "TScreenPropertyTextLimit.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Gives a spin box its object name and range; QSpinBox keeps any later value inside that range.
QSpinBox* numberField(QWidget* parent, const char* name, int min, int max)
{
    auto* field = new QSpinBox(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setRange(min, max);
    return field;
}

} // namespace

TFormNewScreen::TFormNewScreen(QWidget* parent) : QDialog(parent)
{
    using T = ScreenCommandsTexts;
    setObjectName(QStringLiteral("FormpageNew"));
    setWindowTitle(T::text(297, QStringLiteral("New screen")));

    // The screen number and the two links take different ranges from TFormScreenNumbers.
    number_ = numberField(this, "SpinPageNo", TFormScreenNumbers::First, TFormScreenNumbers::Last);
    description_ = new QLineEdit(this);
    description_->setObjectName(QStringLiteral("EditDescription"));
    new TScreenPropertyTextLimit(*description_);
    // The minimum width is the advance of seventeen copies of one character in the field's font,
    // so it follows the font size.
    description_->setMinimumWidth(description_->fontMetrics().horizontalAdvance(QString(17, QChar(0x753B))));
    up_ = numberField(this, "SpinUpPage", TFormScreenNumbers::FirstLink, TFormScreenNumbers::LastLink);
    down_ = numberField(this, "SpinDownPage", TFormScreenNumbers::FirstLink, TFormScreenNumbers::LastLink);

    auto* form = new QFormLayout;
    form->addRow(T::text(171, QStringLiteral("Screen NO.")), number_);
    form->addRow(T::text(172, QStringLiteral("Description")), description_);
    form->addRow(T::text(173, QStringLiteral("When Up Arrow key pressed, jump to screen NO.")), up_);
    form->addRow(T::text(174, QStringLiteral("When Down Arrow key pressed, jump to screen  NO.")), down_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("BtnOk"));
    ok->setText(T::text(165, QStringLiteral("OK")));
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    cancel->setObjectName(QStringLiteral("BtnCancel"));
    cancel->setText(T::text(166, QStringLiteral("Cancel")));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Scaling runs last, once the layout holds every widget.
    ScaleDialog(this);
}

void TFormNewScreen::setValues(const Tpageobjpty& values)
{
    // A value outside a spin box's range is clamped when set, so values() can return numbers that
    // differ from the ones passed in.
    number_->setValue(values.ScreenNo);
    description_->setText(GbkCodec::toUnicode(values.Description));
    up_->setValue(values.UpScreen);
    down_->setValue(values.DownScreen);
}

Tpageobjpty TFormNewScreen::values() const
{
    Tpageobjpty values;
    values.ScreenNo = number_->value();
    values.Description = GbkCodec::fromUnicode(description_->text());
    values.UpScreen = up_->value();
    values.DownScreen = down_->value();
    return values;
}
