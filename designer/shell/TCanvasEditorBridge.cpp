/*
 * Routes the canvas widget's mouse, key, wheel and press-lost signals, and the main window's Edit,
 * alignment and tool actions, into the owned TCanvasEditor. It also serves as the editor's view,
 * passing what the editor shows on to the window's canvas, status bar, property area and dialogs.
 * Before each forwarded input, follow() points the editor at the window's current project, screen
 * and undo stack, so input never reaches a screen the window has left. Calls that can change what
 * lies under the mouse end with a cursor refresh.
 */
#include "TCanvasEditorBridge.h"

#include "AppPaths.h"
#include "IShellDialogs.h"
#include "TCanvasView.h"
#include "TCanvasZoom.h"
#include "TFormmatinLCDNEW.h"
#include "TLCDBlockObj.h"
#include "TMainStatusBar.h"

#include <QAction>
#include <QCursor>
#include <QScrollArea>
#include <optional>

namespace {

const QString PictureFilter =
    QStringLiteral("All files (*.jpg *.jpeg *.bmp *.ico);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;"
                   "Bitmaps (*.bmp);;Icons (*.ico)");

} // namespace

// The editor gets this bridge as its view. window_ is declared before editor_, so it is already
// bound when the editor is built. Cursors load first and commands are connected last, once the
// zoom exists.
TCanvasEditorBridge::TCanvasEditorBridge(TFormmatinLCDNEW& window)
    : QObject(&window), window_(window), editor_(*this)
{
    setObjectName(QStringLiteral("CanvasEditorBridge"));
    cursors_.load(AppPaths::libFolder());
    TCanvasView* canvas = window_.canvas();
    connect(canvas, &TCanvasView::pressed, this, &TCanvasEditorBridge::onPress);
    connect(canvas, &TCanvasView::moved, this, &TCanvasEditorBridge::onMove);
    // follow() runs before the editor sees the release. The cursor is refreshed afterwards because
    // ending a drag can change the shape under the mouse.
    connect(canvas, &TCanvasView::released, this, [this](QPoint pixel) {
        follow();
        editor_.mouseRelease(pixel);
        refreshCursor();
    });
    connect(canvas, &TCanvasView::keyPressed, this, &TCanvasEditorBridge::onKeyPressed);
    // A press whose release went to a menu, a message box or another window
    // must not leave the canvas believing a button is held.
    connect(canvas, &TCanvasView::pressLost, this, [this] {
        // cancelPress drops the drag state the editor keeps between press and release, so the next
        // move is not treated as a drag.
        editor_.cancelPress();
        refreshCursor();
    });
    // With a custom context-menu policy, Qt sends the menu request here instead of to
    // contextMenuEvent, so the held press is cancelled on this path as well.
    connect(canvas, &QWidget::customContextMenuRequested, this, [this] { editor_.cancelPress(); });
    QScrollArea* area = nullptr;
    // Walks up the ancestors to the nearest QScrollArea. If there is none, area stays null and the
    // zoom's fit to window cannot measure a viewport.
    for (QWidget* w = canvas->parentWidget(); w && !area; w = w->parentWidget())
        area = qobject_cast<QScrollArea*>(w);
    zoom_ = new TCanvasZoom(*canvas, editor_, area, this);
    zoom_->connectActions(
        window_.action(QStringLiteral("MU_ZOOMIN")), window_.action(QStringLiteral("MU_ZOOMOUT")),
        window_.action(QStringLiteral("MU_ZOOMFIT")), window_.action(QStringLiteral("MU_ZOOM100")));
    connect(canvas, &TCanvasView::zoomWheel, this, [this](int steps) {
        // Each wheel step is one zoom-table step, so steps -2 makes two zoomOut calls, and each
        // call also saves the zoom to config.
        for (int i = 0; i < std::abs(steps); ++i)
            steps > 0 ? zoom_->zoomIn() : zoom_->zoomOut();
    });
    connectCommands();
}

void TCanvasEditorBridge::refreshCursor()
{
    TCanvasView* canvas = window_.canvas();
    const QPoint at = canvas->mapFromGlobal(QCursor::pos());
    // Uses the editor's shape only while a project is open and the pointer is inside the canvas
    // rectangle; otherwise shape 1 is used.
    const int shape = window_.project() && canvas->rect().contains(at) ? editor_.cursorShape(at) : 1;
    canvas->setCursor(cursors_.shape(shape));
}

void TCanvasEditorBridge::follow()
{
    // Compares pointers and resets the editor only when the project or screen has changed, so
    // repeated events keep the editor's selection and tool state.
    if (editor_.project() != window_.project() || editor_.screen() != window_.currentScreen())
        editor_.setScreen(window_.project(), window_.currentScreen(), window_.undoStack());
}

void TCanvasEditorBridge::command(const char* name, void (TCanvasEditor::*run)())
{
    // The member pointer is captured by value, so one helper serves every parameterless Edit
    // command.
    connect(window_.action(QString::fromLatin1(name)), &QAction::triggered, this, [this, run] {
        follow();
        (editor_.*run)();
    });
}

void TCanvasEditorBridge::arrange(const char* name, TCanvasEditor::AlignKind kind)
{
    connect(window_.action(QString::fromLatin1(name)), &QAction::triggered, this, [this, kind] {
        follow();
        editor_.align(kind);
    });
}

void TCanvasEditorBridge::connectCommands()
{
    using A = TCanvasEditor::AlignKind;
    command("MU_Cut", &TCanvasEditor::cut);
    command("MU_COPY", &TCanvasEditor::copy);
    command("MU_PASTE", &TCanvasEditor::paste);
    command("MU_DLEBLOCK", &TCanvasEditor::deleteSelection);
    command("Mu_SelectAll", &TCanvasEditor::selectAll);
    command("MU_BRINGTOFRONT", &TCanvasEditor::bringToFront);
    command("MU_SENDTOBACK", &TCanvasEditor::sendToBack);
    arrange("MUAlignmentLight", A::Left);
    arrange("MUAlignmentRight", A::Right);
    arrange("MUAlignmenttop", A::Top);
    arrange("MUAlignmentbottom", A::Bottom);
    arrange("MUAlignmentbyLight", A::ScreenLeft);
    arrange("MUAlignmentbyright", A::ScreenRight);
    arrange("MUAlignmentbytop", A::ScreenTop);
    arrange("MUAlignmentbybottom", A::ScreenBottom);
    // One helper serves centre and equal spacing; the bool passed at each call site chooses the
    // axis.
    const auto centreOrSpace = [this](const char* name, void (TCanvasEditor::*run)(bool), bool vertical) {
        connect(window_.action(QString::fromLatin1(name)), &QAction::triggered, this, [this, run, vertical] {
            follow();
            (editor_.*run)(vertical);
        });
    };
    centreOrSpace("MUAlignmentbtModex", &TCanvasEditor::centre, false);
    centreOrSpace("MUAlignmentbtModey", &TCanvasEditor::centre, true);
    centreOrSpace("muAlignmentbtsameX", &TCanvasEditor::equalSpacing, false);
    centreOrSpace("muAlignmentbtsamey", &TCanvasEditor::equalSpacing, true);
    // Only actions with a positive tool code are object tools; all other command actions are left
    // unconnected here.
    for (QAction* action : window_.commandActions())
        if (window_.toolCodeOf(action) > 0)
            connect(action, &QAction::triggered, this, [this, action] { onToolTriggered(action); });
}

void TCanvasEditorBridge::onToolTriggered(QAction* action)
{
    follow();
    editor_.chooseTool(window_.toolCodeOf(action));
    // The buttons show the editor's tool, which may differ (a cancelled picture).
    toolChanged(editor_.tool());
}

void TCanvasEditorBridge::onPress(QPoint pixel, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    // With no project open, presses are dropped and the editor keeps whatever screen it had.
    if (!window_.project())
        return;
    follow();
    // Only Shift is passed on, reduced to a bool; the editor gets the button itself.
    editor_.mousePress(pixel, button, modifiers & Qt::ShiftModifier);
}

void TCanvasEditorBridge::onMove(QPoint pixel, Qt::MouseButtons buttons)
{
    if (!window_.project()) {
        window_.canvas()->setCursor(cursors_.shape(1));
        return;
    }
    follow();
    // The drag flag is true only while the left button is held. The cursor is set after the move
    // because the shape depends on the editor's new state at that point.
    editor_.mouseMove(pixel, buttons & Qt::LeftButton);
    window_.canvas()->setCursor(cursors_.shape(editor_.cursorShape(pixel)));
}

void TCanvasEditorBridge::onKeyPressed(int key, Qt::KeyboardModifiers modifiers)
{
    using Arrow = TCanvasEditor::Arrow;
    std::optional<Arrow> arrow;
    switch (key) {
    // Escape is handled on its own and returns early; it does nothing when no project is open.
    case Qt::Key_Escape:
        if (window_.project()) {
            follow();
            editor_.escape();
            refreshCursor();
        }
        return;
    case Qt::Key_Left:
        arrow = Arrow::Left;
        break;
    case Qt::Key_Right:
        arrow = Arrow::Right;
        break;
    case Qt::Key_Up:
        arrow = Arrow::Up;
        break;
    case Qt::Key_Down:
        arrow = Arrow::Down;
        break;
    // Any other key returns here, so when the code reaches the final call, arrow always holds a
    // value.
    default:
        return;
    }
    if (!window_.project())
        return;
    follow();
    // Shift and Ctrl are passed as two separate flags.
    editor_.arrowPressed(*arrow, modifiers & Qt::ShiftModifier, modifiers & Qt::ControlModifier);
}

// ---------------------------------------------------------------- what the editor shows

void TCanvasEditorBridge::showObjectEditor(TLCDBlockObj* object)
{
    // A null object selects the screen's own property editor.
    window_.showPropertyEditor(object ? object->TypeCode : TFormmatinLCDNEW::ScreenEditor);
}

void TCanvasEditorBridge::setStatusText(const QString& text)
{
    window_.mainStatusBar()->setPanelText(0, text);
}

void TCanvasEditorBridge::showMessage(const QString& text, const QString& caption)
{
    window_.dialogs().message(&window_, IShellDialogs::Icon::Warning,
                              caption.isEmpty() ? TFormmatinLCDNEW::Caption : caption, text);
}

void TCanvasEditorBridge::redraw()
{
    window_.redraw();
    window_.updateNow();
}

void TCanvasEditorBridge::drawOutline(const QRect& pixels)
{
    window_.canvas()->showOutline(pixels);
}

void TCanvasEditorBridge::setMouseDots(const QPoint& dots)
{
    // For example, dots (10, 5) are shown as "[10,5]" in panel 2.
    window_.mainStatusBar()->setPanelText(2, QStringLiteral("[%1,%2]").arg(dots.x()).arg(dots.y()));
}

QString TCanvasEditorBridge::choosePictureFile()
{
    // The file dialog opens in the projects folder and uses the picture filter above.
    return window_.dialogs().openFileName(&window_, PictureFilter, AppPaths::projectsFolder());
}

void TCanvasEditorBridge::toolChanged(int tool)
{
    window_.setCurrentTool(tool);
    refreshCursor();
}

void TCanvasEditorBridge::pasteEnabledChanged(bool enabled)
{
    window_.setPasteAllowed(enabled);
}

void TCanvasEditorBridge::projectRestored(int screenNo)
{
    // The window rebuilds its screens first. follow() then points the editor at the new screen
    // objects, since the old pointers are gone.
    window_.projectRestored(screenNo);
    follow();
    // Undo and redo give the canvas the keyboard back: Del and the clipboard
    // keys act on the selection the step put back.
    window_.canvas()->setFocus(Qt::OtherFocusReason);
}
