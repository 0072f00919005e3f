#pragma once

#include "TCanvasEditor.h"
#include "TCanvasEditorView.h"
#include "TCursorShapes.h"

#include <QObject>

class QAction;

class TCanvasZoom;
class TFormmatinLCDNEW;

// Joins the canvas editor to the main window: mouse and keys of the canvas,
// the Edit commands and the object tools go to the editor; what the editor
// shows goes to the window's canvas, status bar, property area and boxes.
class TCanvasEditorBridge : public QObject, private TCanvasEditorView
{
    Q_OBJECT

public:
    explicit TCanvasEditorBridge(TFormmatinLCDNEW& window);

    TCanvasEditor& editor() { return editor_; }
    TCanvasZoom& zoom() { return *zoom_; }
    // The cursor for where the mouse is now (the idle update, a tool change).
    void refreshCursor();

private:
    // The editor always works on the window's current screen.
    void follow();
    void connectCommands();
    void command(const char* name, void (TCanvasEditor::*run)());
    void arrange(const char* name, TCanvasEditor::AlignKind kind);
    void onPress(QPoint pixel, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void onMove(QPoint pixel, Qt::MouseButtons buttons);
    void onKeyPressed(int key, Qt::KeyboardModifiers modifiers);
    void onToolTriggered(QAction* action);

    // TCanvasEditorView
    void showObjectEditor(TLCDBlockObj* object) override;
    void setStatusText(const QString& text) override;
    void showMessage(const QString& text, const QString& caption) override;
    void redraw() override;
    void drawOutline(const QRect& pixels) override;
    void setMouseDots(const QPoint& dots) override;
    QString choosePictureFile() override;
    void toolChanged(int tool) override;
    void pasteEnabledChanged(bool enabled) override;
    void projectRestored(int screenNo) override;

    TFormmatinLCDNEW& window_;
    TCanvasEditor editor_;
    TCursorShapes cursors_;
    TCanvasZoom* zoom_ = nullptr;
};
