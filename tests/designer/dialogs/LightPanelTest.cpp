// The lamp's property panel: its presenter's rules against the real devroll,
// and edits through the panel's widgets, each an undoable step that selects
// the lamp again when undone.

#include "DialogsTestFolder.h"
#include "ProjectJson.h"
#include "TFakePropertyHost.h"
#include "THEXSpinEdit.h"
#include "TLcdLight.h"
#include "TptyLightEditor.h"
#include "TptyLightPresenter.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>

namespace {

using LampPresenter = DialogsTest;
using LampPanel = DialogsTest;

TEST_F(LampPresenter, ChangesAreClampedAndWrittenInOnePass)
{
    TObjectContext context;
    context.plcCode = 12;
    TLcdLight lamp(context);
    lamp.MoveTo(170, 40);
    lamp.StationNo = 3;
    lamp.AddrType = 9; // a type the model does not have
    lamp.Addr1 = 70000;
    TptyLightPresenter m;
    m.PrepareForPlc(12);
    m.LoadObject(lamp);
    // Type 9 is not in this model's list, so the binding shows index 0.
    EXPECT_EQ(m.binding().typeIndex(), 0);
    EXPECT_EQ(m.binding().address(0), 70000); // never written unasked

    // The lamp is 16 dots wide, so x = 250 is held to 192 - 16 = 176, and y = -5 to 0.
    EXPECT_EQ(m.SetX(250), 176);
    EXPECT_EQ(m.SetY(-5), 0);
    // The station is held to 1..255.
    EXPECT_EQ(m.binding().SetStation(0), 1);
    EXPECT_EQ(m.binding().SetStation(999), 255);
    m.binding().SetType(2);
    // Switching to type 2 holds the stored 70000 to that type's largest address; the second part
    // of this type goes up to 15.
    EXPECT_EQ(m.binding().address(0), 65535); // clamped into the new type
    EXPECT_EQ(m.binding().SetAddress(1, 20), 15);
    m.SetDoubleSize(true);
    // Double size makes the lamp 32 wide, so x moves from 176 to 192 - 32 = 160.
    EXPECT_EQ(m.x(), 160); // a 32-dot lamp must still fit
    m.SetShape(1);
    m.SetLogic(1);
    // One Apply writes position, size, binding and look together.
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

    lamp.MoveTo(10, 20);
    // ShowPosition takes the lamp's new place at (10, 20), and the binding still shows station
    // 255.
    m.ShowPosition(lamp);
    EXPECT_EQ(m.x(), 10);
    EXPECT_EQ(m.y(), 20);
    EXPECT_EQ(m.binding().station(), 255);
}

TEST_F(LampPanel, WidgetEditsAreStepsThatUndoExactly)
{
    TFakePropertyHost host(12);
    host.add(411, 100, 10);
    const QJsonObject before = ProjectJson::toJson(*host.project(), {});
    TptyLightEditor panel(host);
    panel.PrepareForPlc(12);
    panel.LoadObject(*host.selected());
    EXPECT_TRUE(host.changes.isEmpty()); // loading writes nothing
    EXPECT_FALSE(host.project()->Modified);

    auto* station = panel.findChild<THEXSpinEdit*>("FparStation");
    auto* type = panel.findChild<QComboBox*>("FparType");
    auto* offset = panel.findChild<THEXSpinEdit*>("FparAdd2");
    auto* x = panel.findChild<THEXSpinEdit*>("pty_x");
    auto* doubleSize = panel.findChild<QCheckBox*>("pty_double");
    ASSERT_TRUE(station && type && offset && x && doubleSize);
    // Model 12 offers the lamp four address types.
    EXPECT_EQ(type->count(), 4);

    station->SetValue(17);
    type->setCurrentIndex(3);
    // Type 3 shows the offset field, which is hidden for type 0, and edits it in hex.
    EXPECT_FALSE(offset->isHidden());
    offset->SetValue(0xB);
    EXPECT_TRUE(offset->hex());
    x->SetValue(250);
    // The x field is rewritten with the position the lamp was moved to, and again after double
    // size moves it to 160.
    EXPECT_EQ(x->GetValue(), 176); // the field shows where the lamp went
    doubleSize->setChecked(true);
    EXPECT_EQ(x->GetValue(), 160);

    const auto& lamp = static_cast<const TLcdLight&>(*host.selected());
    EXPECT_EQ(lamp.StationNo, 17);
    EXPECT_EQ(lamp.AddrType, 3);
    EXPECT_EQ(lamp.Addr2, 0xB);
    EXPECT_EQ(lamp.X, 160);
    EXPECT_EQ(lamp.Width, 32);
    EXPECT_TRUE(host.project()->Modified);
    // The five changes are, in order, station, type, offset, x and double size; only the x move
    // reports a different code.
    EXPECT_EQ(host.changes.value(3), "417/1"); // position changes report 417
    EXPECT_EQ(host.changes.value(4), "411/1");
    // There are five steps, one for each widget edited above.
    EXPECT_EQ(host.undoStack()->count(), 5);

    while (host.undoStack()->canUndo())
        host.undoStack()->undo();
    EXPECT_EQ(ProjectJson::toJson(*host.project(), {}), before);
    EXPECT_EQ(host.restored.value(0), 0); // the lamp is selected again
    ASSERT_NE(host.selected(), nullptr);
    // The panel is reloaded after undo, so its widgets show the lamp's first type and hide the
    // offset again.
    panel.LoadObject(*host.selected());
    EXPECT_EQ(type->currentIndex(), 0);
    EXPECT_TRUE(offset->isHidden());
}

TEST_F(LampPanel, TypingIntoOneFieldIsOneStep)
{
    TFakePropertyHost host(12);
    host.add(411);
    TptyLightEditor panel(host);
    panel.PrepareForPlc(12);
    panel.LoadObject(*host.selected());
    auto* address = panel.findChild<THEXSpinEdit*>("FparAdd1");
    ASSERT_NE(address, nullptr);
    for (qint64 v : {1, 12, 123})
        address->SetValue(v);
    EXPECT_EQ(host.undoStack()->count(), 1);
    EXPECT_EQ(static_cast<const TLcdLight&>(*host.selected()).Addr1, 123);
    // Back to where it was: the step goes away.
    address->SetValue(0);
    EXPECT_EQ(host.undoStack()->count(), 0);
    // Another visit of the field is another step.
    address->SetValue(5);
    // A focus-in ends the merge, so the next value opens a new step.
    QFocusEvent focusIn(QEvent::FocusIn);
    QApplication::sendEvent(address, &focusIn);
    address->SetValue(6);
    EXPECT_EQ(host.undoStack()->count(), 2);
}

TEST_F(LampPanel, WithoutALampNothingIsWritten)
{
    TFakePropertyHost host(12);
    host.add(411);
    TptyLightEditor panel(host);
    panel.PrepareForPlc(12);
    panel.LoadObject(*host.selected());
    // With nothing selected, checking double size makes no step and leaves the lamp as it was.
    host.currentScreen()->SelectAll(false);
    panel.findChild<QCheckBox*>("pty_double")->setChecked(true);
    EXPECT_EQ(host.undoStack()->count(), 0);
    EXPECT_FALSE(static_cast<const TLcdLight&>(*host.currentScreen()->Objects[0]).DoubleSize);
}

} // namespace
