#pragma once

#include <QRect>
#include <QString>

class TLCDBlockObj;

// What the canvas editor asks of the window that shows it. The editor holds
// no widgets: everything the user sees goes through here.
class TCanvasEditorView
{
public:
    virtual ~TCanvasEditorView() = default;

    // The property editor of one object, or of the screen for null.
    virtual void showObjectEditor(TLCDBlockObj* object) = 0;
    // Status panel 0: short results ("Create....ok", "Del...ok").
    virtual void setStatusText(const QString& text) = 0;
    // A message box; an empty caption means the application's own.
    virtual void showMessage(const QString& text, const QString& caption) = 0;
    // Draws the current screen afresh; this also removes an outline.
    virtual void redraw() = 0;
    // Draws a red dash-dot-dot frame over the last drawn picture, corners in
    // canvas pixels, both included; the next redraw removes it.
    virtual void drawOutline(const QRect& pixels) = 0;
    // The mouse position in panel dots, for status panel 2 ("[%d,%d]").
    virtual void setMouseDots(const QPoint& dots) = 0;
    // The picture file for the bitmap tool; empty when the user cancelled.
    virtual QString choosePictureFile() = 0;
    // The current tool changed (410 select, else the object type code).
    virtual void toolChanged(int tool) = 0;
    virtual void pasteEnabledChanged(bool enabled) = 0;
    // Undo or redo put the project back: its screens and objects are new
    // ones, so any pointer into the old ones must be dropped. screenNo is the
    // screen the editor now shows.
    virtual void projectRestored(int screenNo) = 0;
};
