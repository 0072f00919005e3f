// The object property panels docked in the main window: the panel of the
// selected object's type fills the property area, edits through its widgets
// are undoable steps that keep the object selected, and the screen panel
// comes back when nothing is selected.

#include "Devroll.h"
#include "ProjectJson.h"
#include "ScopedEnvironment.h"
#include "ShellTestFolder.h"
#include "TCanvasView.h"
#include "TFakeDialogs.h"
#include "TFormmatinLCDNEW.h"
#include "THEXSpinEdit.h"
#include "TLcdLight.h"
#include "TObjectPanel.h"
#include "TProgramObj.h"
#include "TPropertyPanels.h"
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
    void SetUp() override
    {
        environment.set("ZD740_PROGRAM_FOLDER", folder.path().toLocal8Bit());
        Devroll::Getokplccount();
    }
    void TearDown() override
    {
        environment.restore();
        Devroll::Getokplccount();
    }

    ShellTestFolder folder{{"Lang001.dat"}};
    ScopedEnvironment environment; // ZD740_PROGRAM_FOLDER while the test runs
};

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
        form.reset();
        DevrollFolder::TearDown();
    }
    void clickDot(int x, int y)
    {
        TCanvasView* canvas = form->canvas();
        const QPoint at(int(x * 2.25 + 1), int(y * 2.25 + 1));
        for (auto [type, button, buttons] :
             {std::tuple{QEvent::MouseMove, Qt::NoButton, Qt::MouseButtons{}},
              std::tuple{QEvent::MouseButtonPress, Qt::LeftButton, Qt::MouseButtons{Qt::LeftButton}},
              std::tuple{QEvent::MouseButtonRelease, Qt::LeftButton, Qt::MouseButtons{}}}) {
            QMouseEvent event(type, at, canvas->mapToGlobal(at), button, buttons, {});
            QApplication::sendEvent(canvas, &event);
        }
    }
    TLcdLight* lamp() const { return dynamic_cast<TLcdLight*>(form->currentScreen()->FirstSelected()); }
    template <typename W> W* field(const char* name) const
    {
        auto* w = panel()->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    TObjectPanel* panel() const { return TPropertyPanels::of(*form).panel(411); }
    QScrollArea* area() const { return form->findChild<QScrollArea*>(); }

    std::unique_ptr<TFormmatinLCDNEW> form;
};

TEST_F(LampPanelInWindow, EditsThroughTheWidgetsAreUndoneExactly)
{
    ASSERT_TRUE(form->openProject(QStringLiteral(ZD740_DEMO_PROJECT)));
    // A model whose station numbers can be edited and whose lamps have an offset part.
    form->project()->SetPlcCode(12);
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

    auto* station = field<THEXSpinEdit>("FparStation");
    auto* type = field<QComboBox>("FparType");
    auto* address = field<THEXSpinEdit>("FparAdd1");
    auto* offset = field<THEXSpinEdit>("FparAdd2");
    ASSERT_TRUE(station && type && address && offset);
    EXPECT_TRUE(station->isEnabled());
    EXPECT_EQ(type->count(), 4);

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

    while (form->undoStack()->canUndo())
        form->undoStack()->undo();
    EXPECT_EQ(ProjectJson::toJson(*form->project(), {}), before);
    // Undo keeps the lamp selected and its panel shows the restored binding.
    ASSERT_NE(lamp(), nullptr);
    EXPECT_EQ(area()->widget(), panel());
    EXPECT_EQ(field<QComboBox>("FparType")->currentIndex(), 0);
    EXPECT_FALSE(field<THEXSpinEdit>("FparAdd2")->isVisibleTo(panel()));
}

TEST_F(LampPanelInWindow, ScreenPanelAndPlaceholderComeBackAfterTheLamp)
{
    ASSERT_TRUE(form->openProject(QStringLiteral(ZD740_DEMO_PROJECT)));
    QWidget* screenPanel = area()->widget();
    ASSERT_NE(screenPanel, nullptr);
    clickDot(2, 2);
    ASSERT_EQ(area()->widget(), panel());
    form->showPropertyEditor(TFormmatinLCDNEW::ScreenEditor);
    EXPECT_EQ(area()->widget(), screenPanel);
    form->showPropertyEditor(411); // the lamp is still selected
    ASSERT_EQ(area()->widget(), panel());
    form->showPropertyEditor(413); // the lamp is no static text: the placeholder text
    EXPECT_EQ(area()->widget()->objectName(), QStringLiteral("PropertyPlaceholder"));
    EXPECT_FALSE(panel()->isVisible());
}

} // namespace
