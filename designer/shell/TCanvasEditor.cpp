/*
 * Turns canvas input into changes of the current screen. A press picks a zone (a handle, inside a
 * selected object, or nothing) and starts a move, a resize or a rubber band; the outline is drawn
 * in pixels and applied in dots only at the release. With a creation tool, the press itself places
 * an object at the snapped placement frame. Each change runs between beginChange and commit, so
 * one TProjectChange wraps it as an undo step; a drag keeps its change in dragChange_ from press
 * to release, and resetDrag drops it uncommitted. Restoring a step comes back through
 * projectRestored, reached by a weak handle.
 */
#include "TCanvasEditor.h"

#include "RectHelpers.h"
#include "Rounding.h"
#include "TCanvasEditPicture.h"
#include "TCanvasEditorView.h"
#include "TLCDBlockObj.h"
#include "TLanguage.h"
#include "TLcdBitmap.h"
#include "TProgramObj.h"
#include "TProjectUndoCommand.h"
#include "Tlcdqushitu.h"
#include "Tpageobj.h"

#include <QRegularExpression>
#include <algorithm>
#include <exception>
#include <functional>
#include <vector>

namespace {

// Shorthands for the panel size in dots; every clamp to the panel in this file uses them.
constexpr int PanelWidth = Tpageobj::PanelWidth;
constexpr int PanelHeight = Tpageobj::PanelHeight;

// The message keys of the canvas, with the texts used when the language file lacks them.
QString message(int key)
{
    // Each key asks the language file first and falls back to the built-in text; an unlisted key
    // yields an empty string.
    switch (key) {
    case 291:
        return TLanguage::text(291, QStringLiteral("装载图片文件出错!"));
    case 383:
        return TLanguage::text(383, QStringLiteral("每个画面中寄存器、"));
    case 384:
        return TLanguage::text(384, QStringLiteral("棒状图和趋势图的总数不能超过"));
    case 385:
        return TLanguage::text(385, QStringLiteral("个!"));
    case 386:
        return TLanguage::text(386, QStringLiteral("每个画面中元件的总数不能超过"));
    case 387:
        return TLanguage::text(387, QStringLiteral("功能键已用完:每个画面最多有14个功能键!"));
    case 388:
        return TLanguage::text(388, QStringLiteral("元件没有创建!"));
    default:
        return {};
    }
}

// The number goes between two message pieces, so the language file supplies only the text around
// the limit.
QString tooManyObjects()
{
    return message(386) + QString::number(Tpageobj::MaxObjects) + message(385);
}

QString tooManyValueObjects()
{
    return message(383) + message(384) + QString::number(Tpageobj::MaxValueObjects) + message(385);
}

// An undo step takes the name of its menu command, without the accelerator
// and the dots of a command that opens a dialog.
QString commandText(int key, const char* fallback)
{
    QString text = TLanguage::text(key, QString::fromUtf8(fallback));
    // Three alternatives: a bracketed accelerator such as (&T), a lone ampersand, and a run of
    // dots at the end; static so it is compiled once.
    static const QRegularExpression accelerator(QStringLiteral("\\(&.\\)|&|\\.+$"));
    // Every match is removed, then trimmed drops the space left before a removed group: "Paste
    // (&P)..." becomes "Paste".
    return text.remove(accelerator).trimmed();
}

// The names of the undo steps of the mouse and the arrow keys.
QString moveText()
{
    // Used both by mouse drags and by arrow keys, so both kinds of move carry the same step name.
    return TLanguage::text(913, QStringLiteral("移动"));
}

QString resizeText()
{
    return TLanguage::text(914, QStringLiteral("改变大小"));
}

TRect frameOf(const TLCDBlockObj& o)
{
    // Serves as the starting rectangle of a resize and to spot which objects Distribute moved.
    return {o.X, o.Y, o.X + o.Width, o.Y + o.Height};
}

// The rectangle with the edges a handle drags shifted by (dx, dy), in order.
TRect shiftEdges(TRect r, int zone, int dx, int dy)
{
    // Corners move two edges and middles one: 11 top left, 12 top, 13 top right, 14 right, 15
    // bottom right, 16 bottom, 17 bottom left, 18 left, matching the points hitZone places.
    const bool left = zone == 11 || zone == 17 || zone == 18;
    const bool right = zone == 13 || zone == 14 || zone == 15;
    const bool top = zone == 11 || zone == 12 || zone == 13;
    const bool bottom = zone == 15 || zone == 16 || zone == 17;
    r.Left += left ? dx : 0;
    r.Right += right ? dx : 0;
    r.Top += top ? dy : 0;
    r.Bottom += bottom ? dy : 0;
    // Dragging an edge past the opposite one would invert the rectangle, and NormalizeRect puts
    // the edges back in order. Example: zone 14 on {10,0,20,8} with dx -15 gives Right 5, then
    // {5,0,10,8}.
    return NormalizeRect(r).rect;
}

// The smallest size a handle or a key leaves: a chart or bar needs room for its scale.
int minimumSize(const TLCDBlockObj& o)
{
    return o.TypeCode == TObjectKind::Bitmap ? 2 : 16;
}

// Puts an object inside the panel, its size kept where it fits.
void keepOnPanel(TLCDBlockObj& o)
{
    // The size is cut to the panel first, so the clamp ranges below are never inverted (a Width of
    // 200 would give an X range of 0..-8).
    o.Width = std::min(o.Width, PanelWidth);
    o.Height = std::min(o.Height, PanelHeight);
    // Example: Width 40 at X 170 moves to X 152, the last place whose right edge is still on the
    // panel.
    o.X = std::clamp(o.X, 0, PanelWidth - o.Width);
    o.Y = std::clamp(o.Y, 0, PanelHeight - o.Height);
}

void limitDotCount(TLCDBlockObj& o)
{
    // Only a Tlcdqushitu has LimitDotCount called after a size change; other kinds are left alone.
    if (auto* chart = dynamic_cast<Tlcdqushitu*>(&o))
        chart->LimitDotCount();
}

QPoint arrowStep(TCanvasEditor::Arrow arrow)
{
    switch (arrow) {
    case TCanvasEditor::Arrow::Left:
        return {-1, 0};
    case TCanvasEditor::Arrow::Right:
        return {1, 0};
    case TCanvasEditor::Arrow::Up:
        return {0, -1};
    case TCanvasEditor::Arrow::Down:
        return {0, 1};
    }
    // An Arrow value outside the four gives no step.
    return {};
}

// The zone of a selected object under a canvas pixel at a zoom: a handle
// (11..18) of a bar graph, trend chart or bitmap, 1 inside, 0 outside.
int hitZone(const TLCDBlockObj& o, const TPoint& pixel, double zoom)
{
    // Handles are tested on the zoomed pixel rectangle with a scale of 1.0, so their reach is in
    // canvas pixels, not dots.
    const TRect r = TCanvasEditor::pixelRect(o, zoom);
    if (o.HasResizeHandles()) {
        const int midX = (r.Left + r.Right) / 2;
        const int midY = (r.Top + r.Bottom) / 2;
        // Tested in this order; the first hit wins where handles overlap.
        const struct
        {
            TPoint point;
            int code;
        } handles[] = {
            {{r.Left, r.Top}, 11},     {{midX, r.Top}, 12},      {{r.Right, r.Top}, 13},
            {{r.Right, midY}, 14},     {{r.Left, r.Bottom}, 17}, {{midX, r.Bottom}, 16},
            {{r.Right, r.Bottom}, 15}, {{r.Left, midY}, 18},
        };
        // On an object only a few pixels wide, the top middle point nearly meets the corners, so a
        // press there returns 11 rather than 12.
        for (const auto& h : handles)
            if (HandleHit(h.point, pixel, 1.0))
                return h.code;
    }
    // A handle hit wins over the area test, even for a handle lying just outside the rectangle.
    return PointInRect(r, pixel) ? 1 : 0;
}

std::vector<TLCDBlockObj*> selectedObjects(const Tpageobj& screen)
{
    // Pointers rather than indexes, so pairing them with their old frames holds even if Distribute
    // reorders Objects.
    std::vector<TLCDBlockObj*> selected;
    for (const auto& o : screen.Objects) {
        if (o->Selected)
            selected.push_back(o.get());
    }
    return selected;
}

} // namespace

// self_ points at this editor; undo steps keep only weak copies, which expire once the editor and
// self_ are gone.
TCanvasEditor::TCanvasEditor(TCanvasEditorView& view)
    : view_(view), self_(std::make_shared<TCanvasEditor*>(this))
{}

TCanvasEditor::~TCanvasEditor() = default;

void TCanvasEditor::setScreen(TProgramObj* project, Tpageobj* screen, QUndoStack* undoStack)
{
    // Drag state belongs to the old screen and is dropped without committing its change.
    resetDrag();
    // Only a new project clears the picture, the tool and the Paste state; a screen change within
    // one project keeps them.
    if (project != project_) {
        picture_ = QImage();
        if (tool_ != SelectTool)
            setTool(SelectTool);
        if (pasteEnabled_) {
            pasteEnabled_ = false;
            view_.pasteEnabledChanged(false);
        }
    }
    project_ = project;
    // Without a project the screen is dropped too, so ready() stays false until both are set.
    screen_ = project ? screen : nullptr;
    undoStack_ = undoStack;
    // The shown editor's object may belong to the old screen, so it is forgotten.
    edited_ = nullptr;
}

// ---- coordinates ----

void TCanvasEditor::setZoom(double zoom)
{
    // Example: 15 becomes 12 and 0.5 becomes 1. A drag holds pixel positions at the old zoom, so a
    // real change drops it.
    zoom = std::clamp(zoom, MinZoom, MaxZoom);
    if (zoom == zoom_)
        return;
    cancelPress();
    zoom_ = zoom;
}

QPoint TCanvasEditor::pixelToDot(const QPoint& pixel, double zoom)
{
    // Example at 2.25: pixel 100 is 44.4, giving dot 44; pixel 500 is 222.2, giving 222, clamped
    // to 191.
    return {std::clamp(RoundInt(pixel.x() / zoom), 0, PanelWidth - 1),
            std::clamp(RoundInt(pixel.y() / zoom), 0, PanelHeight - 1)};
}

int TCanvasEditor::dotToPixel(int dot, double zoom)
{
    return RoundInt(dot * zoom);
}

int TCanvasEditor::snapToFour(int dot)
{
    // The double modulo keeps the rest in 0..3 for negative dots too: -1 snaps to 0, 6 to 4, 7 to
    // 8.
    const int rest = ((dot % 4) + 4) % 4;
    return rest == 3 ? dot + 1 : dot - rest;
}

QRect TCanvasEditor::pixelFrame(const TRect& dots, double zoom)
{
    // The right edge is the left plus the rounded zoomed width, minus 1, so the QRect's inclusive
    // edge is the last covered pixel; at 2.25, dot 4 starts at pixel 9.
    const int left = dotToPixel(dots.Left, zoom);
    const int top = dotToPixel(dots.Top, zoom);
    return {QPoint(left, top),
            QPoint(left + RoundInt(dots.Width() * zoom) - 1, top + RoundInt(dots.Height() * zoom) - 1)};
}

TRect TCanvasEditor::pixelRect(const TLCDBlockObj& o, double zoom)
{
    const int left = dotToPixel(o.X, zoom);
    const int top = dotToPixel(o.Y, zoom);
    // The width is rounded on its own, so an object's pixel size does not drift with its position.
    // At 2.25, X 1 and Width 10 give left 2 and right 2 + 22 = 24 (22.5 rounded to even).
    return {left, top, left + RoundInt(o.Width * zoom), top + RoundInt(o.Height * zoom)};
}

// ---- tools ----

void TCanvasEditor::setTool(int tool)
{
    // The view hears only of a real change, so callers may call setTool freely.
    if (tool == tool_)
        return;
    tool_ = tool;
    view_.toolChanged(tool);
}

void TCanvasEditor::chooseTool(int tool)
{
    if (!ready())
        return;
    // A tool button is clicked outside the canvas: a press still waiting
    // for its release lost it on the way.
    cancelPress();
    // Each of these returns to selecting: the select tool, the active tool clicked again, or the
    // bitmap tool while another creation tool is active. The bitmap tool asks for a file only from
    // the select tool.
    if (tool == SelectTool || tool == tool_ || (tool == TObjectKind::Bitmap && tool_ != SelectTool)) {
        setTool(SelectTool);
        view_.redraw();
        return;
    }
    if (tool == TObjectKind::Bitmap) {
        choosePicture();
        return;
    }
    // An empty default size leaves the tool unchanged and draws nothing.
    const QSize size = DefaultPlacementSize(tool, project_->objectContext());
    if (size.isEmpty())
        return;
    placementSize_ = size;
    setTool(tool);
    view_.redraw();
    // The frame appears at the top left at once, before the mouse moves over the canvas.
    placeFrame({0, 0});
}

void TCanvasEditor::choosePicture()
{
    const QString path = view_.choosePictureFile();
    // An empty path leaves the tool and the picture untouched.
    if (path.isEmpty())
        return;
    try {
        const TCanvasEditPicture::Loaded loaded = TCanvasEditPicture::Load(path);
        if (loaded.picture.isNull()) {
            // Load sets iconFailed only when the icon reader itself failed; an unsupported
            // extension or a file that is not regular shows message 291 instead, and its error
            // text is not shown.
            if (loaded.iconFailed)
                view_.showMessage(QStringLiteral("装载图象文件") + path + QStringLiteral("出错:") +
                                      loaded.error,
                                  QStringLiteral("程序跳出"));
            else
                view_.showMessage(message(291), {});
            return;
        }
        picture_ = loaded.picture;
        // The frame takes the picture's size, which ForPanel has already cut to the panel.
        placementSize_ = picture_.size();
        TLcdBitmap::SetLastPictureSize(placementSize_);
    } catch (const std::exception&) {
        picture_ = QImage();
        view_.showMessage(message(291), {});
        return;
    }
    setTool(TObjectKind::Bitmap);
    view_.redraw();
    placeFrame({0, 0});
}

void TCanvasEditor::placeFrame(const QPoint& dot)
{
    // max(0, …) keeps the range valid for a frame as large as the panel. Example: a 40 x 16 frame
    // at (190, 63) snaps to (188, 64), then clamps to (152, 48).
    const int x = std::clamp(snapToFour(dot.x()), 0, std::max(0, PanelWidth - placementSize_.width()));
    const int y = std::clamp(snapToFour(dot.y()), 0, std::max(0, PanelHeight - placementSize_.height()));
    placementAt_ = {x, y};
    outline({x, y, x + placementSize_.width(), y + placementSize_.height()});
}

void TCanvasEditor::outline(const TRect& dots)
{
    // outlineShown_ tells cancelPress that a redraw is needed to erase the outline.
    view_.drawOutline(pixelFrame(dots, zoom_));
    outlineShown_ = true;
}

// ---- mouse ----

int TCanvasEditor::zoneAt(const QPoint& pixel) const
{
    if (!ready())
        return 0;
    // The handles are 9 x 9 canvas pixels at every zoom.
    const TPoint at{pixel.x(), pixel.y()};
    int zone = 0;
    // Selected objects are scanned in screen order; the first with a handle or area hit decides.
    for (const auto& o : screen_->Objects) {
        if (!o->Selected)
            continue;
        zone = hitZone(*o, at, zoom_);
        if (zone > 0)
            break;
    }
    // A selection of several objects is only ever moved.
    return zone > 1 && screen_->CountSelected() > 1 ? 1 : zone;
}

int TCanvasEditor::cursorForZone(int zone)
{
    // Opposite handles share a shape, since they drag along one line: 11/15 and 13/17 are the
    // diagonals, 12/16 vertical, 14/18 horizontal.
    switch (zone) {
    case 11:
    case 15:
        return 11;
    case 12:
    case 16:
        return 10;
    case 13:
    case 17:
        return 9;
    case 14:
    case 18:
        return 12;
    case 1:
        return 14;
    default:
        return 1;
    }
}

int TCanvasEditor::cursorShape(const QPoint& pixel) const
{
    if (!ready())
        return 1;
    if (tool_ != SelectTool)
        return 4;
    // During a drag the cursor keeps the shape the drag started with.
    return cursorForZone(buttonDown_ ? dragMode_ : zoneAt(pixel));
}

void TCanvasEditor::mousePress(const QPoint& pixel, Qt::MouseButton button, bool shift)
{
    if (!ready())
        return;
    // A new press drops whatever an earlier press left, including an uncommitted drag change.
    resetDrag();
    const QPoint dot = pixelToDot(pixel, zoom_);
    view_.setMouseDots(dot);
    // The press pixel, press dot and last drag dot all start here; moves and releases measure from
    // them.
    pressPixel_ = pixel;
    pressDot_ = dot;
    lastDragDot_ = dot;
    buttonDown_ = true;
    if (tool_ != SelectTool) {
        // Creation ends with the press; its release (often taken by a
        // limit message box) has nothing left to do.
        pressCreate(dot, button);
        buttonDown_ = false;
        return;
    }
    pressSelect(pixel, dot, shift);
    // Another button selects what it hits (the context menu acts on it)
    // but never drags: its release goes to the menu.
    if (button != Qt::LeftButton)
        cancelPress();
}

void TCanvasEditor::pressCreate(const QPoint& dot, Qt::MouseButton button)
{
    // Any other button on a creation tool ends it and forgets the picture, without creating
    // anything.
    if (button != Qt::LeftButton) {
        picture_ = QImage();
        setTool(SelectTool);
        view_.redraw();
        return;
    }
    // The frame is snapped again at the press dot, so the object lands where the outline showed
    // it.
    placeFrame(dot);
    createObject();
}

void TCanvasEditor::pressSelect(const QPoint& pixel, const QPoint& dot, bool shift)
{
    int zone = zoneAt(pixel);
    if (zone <= 1) {
        // A press on empty canvas starts a rubber band and returns before beginChange, so a band
        // never opens an undo step.
        TLCDBlockObj* hit = screen_->ObjectAt(dot.x(), dot.y());
        if (!hit) {
            screen_->SelectAll(false);
            band_ = true;
            bandEnd_ = pixel;
            showScreenEditor();
            view_.redraw();
            return;
        }
        // A press on an object that is already selected keeps the selection, so the group moves as
        // one; Shift adds an unselected object instead of replacing the selection.
        if (!hit->Selected) {
            if (!shift)
                screen_->SelectAll(false);
            hit->Selected = true;
            if (screen_->CountSelected() == 1)
                showEditor(hit);
            else
                showScreenEditor();
        }
        // The press found the object by its dots; its pixel frame may end a
        // pixel short of them, and a drag from there still moves it.
        zone = std::max(zoneAt(pixel), 1);
    }
    if (const auto bounds = screen_->SelectionBounds())
        pressBounds_ = *bounds;
    dragMode_ = zone;
    // zoneAt reports a handle only when one object is selected, so FirstSelected is the object
    // under the handle.
    if (zone > 1) {
        resized_ = screen_->FirstSelected();
        resizeFrame_ = frameOf(*resized_);
    }
    // The step begins before anything changes; the release commits it, and a cancel drops it.
    dragChange_ = beginChange(zone > 1 ? resizeText() : moveText());
    view_.redraw();
}

void TCanvasEditor::mouseMove(const QPoint& pixel, bool leftButtonDown)
{
    if (!ready())
        return;
    // cancelPress clears buttonDown_, so the branches below treat this move as a hover.
    if (buttonDown_ && !leftButtonDown)
        cancelPress();
    const QPoint dot = pixelToDot(pixel, zoom_);
    view_.setMouseDots(dot);
    // With a creation tool the frame follows the mouse whether or not a button is down.
    if (tool_ != SelectTool) {
        placeFrame(dot);
        return;
    }
    // Hovering keeps dragMode_ at the zone under the mouse; the next press resets it before
    // choosing its own.
    if (!buttonDown_)
        dragMode_ = zoneAt(pixel);
    else if (dragMode_ == 1)
        moveOutline(dot, leftButtonDown);
    else if (dragMode_ > 1)
        resizeOutline(dot, leftButtonDown);
    else if (band_)
        rubberBand(pixel, leftButtonDown);
}

void TCanvasEditor::moveOutline(const QPoint& dot, bool leftButtonDown)
{
    // Example: lastDragDot_ 8 and mouse dot 1 snap to 0, giving dx -8; with box Left at 6 the
    // clamp cuts it to -6, so Left ends at 0.
    const QPoint snapped(snapToFour(dot.x()), snapToFour(dot.y()));
    TRect& box = pressBounds_;
    int dx = snapped.x() - lastDragDot_.x();
    int dy = snapped.y() - lastDragDot_.y();
    // The outline stays on the panel as a whole, keeping its size.
    dx = std::clamp(dx, -box.Left, PanelWidth - box.Right);
    dy = std::clamp(dy, -box.Top, PanelHeight - box.Bottom);
    box = {box.Left + dx, box.Top + dy, box.Right + dx, box.Bottom + dy};
    // This takes the snapped mouse dot even when the clamp cut dx, so the box does not catch up on
    // the lost distance later.
    lastDragDot_ = snapped;
    if (leftButtonDown)
        outline(box);
}

void TCanvasEditor::resizeOutline(const QPoint& dot, bool leftButtonDown)
{
    // Offsets run from the press and are applied to the frame saved then, so errors never add up.
    // Example: zone 15 pressed at (50,20), now at (58,24), widens by 8 and deepens by 4.
    if (leftButtonDown)
        outline(shiftEdges(resizeFrame_, dragMode_, dot.x() - pressDot_.x(), dot.y() - pressDot_.y()));
}

void TCanvasEditor::rubberBand(const QPoint& pixel, bool leftButtonDown)
{
    // A band with zero width or height is not drawn; bandEnd_ keeps the last corner drawn.
    if (!leftButtonDown || pixel.x() == pressPixel_.x() || pixel.y() == pressPixel_.y())
        return;
    bandEnd_ = pixel;
    view_.drawOutline(QRect(pressPixel_, pixel).normalized());
    outlineShown_ = true;
}

void TCanvasEditor::cancelPress()
{
    // Read before resetDrag clears it, to know whether an outline must be erased.
    const bool outlined = outlineShown_;
    if (!buttonDown_ && !dragChange_)
        return;
    resetDrag();
    if (outlined && ready())
        view_.redraw();
}

bool TCanvasEditor::escape()
{
    if (!ready())
        return false;
    if (buttonDown_) {
        cancelPress();
        // cancelPress redraws only when an outline was shown; Esc always redraws.
        view_.redraw();
        return true;
    }
    if (tool_ != SelectTool) {
        picture_ = QImage();
        setTool(SelectTool);
        view_.redraw();
        return true;
    }
    if (screen_->CountSelected() == 0)
        return false;
    screen_->SelectAll(false);
    showScreenEditor();
    view_.redraw();
    return true;
}

void TCanvasEditor::mouseRelease(const QPoint& pixel)
{
    // buttonDown_ is cleared first, so even a release without a project ends the press; a release
    // with no press of its own does nothing.
    const bool pressed = buttonDown_;
    buttonDown_ = false;
    if (!ready() || !pressed)
        return;
    const QPoint dot = pixelToDot(pixel, zoom_);
    if (dragMode_ > 1)
        releaseResize(dot);
    else if (dragMode_ == 1)
        releaseMove(dot);
    // A band starts only with dragMode_ 0, so it never runs together with a move or resize.
    if (band_)
        releaseBand(pixel);
    // commit empties dragChange_, and resetDrag then finds nothing left to drop.
    commit(dragChange_);
    resetDrag();
    view_.redraw();
}

void TCanvasEditor::releaseResize(const QPoint& dot)
{
    TLCDBlockObj* o = resized_;
    // Only the address is compared, so a resized object that has left the screen since the press
    // is never dereferenced.
    const bool stillThere = std::any_of(screen_->Objects.begin(), screen_->Objects.end(),
                                        [o](const auto& p) { return p.get() == o; });
    if (!stillThere || !o->HasResizeHandles() || !o->Selected || screen_->CountSelected() != 1)
        return;
    const TRect r = shiftEdges(frameOf(*o), dragMode_, dot.x() - pressDot_.x(), dot.y() - pressDot_.y());
    // Clamped between the kind's minimum and the panel: a bar dragged to 5 dots wide keeps 16.
    // keepOnPanel then pulls the new place back in.
    o->Width = std::clamp(r.Width(), minimumSize(*o), PanelWidth);
    o->Height = std::clamp(r.Height(), minimumSize(*o), PanelHeight);
    o->X = r.Left;
    o->Y = r.Top;
    keepOnPanel(*o);
    limitDotCount(*o);
    project_->Modified = true;
    showEditor(o);
}

void TCanvasEditor::releaseMove(const QPoint& dot)
{
    // A release at the press dot changes nothing, so a plain click never marks the project
    // modified.
    if (dot == pressDot_)
        return;
    // The outline followed a grid of 4 dots; the objects move exactly as far
    // as the mouse did, each kept on the panel by itself.
    screen_->MoveSelected(dot.x() - pressDot_.x(), dot.y() - pressDot_.y());
    project_->Modified = true;
    if (screen_->CountSelected() == 1)
        showEditor(screen_->FirstSelected());
}

void TCanvasEditor::releaseBand(const QPoint& pixel)
{
    bandEnd_ = pixel;
    // Both corners become dots only now, each kept on the panel; the normalized rectangle lets the
    // band be dragged in any direction.
    const QPoint a = pixelToDot(pressPixel_, zoom_);
    const QPoint b = pixelToDot(bandEnd_, zoom_);
    screen_->SelectInRect(NormalizeRect({a.x(), a.y(), b.x(), b.y()}).rect);
    if (screen_->CountSelected() == 1)
        showEditor(screen_->FirstSelected());
}

// dragChange_ is dropped without a commit, so a cancelled drag leaves no undo step; the tool and
// picture stay.
void TCanvasEditor::resetDrag()
{
    buttonDown_ = false;
    dragMode_ = 0;
    band_ = false;
    resized_ = nullptr;
    outlineShown_ = false;
    dragChange_.reset();
}

// ---- creating ----

void TCanvasEditor::createObject()
{
    // Read before setTool below switches back to the select tool.
    const int typeCode = tool_;
    // The step begins before the selection is cleared, so undoing a committed creation brings back
    // the earlier selection.
    auto change = beginChange(TLanguage::text(915, QStringLiteral("新建元件")));
    screen_->SelectAll(false);
    // Limits are checked before anything is built, so a full screen never gets a half-made object.
    const QString refusal = refusalOf(typeCode);
    TLCDBlockObj* made = nullptr;
    if (refusal.isEmpty()) {
        try {
            made = makeObject(typeCode);
        } catch (const std::exception&) {
            view_.showMessage(QStringLiteral("error: New Block!"), {});
        }
    }
    // A failed creation changed nothing (the object reaches the screen only
    // when it is complete), so it leaves no undo step.
    if (made)
        commit(change);
    // A creation ends the tool whether or not it succeeded; each object needs a new tool click.
    picture_ = QImage();
    setTool(SelectTool);
    if (made) {
        view_.setStatusText(QStringLiteral("Create....ok"));
        showEditor(made);
    } else {
        showScreenEditor();
        // A refusal shows its own message and then message 388, as any other failure does.
        if (!refusal.isEmpty())
            view_.showMessage(refusal, {});
        view_.showMessage(message(388), {});
    }
    view_.redraw();
}

QString TCanvasEditor::refusalOf(int typeCode) const
{
    // Keys are checked first: with no free key index, a key is refused before the object limits
    // are consulted.
    if (typeCode == TObjectKind::Key && screen_->FreeKeyIndex() < 0)
        return message(387);
    // Results 1 and 2 pick the general and the value-object limit messages; any other result
    // allows the object.
    switch (screen_->CanAddObject(typeCode)) {
    case 1:
        return tooManyObjects();
    case 2:
        return tooManyValueObjects();
    default:
        return {};
    }
}

// The object is finished before it goes onto the screen: whatever fails on
// the way leaves the screen and the modified mark as they were.
TLCDBlockObj* TCanvasEditor::makeObject(int typeCode)
{
    // MakeObject builds the object at the placement point without adding it; a null result leaves
    // the screen untouched.
    std::unique_ptr<TLCDBlockObj> o = screen_->MakeObject(typeCode, placementAt_.x(), placementAt_.y());
    if (!o)
        return nullptr;
    // Objects keep the 100% measure whatever zoom the canvas shows.
    o->Zoom = Zoom;
    o->TypeCode = typeCode;
    // One past the current count, numbering the new object last.
    o->SeqNo = std::int32_t(screen_->Objects.size()) + 1;
    // A bitmap takes the chosen picture and its size, already cut to the panel.
    if (auto* bitmap = dynamic_cast<TLcdBitmap*>(o.get()); bitmap && !picture_.isNull()) {
        bitmap->SetPicture(picture_);
        bitmap->Width = picture_.width();
        bitmap->Height = picture_.height();
    }
    keepOnPanel(*o);
    // Only now does the object join the screen; the stored pointer comes back for the property
    // editor.
    TLCDBlockObj* made = screen_->AppendObject(std::move(o));
    project_->Modified = true;
    return made;
}

// ---- keyboard ----

void TCanvasEditor::arrowPressed(Arrow arrow, bool shift, bool /*ctrl*/)
{
    // Keys are ignored while a press waits, so they cannot alter what a drag is about to commit.
    if (!ready() || buttonDown_)
        return;
    if (shift)
        resizeByKey(arrow);
    else
        moveByKey(arrow);
}

int TCanvasEditor::keyRunKey(int kind) const
{
    // The same kind of key on the same objects joins the step before it.
    std::size_t hash = std::size_t(kind) * 1000003u + std::size_t(screen_->ScreenNo);
    for (int i = 0; i < int(screen_->Objects.size()); ++i)
        if (screen_->Objects[std::size_t(i)]->Selected)
            hash = hash * 131u + std::size_t(i) + 1u;
    // The mask keeps the key non-negative, so it never equals beginChange's default of -1.
    return int(hash & 0x3FFFFFFF);
}

void TCanvasEditor::resizeByKey(Arrow arrow)
{
    TLCDBlockObj* o = editedObject();
    // Only the single selected object whose editor is shown is resized; Shift arrows do nothing
    // with several selected.
    if (!o || !o->HasResizeHandles() || !o->Selected || screen_->CountSelected() != 1)
        return;
    auto change = beginChange(resizeText(), keyRunKey(2));
    const QPoint step = arrowStep(arrow);
    // Left and Right change the width, Up and Down the height; the top left corner stays unless
    // keepOnPanel must move it.
    if (step.x() != 0)
        o->Width = std::clamp(o->Width + step.x(), minimumSize(*o), PanelWidth);
    else
        o->Height = std::clamp(o->Height + step.y(), minimumSize(*o), PanelHeight);
    keepOnPanel(*o);
    limitDotCount(*o);
    project_->Modified = true;
    commit(change);
    showEditor(o);
    view_.redraw();
}

void TCanvasEditor::moveByKey(Arrow arrow)
{
    // With nothing selected no step begins, so no empty undo step appears.
    if (screen_->CountSelected() == 0)
        return;
    auto change = beginChange(moveText(), keyRunKey(1));
    const QPoint step = arrowStep(arrow);
    screen_->MoveSelected(step.x(), step.y());
    project_->Modified = true;
    commit(change);
    if (screen_->CountSelected() == 1)
        showEditor(screen_->FirstSelected());
    view_.redraw();
}

// ---- commands ----

void TCanvasEditor::deleteSelection()
{
    if (!ready())
        return;
    resetDrag();
    auto change = beginChange(commandText(24, "删除(&D)"));
    // When nothing was deleted, the change goes out of scope uncommitted.
    if (screen_->DeleteSelected() == 0)
        return;
    project_->Modified = true;
    commit(change);
    edited_ = nullptr;
    view_.setStatusText(QStringLiteral("Del...ok"));
    showScreenEditor();
    view_.redraw();
}

void TCanvasEditor::selectAll()
{
    if (!ready())
        return;
    screen_->SelectAll(true);
    view_.redraw();
}

void TCanvasEditor::copy()
{
    if (!ready())
        return;
    // Paste's state follows whether Copy wrote the clipboard, and the view hears only of a change.
    const bool written = project_->Copy(screen_->ScreenNo);
    if (written != pasteEnabled_) {
        pasteEnabled_ = written;
        view_.pasteEnabledChanged(written);
    }
}

void TCanvasEditor::cut()
{
    if (!ready())
        return;
    resetDrag();
    auto change = beginChange(commandText(18, "剪切(&T)"));
    // copy() runs inside the cut's step; if it wrote nothing, the cut stops and the selection
    // stays.
    copy();
    if (!pasteEnabled_)
        return;
    screen_->DeleteSelected();
    screen_->SelectAll(false);
    project_->Modified = true;
    commit(change);
    edited_ = nullptr;
    showScreenEditor();
    view_.redraw();
}

void TCanvasEditor::paste()
{
    if (!ready())
        return;
    resetDrag();
    auto change = beginChange(commandText(22, "粘贴(&P)"));
    QString problem;
    const int result = project_->Paste(screen_->ScreenNo, &problem);
    // Objects pasted before a limit stopped the paste stay, and undo takes them away.
    commit(change);
    if (result == 0)
        return;
    // Results 412 and 1248 disable Paste until a later copy enables it; other results keep it as
    // it was.
    const bool stopped = result == 412 || result == 1248;
    if (stopped && pasteEnabled_) {
        pasteEnabled_ = false;
        view_.pasteEnabledChanged(false);
    }
    if (result == -1)
        view_.showMessage(message(386) + QString::number(Tpageobj::MaxObjects), {});
    else if (result == 412)
        view_.showMessage(message(387), {});
    else if (result == 1248)
        view_.showMessage(tooManyValueObjects(), {});
    else if (result == -2)
        view_.showMessage(problem, {});
    showOnlySelected();
    view_.redraw();
}

void TCanvasEditor::showOnlySelected()
{
    showEditor(screen_->CountSelected() == 1 ? screen_->FirstSelected() : nullptr);
}

void TCanvasEditor::bringToFront()
{
    // A captureless lambda converts to arrange's plain function pointer; the int is unused here.
    arrange(
        commandText(30, "移到最上层(&T)"), [](Tpageobj& s, int) { s.BringToFront(); }, 0);
}

void TCanvasEditor::sendToBack()
{
    arrange(
        commandText(32, "移到最下层(&B)"), [](Tpageobj& s, int) { s.SendToBack(); }, 0);
}

void TCanvasEditor::align(AlignKind kind)
{
    static constexpr struct
    {
        int key;
        const char* text;
    } names[] = {{36, "左对齐(&L)"},     {38, "右对齐(&R)"},     {40, "上对齐(&T)"},
                 {42, "下对齐(&B)"},     {44, "左边框对齐(&Q)"}, {46, "右边框对齐(&S)"},
                 {48, "上边框对齐(&U)"}, {50, "下边框对齐(&D)"}};
    const int index = int(kind);
    const auto action = [](Tpageobj& s, int k) {
        // 0..3 align to the selection and 4..7 to the panel; k % 4 picks the edge in Left, Right,
        // Top, Bottom order. Example: ScreenTop is 6, giving true and 2.
        s.Align(k >= int(AlignKind::ScreenLeft), k % 4);
    };
    // names[] follows the AlignKind order, so the enum value indexes it directly.
    arrange(commandText(names[index].key, names[index].text), action, index);
}

void TCanvasEditor::centre(bool vertical)
{
    const QString text = vertical ? commandText(54, "纵向中间对齐(&V)") : commandText(52, "横向中间对齐(&H)");
    arrange(
        text, [](Tpageobj& s, int v) { s.Centre(v != 0); }, vertical);
}

void TCanvasEditor::equalSpacing(bool vertical)
{
    const QString text =
        vertical ? commandText(58, "纵向等间距对齐(&Y)") : commandText(56, "横向等间距对齐(&X)");
    arrange(
        text,
        [](Tpageobj& s, int v) {
            const auto selected = selectedObjects(s);
            std::vector<TRect> before;
            for (const TLCDBlockObj* o : selected)
                before.push_back(frameOf(*o));
            s.Distribute(v != 0);
            // Overlapping objects give a negative gap that can push the middle
            // ones past an edge of the panel: those stop at the edge.
            for (size_t i = 0; i < selected.size(); ++i) {
                // Only objects that Distribute moved are pulled back onto the panel; the others
                // keep their places.
                if (frameOf(*selected[i]) != before[i])
                    keepOnPanel(*selected[i]);
            }
        },
        vertical);
}

void TCanvasEditor::arrange(const QString& text, void (*action)(Tpageobj&, int), int argument)
{
    if (!ready())
        return;
    resetDrag();
    auto change = beginChange(text);
    action(*screen_, argument);
    // Modified is set when the step recorded a change, or always when there is no undo stack.
    if (commit(change) || !undoStack_)
        project_->Modified = true;
    // A single object's property editor shows its new place.
    if (screen_->CountSelected() == 1)
        showEditor(screen_->FirstSelected());
    view_.redraw();
}

bool TCanvasEditor::hasOverlaps() const
{
    return ready() && screen_->HasOverlaps();
}

// ---- property editors ----

TLCDBlockObj* TCanvasEditor::editedObject() const
{
    if (!ready() || !edited_)
        return nullptr;
    // Deletions can leave edited_ pointing at a freed object; only its address is compared, and it
    // is returned only while the screen still owns it.
    const bool onScreen = std::any_of(screen_->Objects.begin(), screen_->Objects.end(),
                                      [this](const auto& o) { return o.get() == edited_; });
    return onScreen ? edited_ : nullptr;
}

void TCanvasEditor::showEditor(TLCDBlockObj* object)
{
    edited_ = object;
    view_.showObjectEditor(object);
}

// ---- undo ----

std::unique_ptr<TProjectChange> TCanvasEditor::beginChange(const QString& text, int mergeKey)
{
    // The lambda holds only a weak copy of self_, plus the project pointer to compare.
    std::weak_ptr<TCanvasEditor*> editor = self_;
    TProgramObj* project = project_;
    auto restored = [editor, project](int screenNo) {
        // The step may outlive the editor, or the project may have changed.
        if (const auto alive = editor.lock(); alive && (*alive)->project_ == project)
            (*alive)->projectRestored(screenNo);
    };
    // Canvas editing changes the current screen and nothing else.
    return std::make_unique<TProjectChange>(undoStack_, *project_, text, screen_->ScreenNo,
                                            TChangeScope::Screen(screen_->ScreenNo), restored, mergeKey);
}

bool TCanvasEditor::commit(std::unique_ptr<TProjectChange>& change)
{
    if (!change || !screen_)
        return false;
    // The change is consumed in every case: after the reset, a second commit of the same pointer
    // returns false.
    const bool changed = change->commit(screen_->ScreenNo);
    change.reset();
    return changed;
}

void TCanvasEditor::projectRestored(int screenNo)
{
    resetDrag();
    edited_ = nullptr;
    // The restored screen is looked up by number; if it is gone, the first screen is shown
    // instead.
    screen_ = project_->FindScreen(screenNo);
    if (!screen_)
        screen_ = project_->FirstScreen();
    view_.projectRestored(screen_->ScreenNo);
    // The step put the selection back: Del and the clipboard act on it at once.
    showOnlySelected();
    view_.redraw();
}
