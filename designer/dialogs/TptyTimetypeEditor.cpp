/*
 * Builds the time display's property panel. It holds position and style, a register binding, an
 * input group with Set and Password, and a display group with format, character count, clock block
 * and week mode. Binding edits are wrapped so that the presenter's BindingChanged runs after each
 * binding rule. showFields reads both the values and the enabled state of each control from the
 * presenter, so the rules that link the controls live in the presenter and not in this panel.
 */
#include "TptyTimetypeEditor.h"

#include "TBindingFields.h"
#include "THEXSpinEdit.h"
#include "TLcdTimepiece.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

TptyTimetypeEditor::TptyTimetypeEditor(IPropertyHost& host, QWidget* parent)
    : TPresenterPanel(host, TObjectKind::TimeDisplay, "TptyTimetypeEditor", parent)
{
    setTitleKey(1007, "Time display properties");
    QGroupBox* position = makePositionGroup();
    // A type without input takes "Set" and "Password" with it.
    binding_ = new TBindingFields(presenter_.binding(), false, QStringLiteral("Fpar"), this,
                                  [this](int field, const QString& what, const std::function<void()>& rule) {
                                      // The wrapper runs the binding's own rule first and
                                      // BindingChanged second, both inside the one change call, so
                                      // the follow-on updates belong to the same edit.
                                      change(field, what, [this, rule] {
                                          rule();
                                          presenter_.BindingChanged();
                                      });
                                  });
    // makeStyleGroup fills style_, which the layout below places under the position group.
    makeStyleGroup();
    input_ = makeGroup("GroupBoxInput");
    set_ = makeCheck("pty_set");
    password_ = makeCheck("pty_password");
    auto* inputColumn = new QVBoxLayout(input_);
    inputColumn->addWidget(set_);
    inputColumn->addWidget(password_);
    makeDisplayGroup();
    layOutGroups({makeColumn({position, style_}), makeColumn({binding_, input_}), display_});
    applyTexts();
    connectFields();
}

void TptyTimetypeEditor::makeDisplayGroup()
{
    display_ = makeGroup("GroupBoxDisplay");
    formatLabel_ = makeLabel("LabelFormat");
    format_ = makeCombo("pty_format");
    format_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Only the first ListedFormats formats are listed, in order, so a list index equals the format
    // number passed to FormatText and to SetTimeFormat.
    for (int format = 0; format < TptyTimetypePresenter::ListedFormats; ++format)
        format_->addItem(QString::fromLatin1(TLcdTimepiece::FormatText(format)));
    charsLabel_ = makeLabel("LabelDigit");
    chars_ = makeSpin("pty_digit");
    // The character count is kept between the presenter's MinChars and MaxChars whatever format is
    // chosen.
    setSpinRange(chars_, TptyTimetypePresenter::MinChars, TptyTimetypePresenter::MaxChars);
    clockBlock_ = makeCheck("pty_clockblock");
    weekMode_ = makeCheck("pty_weekmode");
    // Labels above the fields: the format list is wide.
    auto* column = new QVBoxLayout(display_);
    for (QWidget* control :
         std::initializer_list<QWidget*>{formatLabel_, format_, charsLabel_, chars_, clockBlock_, weekMode_})
        column->addWidget(control);
}

void TptyTimetypeEditor::connectFields()
{
    connectPosition();
    connectStyle();
    // Each connection hands the panel helper the field number, the label naming the field, and the
    // presenter setter that the edit calls.
    onIndex(format_, FormatField, formatLabel_, [this](int i) { presenter_.SetTimeFormat(i); });
    onValue(chars_, CharCountField, charsLabel_, [this](qint64 v) { presenter_.SetCharCount(v); });
    onToggled(set_, SetField, [this](bool on) { presenter_.SetInputEnabled(on); });
    onToggled(password_, PasswordField, [this](bool on) { presenter_.SetInputPassword(on); });
    onToggled(clockBlock_, ClockBlockField, [this](bool on) { presenter_.SetClockBlock(on); });
    onToggled(weekMode_, WeekModeField, [this](bool on) { presenter_.SetWeekMode(on); });
}

void TptyTimetypeEditor::applyTexts()
{
    whileLoading([this] {
        applyPositionTexts();
        // The binding block gets its group caption here, and the block sets its own inner
        // captions.
        binding_->applyTexts(caption(192, "Register"));
        input_->setTitle(caption(1016, "Input"));
        set_->setText(caption(1017, "Set"));
        password_->setText(caption(1018, "Password"));
        display_->setTitle(caption(1013, "Display"));
        formatLabel_->setText(caption(1066, "Format"));
        charsLabel_->setText(caption(1069, "Characters"));
        clockBlock_->setText(caption(1067, "Clock block"));
        weekMode_->setText(caption(1068, "Week mode"));
    });
}

void TptyTimetypeEditor::showPrepared()
{
    binding_->showPrepared();
}

void TptyTimetypeEditor::showFields()
{
    showValue(x_, presenter_.x());
    showValue(y_, presenter_.y());
    binding_->showFields();
    showStyle();
    // The week format is not in the list: it shows as the list's placeholder.
    format_->setPlaceholderText(presenter_.formatText());
    // QComboBox shows the placeholder only while the current index is -1, so listedFormat has to
    // give -1 for a format the list does not hold.
    format_->setCurrentIndex(presenter_.listedFormat());
    format_->setEnabled(presenter_.formatEnabled());
    showValue(chars_, presenter_.charCount());
    // Enabled and checked states are set separately, so a disabled box still shows the value the
    // presenter holds.
    set_->setEnabled(presenter_.setEnabled());
    set_->setChecked(presenter_.inputEnabled());
    password_->setEnabled(presenter_.passwordEnabled());
    password_->setChecked(presenter_.inputPassword());
    clockBlock_->setChecked(presenter_.clockBlock());
    weekMode_->setEnabled(presenter_.weekModeEnabled());
    weekMode_->setChecked(presenter_.weekMode());
}
