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
    : TObjectPanel(host, TptyTimetypePresenter::Kind, "TptyTimetypeEditor", parent)
{
    setTitleKey(1007, "Time display properties");
    QGroupBox* position = makePositionGroup();
    // A type without input takes "Set" and "Password" with it.
    binding_ = new TBindingFields(presenter_.binding(), false, QStringLiteral("Fpar"), this,
                                  [this](int field, const QString& what, const std::function<void()>& rule) {
                                      change(field, what, [this, rule] {
                                          rule();
                                          presenter_.BindingChanged();
                                      });
                                  });
    style_ = makeGroup("GroupBoxStyle");
    double_ = makeCheck("pty_double");
    reverse_ = makeCheck("pty_reverse");
    auto* styleColumn = new QVBoxLayout(style_);
    styleColumn->addWidget(double_);
    styleColumn->addWidget(reverse_);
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
    for (int format = 0; format < TptyTimetypePresenter::ListedFormats; ++format)
        format_->addItem(QString::fromLatin1(TLcdTimepiece::FormatText(format)));
    charsLabel_ = makeLabel("LabelDigit");
    chars_ = makeSpin("pty_digit");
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
    connect(x_, &THEXSpinEdit::valueChanged, this, [this](qint64 v) {
        change(
            XField, caption(177, "X"), [this, v] { presenter_.SetX(v); }, 417);
    });
    connect(y_, &THEXSpinEdit::valueChanged, this, [this](qint64 v) {
        change(
            YField, caption(178, "Y"), [this, v] { presenter_.SetY(v); }, 417);
    });
    connect(double_, &QCheckBox::toggled, this, [this](bool on) {
        change(DoubleField, double_->text(), [this, on] { presenter_.SetDoubleSize(on); });
    });
    connect(reverse_, &QCheckBox::toggled, this, [this](bool on) {
        change(ReverseField, reverse_->text(), [this, on] { presenter_.SetReverse(on); });
    });
    connect(format_, &QComboBox::currentIndexChanged, this, [this](int i) {
        change(FormatField, formatLabel_->text(), [this, i] { presenter_.SetTimeFormat(i); });
    });
    connect(chars_, &THEXSpinEdit::valueChanged, this, [this](qint64 v) {
        change(CharCountField, charsLabel_->text(), [this, v] { presenter_.SetCharCount(v); });
    });
    connect(set_, &QCheckBox::toggled, this, [this](bool on) {
        change(SetField, set_->text(), [this, on] { presenter_.SetInputEnabled(on); });
    });
    connect(password_, &QCheckBox::toggled, this, [this](bool on) {
        change(PasswordField, password_->text(), [this, on] { presenter_.SetInputPassword(on); });
    });
    connect(clockBlock_, &QCheckBox::toggled, this, [this](bool on) {
        change(ClockBlockField, clockBlock_->text(), [this, on] { presenter_.SetClockBlock(on); });
    });
    connect(weekMode_, &QCheckBox::toggled, this, [this](bool on) {
        change(WeekModeField, weekMode_->text(), [this, on] { presenter_.SetWeekMode(on); });
    });
}

void TptyTimetypeEditor::applyTexts()
{
    whileLoading([this] {
        applyPositionTexts();
        binding_->applyTexts(caption(192, "Register"));
        style_->setTitle(caption(179, "Style"));
        double_->setText(caption(180, "Double"));
        reverse_->setText(caption(181, "Reverse"));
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

void TptyTimetypeEditor::PrepareForPlc(int plcCode)
{
    whileLoading([this, plcCode] {
        applyTexts();
        presenter_.PrepareForPlc(plcCode);
        binding_->showPrepared();
    });
}

void TptyTimetypeEditor::loadFields(const TLCDBlockObj& object)
{
    presenter_.LoadObject(static_cast<const TLcdTimepiece&>(object));
}

void TptyTimetypeEditor::loadPosition(const TLCDBlockObj& object)
{
    presenter_.ShowPosition(static_cast<const TLcdTimepiece&>(object));
}

void TptyTimetypeEditor::showFields()
{
    showValue(x_, presenter_.x());
    showValue(y_, presenter_.y());
    binding_->showFields();
    double_->setChecked(presenter_.doubleSize());
    reverse_->setChecked(presenter_.reverse());
    // The week format is not in the list: it shows as the list's placeholder.
    format_->setPlaceholderText(presenter_.formatText());
    format_->setCurrentIndex(presenter_.listedFormat());
    format_->setEnabled(presenter_.formatEnabled());
    showValue(chars_, presenter_.charCount());
    set_->setEnabled(presenter_.setEnabled());
    set_->setChecked(presenter_.inputEnabled());
    password_->setEnabled(presenter_.passwordEnabled());
    password_->setChecked(presenter_.inputPassword());
    clockBlock_->setChecked(presenter_.clockBlock());
    weekMode_->setEnabled(presenter_.weekModeEnabled());
    weekMode_->setChecked(presenter_.weekMode());
}

void TptyTimetypeEditor::applyTo(TLCDBlockObj& object)
{
    presenter_.Apply(static_cast<TLcdTimepiece&>(object));
}
