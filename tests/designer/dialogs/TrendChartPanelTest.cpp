// The trend chart's property panel: its samples ("Dots" within the width,
// the interval) and the graph rules it shares with the bar graph, against
// the real devroll, and edits through the panel's widgets.

#include "DialogsTestFolder.h"
#include "ProjectJson.h"
#include "TFakePropertyHost.h"
#include "THEXSpinEdit.h"
#include "Tlcdqushitu.h"
#include "TptyQSTUEditor.h"
#include "TptyQSTUPresenter.h"
#include "WordModelsTest.h"

#include <QCheckBox>
#include <QComboBox>

namespace {

using TrendChartPresenter = DialogsTest;
using TrendChartPanel = DialogsTest;
using TrendChartOnCatalogue = WordModelsTest;

// A chart built from a default context with only the PLC code set.
Tlcdqushitu makeChart(int plcCode)
{
    TObjectContext context;
    context.plcCode = plcCode;
    return Tlcdqushitu(context);
}

// The dot count is kept within 1 and the width less 4: 92 at the default width of 96, and 36 at
// 40. Narrowing lowers the count, but widening again does not raise it. The sample interval is
// kept within 1 and 32767, and X within 192 − 120 = 72 for a chart 120 wide.
TEST_F(TrendChartPresenter, DotsStayWithinTheWidth)
{
    Tlcdqushitu chart = makeChart(12);
    TptyQSTUPresenter m;
    m.PrepareForPlc(12);
    m.LoadObject(chart);
    EXPECT_EQ(m.dotCount(), 20);
    EXPECT_EQ(m.maxDotCount(), 92);
    EXPECT_EQ(m.SetDotCount(500), 92);
    EXPECT_EQ(m.SetDotCount(0), 1);
    EXPECT_EQ(m.SetDotCount(60), 60);
    EXPECT_EQ(m.SetWidth(40), 40);
    EXPECT_EQ(m.dotCount(), 36); // lowered with the narrower chart
    EXPECT_EQ(m.SetWidth(120), 120);
    EXPECT_EQ(m.dotCount(), 36); // and not raised again
    EXPECT_EQ(m.SetSampleInterval(0), 1);
    EXPECT_EQ(m.SetSampleInterval(40000), 32767);
    EXPECT_EQ(m.SetSampleInterval(30), 30);
    EXPECT_EQ(m.SetX(100), 72);
    m.Apply(chart);
    EXPECT_EQ(chart.Width, 120);
    EXPECT_EQ(chart.X, 72);
    EXPECT_EQ(chart.DotCount, 36);
    EXPECT_EQ(chart.SampleInterval, 30);
}

// On PLC 10, setting Signed sets the full scale to 32767 and keeps the zero scale at or above
// -32768.
TEST_F(TrendChartPresenter, ScaleFollowsTheDataType)
{
    Tlcdqushitu chart = makeChart(10);
    TptyQSTUPresenter m;
    m.PrepareForPlc(10);
    m.LoadObject(chart);
    EXPECT_TRUE(m.SetSigned(true));
    EXPECT_EQ(m.fullScale(), 32767);
    EXPECT_EQ(m.SetZeroScale(-40000), -32768);
    m.Apply(chart);
    EXPECT_EQ(chart.DataFormat, 2);
    EXPECT_TRUE(chart.Signed);
    EXPECT_EQ(chart.FullScale, 32767);
    EXPECT_EQ(chart.ZeroScale, -32768);
}

// On the test's model 40, the only graph type is B, 32 bits wide, so the scale reaches 2^32 − 1 =
// 4294967295.
TEST_F(TrendChartOnCatalogue, ScaleRangeIsTheRangeOfTheTypeChosen)
{
    Tlcdqushitu chart = makeChart(WideModel);
    TptyQSTUPresenter m;
    m.PrepareForPlc(WideModel);
    m.LoadObject(chart);
    ASSERT_EQ(m.binding().fields().types(), QStringList{QStringLiteral("B")});
    EXPECT_EQ(m.scaleRange().max(), 4294967295LL);
}

// Finds a child widget by name and type; a missing one fails the test but still returns null, so
// the caller must ASSERT before using it.
template <typename W> W* field(const QWidget& panel, const char* name)
{
    auto* w = panel.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// A trend chart (type 417) at X 90 is edited through its spin boxes; the snapshot taken before the
// panel exists must come back after every step is undone.
TEST_F(TrendChartPanel, WidgetEditsAreStepsThatUndoExactly)
{
    TFakePropertyHost host(12);
    host.add(417, 90, 0);
    const QJsonObject before = ProjectJson::toJson(*host.project(), {});
    TptyQSTUEditor panel(host);
    panel.PrepareForPlc(12);
    panel.LoadObject(*host.selected());
    EXPECT_TRUE(host.changes.isEmpty());

    auto* width = field<THEXSpinEdit>(panel, "pty_width");
    auto* dots = field<THEXSpinEdit>(panel, "pty_dots");
    auto* interval = field<THEXSpinEdit>(panel, "pty_interval");
    auto* count = field<THEXSpinEdit>(panel, "FparCount");
    auto* high = field<THEXSpinEdit>(panel, "pty_high");
    auto* y = field<THEXSpinEdit>(panel, "pty_y");
    ASSERT_TRUE(width && dots && interval && count && high && y);
    EXPECT_EQ(dots->MaxValue(), 92);

    // Dots 80 are lowered to 30 − 4 = 26 when the width becomes 30, and the spin box's maximum
    // follows the new width.
    dots->SetValue(80);
    width->SetValue(30);
    EXPECT_EQ(dots->GetValue(), 26);
    EXPECT_EQ(dots->MaxValue(), 26);
    interval->SetValue(12);
    count->SetValue(2);
    // A full scale of 100000 is kept as it is.
    high->SetValue(100000);
    y->SetValue(-5);

    const auto& chart = static_cast<const Tlcdqushitu&>(*host.selected());
    EXPECT_EQ(chart.Width, 30);
    EXPECT_EQ(chart.DotCount, 26);
    EXPECT_EQ(chart.SampleInterval, 12);
    EXPECT_EQ(chart.RegCount, 2);
    EXPECT_EQ(chart.FullScale, 100000);
    EXPECT_EQ(chart.Y, 0);
    // Width, dots, interval, register count and full scale make five steps; Y -5 is cut to 0,
    // which it already was, so it adds none.
    EXPECT_EQ(host.undoStack()->count(), 5); // Y was 0 already

    while (host.undoStack()->canUndo())
        host.undoStack()->undo();
    EXPECT_EQ(ProjectJson::toJson(*host.project(), {}), before);
    ASSERT_NE(host.selected(), nullptr);
    panel.LoadObject(*host.selected());
    // Reloading after the undo shows the defaults again: dots 20 at width 96.
    EXPECT_EQ(dots->GetValue(), 20);
    EXPECT_EQ(width->GetValue(), 96);
}

} // namespace
