/*
 * Register panel: builds position, style, display, data format, binding, input and limit groups in
 * four columns, then wires each control to a presenter setter through change(). Binding edits also
 * call BindingChanged after their own rule. showFields copies the presenter's state back. Each
 * time, it takes the decimals range and the limit spins' hex mode and range from the presenter, so
 * the controls follow the chosen binding and format.
 */
#include "TptyFtextEditor.h"

#include "TBindingFields.h"
#include "TDataFormatFields.h"
#include "THEXSpinEdit.h"
#include "TLcdFText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr const char* LimitNames[] = {"pty_inputmax", "pty_inputmin", "pty_engmax", "pty_engmin"};
constexpr const char* LimitLabelNames[] = {"LabelInputMax", "LabelInputMin", "LabelEngMax", "LabelEngMin"};

} // namespace

TptyFtextEditor::TptyFtextEditor(IPropertyHost& host, QWidget* parent)
    : TPresenterPanel(host, TObjectKind::Register, "TptyFtextEditor", parent)
{
    QGroupBox* position = makePositionGroup();
    binding_ = new TBindingFields(presenter_.binding(), true, QStringLiteral("Fpar"), this,
                                  [this](int field, const QString& what, const std::function<void()>& rule) {
                                      // On the function-block models the block drawn depends on the binding.
                                      change(
                                          field, what,
                                          [this, rule] {
                                              // The binding field's own rule runs first, so
                                              // BindingChanged sees the new binding.
                                              rule();
                                              presenter_.BindingChanged();
                                          },
                                          0, presenter_.binding().blockMode());
                                  });
    format_ = new TDataFormatFields(this);
    // Four columns: position over style, display over data format, binding over input, then the
    // limits.
    layOutGroups({makeColumn({position, makeStyleGroup()}), makeColumn({makeDisplayGroup(), format_}),
                  makeColumn({binding_, makeInputGroup()}), makeLimitGroup()});
    applyTexts();
    connectFields();
}

QGroupBox* TptyFtextEditor::makeDisplayGroup()
{
    display_ = makeGroup("GroupBoxDisplay");
    digits_ = makeSpin("pty_digit");
    decimals_ = makeSpin("pty_decimal");
    setSpinRange(digits_, TptyFtextPresenter::MinDigits, TptyFtextPresenter::MaxDigits);
    // At build time decimals span 0 to MaxDecimals; showFields narrows this to the presenter's
    // maxDecimals.
    setSpinRange(decimals_, 0, TLcdFText::MaxDecimals);
    digitsLabel_ = makeLabel("LabelDigit");
    decimalsLabel_ = makeLabel("LabelDecimal");
    auto* form = new QFormLayout(display_);
    form->addRow(digitsLabel_, digits_);
    form->addRow(decimalsLabel_, decimals_);
    return display_;
}

QGroupBox* TptyFtextEditor::makeInputGroup()
{
    input_ = makeGroup("GroupBoxInput");
    set_ = makeCheck("pty_set");
    password_ = makeCheck("pty_password");
    help_ = new QPushButton(this);
    help_->setObjectName(QStringLiteral("pty_help"));
    // One row: the group sits under the binding in a short property area.
    auto* row = new QHBoxLayout(input_);
    row->addWidget(set_);
    row->addWidget(password_);
    row->addWidget(help_);
    return input_;
}

QGroupBox* TptyFtextEditor::makeLimitGroup()
{
    limits_ = makeGroup("GroupBoxLimit");
    limit_ = makeCheck("pty_limit");
    limitOn_ = makeCombo("pty_limiton");
    auto* form = new QFormLayout(limits_);
    form->addRow(limit_);
    form->addRow(limitOn_);
    // Rows follow the Limit order, matching LimitNames and LimitLabelNames entry by entry.
    for (int i = 0; i < LimitCount; ++i) {
        limitLabels_[std::size_t(i)] = makeLabel(LimitLabelNames[i]);
        limitSpins_[std::size_t(i)] = makeSpin(LimitNames[i]);
        form->addRow(limitLabels_[std::size_t(i)], limitSpins_[std::size_t(i)]);
    }
    return limits_;
}

void TptyFtextEditor::connectFields()
{
    connectPosition();
    connectStyle();
    onValue(digits_, DigitsField, digitsLabel_, [this](qint64 v) { presenter_.SetDigits(v); });
    onValue(decimals_, DecimalsField, decimalsLabel_, [this](qint64 v) { presenter_.SetDecimals(v); });
    // The data format widget reports its two choices separately; both record under the group's
    // title.
    connect(format_, &TDataFormatFields::hexBcdChosen, this, [this](bool on) {
        change(TDataFormatFields::HexBcdField, format_->title(), [this, on] { presenter_.SetHexBcd(on); });
    });
    connect(format_, &TDataFormatFields::signedToggled, this, [this](bool on) {
        change(TDataFormatFields::SignedField, format_->title(), [this, on] { presenter_.SetSigned(on); });
    });
    onToggled(
        set_, SetField, [this](bool on) { presenter_.SetInputEnabled(on); }, 0, false);
    onToggled(
        password_, PasswordField, [this](bool on) { presenter_.SetInputPassword(on); }, 0, false);
    onToggled(
        limit_, LimitField, [this](bool on) { presenter_.SetLimitEnabled(on); }, 0, false);
    // The limit checkbox's text names this change, since the combo has no label of its own.
    connect(limitOn_, &QComboBox::currentIndexChanged, this, [this](int i) {
        change(
            LimitOnField, limit_->text(), [this, i] { presenter_.SetLimitOn(i); }, 0, false);
    });
    // Each limit spin gets its own presenter setter, passed as a member pointer.
    connectLimit(InputMax, &TptyFtextPresenter::SetInputMax);
    connectLimit(InputMin, &TptyFtextPresenter::SetInputMin);
    connectLimit(EngMax, &TptyFtextPresenter::SetEngMax);
    connectLimit(EngMin, &TptyFtextPresenter::SetEngMin);
    // The help button has nothing to show.
}

// The field id is InputMaxField plus the limit, so Field must list the four limit fields in Limit
// order. For example, EngMax (2) gives InputMaxField + 2, which is EngMaxField.
void TptyFtextEditor::connectLimit(Limit limit, std::int64_t (TptyFtextPresenter::*rule)(std::int64_t))
{
    const auto i = std::size_t(limit);
    connect(limitSpins_[i], &THEXSpinEdit::valueChanged, this, [this, i, limit, rule](qint64 v) {
        change(
            InputMaxField + int(limit), limitLabels_[i]->text(), [this, rule, v] { (presenter_.*rule)(v); },
            0, false);
    });
}

void TptyFtextEditor::applyTexts()
{
    whileLoading([this] {
        setTitleKey(228, "Register properties");
        applyPositionTexts();
        binding_->applyTexts(caption(192, "Register"));
        format_->applyTexts();
        display_->setTitle(caption(1013, "Display"));
        digitsLabel_->setText(caption(1014, "Digits"));
        decimalsLabel_->setText(caption(1015, "Decimals"));
        input_->setTitle(caption(1016, "Input"));
        set_->setText(caption(1017, "Set"));
        password_->setText(caption(1018, "Password"));
        help_->setText(caption(1026, "Help"));
        limits_->setTitle(caption(1019, "Limits"));
        // The checkbox shares caption 1019 with its group.
        limit_->setText(caption(1019, "Limits"));
        // Refilling the combo keeps the chosen index. On the first call the empty combo reports
        // -1, and max turns that into Original.
        const int limitOn = limitOn_->currentIndex();
        limitOn_->clear();
        limitOn_->addItems({caption(1020, "Original"), caption(1021, "Project")});
        limitOn_->setCurrentIndex(std::max(0, limitOn));
        limitLabels_[InputMax]->setText(caption(1022, "Max input"));
        limitLabels_[InputMin]->setText(caption(1023, "Min input"));
        limitLabels_[EngMax]->setText(caption(1024, "Eng. max"));
        limitLabels_[EngMin]->setText(caption(1025, "Eng. min"));
    });
}

void TptyFtextEditor::showPrepared()
{
    binding_->showPrepared();
}

void TptyFtextEditor::showFields()
{
    showValue(x_, presenter_.x());
    showValue(y_, presenter_.y());
    showStyle();
    showValue(digits_, presenter_.digits());
    // The decimals maximum depends on presenter state, so the range is reset before the value is
    // shown.
    setSpinRange(decimals_, 0, presenter_.maxDecimals());
    showValue(decimals_, presenter_.decimals());
    format_->showFields(presenter_.dataFormat());
    binding_->showFields();
    // Offered and chosen are separate: a box can show checked while disabled.
    set_->setEnabled(presenter_.inputOffered());
    set_->setChecked(presenter_.inputEnabled());
    password_->setEnabled(presenter_.passwordOffered());
    password_->setChecked(presenter_.inputPassword());
    showLimits();
}

void TptyFtextEditor::showLimits()
{
    limit_->setChecked(presenter_.limitEnabled());
    limitOn_->setEnabled(presenter_.inputLimitsEnabled());
    limitOn_->setCurrentIndex(presenter_.limitOn());
    const TValueRangePresenter& range = presenter_.limitRange();
    // In Limit order, so values[i] belongs to limitSpins_[i].
    const qint64 values[] = {presenter_.inputMax(), presenter_.inputMin(), presenter_.engMax(),
                             presenter_.engMin()};
    for (std::size_t i = 0; i < limitSpins_.size(); ++i) {
        THEXSpinEdit* spin = limitSpins_[i];
        // Indexes 0 and 1 are the input limits and 2 and 3 the engineering limits, each enabled by
        // its own presenter flag.
        spin->setEnabled(i < EngMax ? presenter_.inputLimitsEnabled() : presenter_.engLimitsEnabled());
        // Hex mode and range are set before the value, so the value is shown in the current
        // notation and bounds.
        spin->Sethex(range.hex());
        setSpinRange(spin, range.min(), range.max());
        spin->updateGeometry(); // a wider range needs a wider field
        showValue(spin, values[i]);
    }
}
