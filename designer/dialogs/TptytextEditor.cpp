#include "TptytextEditor.h"

#include "IPropertyHost.h"
#include "IShellDialogs.h"
#include "THEXSpinEdit.h"
#include "TLanguage.h"
#include "TLcdText.h"

#include <QCheckBox>
#include <QFont>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Wide enough for a line of the panel in the interface font.
constexpr int TextFieldWidth = 200;

} // namespace

TptytextEditor::TptytextEditor(IPropertyHost& host, QWidget* parent)
    : TObjectPanel(host, TptytextPresenter::Kind, "TptytextEditor", parent)
{
    setTitleKey(222, "Text properties");
    QGroupBox* position = makePositionGroup();
    textGroup_ = makeGroup("GroupBoxText");
    text_ = makeLine("pty_text");
    text_->setMinimumWidth(TextFieldWidth);
    (new QVBoxLayout(textGroup_))->addWidget(text_);
    style_ = makeGroup("GroupBoxStyle");
    double_ = makeCheck("pty_double");
    reverse_ = makeCheck("pty_reverse");
    winFont_ = makeCheck("pty_seletfont");
    font_ = new QPushButton(this);
    font_->setObjectName(QStringLiteral("pty_font"));
    auto* column = new QVBoxLayout(style_);
    for (QWidget* control : std::initializer_list<QWidget*>{double_, reverse_, winFont_, font_})
        column->addWidget(control);
    layOutGroups({position, textGroup_, style_});
    applyTexts();

    connect(x_, &THEXSpinEdit::valueChanged, this, [this](qint64 v) {
        change(
            XField, caption(177, "X"), [this, v] { presenter_.SetX(v); }, 417);
    });
    connect(y_, &THEXSpinEdit::valueChanged, this, [this](qint64 v) {
        change(
            YField, caption(178, "Y"), [this, v] { presenter_.SetY(v); }, 417);
    });
    connect(text_, &QLineEdit::textEdited, this, [this](const QString& typed) {
        change(TextField, textGroup_->title(), [this, typed] { presenter_.SetText(typed); });
    });
    connect(double_, &QCheckBox::toggled, this, [this](bool on) {
        change(DoubleField, double_->text(), [this, on] { presenter_.SetDoubleSize(on); });
    });
    connect(reverse_, &QCheckBox::toggled, this, [this](bool on) {
        change(ReverseField, reverse_->text(), [this, on] { presenter_.SetReverse(on); });
    });
    connect(winFont_, &QCheckBox::toggled, this, [this](bool on) {
        change(WinFontField, winFont_->text(), [this, on] { presenter_.SetUseWinFont(on); });
    });
    connect(font_, &QPushButton::clicked, this, [this] { chooseFont(); });
}

void TptytextEditor::applyTexts()
{
    whileLoading([this] {
        applyPositionTexts();
        textGroup_->setTitle(caption(223, "Input string"));
        // The text is typed in the language's own interface font.
        text_->setFont(QFont(TLanguage::interfaceFontFor(TLanguage::number()), 9));
        style_->setTitle(caption(179, "Style"));
        double_->setText(caption(180, "Double"));
        reverse_->setText(caption(181, "Reverse"));
        winFont_->setText(caption(1065, "Use font"));
        font_->setText(caption(1064, "Font..."));
    });
}

void TptytextEditor::PrepareForPlc(int plcCode)
{
    whileLoading([this, plcCode] {
        applyTexts();
        presenter_.PrepareForPlc(plcCode);
    });
}

void TptytextEditor::loadFields(const TLCDBlockObj& object)
{
    presenter_.LoadObject(static_cast<const TLcdText&>(object));
}

void TptytextEditor::loadPosition(const TLCDBlockObj& object)
{
    presenter_.ShowPosition(static_cast<const TLcdText&>(object));
}

void TptytextEditor::showFields()
{
    showValue(x_, presenter_.x());
    showValue(y_, presenter_.y());
    text_->setMaxLength(presenter_.maxTextLength());
    // Rewritten only when the text was cut, so the cursor stays while typing.
    if (text_->text() != presenter_.text())
        text_->setText(presenter_.text());
    double_->setChecked(presenter_.doubleSize());
    reverse_->setChecked(presenter_.reverse());
    winFont_->setChecked(presenter_.useWinFont());
}

void TptytextEditor::applyTo(TLCDBlockObj& object)
{
    presenter_.Apply(static_cast<TLcdText&>(object));
}

void TptytextEditor::chooseFont()
{
    if (!presenter_.loaded() || !editedObject())
        return;
    QFont font = presenter_.font().toQFont();
    if (host().dialogs().chooseFont(host().dialogParent(), font))
        change(FontField, caption(1064, "Font..."), [this, font] { presenter_.SetFont(font); });
}
