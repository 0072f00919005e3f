/*
 * Message display panel: position, a TBindingFields for the bit read, ON and OFF caption fields, a
 * font button and reverse. Typed captions, the chosen font and reverse each go through change() to
 * a presenter setter. showFields copies the presenter back, rewriting a caption field only where
 * its text differs.
 */
#include "TptyLightDtextEditor.h"

#include "IPropertyHost.h"
#include "IShellDialogs.h"
#include "TBindingFields.h"
#include "THEXSpinEdit.h"
#include "TLcdLightDtext.h"

#include <QCheckBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int CaptionFieldWidth = 150;

} // namespace

TptyLightDtextEditor::TptyLightDtextEditor(IPropertyHost& host, QWidget* parent)
    : TPresenterPanel(host, TObjectKind::MessageDisplay, "TptyLightDtextEditor", parent)
{
    setTitleKey(1006, "Message display properties");
    QGroupBox* position = makePositionGroup();
    binding_ = new TBindingFields(presenter_.binding(), false, QStringLiteral("Fpar"), this,
                                  [this](int field, const QString& what, const std::function<void()>& rule) {
                                      change(field, what, rule);
                                  });
    captions_ = makeGroup("GroupBoxCaptions");
    onLabel_ = makeLabel("LabelOnCaption");
    offLabel_ = makeLabel("LabelOffCaption");
    on_ = makeLine("pty_oncaption");
    off_ = makeLine("pty_offcaption");
    for (QLineEdit* field : {on_, off_}) {
        // Typing stops at the presenter's MaxCaptionLength.
        field->setMaxLength(TptyLightDtextPresenter::MaxCaptionLength);
        field->setMinimumWidth(CaptionFieldWidth);
    }
    font_ = new QPushButton(this);
    font_->setObjectName(QStringLiteral("pty_font"));
    reverse_ = makeCheck("pty_reverse");
    // Labels above the fields: the property area is narrow for 50 characters.
    auto* column = new QVBoxLayout(captions_);
    // Stacked in one column: the ON label and field, the OFF label and field, then font and
    // reverse.
    for (QWidget* control : std::initializer_list<QWidget*>{onLabel_, on_, offLabel_, off_, font_, reverse_})
        column->addWidget(control);
    layOutGroups({position, binding_, captions_});
    applyTexts();

    connectPosition();
    // textEdited fires only on user edits, not on setText, so showFields refilling the field does
    // not record a change.
    connect(on_, &QLineEdit::textEdited, this, [this](const QString& typed) {
        change(OnField, onLabel_->text(), [this, typed] { presenter_.SetOnCaption(typed); });
    });
    connect(off_, &QLineEdit::textEdited, this, [this](const QString& typed) {
        change(OffField, offLabel_->text(), [this, typed] { presenter_.SetOffCaption(typed); });
    });
    connect(font_, &QPushButton::clicked, this, [this] { chooseFont(); });
    onToggled(reverse_, ReverseField, [this](bool on) { presenter_.SetReverse(on); });
}

void TptyLightDtextEditor::applyTexts()
{
    whileLoading([this] {
        applyPositionTexts();
        // The binding takes a bit address here, where the register panels label it Register.
        binding_->applyTexts(caption(1010, "Bit address"));
        captions_->setTitle(caption(1070, "Caption"));
        onLabel_->setText(caption(1062, "ON caption"));
        offLabel_->setText(caption(1063, "OFF caption"));
        font_->setText(caption(1064, "Font..."));
        reverse_->setText(caption(181, "Reverse"));
    });
}

void TptyLightDtextEditor::showPrepared()
{
    binding_->showPrepared();
}

void TptyLightDtextEditor::showText(QLineEdit* field, const QString& text)
{
    // Rewritten only when the caption was cut, so the cursor stays while typing.
    if (field->text() != text)
        field->setText(text);
}

void TptyLightDtextEditor::showFields()
{
    showValue(x_, presenter_.x());
    showValue(y_, presenter_.y());
    binding_->showFields();
    showText(on_, presenter_.onCaption());
    showText(off_, presenter_.offCaption());
    reverse_->setChecked(presenter_.reverse());
}

void TptyLightDtextEditor::chooseFont()
{
    // There is nothing to edit without a loaded presenter and an object, so the button does
    // nothing then.
    if (!presenter_.loaded() || !editedObject())
        return;
    // The dialog opens on the current font, converted to a QFont.
    QFont font = presenter_.font().toQFont();
    // A change is recorded only when chooseFont returns true, and the chosen font is copied into
    // the rule.
    if (host().dialogs().chooseFont(host().dialogParent(), font))
        change(FontField, caption(1064, "Font..."), [this, font] { presenter_.SetFont(font); });
}
