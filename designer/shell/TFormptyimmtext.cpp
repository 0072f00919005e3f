/*
 * Runs the property dialog of one built-in menu text. The constructor builds the widgets, loads
 * their captions and hooks every edit of the text or of Double to fitText. Callers set the
 * language and setTextNo before setValues, because setTextNo gives X and Y their ranges and
 * enabling, and fitText reads language_, X's enabling and X's value when it shortens the text.
 * After the dialog closes, the getters read the values back from the widgets.
 */
#include "TFormptyimmtext.h"

#include "GbkCodec.h"
#include "PanelText.h"
#include "ScaleDialog.h"
#include "THEXSpinEdit.h"
#include "TLanguage.h"
#include "TMenuTextRules.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TFormptyimmtext::TFormptyimmtext(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Formptyimmtext"));
    group_ = new QGroupBox(this);
    group_->setObjectName(QStringLiteral("PTY_GROUB"));
    position_ = new QGroupBox(group_);
    position_->setObjectName(QStringLiteral("XYGroupBox"));
    labelX_ = new QLabel(position_);
    labelX_->setObjectName(QStringLiteral("LabelX"));
    labelY_ = new QLabel(position_);
    labelY_->setObjectName(QStringLiteral("LabelY"));
    x_ = new THEXSpinEdit(position_);
    x_->setObjectName(QStringLiteral("FlefttopX"));
    y_ = new THEXSpinEdit(position_);
    y_->setObjectName(QStringLiteral("FlefttopY"));
    // The panel's own screens draw their texts in one style: the style group
    // is kept for the values but never shown.
    style_ = new QGroupBox(group_);
    style_->setObjectName(QStringLiteral("BTGroupBox"));
    double_ = new QCheckBox(style_);
    double_->setObjectName(QStringLiteral("FparFada"));
    reverse_ = new QCheckBox(style_);
    reverse_->setObjectName(QStringLiteral("FparOff"));
    style_->setVisible(false);
    textBox_ = new QGroupBox(group_);
    textBox_->setObjectName(QStringLiteral("TEXTGroupBox"));
    text_ = new QLineEdit(textBox_);
    text_->setObjectName(QStringLiteral("FparText"));
    QFont font = text_->font();
    font.setPixelSize(16);
    text_->setFont(font);
    idBox_ = new QGroupBox(group_);
    idBox_->setObjectName(QStringLiteral("TextID"));
    id_ = new QSpinBox(idBox_);
    id_->setObjectName(QStringLiteral("SpinEditID"));
    id_->setRange(0, 9999);
    // Only setTextNo changes the number, and textNo() reads it back from this box, so a number
    // outside 0..9999 comes back clamped (12000 gives 9999).
    id_->setEnabled(false);
    default_ = new QPushButton(this);
    default_->setObjectName(QStringLiteral("Buttdefault"));
    ok_ = new QPushButton(this);
    ok_->setObjectName(QStringLiteral("BitBtnOK"));
    ok_->setDefault(true);
    cancel_ = new QPushButton(this);
    cancel_->setObjectName(QStringLiteral("BitBtnCANCEL"));

    auto* xy = new QGridLayout(position_);
    xy->addWidget(labelX_, 0, 0);
    xy->addWidget(x_, 0, 1);
    xy->addWidget(labelY_, 1, 0);
    xy->addWidget(y_, 1, 1);
    auto* styleRow = new QHBoxLayout(style_);
    styleRow->addWidget(double_);
    styleRow->addWidget(reverse_);
    (new QVBoxLayout(textBox_))->addWidget(text_);
    (new QVBoxLayout(idBox_))->addWidget(id_);
    auto* top = new QHBoxLayout;
    top->addWidget(position_);
    top->addWidget(idBox_);
    auto* inner = new QVBoxLayout(group_);
    inner->addLayout(top);
    inner->addWidget(style_);
    inner->addWidget(textBox_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(default_);
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group_);
    layout->addLayout(buttons);

    // fitText's own setText emits textChanged again. The nested pass stops when it leaves the text
    // as it is.
    connect(text_, &QLineEdit::textChanged, this, &TFormptyimmtext::fitText);
    connect(double_, &QCheckBox::toggled, this, &TFormptyimmtext::fitText);
    connect(default_, &QPushButton::clicked, this, &TFormptyimmtext::restoreDefault);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    readTexts();
    ScaleDialog(this);
}

// One caption serves as both the window title and the group title. The ID title stays
// untranslated.
void TFormptyimmtext::readTexts()
{
    const QString title = TLanguage::caption(1284, QStringLiteral("Property[Text]"));
    setWindowTitle(title);
    group_->setTitle(title);
    position_->setTitle(TLanguage::caption(176, QStringLiteral("Position")));
    labelX_->setText(TLanguage::caption(177, QStringLiteral("X")));
    labelY_->setText(TLanguage::caption(178, QStringLiteral("Y")));
    style_->setTitle(TLanguage::caption(179, QStringLiteral("Style")));
    double_->setText(TLanguage::caption(180, QStringLiteral("Double ")));
    reverse_->setText(TLanguage::caption(181, QStringLiteral("Reverse")));
    textBox_->setTitle(TLanguage::caption(223, QStringLiteral("Input String ")));
    idBox_->setTitle(QStringLiteral("ID"));
    default_->setText(TLanguage::caption(350, QStringLiteral("default")));
    ok_->setText(TLanguage::caption(165, QStringLiteral("Ok")));
    cancel_->setText(TLanguage::caption(166, QStringLiteral("Cancel")));
}

// Call this before setValues: the ranges set here bound the values that setValues stores.
// restoreDefault later writes defaultText_ back into the text field.
void TFormptyimmtext::setTextNo(int textNo)
{
    textNo_ = textNo;
    id_->setValue(textNo);
    defaultText_ = TMenuTextRules::DefaultText(textNo);
    const TMenuTextRules rules = TMenuTextRules::ForText(textNo);
    // maxLength limits the number of characters typed. fitText then cuts further, to the width the
    // panel has from X on.
    text_->setMaxLength(rules.maxChars);
    x_->SetRange(rules.xMin, rules.xMax);
    x_->setEnabled(rules.xEnabled);
    // Y always starts at 0. Only X takes a lower bound from the number's rules.
    y_->SetRange(0, rules.yMax);
    y_->setEnabled(rules.yEnabled);
}

void TFormptyimmtext::setValues(int x, int y, bool doubleSize, bool reverse, const QString& text)
{
    x_->SetValue(x);
    y_->SetValue(y);
    double_->setChecked(doubleSize);
    reverse_->setChecked(reverse);
    text_->setText(text);
    fitText();
}

int TFormptyimmtext::textNo() const
{
    // This reads the spin box, not textNo_, so the result is the clamped value shown.
    return id_->value();
}

int TFormptyimmtext::x() const
{
    // The spin box's value is truncated to int here. X and Y are used as whole pixel positions.
    return int(x_->GetValue());
}

int TFormptyimmtext::y() const
{
    return int(y_->GetValue());
}

bool TFormptyimmtext::doubleSize() const
{
    return double_->isChecked();
}

bool TFormptyimmtext::reverse() const
{
    return reverse_->isChecked();
}

QString TFormptyimmtext::text() const
{
    return text_->text();
}

void TFormptyimmtext::restoreDefault()
{
    // fitText runs here as well, in case textChanged does not fire because the field already holds
    // the default text.
    text_->setText(defaultText_);
    fitText();
}

void TFormptyimmtext::fitText()
{
    // The widths depend on whether X can move and on the X now set. The same text may fit at one X
    // and be cut at a larger one.
    const auto widths = TMenuTextRules::WidthsFor(x_->isEnabled(), x());
    // The text is fitted as GBK bytes, the encoding the panel uses, and converted back to Unicode
    // afterwards.
    const QByteArray typed = GbkCodec::fromUnicode(text_->text());
    const QByteArray fitted =
        FitTextTwice(language_, double_->isChecked(), typed, widths.editor, widths.panel);
    // The text is written back only when the fitting shortened it. An unchanged text keeps its
    // cursor and sends no further textChanged.
    if (fitted != typed)
        text_->setText(GbkCodec::toUnicode(fitted));
}
