// The function key's property panel: the look rules (invisible, hand,
// double), one key per panel key, the three actions with their fields, and
// the edits through the widgets as undoable steps.

#include "DialogsTestFolder.h"
#include "ProjectJson.h"
#include "TFakePropertyHost.h"
#include "THEXSpinEdit.h"
#include "TLcdKey.h"
#include "TptykeyEditor.h"
#include "TptykeyPresenter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStandardItemModel>

namespace {

using KeyPresenter = DialogsTest;
using KeyPanel = DialogsTest;

// Every panel edit goes through the host, so the tests read the key back from the host's current
// selection. The selection must be a TLcdKey.
TLcdKey& keyOf(TFakePropertyHost& host)
{
    return static_cast<TLcdKey&>(*host.selected());
}

TEST_F(KeyPresenter, InvisibleKeysDropTheirLookAndShrink)
{
    TFakePropertyHost host(12);
    TLcdKey& key = static_cast<TLcdKey&>(host.add(412, 150, 40));
    TptykeyPresenter p;
    p.PrepareForPlc(12);
    p.LoadObject(key);
    p.SetHandMark(true);
    p.SetDoubleSize(true);
    p.SetReverse(true);
    // A double key with a hand is 64 x 32: it moves to stay on the panel.
    EXPECT_EQ(p.x(), 128);
    EXPECT_EQ(p.y(), 32);
    p.Apply(key);
    EXPECT_EQ(key.Width, 64);
    EXPECT_EQ(key.Height, 32);

    // Making the key invisible clears hand, double and reverse, and locks them. Apply then writes
    // the plain 16 x 16 size.
    p.SetInvisible(true);
    EXPECT_FALSE(p.handMark());
    EXPECT_FALSE(p.doubleSize());
    EXPECT_FALSE(p.reverse());
    EXPECT_FALSE(p.lookEditable());
    p.SetHandMark(true); // refused while invisible
    EXPECT_FALSE(p.handMark());
    p.Apply(key);
    EXPECT_EQ(key.Width, 16);
    EXPECT_EQ(key.Height, 16);
    EXPECT_TRUE(key.Invisible);
}

TEST_F(KeyPresenter, APanelKeyTakenByAnotherKeyCannotBeChosen)
{
    TFakePropertyHost host(12);
    host.add(412);                                                 // takes key 0
    TLcdKey& second = static_cast<TLcdKey&>(host.add(412, 40, 0)); // takes key 1
    // add gives each new key the next free panel key, so the second key gets 1.
    ASSERT_EQ(second.KeyIndex, 1);
    TptykeyPresenter p;
    p.PrepareForPlc(12);
    // The keys used by the screen's other keys are passed in, leaving out the loaded key's own.
    // Key 0 is then not offered, while key 1 stays.
    p.LoadObject(second, TptykeyPresenter::KeysUsedBesides(*host.currentScreen(), second));
    EXPECT_FALSE(p.keyOffered(0));
    EXPECT_FALSE(p.SetKeyIndex(0));
    EXPECT_FALSE(p.SetKeyIndex(13)); // the +/- key is not in the list
    EXPECT_TRUE(p.SetKeyIndex(12));
    p.Apply(second);
    EXPECT_EQ(second.KeyIndex, 12);
}

TEST_F(KeyPresenter, ValuesFollowTheirDataTypeAndJumpsStayInTheImagesScreens)
{
    TFakePropertyHost host(12);
    TptykeyPresenter p;
    p.PrepareForPlc(12);
    p.LoadObject(static_cast<TLcdKey&>(host.add(412)));
    // Decimal holds 0..65535, so 70000 becomes 65535 and -1 becomes 0. Signed decimal holds
    // -32768..32767. HEX/BCD keeps 0x1234.
    struct Case
    {
        int format;
        qint64 typed, held;
    } const cases[] = {
        {TptykeyPresenter::Decimal, 70000, 65535},       {TptykeyPresenter::Decimal, -1, 0},
        {TptykeyPresenter::HexBcd, 0x1234, 0x1234},      {TptykeyPresenter::SignedDecimal, -40000, -32768},
        {TptykeyPresenter::SignedDecimal, 40000, 32767},
    };
    for (const Case& c : cases) {
        p.SetValueFormat(c.format);
        EXPECT_EQ(p.SetValue(c.typed), c.held) << c.format << " " << c.typed;
    }
    // The last case left the format at signed decimal, so -5 is held as typed until the format
    // changes.
    p.SetValue(-5);
    p.SetValueFormat(TptykeyPresenter::Decimal); // a negative value has no place in an unsigned word
    EXPECT_EQ(p.value(), 0);
    // The comma operator sets the format first and then reads whether the value is shown in hex.
    EXPECT_TRUE((p.SetValueFormat(TptykeyPresenter::HexBcd), p.valueHex()));
    // The jump screen is held to 0..255.
    EXPECT_EQ(p.SetJumpScreen(300), 255);
    EXPECT_EQ(p.SetJumpScreen(-3), 0);
    // A jump to the alarm list locks the screen field.
    p.SetJumpToAlarmList(true);
    EXPECT_FALSE(p.jumpScreenEditable());
}

TEST_F(KeyPanel, EachActionShowsItsFieldsAndWritesThem)
{
    TFakePropertyHost host(12);
    host.add(412);
    const QJsonObject before = ProjectJson::toJson(*host.project(), {});
    TptykeyEditor panel(host);
    panel.PrepareForPlc(12);
    panel.LoadObject(*host.selected());
    auto* pages = panel.findChild<QStackedWidget*>("ActionPages");
    auto* coilAction = panel.findChild<QRadioButton*>("pty_actioncoil");
    auto* registerAction = panel.findChild<QRadioButton*>("pty_actionregister");
    auto* coilType = panel.findChild<QComboBox*>("CoilType");
    auto* coilOp = panel.findChild<QComboBox*>("pty_coilop");
    auto* regAddress = panel.findChild<THEXSpinEdit*>("RegAdd1");
    auto* format = panel.findChild<QComboBox*>("pty_datatype");
    auto* value = panel.findChild<THEXSpinEdit*>("pty_value");
    auto* jump = panel.findChild<THEXSpinEdit*>("pty_jumpscreen");
    auto* invisible = panel.findChild<QCheckBox*>("pty_invisible");
    auto* hand = panel.findChild<QCheckBox*>("pty_hand");
    ASSERT_TRUE(pages && coilAction && registerAction && coilType && coilOp && regAddress && format &&
                value && jump && invisible && hand);
    EXPECT_EQ(pages->currentIndex(), TptykeyPresenter::JumpTo); // a new key jumps

    // The jump screen is set while the jump page is shown. It is still 7 on the key after two
    // other actions are chosen, so choosing an action does not clear the fields of the others.
    jump->SetValue(7);
    coilAction->setChecked(true);
    EXPECT_EQ(pages->currentIndex(), TptykeyPresenter::SetCoil);
    coilType->setCurrentIndex(1);
    coilOp->setCurrentIndex(3);
    registerAction->setChecked(true);
    EXPECT_EQ(pages->currentIndex(), TptykeyPresenter::SetRegister);
    regAddress->SetValue(100);
    // The format list's index is the format constant itself. Choosing HEX/BCD turns the value
    // field to hex.
    format->setCurrentIndex(TptykeyPresenter::HexBcd);
    EXPECT_TRUE(value->hex());
    value->SetValue(0xABC);
    hand->setChecked(true);
    // Checking invisible after hand unchecks and disables hand, so the key ends with HandMark
    // false and width 16.
    invisible->setChecked(true);
    EXPECT_FALSE(hand->isChecked());
    EXPECT_FALSE(hand->isEnabled());

    const TLcdKey& key = keyOf(host);
    EXPECT_EQ(key.JumpScreen, 7);
    EXPECT_EQ(key.CoilAddrType, 1);
    EXPECT_EQ(key.CoilOp, 3);
    EXPECT_EQ(key.Action, TptykeyPresenter::SetRegister);
    EXPECT_EQ(key.RegAddr1, 100);
    EXPECT_EQ(key.ValueFormat, TptykeyPresenter::HexBcd);
    EXPECT_EQ(key.Value, 0xABC);
    EXPECT_TRUE(key.Invisible);
    EXPECT_FALSE(key.HandMark);
    EXPECT_EQ(key.Width, 16);

    // Every widget edit above was its own step, and undoing all of them restores the project
    // exactly.
    while (host.undoStack()->canUndo())
        host.undoStack()->undo();
    EXPECT_EQ(ProjectJson::toJson(*host.project(), {}), before);
}

TEST_F(KeyPanel, KeysOfOtherKeysAreGreyedInTheList)
{
    TFakePropertyHost host(12);
    host.add(412);
    host.add(412, 40, 0);
    TptykeyEditor panel(host);
    panel.PrepareForPlc(12);
    panel.LoadObject(*host.selected());
    auto* list = panel.findChild<QComboBox*>("pty_key");
    ASSERT_NE(list, nullptr);
    // The list holds OfferedKeys entries; entry 12 reads " CLR" with its leading space.
    ASSERT_EQ(list->count(), TptykeyPresenter::OfferedKeys);
    EXPECT_EQ(list->itemText(12), " CLR");
    auto* items = qobject_cast<QStandardItemModel*>(list->model());
    ASSERT_NE(items, nullptr);
    // Entry 0 is greyed because the first key holds it. Entry 1 belongs to the selected key itself
    // and stays enabled, as does the free entry 5.
    EXPECT_FALSE(items->item(0)->isEnabled());
    EXPECT_TRUE(items->item(1)->isEnabled()); // its own
    EXPECT_TRUE(items->item(5)->isEnabled());
    // Each entry shows the key's picture from the picture pack.
    EXPECT_FALSE(list->itemIcon(2).isNull());
    // Picking an entry writes the key index straight to the selected key.
    list->setCurrentIndex(5);
    EXPECT_EQ(keyOf(host).KeyIndex, 5);
}

} // namespace
