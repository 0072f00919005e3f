/*
 * Builds the static-text property panel from a position group, a group holding one line edit for
 * the text, and the shared style group with a font check box and a font button added to its
 * layout. applyTexts fills the captions inside whileLoading. showFields copies the presenter's
 * values into the widgets. Each user edit goes through change() with a field id, a caption and a
 * lambda that calls the matching presenter setter, so the presenter holds the values and the
 * widgets only mirror them.
 */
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
    : TPresenterPanel(host, TObjectKind::StaticText, "TptytextEditor", parent)
{
    setTitleKey(222, "Text properties");
    QGroupBox* position = makePositionGroup();
    textGroup_ = makeGroup("GroupBoxText");
    text_ = makeLine("pty_text");
    text_->setMinimumWidth(TextFieldWidth);
    (new QVBoxLayout(textGroup_))->addWidget(text_);
    makeStyleGroup();
    winFont_ = makeCheck("pty_seletfont");
    font_ = new QPushButton(this);
    font_->setObjectName(QStringLiteral("pty_font"));
    style_->layout()->addWidget(winFont_);
    style_->layout()->addWidget(font_);
    layOutGroups({position, textGroup_, style_});
    applyTexts();

    connectPosition();
    // textEdited fires only for typing, not for setText, so the rewrite in showFields does not
    // come back here as a change.
    connect(text_, &QLineEdit::textEdited, this, [this](const QString& typed) {
        change(TextField, textGroup_->title(), [this, typed] { presenter_.SetText(typed); });
    });
    connectStyle();
    onToggled(winFont_, WinFontField, [this](bool on) { presenter_.SetUseWinFont(on); });
    connect(font_, &QPushButton::clicked, this, [this] { chooseFont(); });
}

void TptytextEditor::applyTexts()
{
    whileLoading([this] {
        applyPositionTexts();
        textGroup_->setTitle(caption(223, "Input string"));
        // The text is typed in the language's own interface font.
        text_->setFont(QFont(TLanguage::interfaceFontFor(TLanguage::number()), 9));
        winFont_->setText(caption(1065, "Use font"));
        font_->setText(caption(1064, "Font..."));
    });
}

void TptytextEditor::showFields()
{
    showValue(x_, presenter_.x());
    showValue(y_, presenter_.y());
    // Set before the comparison below, because QLineEdit cuts its current text to a new, shorter
    // limit.
    text_->setMaxLength(presenter_.maxTextLength());
    // Rewritten only when the text was cut, so the cursor stays while typing.
    if (text_->text() != presenter_.text())
        text_->setText(presenter_.text());
    showStyle();
    winFont_->setChecked(presenter_.useWinFont());
}

void TptytextEditor::chooseFont()
{
    // Without a loaded presenter or an edited object there is nothing to apply a font to, so the
    // dialog is not opened.
    if (!presenter_.loaded() || !editedObject())
        return;
    QFont font = presenter_.font().toQFont();
    // The dialog edits the copy in place; the change is recorded only when it reports true, and
    // the lambda keeps its own copy of the chosen font.
    if (host().dialogs().chooseFont(host().dialogParent(), font))
        change(FontField, caption(1064, "Font..."), [this, font] { presenter_.SetFont(font); });
}
