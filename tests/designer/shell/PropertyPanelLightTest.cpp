// The lamp's property panel: the binding rules devroll gives for real PLC
// models, the position rules, and edits through the docked panel's widgets
// in the main window, each one an undoable step.

#include "Devroll.h"
#include "MarkerFiles.h"
#include "ProjectJson.h"
#include "ShellTestFolder.h"
#include "TAddressFieldsModel.h"
#include "TCanvasView.h"
#include "TFakeDialogs.h"
#include "TFormmatinLCDNEW.h"
#include "THEXSpinEdit.h"
#include "TLcdLight.h"
#include "TProgramObj.h"
#include "TPropertyPanels.h"
#include "TPtyLight.h"
#include "TPtyLightModel.h"
#include "Tpageobj.h"

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QScrollArea>
#include <QUndoStack>
#include <gtest/gtest.h>

namespace {

// devroll reads the catalogue models of the program folder.
class DevrollFolder : public ::testing::Test
{
protected:
    // The marker flags are saved here and restored first in TearDown, so a test that turns on
    // hexadecimal addresses leaves no trace for later tests.
    void SetUp() override
    {
        qputenv("ZD740_PROGRAM_FOLDER", folder.path().toLocal8Bit());
        Devroll::Getokplccount();
        saved = MarkerFiles::flags();
    }
    void TearDown() override
    {
        MarkerFiles::setFlags(saved);
        qunsetenv("ZD740_PROGRAM_FOLDER");
        Devroll::Getokplccount();
    }

    ShellTestFolder folder{{"Lang001.dat"}};
    MarkerFiles::Flags saved;
};

using AddressFields = DevrollFolder;

// These are the expected fields after Prepare(plcCode, 411) followed by SelectType(typeIndex).
// Part 0 is the address and part 1 the offset.
struct PartCase
{
    int plcCode;
    int typeCount;
    bool stationEnabled;
    qint64 stationMin, stationMax;
    int typeIndex;
    QString typeCaption;
    qint64 addressMax;
    bool offsetVisible;
    bool offsetHex;
};

TEST_F(AddressFields, LampBindingFollowsDevrollForEachModel)
{
    // Code 12 type 2 ("3X") shows a hexadecimal offset, while type 0 ("0X") hides it. Code 2 has
    // one type and a disabled station of 0..9999.
    const PartCase cases[] = {
        {12, 4, true, 1, 255, 0, QStringLiteral("0X"), 65535, false, true},
        {12, 4, true, 1, 255, 2, QStringLiteral("3X"), 65535, true, true},
        {28, 3, true, 0, 31, 2, QStringLiteral("M"), 3071, false, false},
        {2, 1, false, 0, 9999, 0, QStringLiteral("M"), 9999, false, false},
    };
    for (const PartCase& c : cases) {
        // The trace key joins the code and the type index; for example code 12 with type 2 gives
        // 1202.
        SCOPED_TRACE(c.plcCode * 100 + c.typeIndex);
        TAddressFieldsModel m;
        m.Prepare(c.plcCode, 411);
        EXPECT_EQ(m.types().size(), c.typeCount);
        EXPECT_EQ(m.station().enabled, c.stationEnabled);
        EXPECT_EQ(m.station().min, c.stationMin);
        EXPECT_EQ(m.station().max, c.stationMax);
        m.SelectType(c.typeIndex);
        EXPECT_EQ(m.types().value(c.typeIndex), c.typeCaption);
        const auto& p = m.parts();
        EXPECT_TRUE(p[0].visible && p[0].enabled);
        EXPECT_EQ(p[0].min, 0);
        EXPECT_EQ(p[0].max, c.addressMax);
        EXPECT_FALSE(p[0].hex);
        // maxLength counts the decimal digits of the maximum: 65535 gives 5, and 3071 or 9999
        // gives 4.
        EXPECT_EQ(p[0].maxLength(), QString::number(c.addressMax).size());
        EXPECT_EQ(p[1].visible, c.offsetVisible);
        EXPECT_EQ(p[1].enabled, c.offsetVisible);
        EXPECT_EQ(p[1].hex, c.offsetHex);
        EXPECT_FALSE(p[2].visible);
    }
}

TEST_F(AddressFields, HexMarkerShowsEveryPartInHexadecimal)
{
    MarkerFiles::Flags flags = saved;
    flags.hexAddresses = true;
    MarkerFiles::setFlags(flags);
    TAddressFieldsModel m;
    m.Prepare(28, 411);
    m.SelectType(2);
    EXPECT_TRUE(m.parts()[0].hex);
    EXPECT_EQ(m.parts()[0].maxLength(), 3); // 3071 is BFF
    EXPECT_FALSE(m.station().hex);          // a station number is no address
}

TEST_F(AddressFields, ChosenTypeIsKeptOnlyWhileTheNewModelHasIt)
{
    TAddressFieldsModel m;
    // A chosen type survives Prepare only if the new model has that index. Type 5 falls back to 0
    // on code 12; type 3 stays on code 125, where its address range is 1..24.
    m.Prepare(20, 411);
    m.SelectType(5);
    m.Prepare(12, 411); // four types: 5 is gone
    EXPECT_EQ(m.typeIndex(), 0);
    m.SelectType(3);
    m.Prepare(125, 411); // four types: 3 stays
    EXPECT_EQ(m.typeIndex(), 3);
    EXPECT_EQ(m.parts()[0].min, 1);
    EXPECT_EQ(m.parts()[0].max, 24);
}

TEST(LampPosition, TypedPositionsStayOnThePanel)
{
    struct Case
    {
        // FitPosition clamps the typed value into 0..limit-size. For example 250 with size 40 on
        // 192 gives 152, 177 with size 16 gives 176, and -5 gives 0.
        qint64 typed;
        int size, limit, stored;
    } const cases[] = {
        {250, 40, 192, 152}, {-5, 16, 64, 0},  {100, 16, 192, 100}, {176, 16, 192, 176},
        {177, 16, 192, 176}, {48, 16, 64, 48}, {49, 16, 64, 48},    {0, 32, 64, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TPtyLightModel::FitPosition(c.typed, c.size, c.limit), c.stored)
            << c.typed << " " << c.size;
}

using LampPresenter = DevrollFolder;

TEST_F(LampPresenter, ChangesAreClampedAndWrittenInOnePass)
{
    // The lamp is built for code 12, the same model the presenter is prepared for below.
    TObjectContext context;
    context.plcCode = 12;
    TLcdLight lamp(context);
    lamp.MoveTo(170, 40);
    lamp.StationNo = 3;
    lamp.AddrType = 9; // a type the model does not have
    lamp.Addr1 = 70000;
    TPtyLightModel m;
    m.PrepareForPlc(12);
    m.LoadObject(lamp);
    EXPECT_EQ(m.typeIndex(), 0);
    EXPECT_EQ(m.address(0), 70000); // shown clamped, but never written unasked

    // The Set methods return the stored value: with a 16-dot lamp on the 192 limit, 250 becomes
    // 192-16=176.
    EXPECT_EQ(m.SetX(250), 176);
    EXPECT_EQ(m.SetY(-5), 0);
    // Code 12's stations run from 1 to 255.
    EXPECT_EQ(m.SetStation(0), 1);
    EXPECT_EQ(m.SetStation(999), 255);
    m.SetType(2);
    EXPECT_EQ(m.address(0), 65535); // clamped into the new type
    // An offset of 20 is stored as 15.
    EXPECT_EQ(m.SetAddress(1, 20), 15);
    // Doubling the size makes the lamp 32 dots wide, so x is refitted to 192-32=160.
    m.SetDoubleSize(true);
    EXPECT_EQ(m.x(), 160); // a 32-dot lamp must still fit
    m.SetShape(1);
    m.SetLogic(1);
    // The lamp is untouched until Apply, which writes every field at once.
    m.Apply(lamp);
    EXPECT_EQ(lamp.X, 160);
    EXPECT_EQ(lamp.Y, 0);
    EXPECT_EQ(lamp.Width, 32);
    EXPECT_EQ(lamp.StationNo, 255);
    EXPECT_EQ(lamp.AddrType, 2);
    EXPECT_EQ(lamp.Addr1, 65535);
    EXPECT_EQ(lamp.Addr2, 15);
    EXPECT_TRUE(lamp.DoubleSize);
    EXPECT_EQ(lamp.Shape, 1);
    EXPECT_EQ(lamp.Logic, 1);

    // ShowPosition refreshes only x and y from the lamp; the station keeps the presenter's 255.
    lamp.MoveTo(10, 20);
    m.ShowPosition(lamp);
    EXPECT_EQ(m.x(), 10);
    EXPECT_EQ(m.y(), 20);
    EXPECT_EQ(m.station(), 255);
}

// The demo project's first screen has a lamp at (0, 0).
class LampPanelInWindow : public DevrollFolder
{
protected:
    void SetUp() override
    {
        DevrollFolder::SetUp();
        form = std::make_unique<TFormmatinLCDNEW>();
        form->setDialogs(std::make_unique<TFakeDialogs>(std::make_shared<TFakeDialogs::Script>()));
        form->show();
    }
    void TearDown() override
    {
        // The window is destroyed before the base TearDown restores the program folder and scans
        // it again.
        form.reset();
        DevrollFolder::TearDown();
    }
    void clickDot(int x, int y)
    {
        TCanvasView* canvas = form->canvas();
        // A dot maps to int(dot*2.25+1) pixels, so dot (2, 2) becomes pixel (5, 5). Move, press
        // and release are sent straight to the canvas.
        const QPoint at(int(x * 2.25 + 1), int(y * 2.25 + 1));
        for (auto [type, button, buttons] :
             {std::tuple{QEvent::MouseMove, Qt::NoButton, Qt::MouseButtons{}},
              std::tuple{QEvent::MouseButtonPress, Qt::LeftButton, Qt::MouseButtons{Qt::LeftButton}},
              std::tuple{QEvent::MouseButtonRelease, Qt::LeftButton, Qt::MouseButtons{}}}) {
            QMouseEvent event(type, at, canvas->mapToGlobal(at), button, buttons, {});
            QApplication::sendEvent(canvas, &event);
        }
    }
    // This gives null when nothing is selected or the selection is not a lamp.
    TLcdLight* lamp() const { return dynamic_cast<TLcdLight*>(form->currentScreen()->FirstSelected()); }
    template <typename W> W* field(const char* name) const
    {
        // A missing widget is only a non-fatal failure here, so callers assert on the pointers
        // they get.
        auto* w = panel()->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    TPtyLight* panel() const { return TPropertyPanels::of(*form).lightPanel(); }
    QScrollArea* area() const { return form->findChild<QScrollArea*>(); }

    std::unique_ptr<TFormmatinLCDNEW> form;
};

TEST_F(LampPanelInWindow, EditsThroughTheWidgetsAreUndoneExactly)
{
    ASSERT_TRUE(form->openProject(QStringLiteral(ZD740_DEMO_PROJECT)));
    // A model whose station numbers can be edited and whose lamps have an offset part.
    form->project()->SetPlcCode(12);
    // Modified is reset and the undo stack cleared after SetPlcCode, so both measure only the
    // widget edits.
    form->project()->Modified = false;
    form->undoStack()->clear();
    const QJsonObject before = ProjectJson::toJson(*form->project(), {});

    clickDot(2, 2);
    ASSERT_NE(lamp(), nullptr);
    EXPECT_EQ(form->propertyEditorType(), 411);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(area()->widget(), panel());
    EXPECT_FALSE(form->project()->Modified); // showing the panel changes nothing
    EXPECT_EQ(ProjectJson::toJson(*form->project(), {}), before);

    auto* station = field<THEXSpinEdit>("Fpar_station");
    auto* type = field<QComboBox>("Fpar_type");
    auto* address = field<THEXSpinEdit>("Fpar_address");
    auto* offset = field<THEXSpinEdit>("Fpar_offset");
    ASSERT_TRUE(station && type && address && offset);
    EXPECT_TRUE(station->isEnabled());
    EXPECT_EQ(type->count(), 4);

    // Each widget edit is its own undo step, four in all. Type 3 on code 12 has an offset part, so
    // the offset field becomes visible.
    station->SetValue(17);
    type->setCurrentIndex(3);
    EXPECT_TRUE(offset->isVisibleTo(panel()));
    address->SetValue(1234);
    offset->SetValue(0xB);
    EXPECT_TRUE(offset->hex());

    ASSERT_NE(lamp(), nullptr);
    EXPECT_EQ(lamp()->StationNo, 17);
    EXPECT_EQ(lamp()->AddrType, 3);
    EXPECT_EQ(lamp()->Addr1, 1234);
    EXPECT_EQ(lamp()->Addr2, 0xB);
    EXPECT_TRUE(form->project()->Modified);
    EXPECT_EQ(form->undoStack()->count(), 4);

    // Undoing all four steps brings the JSON back to the snapshot taken before the first click.
    while (form->undoStack()->canUndo())
        form->undoStack()->undo();
    EXPECT_EQ(ProjectJson::toJson(*form->project(), {}), before);
    // An undo shows the screen again; the lamp panel leaves the area.
    EXPECT_NE(area()->widget(), panel());

    // Selecting the lamp once more shows its restored binding.
    clickDot(2, 2);
    ASSERT_NE(lamp(), nullptr);
    EXPECT_EQ(area()->widget(), panel());
    // Selecting the lamp again shows type 0 and hides the offset field, as the restored binding
    // has them.
    EXPECT_EQ(field<QComboBox>("Fpar_type")->currentIndex(), 0);
    EXPECT_FALSE(field<THEXSpinEdit>("Fpar_offset")->isVisibleTo(panel()));
}

TEST_F(LampPanelInWindow, ScreenPanelAndPlaceholderComeBackAfterTheLamp)
{
    ASSERT_TRUE(form->openProject(QStringLiteral(ZD740_DEMO_PROJECT)));
    // The screen panel is taken right after opening, so the same widget can be expected back when
    // ScreenEditor is shown.
    QWidget* screenPanel = area()->widget();
    ASSERT_NE(screenPanel, nullptr);
    clickDot(2, 2);
    ASSERT_EQ(area()->widget(), panel());
    form->showPropertyEditor(TFormmatinLCDNEW::ScreenEditor);
    EXPECT_EQ(area()->widget(), screenPanel);
    form->showPropertyEditor(411); // the lamp is still selected
    ASSERT_EQ(area()->widget(), panel());
    form->showPropertyEditor(413); // no panel yet: the placeholder text
    EXPECT_EQ(area()->widget()->objectName(), QStringLiteral("PropertyPlaceholder"));
    EXPECT_FALSE(panel()->isVisible());
}

} // namespace
