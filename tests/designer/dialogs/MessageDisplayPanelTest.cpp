// The message display's property panel: the ON and OFF captions refitted as
// the display refits itself, the bit binding as the lamp's, the font from the
// host's font dialog, and edits through the widgets as undoable steps.

#include "DialogsTestFolder.h"
#include "ProjectJson.h"
#include "TFakePropertyHost.h"
#include "THEXSpinEdit.h"
#include "TLcdLightDtext.h"
#include "TptyLightDtextEditor.h"
#include "TptyLightDtextPresenter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using MessagePresenter = ChineseDialogsTest;
using MessagePanel = ChineseDialogsTest;

// A display drawn in the panel's own characters (8 x 16 dots a byte).
std::unique_ptr<TLcdLightDtext> builtinDisplay(int plcCode)
{
    TObjectContext context;
    context.plcCode = plcCode;
    context.language = 1;
    auto message = std::make_unique<TLcdLightDtext>(context);
    // Without a window font, each character is 8 dots wide in the cases below.
    message->UseWinFont = false;
    return message;
}

TLcdLightDtext& messageOf(TFakePropertyHost& host)
{
    return static_cast<TLcdLightDtext&>(*host.selected());
}

TEST_F(MessagePresenter, CaptionsAreCutAndTheDisplayTakesTheLargerOne)
{
    struct Case
    {
        QString on, off;
        QString storedOn, storedOff;
        QByteArray shown;
        int width, x;
    } const cases[] = {
        {QStringLiteral("RUNNING"), QStringLiteral("OFF"), QStringLiteral("RUNNING"), QStringLiteral("OFF"),
         "OFF", 56, 136},
        // 60 characters: the field's 50, then the panel's 24.
        {QString(60, u'n'), QStringLiteral("Stop"), QString(24, u'n'), QStringLiteral("Stop"), "Stop", 192,
         0},
        {QStringLiteral("Run"), QStringLiteral("  "), QStringLiteral("Run"), QStringLiteral("  "), "Run", 24,
         168},
        // Both blank: the display goes back to its own captions; "ON/OFF",
        // shown meanwhile, moved it left.
        {QString(), QStringLiteral(" "), QStringLiteral("ON"), QStringLiteral("OFF"), "OFF", 24, 144},
    };
    for (const Case& c : cases) {
        // Each case's trace is named by its ON caption.
        SCOPED_TRACE(c.on.toStdString());
        const auto display = builtinDisplay(20);
        TLcdLightDtext& message = *display;
        message.MoveTo(180, 0);
        TptyLightDtextPresenter m;
        m.PrepareForPlc(20);
        m.LoadObject(message);
        m.SetOnCaption(c.on);
        m.SetOffCaption(c.off);
        EXPECT_EQ(m.onCaption(), c.storedOn);
        EXPECT_EQ(m.offCaption(), c.storedOff);
        m.Apply(message);
        EXPECT_EQ(message.OnCaption, c.storedOn.toLatin1());
        EXPECT_EQ(message.OffCaption, c.storedOff.toLatin1());
        EXPECT_EQ(message.Text, c.shown);
        EXPECT_EQ(message.Width, c.width);
        EXPECT_EQ(message.Height, 16);
        EXPECT_EQ(message.X, c.x);
    }
}

TEST_F(MessagePresenter, BindingIsABitOfTheModel)
{
    const auto display = builtinDisplay(20);
    TLcdLightDtext& message = *display;
    TptyLightDtextPresenter m;
    m.PrepareForPlc(20);
    m.LoadObject(message);
    EXPECT_FALSE(m.binding().blockMode());
    // This model offers the message display seven bit types. Type 3 caps the address at 9999, and
    // the station cannot go below 1.
    EXPECT_EQ(m.binding().fields().types().size(), 7);
    m.binding().SetType(3);
    EXPECT_EQ(m.binding().SetAddress(0, 12000), 9999);
    EXPECT_EQ(m.binding().SetStation(0), 1);
    m.SetReverse(true);
    // Choosing a font switches the display to it. The display stays within 192 dots.
    QFont font(QStringLiteral("DejaVu Sans"), 11);
    font.setItalic(true);
    m.SetFont(font);
    m.Apply(message);
    EXPECT_EQ(message.AddrType, 3);
    EXPECT_EQ(message.Addr1, 9999);
    EXPECT_EQ(message.StationNo, 1);
    EXPECT_TRUE(message.Reverse);
    // A chosen font is what the display draws with.
    EXPECT_TRUE(message.UseWinFont);
    EXPECT_EQ(message.Font.Name, "DejaVu Sans");
    EXPECT_EQ(message.Font.Style, TFontRecord::Italic);
    EXPECT_LE(message.Width, 192);
}

TEST_F(MessagePanel, WidgetEditsAreStepsThatUndoExactly)
{
    TFakePropertyHost host(20);
    host.add(420, 40, 20);
    const QJsonObject before = ProjectJson::toJson(*host.project(), {});
    TptyLightDtextEditor panel(host);
    panel.PrepareForPlc(20);
    panel.LoadObject(*host.selected());
    EXPECT_TRUE(host.changes.isEmpty());
    // The title is in Chinese because the fixture loaded language 1.
    EXPECT_EQ(panel.windowTitle(), QString::fromUtf8("信息显示属性"));

    auto* on = panel.findChild<QLineEdit*>("pty_oncaption");
    auto* off = panel.findChild<QLineEdit*>("pty_offcaption");
    auto* type = panel.findChild<QComboBox*>("FparType");
    auto* reverse = panel.findChild<QCheckBox*>("pty_reverse");
    auto* font = panel.findChild<QPushButton*>("pty_font");
    ASSERT_TRUE(on && off && type && reverse && font);
    EXPECT_EQ(on->maxLength(), 50);
    // The ON field starts with the display's own caption "ON ", trailing space included, and takes
    // at most 50 characters.
    EXPECT_EQ(on->text(), QStringLiteral("ON "));
    EXPECT_EQ(type->count(), 7);

    on->clear();
    QTest::keyClicks(on, QStringLiteral("Pump on"));
    EXPECT_EQ(messageOf(host).OnCaption, "Pump on");
    EXPECT_EQ(host.undoStack()->count(), 1); // typing into one field
    // The keys are added to the existing "OFF", giving "OFF now". The display text follows the OFF
    // caption.
    QTest::keyClicks(off, QStringLiteral(" now"));
    EXPECT_EQ(messageOf(host).OffCaption, "OFF now");
    EXPECT_EQ(messageOf(host).Text, "OFF now");
    type->setCurrentIndex(2);
    reverse->setChecked(true);
    // This font is the host's answer to the next font dialog the button opens.
    host.fonts << QFont(QStringLiteral("DejaVu Sans Mono"), 9);
    font->click();
    EXPECT_EQ(messageOf(host).Font.Name, "DejaVu Sans Mono");
    EXPECT_EQ(messageOf(host).AddrType, 2);
    EXPECT_TRUE(messageOf(host).Reverse);
    // The five steps are ON caption, OFF caption, type, reverse and font; the font step is
    // reported as "420/1".
    EXPECT_EQ(host.undoStack()->count(), 5);
    EXPECT_EQ(host.changes.value(4), "420/1");

    while (host.undoStack()->canUndo())
        host.undoStack()->undo();
    EXPECT_EQ(ProjectJson::toJson(*host.project(), {}), before);
    // Reloaded after undo, the panel shows "ON " and an unchecked reverse again.
    panel.LoadObject(*host.selected());
    EXPECT_EQ(on->text(), QStringLiteral("ON "));
    EXPECT_FALSE(reverse->isChecked());
}

} // namespace
