// The static text's property panel: the text fitted to the panel as it is
// typed, double size fitting it again, the Windows font from the host's font
// dialog, and edits through the widgets as undoable steps.

#include "DialogsTestFolder.h"
#include "GbkCodec.h"
#include "ProjectJson.h"
#include "TFakePropertyHost.h"
#include "THEXSpinEdit.h"
#include "TLcdText.h"
#include "TptytextEditor.h"
#include "TptytextPresenter.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using TextPresenter = ChineseDialogsTest;
using TextPanel = ChineseDialogsTest;

// Returns the first count characters of a fixed string of 15 Chinese characters; a count above 15
// gives all 15, and 0 gives an empty string.
QString chinese(int count)
{
    return QString::fromUtf8("一二三四五六七八九十百千万亿兆").left(count);
}

// Precondition: an object is selected and it is a TLcdText; the cast is unchecked, so a null or
// other type is undefined behaviour.
TLcdText& textOf(TFakePropertyHost& host)
{
    return static_cast<TLcdText&>(*host.selected());
}

TEST(TextFieldLength, ChineseLanguagesTakeTwentyFourCharacters)
{
    // Each pair is {language, maximum length}: languages 1 and 2 give 24 characters, and the
    // others tried (0, 3, 5) give 50.
    const std::pair<int, int> cases[] = {{1, 24}, {2, 24}, {0, 50}, {3, 50}, {5, 50}};
    for (const auto& [language, length] : cases)
        EXPECT_EQ(TptytextPresenter::maxTextLength(language), length) << language;
}

// Each case types a text into a fresh presenter at X 100 on a panel 192 dots wide, where an ASCII
// character is 8 dots and a Chinese one 16. For example, "Pump" is 4 × 8 = 32 and 'a' plus 13
// Chinese is 8 + 208 = 216, which keeps 11 Chinese for 8 + 176 = 184. Double size doubles both, so
// 14 'A' (224) keeps 12 for 192 and a height of 32. An empty text still has a width of 2.
TEST_F(TextPresenter, TypedTextIsCutToTheFieldAndToThePanel)
{
    struct Case
    {
        QString typed;
        bool doubleSize;
        QString stored;
        int width, height;
    } const cases[] = {
        {QStringLiteral("Pump"), false, QStringLiteral("Pump"), 32, 16},
        {QString(30, u'x'), false, QString(24, u'x'), 192, 16}, // the field's 24 characters
        // 14 Chinese characters are 224 dots: whole characters are dropped to 192.
        {chinese(14), false, chinese(12), 192, 16},
        {u'a' + chinese(13), false, u'a' + chinese(11), 184, 16},
        {QString(14, u'A'), true, QString(12, u'A'), 192, 32},
        {QString(), false, QString(), 2, 16},
    };
    TObjectContext context;
    context.language = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // A new object for each case, so the position and size left by one case cannot carry into
        // the next.
        TLcdText text(context);
        text.MoveTo(100, 10);
        TptytextPresenter m;
        // PrepareForPlc and then LoadObject come before any setter, so the language taken from the
        // object's context fixes the 24-character limit checked next.
        m.PrepareForPlc(0);
        m.LoadObject(text);
        EXPECT_EQ(m.maxTextLength(), 24);
        // Double size is set before the text, so SetText fits the text to the doubled character
        // width.
        m.SetDoubleSize(c.doubleSize);
        // SetText returns the text it kept, which is what the field must show after cutting.
        EXPECT_EQ(m.SetText(c.typed), c.stored);
        EXPECT_EQ(m.width(), c.width);
        m.Apply(text);
        // The object stores bytes, so the kept text is compared in the GBK encoding.
        EXPECT_EQ(text.Text, GbkCodec::fromUnicode(c.stored));
        EXPECT_EQ(text.Width, c.width);
        EXPECT_EQ(text.Height, c.height);
        EXPECT_EQ(text.DoubleSize, c.doubleSize);
        // A text grown past the right edge is moved left to stay on the panel.
        EXPECT_EQ(text.X, std::min(100, 192 - c.width));
    }
}

// Twenty 'A' are 160 dots wide, leaving 192 − 160 = 32 for X; Y is kept within 0 and 64 − 16 = 48
// at single size. Double size keeps 12 'A' (192 dots, X 0) and a height of 32, so Y falls from 48
// to 64 − 32 = 32.
TEST_F(TextPresenter, DoubleSizeFitsTheTextAgainAndPositionsStayOnThePanel)
{
    TObjectContext context;
    context.language = 1;
    TLcdText text(context);
    TptytextPresenter m;
    m.PrepareForPlc(0);
    m.LoadObject(text);
    m.SetText(QString(20, u'A'));
    EXPECT_EQ(m.SetX(250), 32);
    EXPECT_EQ(m.SetY(-5), 0);
    EXPECT_EQ(m.SetY(60), 48);
    m.SetDoubleSize(true);
    EXPECT_EQ(m.text(), QString(12, u'A'));
    EXPECT_EQ(m.x(), 0);
    EXPECT_EQ(m.y(), 32);
    // Back to single size: the characters dropped stay dropped.
    m.SetDoubleSize(false);
    EXPECT_EQ(m.text(), QString(12, u'A'));
    // Twelve single-size 'A' are 12 × 8 = 96 dots wide; X and Y are not moved back when the text
    // shrinks.
    EXPECT_EQ(m.width(), 96);
    m.SetReverse(true);
    m.Apply(text);
    EXPECT_EQ(text.Text, QByteArray(12, 'A'));
    EXPECT_FALSE(text.DoubleSize);
    EXPECT_TRUE(text.Reverse);
    EXPECT_EQ(text.Width, 96);
    EXPECT_EQ(text.Y, 32);
}

// A font given to the presenter also turns on the Windows font, and turning that off keeps the
// font's name for a later use.
TEST_F(TextPresenter, AChosenFontIsStoredAndUsed)
{
    TObjectContext context;
    context.language = 1;
    TLcdText text(context);
    TptytextPresenter m;
    m.PrepareForPlc(0);
    m.LoadObject(text);
    QFont font(QStringLiteral("DejaVu Sans"), 14);
    font.setBold(true);
    m.SetFont(font);
    EXPECT_TRUE(m.useWinFont());
    m.Apply(text);
    EXPECT_TRUE(text.UseWinFont);
    EXPECT_EQ(text.Font.Name, "DejaVu Sans");
    EXPECT_EQ(text.Font.Size, 14);
    EXPECT_EQ(text.Font.Style, TFontRecord::Bold);
    // The width is only bounded here, since it depends on how the host measures the chosen font.
    EXPECT_LE(text.Width, 192);
    m.SetUseWinFont(false);
    m.Apply(text);
    EXPECT_FALSE(text.UseWinFont);
    EXPECT_EQ(text.Font.Name, "DejaVu Sans"); // the font is kept for later
}

// Typing goes through the real line edit of a static text (type 413) placed at X 100, Y 10; the
// snapshot taken before the panel exists is what undo must give back.
TEST_F(TextPanel, TypingIsOneStepThatUndoesExactly)
{
    TFakePropertyHost host(12);
    host.add(413, 100, 10);
    // An empty second argument to ProjectJson::toJson; the same call is used for both snapshots,
    // so they are compared on equal terms.
    const QJsonObject before = ProjectJson::toJson(*host.project(), {});
    TptytextEditor panel(host);
    panel.PrepareForPlc(12);
    panel.LoadObject(*host.selected());
    // Loading an object into the panel must send no property-changed message.
    EXPECT_TRUE(host.changes.isEmpty());
    EXPECT_EQ(panel.windowTitle(), QString::fromUtf8("静态文本属性"));

    auto* field = panel.findChild<QLineEdit*>("pty_text");
    ASSERT_NE(field, nullptr);
    // The field's own maxLength holds the 24 characters, so 30 typed keys leave 24 'w' at 24 × 8 =
    // 192 dots, which forces X from 100 down to 0.
    EXPECT_EQ(field->maxLength(), 24);
    field->selectAll();
    QTest::keyClicks(field, QString(30, u'w'));
    EXPECT_EQ(field->text(), QString(24, u'w')); // language 1 takes 24 characters
    EXPECT_EQ(textOf(host).Text, QByteArray(24, 'w'));
    EXPECT_EQ(textOf(host).Width, 192);
    EXPECT_EQ(textOf(host).X, 0);
    EXPECT_EQ(panel.findChild<THEXSpinEdit*>("pty_x")->GetValue(), 0);
    // All thirty key clicks are merged into a single undo step, reported as one change of type 413
    // with redraw flag 1.
    EXPECT_EQ(host.undoStack()->count(), 1);
    EXPECT_EQ(host.changes.value(0), "413/1");

    // Undo restores the project but not the field; LoadObject is needed before the field shows the
    // original text again.
    host.undoStack()->undo();
    EXPECT_EQ(ProjectJson::toJson(*host.project(), {}), before);
    panel.LoadObject(*host.selected());
    EXPECT_EQ(field->text(), QString::fromUtf8("文本串"));
}

TEST_F(TextPanel, TheFieldShowsTheTextAsFitted)
{
    TFakePropertyHost host(12);
    host.add(413);
    TptytextEditor panel(host);
    panel.PrepareForPlc(12);
    panel.LoadObject(*host.selected());
    auto* field = panel.findChild<QLineEdit*>("pty_text");
    auto* doubleSize = panel.findChild<QCheckBox*>("pty_double");
    ASSERT_TRUE(field && doubleSize);
    field->clear();
    // Sixteen letters are 16 × 8 = 128 dots, within 192 at single size.
    QTest::keyClicks(field, QStringLiteral("ABCDEFGHIJKLMNOP"));
    EXPECT_EQ(textOf(host).Width, 128);
    // Checking double size makes the 16 letters 256 dots, so the panel cuts them to 12 (192 dots)
    // and writes that text back into the field.
    doubleSize->setChecked(true);
    EXPECT_EQ(field->text(), QStringLiteral("ABCDEFGHIJKL"));
    EXPECT_EQ(textOf(host).Text, "ABCDEFGHIJKL");
    EXPECT_EQ(textOf(host).Height, 32);
    // At double size the field is already full at 192 dots, so further keys are refused and add no
    // undo step.
    QTest::keyClicks(field, QStringLiteral("MN"));
    EXPECT_EQ(field->text(), QStringLiteral("ABCDEFGHIJKL"));
    EXPECT_EQ(host.undoStack()->count(), 2); // the typing and the double size
}

// The font button asks the host for a font; only a confirmed font changes the object, and it also
// checks the "seletfont" box.
TEST_F(TextPanel, FontButtonStoresAConfirmedFontAndChecksSeletfont)
{
    TFakePropertyHost host(12);
    host.add(413);
    const QJsonObject before = ProjectJson::toJson(*host.project(), {});
    TptytextEditor panel(host);
    panel.PrepareForPlc(12);
    panel.LoadObject(*host.selected());
    auto* button = panel.findChild<QPushButton*>("pty_font");
    auto* useFont = panel.findChild<QCheckBox*>("pty_seletfont");
    ASSERT_TRUE(button && useFont);

    // The fonts queue is empty, so chooseFont returns false as a cancel: the dialog is counted,
    // and no step is made and the box stays unchecked.
    button->click(); // cancelled
    EXPECT_EQ(host.fontDialogs, 1);
    EXPECT_EQ(host.undoStack()->count(), 0);
    EXPECT_FALSE(useFont->isChecked());

    // One queued font makes the next chooseFont confirm it.
    host.fonts << QFont(QStringLiteral("DejaVu Serif"), 12);
    button->click();
    EXPECT_TRUE(useFont->isChecked());
    EXPECT_TRUE(textOf(host).UseWinFont);
    EXPECT_EQ(textOf(host).Font.Name, "DejaVu Serif");
    EXPECT_EQ(textOf(host).Font.Size, 12);
    useFont->setChecked(false);
    EXPECT_FALSE(textOf(host).UseWinFont);
    // Two steps: the confirmed font (which also turned the Windows font on) and unchecking the
    // box.
    EXPECT_EQ(host.undoStack()->count(), 2);
    while (host.undoStack()->canUndo())
        host.undoStack()->undo();
    EXPECT_EQ(ProjectJson::toJson(*host.project(), {}), before);

    // Without a static text selected the button opens nothing.
    host.currentScreen()->SelectAll(false);
    // With nothing selected the button must not open the dialog, so the count stays at 2 from the
    // two earlier clicks.
    button->click();
    EXPECT_EQ(host.fontDialogs, 2);
}

} // namespace
