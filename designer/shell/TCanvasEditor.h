#pragma once

#include "TRect.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QtCore/qnamespace.h>
#include <memory>

class QUndoStack;
class TCanvasEditorView;
class TLCDBlockObj;
class TProgramObj;
class TProjectChange;
class Tpageobj;

// The editing rules of the screen canvas, without a window: tools, mouse,
// keyboard and the Edit commands act on the current screen of the current
// project, and every change of the project is one undo step. The window
// forwards its mouse events, key poll and commands here and shows what the
// editor asks for through TCanvasEditorView.
//
// Positions come in canvas pixels; the panel has 192 x 64 dots shown at the
// editor's zoom (2.25 pixels per dot at 100%). The objects themselves keep
// the 2.25 of the panel's own measure, whatever the canvas shows.
class TCanvasEditor
{
public:
    static constexpr double Zoom = 2.25; // 100%: the objects' own measure
    static constexpr double MinZoom = 1.0;
    static constexpr double MaxZoom = 12.0;
    static constexpr int SelectTool = 410;

    enum class Arrow
    {
        Left,
        Right,
        Up,
        Down
    };
    // The arrangement commands of the Position menu.
    enum class AlignKind
    {
        Left,
        Right,
        Top,
        Bottom,
        ScreenLeft,
        ScreenRight,
        ScreenTop,
        ScreenBottom,
    };

    explicit TCanvasEditor(TCanvasEditorView& view);
    ~TCanvasEditor();
    TCanvasEditor(const TCanvasEditor&) = delete;
    TCanvasEditor& operator=(const TCanvasEditor&) = delete;

    // The screen to edit; null project or screen: nothing to edit. Any drag
    // in progress is dropped. A different project starts with Paste disabled.
    void setScreen(TProgramObj* project, Tpageobj* screen, QUndoStack* undoStack);
    TProgramObj* project() const { return project_; }
    Tpageobj* screen() const { return screen_; }

    // ---- coordinates ----
    // The canvas pixels per panel dot; a drag in progress is dropped.
    void setZoom(double zoom);
    double zoom() const { return zoom_; }
    // A pixel as a dot: divided by the zoom, rounded half to even, kept on the panel.
    static QPoint pixelToDot(const QPoint& pixel, double zoom = Zoom);
    // A dot coordinate as a pixel coordinate, rounded half to even.
    static int dotToPixel(int dot, double zoom = Zoom);
    // The grid the move outline and the placement frame follow: multiples
    // of 4, a remainder of 3 rounding up and 1 or 2 rounding down.
    static int snapToFour(int dot);
    // The frame of a dot rectangle in pixels, right and bottom edges included.
    static QRect pixelFrame(const TRect& dots, double zoom = Zoom);
    // An object's rectangle in canvas pixels at a zoom: right = left + round(w x zoom).
    static TRect pixelRect(const TLCDBlockObj& object, double zoom);

    // ---- tools ----
    int tool() const { return tool_; }
    // The tool button or menu entry of a tool was clicked.
    void chooseTool(int tool);
    QSize placementSize() const { return placementSize_; }
    // Where the placement frame is now (dots), for the next creation.
    QPoint placementAt() const { return placementAt_; }
    // The picture the bitmap tool places; null while none is chosen.
    const QImage& picture() const { return picture_; }

    // ---- mouse ----
    // The handle zone under a pixel: 11..18 a resize handle of the only
    // selected object, 1 inside a selected object, 0 elsewhere.
    int zoneAt(const QPoint& pixel) const;
    // The cursor shape for a pixel over the canvas: 4 (cross) with a creation
    // tool, else the shape of the zone (9..12 resize, 14 move, 1 arrow).
    int cursorShape(const QPoint& pixel) const;
    static int cursorForZone(int zone);

    void mousePress(const QPoint& pixel, Qt::MouseButton button, bool shift);
    // A move with the left button up while a press waits for its release
    // means the release went elsewhere (a message box, a menu): the press
    // is dropped.
    void mouseMove(const QPoint& pixel, bool leftButtonDown);
    void mouseRelease(const QPoint& pixel);
    // The release of the press will not come (a context menu or a modal box
    // took it, the canvas lost the focus): drops the drag or band without
    // changing the project.
    void cancelPress();
    bool buttonDown() const { return buttonDown_; }
    // 0 none, 1 move, 11..18 resize by that handle.
    int dragMode() const { return dragMode_; }

    // ---- keyboard ----
    // An arrow key went down (or repeats while held): with Shift it resizes
    // the object last clicked, otherwise (Ctrl or alone) it moves the
    // selection by one dot. A run of these on one selection is one undo step.
    void arrowPressed(Arrow arrow, bool shift, bool ctrl);
    // Del is held.
    void deletePressed() { deleteSelection(); }
    // Esc: cancels a drag or band in progress, else returns a creation tool
    // to the select tool, else clears the selection. False when there was
    // nothing to cancel.
    bool escape();

    // ---- commands ----
    void deleteSelection();
    void selectAll();
    void cut();
    void copy();
    void paste();
    bool pasteEnabled() const { return pasteEnabled_; }
    void bringToFront();
    void sendToBack();
    void align(AlignKind kind);
    void centre(bool vertical);
    void equalSpacing(bool vertical);
    // Whether two objects of the screen share a dot (the overlap warning).
    bool hasOverlaps() const;

    // The object whose property editor is shown, or null for the screen.
    TLCDBlockObj* editedObject() const;
    // The window showed a property editor itself.
    void setEditedObject(TLCDBlockObj* object) { edited_ = object; }

private:
    bool ready() const { return project_ && screen_; }
    void setTool(int tool);
    void choosePicture();
    void showEditor(TLCDBlockObj* object);
    void showScreenEditor() { showEditor(nullptr); }
    void showOnlySelected();
    std::unique_ptr<TProjectChange> beginChange(const QString& text, int mergeKey = -1);
    int keyRunKey(int kind) const;
    bool commit(std::unique_ptr<TProjectChange>& change);
    void projectRestored(int screenNo);
    void resetDrag();
    void outline(const TRect& dots);

    void pressCreate(const QPoint& dot, Qt::MouseButton button);
    void pressSelect(const QPoint& pixel, const QPoint& dot, bool shift);
    void moveOutline(const QPoint& dot, bool leftButtonDown);
    void resizeOutline(const QPoint& dot, bool leftButtonDown);
    void rubberBand(const QPoint& pixel, bool leftButtonDown);
    void placeFrame(const QPoint& dot);
    void releaseResize(const QPoint& dot);
    void releaseMove(const QPoint& dot);
    void releaseBand(const QPoint& pixel);

    void createObject();
    QString refusalOf(int typeCode) const;
    TLCDBlockObj* makeObject(int typeCode);
    void resizeByKey(Arrow arrow);
    void moveByKey(Arrow arrow);
    void arrange(const QString& text, void (*action)(Tpageobj&, int), int argument);

    TCanvasEditorView& view_;
    TProgramObj* project_ = nullptr;
    Tpageobj* screen_ = nullptr;
    QUndoStack* undoStack_ = nullptr;
    // Undo steps outlive nothing of the editor: they hold this weakly.
    std::shared_ptr<TCanvasEditor*> self_;

    double zoom_ = Zoom;
    int tool_ = SelectTool;
    QSize placementSize_;
    QPoint placementAt_;
    QImage picture_;
    bool pasteEnabled_ = false;
    TLCDBlockObj* edited_ = nullptr;

    bool buttonDown_ = false;
    int dragMode_ = 0;
    QPoint pressPixel_;
    QPoint pressDot_;
    QPoint lastDragDot_;
    bool band_ = false;
    QPoint bandEnd_;
    TRect pressBounds_; // the selection's box at the press, moved by the outline
    TRect resizeFrame_; // the frame of the object being resized, at the press
    TLCDBlockObj* resized_ = nullptr;
    bool outlineShown_ = false;
    std::unique_ptr<TProjectChange> dragChange_;
};
