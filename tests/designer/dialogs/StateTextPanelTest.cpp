// The state text's property panel: captions fitted by the model as they are
// entered in the grid, double size fitting all of them again, the value
// format, the word binding (with the block kinds of the function-block
// models), and grid edits as undoable steps.

#include "DialogsTestFolder.h"
#include "GbkCodec.h"
#include "ProjectJson.h"
#include "TFakePropertyHost.h"
#include "THEXSpinEdit.h"
#include "TLcdDText.h"
#include "TptyDtextEditor.h"
#include "TptyDtextPresenter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTableWidget>

namespace {

using StateTextPresenter = ChineseDialogsTest;
using StateTextPanel = ChineseDialogsTest;

// Builds the context for a model code with language 1, under which the default caption is the
// Chinese text checked below.
TObjectContext chineseContext(int plcCode)
{
    TObjectContext context;
    context.plcCode = plcCode;
    context.language = 1;
    return context;
}

// The host's selected object is the state text the test added, hence the cast to that type.
TLcdDText& statesOf(TFakePropertyHost& host)
{
    return static_cast<TLcdDText&>(*host.selected());
}

// Captions are cut to fit the 192-dot width: 24 single-byte characters normally, 12 at double
// size, and six Chinese characters where seven were given; turning on double size also refits
// captions already entered.
TEST_F(StateTextPresenter, CaptionsAreFittedAndDoubleSizeFitsThemAgain)
{
    TLcdDText states(chineseContext(12));
    states.MoveTo(150, 0);
    TptyDtextPresenter m;
    m.PrepareForPlc(12);
    m.LoadObject(states);
    EXPECT_EQ(m.caption(0), QString::fromUtf8("动态文本"));
    EXPECT_EQ(m.valueText(0), QStringLiteral("1"));

    EXPECT_EQ(m.SetCaption(3, QString(30, u'c')), QString(24, u'c'));
    EXPECT_EQ(m.SetCaption(4, QStringLiteral("Stop")), QStringLiteral("Stop"));
    // Rows run from 0 to 31, so row 32 is refused with an empty result.
    EXPECT_EQ(m.SetCaption(32, QStringLiteral("none")), QString()); // no such row
    EXPECT_EQ(m.SetValueText(3, QStringLiteral(" 3 ")), QStringLiteral("3"));
    // A 24-character caption fills the whole width, so X moves from 150 to 0.
    EXPECT_EQ(m.x(), 0); // the widest caption fills the panel
    m.SetDoubleSize(true);
    EXPECT_EQ(m.caption(3), QString(12, u'c'));
    EXPECT_EQ(m.caption(4), QStringLiteral("Stop"));
    EXPECT_EQ(m.SetCaption(5, QString::fromUtf8("一二三四五六七")), QString::fromUtf8("一二三四五六"));
    // At double size the height is 32, so Y stops at 64 - 32 = 32.
    EXPECT_EQ(m.SetY(63), 32);

    m.SetValueFormat(TptyDtextPresenter::Signed);
    m.SetValueFormat(7); // not a format: ignored
    m.SetReverse(true);
    // Apply stores the captions as GBK bytes and the signed value format as HexValues 2.
    m.Apply(states);
    EXPECT_EQ(states.States[3].Caption, QByteArray(12, 'c'));
    EXPECT_EQ(states.States[3].ValueText, "3");
    EXPECT_EQ(states.States[5].Caption, GbkCodec::fromUnicode(QString::fromUtf8("一二三四五六")));
    EXPECT_TRUE(states.DoubleSize);
    EXPECT_TRUE(states.Reverse);
    EXPECT_EQ(states.HexValues, 2);
    EXPECT_EQ(states.Width, 192);
    EXPECT_EQ(states.Height, 32);
    EXPECT_EQ(states.X, 0);
    EXPECT_EQ(states.Y, 32);
}

// The binding offers the model's word types, or the block kinds on a block model; in word mode an
// address of 70000 clamps to the type's maximum, while in block mode the stored address is
// whatever the binding kept.
TEST_F(StateTextPresenter, BindingIsAWordOfTheModelOrABlockKind)
{
    struct Case
    {
        int plcCode;
        bool blockMode;
        int typeCount;
        int type;
        int addressMax;
    } const cases[] = {
        {12, false, 4, 3, 65535},
        {28, false, 2, 1, 7},
        {20, false, 6, 5, 255},
        {26, true, 8, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plcCode);
        TLcdDText states(chineseContext(c.plcCode));
        TptyDtextPresenter m;
        m.PrepareForPlc(c.plcCode);
        m.LoadObject(states);
        EXPECT_EQ(m.binding().blockMode(), c.blockMode);
        EXPECT_EQ(m.binding().typeCount(), c.typeCount);
        m.binding().SetType(c.type);
        m.binding().SetAddress(0, 70000);
        m.Apply(states);
        EXPECT_EQ(states.AddrType, c.type);
        EXPECT_EQ(states.Addr1, c.blockMode ? m.binding().address(0) : c.addressMax);
    }
}

// Each grid cell edit is one undo step, and the cell then shows the caption as fitted and stored;
// double size refits the cell text as well.
TEST_F(StateTextPanel, GridEditsAreStepsThatShowTheFittedCaption)
{
    TFakePropertyHost host(12);
    host.add(414, 20, 10);
    const QJsonObject before = ProjectJson::toJson(*host.project(), {});
    TptyDtextEditor panel(host);
    panel.PrepareForPlc(12);
    panel.LoadObject(*host.selected());
    EXPECT_TRUE(host.changes.isEmpty());
    EXPECT_EQ(panel.windowTitle(), QString::fromUtf8("动态文本属性"));

    auto* grid = panel.findChild<QTableWidget*>("pty_states");
    auto* type = panel.findChild<QComboBox*>("FparType");
    auto* hex = panel.findChild<QRadioButton*>("pty_hex");
    auto* doubleSize = panel.findChild<QCheckBox*>("pty_double");
    ASSERT_TRUE(grid && type && hex && doubleSize);
    ASSERT_EQ(grid->rowCount(), 32);
    EXPECT_EQ(grid->item(0, 1)->text(), QString::fromUtf8("动态文本"));
    EXPECT_TRUE(panel.findChild<QRadioButton*>("pty_dec")->isChecked());

    grid->item(1, 0)->setText(QStringLiteral("2"));
    grid->item(1, 1)->setText(QString(30, u'R'));
    EXPECT_EQ(grid->item(1, 1)->text(), QString(24, u'R')); // the caption as stored
    EXPECT_EQ(statesOf(host).States[1].ValueText, "2");
    EXPECT_EQ(statesOf(host).States[1].Caption, QByteArray(24, 'R'));
    EXPECT_EQ(statesOf(host).Width, 192);
    EXPECT_EQ(panel.findChild<THEXSpinEdit*>("pty_x")->GetValue(), 0);

    hex->click();
    EXPECT_EQ(statesOf(host).HexValues, 1);
    type->setCurrentIndex(2);
    EXPECT_EQ(statesOf(host).AddrType, 2);
    doubleSize->setChecked(true);
    EXPECT_EQ(grid->item(1, 1)->text(), QString(12, u'R'));
    EXPECT_EQ(statesOf(host).States[1].Caption, QByteArray(12, 'R'));
    // Five steps: the two cells, the hex format, the type and double size.
    EXPECT_EQ(host.undoStack()->count(), 5); // each cell, the format, the type, double size
    // Double size is reported with the drawn flag set.
    EXPECT_EQ(host.changes.value(4), "414/1");

    while (host.undoStack()->canUndo())
        host.undoStack()->undo();
    // Undoing every step returns the project JSON to the snapshot, and reloading shows the empty
    // caption and the decimal format again.
    EXPECT_EQ(ProjectJson::toJson(*host.project(), {}), before);
    EXPECT_EQ(host.restored.value(0), 0);
    panel.LoadObject(*host.selected());
    EXPECT_EQ(grid->item(1, 1)->text(), QString());
    EXPECT_FALSE(hex->isChecked());
}

// Model 26 offers eight block kinds, and its block property is stored as Addr2.
TEST_F(StateTextPanel, BlockModelsOfferTheBlockKinds)
{
    TFakePropertyHost host(26);
    host.add(414);
    TptyDtextEditor panel(host);
    panel.PrepareForPlc(26);
    panel.LoadObject(*host.selected());
    auto* type = panel.findChild<QComboBox*>("FparType");
    auto* flag = panel.findChild<QCheckBox*>("chk_SrPty");
    ASSERT_TRUE(type && flag);
    EXPECT_EQ(type->count(), 8);
    type->setCurrentIndex(1);
    flag->setChecked(true);
    EXPECT_EQ(statesOf(host).AddrType, 1);
    EXPECT_EQ(statesOf(host).Addr2, 1);
}

} // namespace
