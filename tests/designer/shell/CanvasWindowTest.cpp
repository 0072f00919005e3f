// The canvas in the main window with real events: presses whose release went
// to a message box or a context menu, arrow keys that repeat while held, Esc,
// undo and redo that keep the selection and the keyboard, the undo entries'
// names in both languages, the zoom and the screenshots at 100% and fitted.

#include "Artefacts.h"
#include "ConfigFile.h"
#include "ShellTestFolder.h"
#include "TCanvasEditor.h"
#include "TCanvasEditorBridge.h"
#include "TCanvasView.h"
#include "TCanvasZoom.h"
#include "TFakeDialogs.h"
#include "TFormmatinLCDNEW.h"
#include "TLCDBlockObj.h"
#include "TMainStatusBar.h"
#include "TProgramObj.h"
#include "Tpageobj.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTableWidget>
#include <QTest>
#include <QUndoStack>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The window tests build one real main window over the demo project, with the dialogs replaced by
// a fake that records each message in a shared script. The fixture empties the first screen and
// the undo stack, so each test places its own objects with add() and counts only its own undo
// steps. Helpers turn LCD dot positions into canvas pixels at the current zoom and send synthetic
// mouse and key events straight to the canvas. Commands are run through the window's named
// actions, which are checked to be enabled first.
const QString DemoProject = QStringLiteral(ZD740_DEMO_PROJECT);

class CanvasWindow : public ::testing::Test
{
protected:
    // The language number goes to the test folder before the form exists, so the form starts in
    // that language; the English fixture passes 3. The dialogs are swapped in before show() and
    // openProject(), so any message raised while opening lands in the script and not in a real
    // box.
    explicit CanvasWindow(int language = 1)
    {
        folder.setLanguage(language);
        form = std::make_unique<TFormmatinLCDNEW>();
        form->setDialogs(std::make_unique<TFakeDialogs>(script));
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        EXPECT_TRUE(form->openProject(DemoProject));
        canvas = form->canvas();
        // An empty first screen: every object below is placed by the test.
        screen().Objects.clear();
        // Opening and clearing may leave entries here; clearing keeps checks such as count() == 1
        // about the test's own steps.
        form->undoStack()->clear();
        form->redraw();
    }

    // Dereferenced without a check, so every helper needs the project opened by the constructor.
    Tpageobj& screen() const { return *form->currentScreen(); }
    double zoom() const { return canvas->zoom(); }
    // Follows the live zoom, so the same dot is hit at any zoom: at 2.25, dot (42, 22) is inside
    // the lamp placed at (40, 20).
    QPoint pixelOf(int dotX, int dotY) const
    {
        return {TCanvasEditor::dotToPixel(dotX, zoom()), TCanvasEditor::dotToPixel(dotY, zoom())};
    }
    // The ASSERTs only leave this helper, not the test. updateNow() refreshes the actions' enabled
    // state first, so a command that has just become possible is not reported as disabled.
    void trigger(const char* name)
    {
        QAction* a = form->action(QString::fromLatin1(name));
        ASSERT_NE(a, nullptr) << name;
        form->updateNow();
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }
    // Sent straight to the canvas, past the window system, so nothing adds a release or a move
    // that the test did not send.
    void mouse(QEvent::Type type, QPoint pixel, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, pixel, canvas->mapToGlobal(pixel), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(canvas, &event);
    }
    void click(int dotX, int dotY)
    {
        const QPoint at = pixelOf(dotX, dotY);
        // The move comes first so that hover state matches the press position, as with a real
        // pointer.
        mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
        mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        mouse(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
    void key(QEvent::Type type, int code, Qt::KeyboardModifiers modifiers, bool repeat = false)
    {
        // The repeat flag marks auto-repeat presses; the event carries no text, only the key code.
        QKeyEvent event(type, code, modifiers, QString(), repeat);
        QApplication::sendEvent(canvas, &event);
    }
    TLCDBlockObj* add(int type, int x, int y)
    {
        TLCDBlockObj* o = screen().AddObject(type, x, y);
        // Left unselected, so each test sets the selection it needs itself.
        o->Selected = false;
        return o;
    }

    ShellTestFolder folder{{QStringLiteral("Lang001.dat"), QStringLiteral("Lang003.dat")}};
    // Shared with the fake dialogs, so messages and captions stay readable here after the form
    // owns the fake.
    std::shared_ptr<TFakeDialogs::Script> script = std::make_shared<TFakeDialogs::Script>();
    std::unique_ptr<TFormmatinLCDNEW> form;
    // Owned by the form; valid only while form lives.
    TCanvasView* canvas = nullptr;
};

TEST_F(CanvasWindow, TheNextToolClickPlacesAnObjectAfterALimitMessage)
{
    // Ten per row, 18 dots apart: i = 23 lands at (54, 36). This fills the screen to exactly
    // MaxKeys.
    for (int i = 0; i < Tpageobj::MaxKeys; ++i)
        add(412, (i % 10) * 18, (i / 10) * 18);
    trigger("MU_key");
    // The press makes the limit message appear; the button is let go over
    // the message box, so the canvas never sees the release.
    const QPoint at = pixelOf(100, 44);
    mouse(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    // Only the press is sent; the release is deliberately missing.
    mouse(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    ASSERT_EQ(script->messages.size(), 2) << "the key limit, then 'not created'";
    EXPECT_EQ(form->currentTool(), TFormmatinLCDNEW::SelectTool);

    trigger("MU_light");
    click(160, 44);
    // One more than MaxKeys means the refused press added nothing and the later light click added
    // exactly one.
    ASSERT_EQ(screen().Objects.size(), std::size_t(Tpageobj::MaxKeys + 1));
    EXPECT_EQ(screen().Objects.back()->TypeCode, 411);
    EXPECT_EQ(screen().Objects.back()->X, 160);
    EXPECT_EQ(form->currentTool(), TFormmatinLCDNEW::SelectTool);
}

TEST_F(CanvasWindow, TheNextToolClickPlacesAnObjectAfterAContextMenuClosedWithEsc)
{
    TLCDBlockObj* lamp = add(411, 40, 20);
    auto* popup = form->findChild<QMenu*>(QStringLiteral("PopupMenu_edit"));
    ASSERT_NE(popup, nullptr);
    // As the window system does it: the right press, then the context menu
    // event that opens the menu, whose own handling takes the release.
    const QPoint at = pixelOf(42, 22);
    // Press only; the release is taken by the menu, as described above.
    QTest::mousePress(canvas, Qt::RightButton, {}, at);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, canvas->mapToGlobal(at));
    QApplication::sendEvent(canvas, &menuEvent);
    ASSERT_TRUE(QTest::qWaitFor([popup] { return popup->isVisible(); }, 5000));
    EXPECT_TRUE(lamp->Selected) << "the menu acts on what was right-clicked";
    QTest::keyClick(popup, Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([popup] { return !popup->isVisible(); }, 5000));
    // The editor must not still believe the button is held, or the next tool click would be taken
    // as a drag.
    EXPECT_FALSE(form->canvasEditing()->editor().buttonDown());

    trigger("MU_TEXT");
    click(100, 40);
    ASSERT_EQ(screen().Objects.size(), 2u);
    EXPECT_EQ(screen().Objects.back()->TypeCode, 413);
    EXPECT_EQ(screen().Objects.back()->X, 100);
}

TEST_F(CanvasWindow, AHeldArrowMovesOnEveryRepeatAsOneUndoStep)
{
    TLCDBlockObj* lamp = add(411, 40, 20);
    click(42, 22);
    canvas->setFocus();
    // Ctrl+Right moves one dot on the press: X goes from 40 to 41.
    key(QEvent::KeyPress, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(screen().Objects.back()->X, 41) << "the press acts, not the release";
    // Four repeats take X from 41 to 45; the release that follows moves nothing.
    for (int i = 0; i < 4; ++i)
        key(QEvent::KeyPress, Qt::Key_Right, Qt::ControlModifier, true);
    key(QEvent::KeyRelease, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(screen().Objects.back()->X, 45);
    key(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    EXPECT_EQ(screen().Objects.back()->Y, 21) << "a plain arrow moves too";
    // The Ctrl moves, the repeats and the plain Down move all merge into one undo entry.
    EXPECT_EQ(form->undoStack()->count(), 1);
    EXPECT_EQ(form->action("MU_UNDO")->text(), "撤销 移动(&U)");

    trigger("MU_UNDO");
    // The single undo takes back all six dots of movement at once.
    EXPECT_EQ(screen().Objects.back()->X, 40);
    EXPECT_EQ(screen().Objects.back()->Y, 20);
    (void)lamp; // the step put new objects in its place
}

TEST_F(CanvasWindow, UndoAndRedoKeepTheSelectionAndTheKeyboardForDel)
{
    add(411, 10, 10);
    add(411, 60, 30);
    add(413, 120, 40);
    screen().Objects[0]->Selected = true;
    screen().Objects[1]->Selected = true;
    // Top alignment of objects 0 (Y 10) and 1 (Y 30) brings object 1 up to 10; object 2 is not
    // selected and stays out.
    trigger("MUAlignmenttop");
    ASSERT_EQ(screen().Objects[1]->Y, 10);
    EXPECT_EQ(form->action("MU_UNDO")->text(), "撤销 上对齐(&U)");

    form->screenList()->setFocus(); // the keyboard is elsewhere when Undo is chosen
    trigger("MU_UNDO");
    EXPECT_EQ(screen().Objects[1]->Y, 30);
    EXPECT_TRUE(screen().Objects[0]->Selected && screen().Objects[1]->Selected);
    EXPECT_FALSE(screen().Objects[2]->Selected);
    // Undo hands the keyboard back to the canvas, so Del acts there next.
    EXPECT_TRUE(canvas->hasFocus());
    EXPECT_EQ(form->action("MU_REDO")->text(), "重做 上对齐(&R)");

    trigger("MU_REDO");
    EXPECT_EQ(screen().Objects[1]->Y, 10);
    EXPECT_EQ(form->currentScreen()->CountSelected(), 2);
    // Refreshes the enabled state after the redo before the delete command is triggered directly.
    form->updateNow();
    // Del reaches the Edit command through its shortcut, as the key does.
    ASSERT_EQ(form->action("MU_DLEBLOCK")->shortcut(), QKeySequence(Qt::Key_Delete));
    form->action("MU_DLEBLOCK")->trigger();
    ASSERT_EQ(screen().Objects.size(), 1u);
    EXPECT_EQ(screen().Objects[0]->TypeCode, 413);
    EXPECT_EQ(form->mainStatusBar()->panelText(0), "Del...ok");
}

class CanvasWindowEnglish : public CanvasWindow
{
protected:
    // Language 3 is the English file that the base folder provides.
    CanvasWindowEnglish() : CanvasWindow(3) {}
};

TEST_F(CanvasWindowEnglish, TheUndoEntriesNameTheirStep)
{
    add(411, 10, 10);
    // Select all, copy and paste add a single undo entry named Paste; once it is undone nothing is
    // left to undo, so the entry shows no step name.
    trigger("Mu_SelectAll");
    trigger("MU_COPY");
    trigger("MU_PASTE");
    EXPECT_EQ(form->action("MU_UNDO")->text(), "&Undo Paste");
    trigger("MU_UNDO");
    EXPECT_EQ(form->action("MU_REDO")->text(), "&Redo Paste");
    EXPECT_EQ(form->action("MU_UNDO")->text(), "&Undo");
}

TEST_F(CanvasWindow, EscCancelsTheToolThenTheSelection)
{
    add(411, 10, 10);
    click(11, 11);
    trigger("MU_FTEXT");
    canvas->setFocus();
    // The first Esc drops the text tool and leaves the object count at one; the second clears the
    // selection.
    key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_EQ(form->currentTool(), TFormmatinLCDNEW::SelectTool);
    EXPECT_FALSE(form->action("MU_FTEXT")->isChecked());
    EXPECT_EQ(screen().Objects.size(), 1u);
    key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    EXPECT_EQ(screen().CountSelected(), 0);
}

TEST_F(CanvasWindow, OnlyTheOverlapWarningIsRedAndCapsLockShows)
{
    add(411, 10, 10);
    // Placed ten dots apart, the two objects cause the overlap warning.
    add(411, 20, 10);
    form->updateNow();
    EXPECT_TRUE(form->mainStatusBar()->warningShown());
    // Removed directly, not by a command, so only updateNow() clears the warning.
    screen().Objects.pop_back();
    form->updateNow();
    EXPECT_FALSE(form->mainStatusBar()->warningShown());
    click(11, 11);
    trigger("MU_DLEBLOCK");
    EXPECT_EQ(form->mainStatusBar()->panelText(0), "Del...ok");
    EXPECT_FALSE(form->mainStatusBar()->warningShown()) << "a result is not a warning";

    key(QEvent::KeyPress, Qt::Key_CapsLock, Qt::NoModifier);
    key(QEvent::KeyRelease, Qt::Key_CapsLock, Qt::NoModifier);
    form->updateNow();
    EXPECT_TRUE(form->mainStatusBar()->panelText(4).startsWith("CapsLock "));
}

TEST_F(CanvasWindow, ZoomFollowsTheCommandsTheWheelAndTheWindowAndIsRemembered)
{
    // 2.25 is the normal size: the 432 x 144 canvas is 192 x 64 dots at 2.25 pixels each.
    EXPECT_EQ(zoom(), 2.25);
    EXPECT_EQ(canvas->size(), QSize(432, 144));
    trigger("MU_ZOOMIN");
    EXPECT_EQ(zoom(), 3.0);
    EXPECT_EQ(canvas->size(), QSize(576, 192));
    // One Ctrl notch of 120 steps the zoom from 3 up to 4; the two zoom-outs below walk back
    // through 3 to 2.25.
    QWheelEvent wheel(QPointF(10, 10), canvas->mapToGlobal(QPointF(10, 10)), {}, QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas, &wheel);
    EXPECT_EQ(zoom(), 4.0);
    trigger("MU_ZOOMOUT");
    trigger("MU_ZOOMOUT");
    EXPECT_EQ(zoom(), 2.25);

    form->resize(1600, 1000);
    QApplication::processEvents();
    trigger("MU_ZOOMFIT");
    const double fitted = zoom();
    EXPECT_GT(fitted, 4.0);
    auto* area = form->findChild<QScrollArea*>(QStringLiteral("Panel_lcd"));
    ASSERT_NE(area, nullptr);
    EXPECT_LE(canvas->width(), area->viewport()->width());
    EXPECT_LE(canvas->height(), area->viewport()->height());
    form->resize(900, 650);
    QApplication::processEvents();
    // Fit mode stays on, so shrinking the window lowers the zoom again without any command.
    EXPECT_LT(zoom(), fitted) << "fitting follows the window";

    int remembered = 0;
    int fit = 0;
    ReadConfigInt(QStringLiteral("Option"), QStringLiteral("CanvasZoom"), remembered);
    ReadConfigInt(QStringLiteral("Option"), QStringLiteral("CanvasZoomFit"), fit);
    EXPECT_EQ(fit, 1);
    trigger("MU_ZOOM100");
    // Fresh windows without a project read the zoom saved by the last command: 2.25 after
    // MU_ZOOM100, 3.0 after one zoom-in.
    TFormmatinLCDNEW again;
    EXPECT_EQ(again.canvas()->zoom(), 2.25);
    trigger("MU_ZOOMIN");
    TFormmatinLCDNEW third;
    EXPECT_EQ(third.canvas()->zoom(), 3.0) << "the zoom comes back at the next start";
}

TEST_F(CanvasWindow, ScreenshotsAtNormalSizeAndFittedInALargeWindow)
{
    // Reopening brings back the demo objects that the constructor cleared, so the pictures show
    // real content.
    form->closeProject();
    ASSERT_TRUE(form->openProject(DemoProject));
    form->resize(1400, 900);
    QApplication::processEvents();
    trigger("MU_ZOOM100");
    QApplication::processEvents();
    EXPECT_TRUE(form->grab().save(ArtefactPath(QStringLiteral("canvas-zoom-100.png"))));
    trigger("MU_ZOOMFIT");
    QApplication::processEvents();
    EXPECT_GT(zoom(), 2.25);
    EXPECT_TRUE(form->grab().save(ArtefactPath(QStringLiteral("canvas-zoom-fit.png"))));
    // Puts the remembered zoom back to normal size.
    trigger("MU_ZOOM100");
}

} // namespace
