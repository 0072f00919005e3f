// The bar graph's property panel: its presenter's rules against the real
// devroll (size, fill direction, data type and scale), and edits through
// the panel's widgets, each an undoable step.

#include "DialogsTestFolder.h"
#include "ProjectJson.h"
#include "TFakePropertyHost.h"
#include "THEXSpinEdit.h"
#include "TLcdBZTU.h"
#include "TLcdFText.h"
#include "TptyBZTUEditor.h"
#include "TptyBZTUPresenter.h"
#include "WordModelsTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

namespace {

using BarGraphPresenter = DialogsTest;
using BarGraphPanel = DialogsTest;
using BarGraphOnCatalogue = WordModelsTest;

// Each bar gets the default frame and scale that the given PLC code gives a new bar.
TLcdBZTU makeBar(int plcCode)
{
    TObjectContext context;
    context.plcCode = plcCode;
    return TLcdBZTU(context);
}

TEST_F(BarGraphPresenter, SizeStaysOnThePanel)
{
    TLcdBZTU bar = makeBar(12);
    TptyBZTUPresenter m;
    m.PrepareForPlc(12);
    m.LoadObject(bar);
    EXPECT_EQ(m.width(), 16);
    EXPECT_EQ(m.height(), 48);
    // The panel is 192 wide and 64 high, so 250 is clamped to the width and 5 is raised to the
    // smallest bar of 16.
    EXPECT_EQ(m.SetWidth(250), 192);
    EXPECT_EQ(m.SetWidth(5), 16); // as small as the canvas lets a bar be
    EXPECT_EQ(m.SetHeight(100), 64);
    EXPECT_EQ(m.SetHeight(20), 20);
    EXPECT_EQ(m.SetWidth(40), 40);
    // A position is clamped so the whole bar stays on the panel: 192 - 40 = 152, and 64 - 20 = 44.
    EXPECT_EQ(m.SetX(250), 152);
    EXPECT_EQ(m.SetY(250), 44);
    EXPECT_EQ(m.SetWidth(60), 60);
    // At x 152 a 60-wide bar would end at 212, so x becomes 192 - 60 = 132.
    EXPECT_EQ(m.x(), 132); // pulled back with the wider bar
    m.Apply(bar);
    EXPECT_EQ(bar.Width, 60);
    EXPECT_EQ(bar.Height, 20);
    EXPECT_EQ(bar.X, 132);
    EXPECT_EQ(bar.Y, 44);
    EXPECT_EQ(bar.Direction, 0); // a wide upright bar is the user's choice
}

TEST_F(BarGraphPresenter, DirectionTurnsTheBarWhenItsLongSideMustFollow)
{
    // Directions 0 and 1 are upright, and 2 and 3 lie flat. Crossing between the two groups swaps
    // width and height, then clamps the size and the position to the panel. Up to right makes
    // 48x16, and x 170 would end at 218, so it drops to 144. Left to down makes 24x60, and y 40
    // would end at 100, so it rises to 4.
    struct Case
    {
        int from;
        TLcdBZTU::Frame before;
        int to;
        TLcdBZTU::Frame after;
    } const cases[] = {
        {0, {170, 10, 16, 48}, 3, {144, 10, 48, 16}}, // up to right: pulled back inside
        {2, {0, 0, 100, 20}, 0, {0, 0, 20, 64}},      // left to up: no higher than the panel
        {0, {5, 5, 16, 48}, 1, {5, 5, 16, 48}},       // up to down: already upright
        {3, {0, 40, 60, 24}, 2, {0, 40, 60, 24}},     // right to left
        {2, {0, 40, 60, 24}, 1, {0, 4, 24, 60}},      // left to down: raised to fit
    };
    for (const Case& c : cases) {
        // The trace label packs both directions, e.g. 3 for up to right.
        SCOPED_TRACE(c.from * 10 + c.to);
        TLcdBZTU bar = makeBar(12);
        bar.Direction = c.from;
        bar.X = c.before.X;
        bar.Y = c.before.Y;
        bar.Width = c.before.Width;
        bar.Height = c.before.Height;
        TptyBZTUPresenter m;
        m.PrepareForPlc(12);
        m.LoadObject(bar);
        EXPECT_EQ(m.SetDirection(c.to), c.to);
        EXPECT_EQ(m.x(), c.after.X);
        EXPECT_EQ(m.y(), c.after.Y);
        EXPECT_EQ(m.width(), c.after.Width);
        EXPECT_EQ(m.height(), c.after.Height);
        m.Apply(bar);
        EXPECT_EQ(bar.Direction, c.to);
        EXPECT_EQ(bar.X, c.after.X);
        EXPECT_EQ(bar.Y, c.after.Y);
        EXPECT_EQ(bar.Width, c.after.Width);
        EXPECT_EQ(bar.Height, c.after.Height);
    }
    TLcdBZTU bar = makeBar(12);
    TptyBZTUPresenter m;
    m.PrepareForPlc(12);
    m.LoadObject(bar);
    // A direction outside 0..3 is refused and the held one is returned.
    EXPECT_EQ(m.SetDirection(4), 0); // no such direction
    EXPECT_EQ(m.SetDirection(-1), 0);
}

TEST_F(BarGraphPresenter, DataTypeDecidesTheScaleRange)
{
    TLcdBZTU bar = makeBar(12);
    bar.AddrType = 1; // 4x
    TptyBZTUPresenter m;
    m.PrepareForPlc(12);
    m.LoadObject(bar);
    // One unsigned register gives 0..65535.
    EXPECT_EQ(m.fullScale(), 65535);
    EXPECT_EQ(m.zeroScale(), 0);
    const TValueRangePresenter& range = m.scaleRange();
    EXPECT_EQ(range.max(), 65535);

    // Signed shifts the range to -32768..32767, and the full scale is pulled down into it.
    EXPECT_TRUE(m.SetSigned(true));
    EXPECT_EQ(range.min(), -32768);
    EXPECT_EQ(m.fullScale(), 32767);
    EXPECT_EQ(m.SetZeroScale(-50000), -32768);
    // Hex/BCD switches signed off. The zero scale of -32768 no longer fits the unsigned range, so
    // it falls to 0.
    m.SetHexBcd(true);
    EXPECT_FALSE(m.dataFormat().isSigned());
    EXPECT_TRUE(range.hex());
    EXPECT_EQ(m.zeroScale(), 0);
    ASSERT_TRUE(m.binding().SetRegCount(2));
    m.BindingChanged();
    // Two registers widen the unsigned range to 32 bits, so 5000000000 is clamped to 4294967295.
    EXPECT_EQ(m.SetFullScale(5000000000LL), 4294967295LL);
    m.Apply(bar);
    EXPECT_EQ(bar.DataFormat, 1);
    EXPECT_FALSE(bar.Signed);
    EXPECT_EQ(bar.RegCount, 2);
    EXPECT_EQ(bar.FullScale, 4294967295LL);
    EXPECT_EQ(bar.ZeroScale, 0);
    m.SetHexBcd(false);
    m.SetSigned(true);
    m.Apply(bar);
    // Back in signed decimal with two registers, the stored full scale is clamped to the signed
    // 32-bit maximum.
    EXPECT_EQ(bar.DataFormat, 2);
    EXPECT_TRUE(bar.Signed);
    EXPECT_EQ(bar.FullScale, 2147483647LL);
}

TEST_F(BarGraphOnCatalogue, ScaleRangeIsTheRangeOfTheTypeChosen)
{
    // The graphs' list of the model holds "B" alone: 32 bits in two registers.
    TLcdBZTU bar = makeBar(WideModel);
    EXPECT_EQ(bar.FullScale, 4294967295LL);
    TptyBZTUPresenter m;
    m.PrepareForPlc(WideModel);
    m.LoadObject(bar);
    ASSERT_EQ(m.binding().fields().types(), QStringList{QStringLiteral("B")});
    EXPECT_EQ(m.scaleRange().max(), 4294967295LL);
    EXPECT_EQ(m.SetFullScale(70000), 70000);
    // The third address part is stored in Addr3.
    EXPECT_EQ(m.binding().SetAddress(2, 6), 6);
    m.Apply(bar);
    EXPECT_EQ(bar.FullScale, 70000);
    EXPECT_EQ(bar.Addr3, 6);
}

template <typename W> W* field(const QWidget& panel, const char* name)
{
    // The widget is looked up by object name. A missing one fails the test but still returns null,
    // so callers assert before use.
    auto* w = panel.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

TEST_F(BarGraphOnCatalogue, NewWordObjectsTakeTheCountTheirFirstTypeIsFixedTo)
{
    // Code 40 offers graphs its type B first, fixed at two registers; a
    // register's first type A takes one.
    TFakePropertyHost host(WideModel);
    const auto& bar = static_cast<const TLcdBZTU&>(host.add(416));
    EXPECT_EQ(bar.RegCount, 2);
    // Its default scale is the range of two 32-bit registers, as the panel shows it.
    const Devroll::ValueRange two = Devroll::Get_numeric_ValueMinMax(WideModel, 416, 0, 2, 0);
    EXPECT_EQ(bar.FullScale, two.max);
    EXPECT_EQ(static_cast<const TLcdFText&>(host.add(415)).RegCount, 1);
    // A built-in model keeps the single register.
    TFakePropertyHost fx(2);
    EXPECT_EQ(static_cast<const TLcdBZTU&>(fx.add(416)).RegCount, 1);
}

TEST_F(BarGraphPanel, WidgetEditsAreStepsThatUndoExactly)
{
    TFakePropertyHost host(12);
    host.add(416, 170, 10);
    // The project is snapshotted before any edit, so that undoing every step can be checked
    // against it byte for byte.
    const QJsonObject before = ProjectJson::toJson(*host.project(), {});
    TptyBZTUEditor panel(host);
    panel.PrepareForPlc(12);
    panel.LoadObject(*host.selected());
    // Loading the panel must record no change.
    EXPECT_TRUE(host.changes.isEmpty());

    auto* x = field<THEXSpinEdit>(panel, "pty_x");
    auto* width = field<THEXSpinEdit>(panel, "pty_width");
    auto* height = field<THEXSpinEdit>(panel, "pty_height");
    auto* direction = field<QComboBox>(panel, "pty_direction");
    auto* type = field<QComboBox>(panel, "FparType");
    auto* hex = field<QRadioButton>(panel, "pty_hexbcd");
    auto* isSigned = field<QCheckBox>(panel, "pty_signed");
    auto* high = field<THEXSpinEdit>(panel, "pty_high");
    auto* low = field<THEXSpinEdit>(panel, "pty_low");
    ASSERT_TRUE(x && width && height && direction && type && hex && isSigned && high && low);
    EXPECT_EQ(direction->count(), 4);
    EXPECT_EQ(width->MaxValue(), 192);
    EXPECT_EQ(height->MaxValue(), 64);

    // The widget path turns the bar as the presenter does: 16x48 at x 170 becomes 48x16 at x 144.
    direction->setCurrentIndex(3);
    EXPECT_EQ(width->GetValue(), 48);
    EXPECT_EQ(height->GetValue(), 16);
    EXPECT_EQ(x->GetValue(), 144);
    type->setCurrentIndex(1);
    isSigned->setChecked(true);
    EXPECT_EQ(high->GetValue(), 32767);
    low->SetValue(-100);
    hex->setChecked(true);
    EXPECT_FALSE(isSigned->isEnabled());
    EXPECT_TRUE(high->hex());
    // Switching to hex/BCD clears signed, so the low scale of -100 falls back to 0.
    EXPECT_EQ(low->GetValue(), 0);
    high->SetValue(0x1000);
    width->SetValue(100);
    // Widening to 100 at x 144 would pass the edge, so x moves to 92 within the same edit.
    EXPECT_EQ(x->GetValue(), 92);
    x->SetValue(0);

    const auto& bar = static_cast<const TLcdBZTU&>(*host.selected());
    EXPECT_EQ(bar.Direction, 3);
    EXPECT_EQ(bar.Width, 100);
    EXPECT_EQ(bar.Height, 16);
    EXPECT_EQ(bar.X, 0);
    EXPECT_EQ(bar.AddrType, 1);
    EXPECT_EQ(bar.DataFormat, 1);
    EXPECT_FALSE(bar.Signed);
    EXPECT_EQ(bar.FullScale, 0x1000);
    EXPECT_EQ(bar.ZeroScale, 0);
    EXPECT_EQ(host.changes.value(0), "416/1");
    EXPECT_EQ(host.changes.last(), "417/1"); // position changes report 417
    // Eight widget edits were made (direction, type, signed, low, hex, high, width, x), and each
    // is one undo step, the x shift from widening included.
    EXPECT_EQ(host.undoStack()->count(), 8);

    while (host.undoStack()->canUndo())
        host.undoStack()->undo();
    EXPECT_EQ(ProjectJson::toJson(*host.project(), {}), before);
    ASSERT_NE(host.selected(), nullptr);
    // After the undo, the panel re-reads the restored object and shows its original upright
    // 16-wide bar.
    panel.LoadObject(*host.selected());
    EXPECT_EQ(direction->currentIndex(), 0);
    EXPECT_EQ(width->GetValue(), 16);
}

// The block flag of a function-block model shows at once on the canvas.
TEST_F(BarGraphOnCatalogue, TogglingTheBlockFlagRedrawsTheCanvas)
{
    TFakePropertyHost host(BlockModel);
    host.add(416);
    TptyBZTUEditor panel(host);
    panel.PrepareForPlc(BlockModel);
    panel.LoadObject(*host.selected());
    // The flag writes Addr2 as 1 or 0. Each toggle must report exactly one change, so the canvas
    // redraws.
    auto* flag = field<QCheckBox>(panel, "chk_SrPty");
    ASSERT_NE(flag, nullptr);
    ASSERT_TRUE(flag->isEnabled());
    for (const bool on : {true, false}) {
        host.changes.clear();
        flag->setChecked(on);
        EXPECT_EQ(static_cast<const TLcdBZTU&>(*host.selected()).Addr2, on ? 1 : 0);
        EXPECT_EQ(host.changes, QStringList{"416/1"});
    }
}

} // namespace
