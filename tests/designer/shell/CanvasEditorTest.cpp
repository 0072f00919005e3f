// The canvas editing rules without a window: a fake view records what the
// editor asks the window to show, and the project is checked after each
// gesture or command.

#include "ProjectJson.h"
#include "TCanvasEditPicture.h"
#include "TCanvasEditor.h"
#include "TCanvasEditorView.h"
#include "TLcdBitmap.h"
#include "TLcdKey.h"
#include "TProgramObj.h"
#include "TProjectRecords.h"
#include "TempProgramFolder.h"
#include "TextMeasurer.h"
#include "Tlcdqushitu.h"

#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QUndoStack>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>
#include <vector>

namespace {

using Arrow = TCanvasEditor::Arrow;

// Stands in for the window. Every request the editor makes of its view is appended to a public
// list or counter, so a test can check afterwards what would have been shown, in what order and
// how often. Nothing here draws or blocks, so each gesture runs to its end inside the test call.
class FakeView : public TCanvasEditorView
{
public:
    // Each object whose property editor was requested, in order. A null entry is a request for the
    // screen's own editor, which is what lastEditor() reports as nullptr.
    std::vector<TLCDBlockObj*> editors;
    // messages and captions grow together, one entry each per showMessage call, so index i in both
    // lists belongs to the same message.
    QStringList messages;
    QStringList captions;
    QStringList statusTexts;
    std::vector<QRect> outlines;
    int redraws = 0;
    // Starts at (-1, -1) so a test can tell a report of dot (0, 0) apart from no report at all.
    QPoint mouseDots{-1, -1};
    // The answer choosePictureFile hands back. The tests clear it to act as a cancelled file
    // dialog.
    QString pictureFile;
    // Counts the dialog requests, so a test can prove the picture tool asked exactly once per
    // choice, or did not ask at all.
    int pictureAsked = 0;
    // Each tool the editor reported after a change, so the last entry is the tool the window would
    // show as active.
    std::vector<int> tools;
    // Each change of the Paste state as it was reported, which lets a test see a false arrive
    // after switching projects.
    std::vector<bool> pasteEvents;
    // The screen number passed to projectRestored by each undo or redo, cleared by the undo test
    // before every step.
    std::vector<int> restored;

    void showObjectEditor(TLCDBlockObj* object) override { editors.push_back(object); }
    void setStatusText(const QString& text) override { statusTexts << text; }
    void showMessage(const QString& text, const QString& caption) override
    {
        messages << text;
        captions << caption;
    }
    void redraw() override { ++redraws; }
    void drawOutline(const QRect& pixels) override { outlines.push_back(pixels); }
    void setMouseDots(const QPoint& dots) override { mouseDots = dots; }
    QString choosePictureFile() override
    {
        ++pictureAsked;
        return pictureFile;
    }
    void toolChanged(int tool) override { tools.push_back(tool); }
    void pasteEnabledChanged(bool enabled) override { pasteEvents.push_back(enabled); }
    void projectRestored(int screenNo) override { restored.push_back(screenNo); }
};

// Converts a panel dot to the canvas pixel the editor itself computes at its default zoom. Tests
// can then aim a mouse event at a chosen dot without writing the zoom factor themselves.
QPoint px(int x, int y)
{
    return {TCanvasEditor::dotToPixel(x), TCanvasEditor::dotToPixel(y)};
}

// The pixel of a resize handle of a selected object.
QPoint handlePixel(const TLCDBlockObj& o, int zone)
{
    // Zones 11 to 17 go clockwise from the top-left corner: top-middle, top-right, right-middle,
    // bottom-right, bottom-middle, bottom-left. Any other zone, 18 in these tests, gets the
    // left-middle pixel. The middles come from integer division of the pixel edges.
    const TRect r = o.PixelRect();
    const int mx = (r.Left + r.Right) / 2;
    const int my = (r.Top + r.Bottom) / 2;
    switch (zone) {
    case 11:
        return {r.Left, r.Top};
    case 12:
        return {mx, r.Top};
    case 13:
        return {r.Right, r.Top};
    case 14:
        return {r.Right, my};
    case 15:
        return {r.Right, r.Bottom};
    case 16:
        return {mx, r.Bottom};
    case 17:
        return {r.Left, r.Bottom};
    default:
        return {r.Left, my};
    }
}

// An object's place and size, as the tables give them.
struct Box
{
    // Dots in panel coordinates, read straight from the object's fields. PrintTo lets gtest show a
    // failing Box as "(x, y, w x h)".
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const Box&, const Box&) = default;
    friend void PrintTo(const Box& b, std::ostream* os)
    {
        *os << "(" << b.x << ", " << b.y << ", " << b.w << " x " << b.h << ")";
    }
};

// Reads X, Y, Width and Height as they are, with no conversion, so expectations are written in
// dots.
Box frame(const TLCDBlockObj& o)
{
    return {o.X, o.Y, o.Width, o.Height};
}

// Serialises the whole project to compact text so that two states can be compared as strings. The
// undo tests treat equal text as an unchanged project.
QString json(const TProgramObj& p)
{
    return QString::fromUtf8(QJsonDocument(ProjectJson::toJson(p, {})).toJson(QJsonDocument::Compact));
}

// Every test starts on screen 1 of a fresh project that also has a screen 2, with an empty undo
// stack and the editor built from the fake view. Members are built in declaration order, so the
// scratch folder, project, stack and view all exist before the editor.
class CanvasEditor : public testing::Test
{
protected:
    TempProgramFolder folder; // the clipboard file lives in its scratch folder
    TProgramObj project;
    QUndoStack stack;
    FakeView view;
    TCanvasEditor editor{view};

    CanvasEditor()
    {
        // Adds screen 2 so that the copy, paste and undo tests have a second screen to take
        // objects from or put them on. setScreen then attaches the editor to screen 1.
        project.AddScreen(2, "two", 3, 1);
        editor.setScreen(&project, project.FindScreen(1), &stack);
    }

    Tpageobj& screen() { return *editor.screen(); }

    // Adds an object of the given type code directly to a screen and then sets its size. It
    // bypasses the editor, so it adds no undo step and makes no view call. Selected is cleared so
    // that each test sets up the selection it needs.
    TLCDBlockObj* place(int type, int x, int y, int w, int h, Tpageobj* on = nullptr)
    {
        TLCDBlockObj* o = (on ? on : &screen())->AddObject(type, x, y);
        o->Width = w;
        o->Height = h;
        o->Selected = false;
        return o;
    }

    // Lays count objects in a row along the top, 8 dots apart, wrapping at 176 so every 16-dot
    // object fits on the 192-dot panel. For example i = 22 gives 176 % 176 = 0. The objects
    // overlap; only their number matters.
    void fill(int type, int count, Tpageobj* on = nullptr)
    {
        for (int i = 0; i < count; ++i)
            place(type, (i * 8) % 176, 0, 16, 16, on);
    }

    // A press and release at the same pixel with no move in between, so the editor never sees a
    // drag.
    void clickPixel(const QPoint& pixel, bool shift = false)
    {
        editor.mousePress(pixel, Qt::LeftButton, shift);
        editor.mouseRelease(pixel);
    }
    void click(int x, int y, bool shift = false) { clickPixel(px(x, y), shift); }

    // Passes through the midpoint before reaching the target, so the editor sees real moves with
    // the button down and draws at least one outline, as a hand drag would.
    void dragPixels(const QPoint& from, const QPoint& to)
    {
        editor.mousePress(from, Qt::LeftButton, false);
        editor.mouseMove((from + to) / 2, true);
        editor.mouseMove(to, true);
        editor.mouseRelease(to);
    }

    // The move before the press places the creation frame, because placementAt follows mouse
    // moves. Without it the object would go wherever the frame last stood.
    void create(int tool, int x, int y)
    {
        editor.chooseTool(tool);
        editor.mouseMove(px(x, y), false);
        editor.mousePress(px(x, y), Qt::LeftButton, false);
        editor.mouseRelease(px(x, y));
    }

    // Null both before any editor was requested and after a request for the screen's editor.
    TLCDBlockObj* lastEditor() const { return view.editors.empty() ? nullptr : view.editors.back(); }
};

// ---- coordinates ----

TEST(CanvasEditorCoordinates, PixelsAndDotsRoundHalfToEvenAndStayOnThePanel)
{
    // Pixel to dot divides by the zoom of 2.25 and rounds to the nearest dot. For example (22, 25)
    // gives 9.78 and 11.1, so (10, 11). Pixels beyond either side are clamped to dot 0 and to the
    // last dot, 191 x 63.
    const struct
    {
        QPoint pixel, dot;
    } toDots[] = {{{0, 0}, {0, 0}},        {{1, 1}, {0, 0}},   {{2, 3}, {1, 1}},        {{22, 25}, {10, 11}},
                  {{431, 143}, {191, 63}}, {{-9, -1}, {0, 0}}, {{1000, 500}, {191, 63}}};
    for (const auto& c : toDots)
        EXPECT_EQ(TCanvasEditor::pixelToDot(c.pixel), c.dot) << c.pixel.x() << "," << c.pixel.y();

    // 2 x 2.25 = 4.5 and 6 x 2.25 = 13.5: halves go to the even neighbour.
    const int toPixels[][2] = {{0, 0}, {1, 2}, {2, 4}, {3, 7}, {6, 14}, {10, 22}, {192, 432}};
    // Pairs of dot and expected pixel. For example 3 x 2.25 = 6.75 rounds to 7.
    for (const auto& c : toPixels)
        EXPECT_EQ(TCanvasEditor::dotToPixel(c[0]), c[1]) << c[0];
    // Every dot across the width survives a round trip through its pixel, so a click aimed with
    // px() always lands on the intended dot.
    for (int d = 0; d < 192; ++d)
        ASSERT_EQ(TCanvasEditor::pixelToDot({TCanvasEditor::dotToPixel(d), 0}).x(), d);

    // In this table, 2 and 6 go down to 0 and 4 while 3 and 7 go up to 4 and 8. 191 becomes 192,
    // one past the last dot.
    const int snaps[][2] = {{0, 0}, {1, 0}, {2, 0}, {3, 4}, {4, 4}, {6, 4}, {7, 8}, {191, 192}};
    for (const auto& c : snaps)
        EXPECT_EQ(TCanvasEditor::snapToFour(c[0]), c[1]) << c[0];

    // pixelFrame takes left, top, right and bottom dots, not a size. The right and bottom edges
    // become their pixel minus one: 16 dots give 36 - 1 = 35, and 42 x 2.25 = 94.5 rounds to 94,
    // giving 93.
    EXPECT_EQ(TCanvasEditor::pixelFrame({0, 0, 16, 16}), QRect(QPoint(0, 0), QPoint(35, 35)));
    EXPECT_EQ(TCanvasEditor::pixelFrame({2, 4, 42, 20}), QRect(QPoint(4, 9), QPoint(93, 44)));
}

// ---- selecting ----

TEST_F(CanvasEditor, APressSelectsTheTopmostObjectUnderTheDotEdgesIncluded)
{
    // Both objects cover dot (12, 12). The small one was added later and is the one a click picks.
    TLCDBlockObj* large = place(413, 0, 0, 100, 40);
    TLCDBlockObj* small = place(411, 10, 10, 16, 16);
    click(12, 12);
    EXPECT_TRUE(small->Selected);
    EXPECT_FALSE(large->Selected);
    EXPECT_EQ(lastEditor(), small);
    EXPECT_EQ(view.mouseDots, QPoint(12, 12));

    // The small one below the large one: the large one is found first.
    screen().SendToBack();
    // SendToBack acted on the selected small object and moved it under the large one. The
    // selection is then cleared so the next click picks afresh.
    screen().SelectAll(false);
    click(12, 12);
    EXPECT_TRUE(large->Selected);
    EXPECT_FALSE(small->Selected);

    // The dot just right of an object (x + w) still hits it.
    click(100, 20);
    // The large object is 100 dots wide from x 0, yet dot 100 (x + w) still hits it and dot 101
    // does not.
    EXPECT_TRUE(large->Selected);
    click(101, 20);
    EXPECT_FALSE(large->Selected);
    EXPECT_EQ(lastEditor(), nullptr) << "a press on nothing shows the screen's editor";
    EXPECT_EQ(stack.count(), 0) << "selecting is not an undo step";
}

TEST_F(CanvasEditor, ShiftClickAddsToTheSelectionAndNeverRemoves)
{
    TLCDBlockObj* a = place(411, 10, 10, 16, 16);
    TLCDBlockObj* b = place(411, 60, 10, 16, 16);
    TLCDBlockObj* c = place(411, 110, 10, 16, 16);
    // A plain click selects a. Shift-clicking b adds it, and with two objects selected the view is
    // asked for the screen's editor.
    click(12, 12);
    click(62, 12, true);
    EXPECT_TRUE(a->Selected && b->Selected);
    EXPECT_EQ(lastEditor(), nullptr) << "two selected: the screen's editor";
    click(62, 12, true);
    EXPECT_TRUE(a->Selected && b->Selected) << "Shift-clicking a selected object keeps it";
    // A plain click on an already selected object keeps the whole selection, since it may start a
    // drag. Only a click on an unselected object replaces the selection.
    click(12, 12);
    EXPECT_TRUE(a->Selected && b->Selected) << "clicking a selected object keeps the selection for a drag";
    click(112, 12);
    EXPECT_TRUE(c->Selected);
    EXPECT_FALSE(a->Selected || b->Selected);
}

TEST_F(CanvasEditor, ARubberBandSelectsWhatItTouchesEvenAtTheFarEdge)
{
    TLCDBlockObj* lamp = place(411, 20, 20, 16, 16);
    TLCDBlockObj* other = place(411, 100, 40, 16, 16);
    other->Selected = true;

    // The press is on empty canvas at dot 36, which is the lamp's far edge (20 + 16). The press
    // alone already clears the other object's selection.
    editor.mousePress(px(36, 10), Qt::LeftButton, false);
    EXPECT_FALSE(other->Selected);
    // This move is only horizontal, and the band outline stays hidden until the mouse has moved
    // away in both directions.
    editor.mouseMove({px(60, 10).x(), px(36, 10).y()}, true);
    EXPECT_TRUE(view.outlines.empty()) << "the band shows once the mouse left the press in both directions";
    editor.mouseMove(px(60, 30), true);
    ASSERT_EQ(view.outlines.size(), 1u);
    EXPECT_EQ(view.outlines.back(), QRect(px(36, 10), px(60, 30)));
    editor.mouseRelease(px(60, 30));
    EXPECT_TRUE(lamp->Selected);
    EXPECT_FALSE(other->Selected);
    EXPECT_EQ(lastEditor(), lamp);

    // Starting one dot further right, at 37, the band no longer touches the lamp. Pressing on
    // empty canvas clears the lamp's selection, and the band selects nothing.
    editor.mousePress(px(37, 10), Qt::LeftButton, false);
    editor.mouseRelease(px(60, 30));
    EXPECT_FALSE(lamp->Selected);
}

// ---- moving ----

TEST_F(CanvasEditor, ADragMovesExactlyWhileTheOutlineFollowsAGridOfFour)
{
    TLCDBlockObj* lamp = place(411, 10, 10, 16, 16);
    editor.mousePress(px(10, 10), Qt::LeftButton, false);
    // A press on the body of an unselected object selects it and starts a move at once; mode 1 is
    // the same value zoneAt reports for a body.
    EXPECT_EQ(editor.dragMode(), 1);
    editor.mouseMove(px(13, 11), true);
    ASSERT_FALSE(view.outlines.empty());
    // The outline snaps to the grid of four: the asked-for place (13, 11) shows at (12, 12), with
    // right and bottom 16 dots further on. The release then applies the exact distance of (3, 1).
    EXPECT_EQ(view.outlines.back(), TCanvasEditor::pixelFrame({12, 12, 28, 28}));
    editor.mouseRelease(px(13, 11));
    EXPECT_EQ(frame(*lamp), (Box{13, 11, 16, 16}));
    EXPECT_EQ(lastEditor(), lamp);
    EXPECT_EQ(stack.count(), 1);
    EXPECT_TRUE(project.Modified);
}

TEST_F(CanvasEditor, TheMoveOutlineStaysOnThePanelAsAWhole)
{
    place(411, 170, 40, 16, 16);
    // The press is two dots inside the object, so moving to (191, 63) asks for (189, 61). The
    // outline stops at 192 - 16 = 176 and 64 - 16 = 48.
    editor.mousePress(px(172, 42), Qt::LeftButton, false);
    editor.mouseMove(px(191, 63), true);
    EXPECT_EQ(view.outlines.back(), TCanvasEditor::pixelFrame({176, 48, 192, 64}));
    // Moving back to (0, 0) asks for (-2, -2), and the outline stops at the panel's corner.
    editor.mouseMove(px(0, 0), true);
    EXPECT_EQ(view.outlines.back(), TCanvasEditor::pixelFrame({0, 0, 16, 16}));
}

TEST_F(CanvasEditor, ObjectsDraggedAgainstTheEdgeStopThereEachOnItsOwn)
{
    TLCDBlockObj* a = place(411, 150, 20, 16, 16);
    TLCDBlockObj* b = place(411, 160, 20, 16, 16);
    click(152, 22);
    click(170, 22, true);
    ASSERT_TRUE(a->Selected && b->Selected);
    // A 20-dot drag takes a to 170. b would reach 180 and stops at 176, so each object is clamped
    // on its own rather than the group stopping together.
    dragPixels(px(152, 22), px(172, 22));
    EXPECT_EQ(a->X, 170);
    EXPECT_EQ(b->X, 176) << "the distance shrinks from 10 to 6";
    EXPECT_EQ(a->Y, 20);
}

// ---- resizing ----

struct ResizeCase
{
    // The type code of the object, its starting frame, the handle zone that is dragged and the dot
    // where it is released.
    int type;
    Box start;
    int zone;
    QPoint releaseDot;
    Box expected;
    // -1 means the case does not check a chart's dot count.
    int expectedDotCount = -1;
};

class CanvasEditorResize : public CanvasEditor, public testing::WithParamInterface<ResizeCase>
{};

TEST_P(CanvasEditorResize, AHandleResizesKeepingTheMinimumAndThePanel)
{
    const ResizeCase& c = GetParam();
    TLCDBlockObj* o = place(c.type, c.start.x, c.start.y, c.start.w, c.start.h);
    // A chart starts with 90 dots so that the resize can be seen to change them.
    if (auto* chart = dynamic_cast<Tlcdqushitu*>(o))
        chart->DotCount = 90;
    // Clicking one dot inside makes the object the only selection, which is what gives it handles.
    click(c.start.x + 1, c.start.y + 1);
    ASSERT_EQ(lastEditor(), o);
    const QPoint handle = handlePixel(*o, c.zone);
    // Checks the test's own aim: the pixel from handlePixel must be in the zone under test before
    // the drag proves anything.
    ASSERT_EQ(editor.zoneAt(handle), c.zone);

    editor.mousePress(handle, Qt::LeftButton, false);
    EXPECT_EQ(editor.dragMode(), c.zone);
    editor.mouseMove(px(c.releaseDot.x(), c.releaseDot.y()), true);
    EXPECT_FALSE(view.outlines.empty());
    editor.mouseRelease(px(c.releaseDot.x(), c.releaseDot.y()));
    EXPECT_EQ(frame(*o), c.expected);
    if (c.expectedDotCount >= 0) {
        EXPECT_EQ(dynamic_cast<Tlcdqushitu&>(*o).DotCount, c.expectedDotCount);
    }
    EXPECT_EQ(lastEditor(), o);
    EXPECT_EQ(stack.count(), 1);
}

// Worked numbers for the last four cases. Chart: width 50 gives 50 - 4 = 46 dots. Right handle to
// 101 asks for width 1 and gets 2. Bottom-right handle to (191, 63) gives 191 - 100 = 91 and 63 -
// 10 = 53. Top-left handle to (90, 0) keeps the far corner (120, 30), giving 30 x 30. In the first
// case the left edge, asked for at 80, lands on the old right edge 66.
INSTANTIATE_TEST_SUITE_P(
    CanvasEditor, CanvasEditorResize,
    testing::Values(
        // The left handle dragged past the right edge flips the bar, which keeps 16 dots.
        ResizeCase{416, {50, 8, 16, 48}, 18, {80, 32}, {66, 8, 16, 48}},
        // The top handle dragged to the bottom: the flipped bar is pulled back onto the panel.
        ResizeCase{416, {10, 16, 16, 48}, 12, {18, 63}, {10, 48, 16, 16}},
        // A narrower trend chart keeps its dots inside: width - 4.
        ResizeCase{417, {0, 0, 96, 48}, 14, {50, 24}, {0, 0, 50, 48}, 46},
        ResizeCase{418, {100, 10, 20, 20}, 14, {101, 20}, {100, 10, 2, 20}},
        ResizeCase{418, {100, 10, 20, 20}, 15, {191, 63}, {100, 10, 91, 53}},
        ResizeCase{418, {100, 10, 20, 20}, 11, {90, 0}, {90, 0, 30, 30}}));

TEST_F(CanvasEditor, HandlesAndCursorShapesFollowTheZoneUnderTheMouse)
{
    TLCDBlockObj* bar = place(416, 50, 8, 16, 48);
    TLCDBlockObj* lamp = place(411, 100, 8, 16, 16);
    // Nothing is selected yet, so even the bar's corner pixel reads as shape 1, with no handle.
    EXPECT_EQ(editor.cursorShape(handlePixel(*bar, 11)), 1) << "unselected objects have no zones";
    click(51, 9);
    // Pairs of zone and expected cursor shape. Opposite handles share a shape: 11 and 15 both give
    // 11, 14 and 18 both give 12.
    const int shapes[][2] = {{11, 11}, {12, 10}, {13, 9}, {14, 12}, {15, 11}, {16, 10}, {17, 9}, {18, 12}};
    for (const auto& s : shapes) {
        EXPECT_EQ(editor.zoneAt(handlePixel(*bar, s[0])), s[0]);
        EXPECT_EQ(editor.cursorShape(handlePixel(*bar, s[0])), s[1]) << s[0];
    }
    // Inside the selected bar, away from its handles, the shape is 14. Over empty canvas at dot
    // 150 it is 1.
    EXPECT_EQ(editor.cursorShape(px(58, 30)), 14);
    EXPECT_EQ(editor.cursorShape(px(150, 30)), 1);

    // A lamp has no handles; with two objects selected every zone is a move.
    click(101, 9, true);
    EXPECT_EQ(editor.zoneAt(handlePixel(*lamp, 11)), 1);
    EXPECT_EQ(editor.zoneAt(handlePixel(*bar, 11)), 1);
    // With two objects selected, even the bar's bottom-right handle pixel shows the body shape 14.
    EXPECT_EQ(editor.cursorShape(handlePixel(*bar, 15)), 14);

    // With a creation tool chosen, the pointer over the bar shows shape 4 instead of any zone
    // shape.
    editor.chooseTool(415);
    EXPECT_EQ(editor.cursorShape(px(58, 30)), 4);
}

// ---- creating ----

TEST_F(CanvasEditor, ATooltakesItsPlacementSizeAndTheFrameFollowsTheMouseInsideThePanel)
{
    // The default placement size of each tool, in dots. Choosing a tool draws its frame at (0, 0)
    // at once, before any mouse move.
    const struct
    {
        int tool;
        QSize size;
    } sizes[] = {{411, {16, 16}}, {412, {16, 16}}, {413, {48, 16}}, {414, {64, 16}}, {415, {40, 16}},
                 {416, {16, 48}}, {417, {96, 48}}, {420, {24, 16}}, {421, {72, 16}}};
    for (const auto& s : sizes) {
        editor.chooseTool(s.tool);
        EXPECT_EQ(editor.tool(), s.tool);
        EXPECT_EQ(editor.placementSize(), s.size) << s.tool;
        EXPECT_EQ(view.outlines.back(), TCanvasEditor::pixelFrame({0, 0, s.size.width(), s.size.height()}));
    }
    // Tool 421 is still active from the loop, so choosing it again returns to 410 and the view is
    // told.
    editor.chooseTool(421);
    EXPECT_EQ(editor.tool(), 410) << "choosing the active tool again returns to selecting";
    EXPECT_EQ(view.tools.back(), 410);

    editor.chooseTool(415);
    // With the 40 x 16 frame and the mouse at (190, 60), the frame stops at 192 - 40 = 152 and 64
    // - 16 = 48.
    editor.mouseMove(px(190, 60), false);
    EXPECT_EQ(editor.placementAt(), QPoint(152, 48));
    // (13, 7) snaps to (12, 8), and the frame reaches 12 + 40 = 52 and 8 + 16 = 24.
    editor.mouseMove(px(13, 7), false);
    EXPECT_EQ(editor.placementAt(), QPoint(12, 8));
    EXPECT_EQ(view.outlines.back(), TCanvasEditor::pixelFrame({12, 8, 52, 24}));
}

TEST_F(CanvasEditor, ALeftPressCreatesTheObjectAndReturnsToSelecting)
{
    TLCDBlockObj* old = place(411, 0, 0, 16, 16);
    old->Selected = true;
    // The object lands where the frame stood, (152, 48). It becomes the only selection, takes
    // sequence number 2 after the existing object, and adds exactly one undo step.
    create(415, 190, 60);
    ASSERT_EQ(screen().Objects.size(), 2u);
    TLCDBlockObj* made = screen().Objects.back().get();
    EXPECT_EQ(made->TypeCode, 415);
    EXPECT_EQ(made->X, 152);
    EXPECT_EQ(made->Y, 48);
    EXPECT_TRUE(made->Selected);
    EXPECT_FALSE(old->Selected);
    EXPECT_EQ(made->SeqNo, 2);
    EXPECT_EQ(lastEditor(), made);
    EXPECT_EQ(view.statusTexts.back(), "Create....ok");
    EXPECT_EQ(editor.tool(), 410);
    EXPECT_TRUE(view.messages.isEmpty());
    EXPECT_EQ(stack.count(), 1);

    // A right press while a tool is active creates nothing and drops back to selecting.
    editor.chooseTool(411);
    editor.mousePress(px(50, 50), Qt::RightButton, false);
    editor.mouseRelease(px(50, 50));
    EXPECT_EQ(editor.tool(), 410) << "another button cancels the tool";
    EXPECT_EQ(screen().Objects.size(), 2u);
}

TEST_F(CanvasEditor, CreationIsRefusedAtTheScreenLimitsWithTheirMessages)
{
    const struct
    {
        const char* name;
        std::function<void()> fill;
        int tool;
        const char* inMessage;
    } cases[] = {
        {"41st value object",
         [this] {
             // Reaches 40 with 20 + 10 + 10 objects of the three value types, then tries one more
             // chart.
             fill(415, 20);
             fill(416, 10);
             fill(417, 10);
         },
         417, "40"},
        {"101st object", [this] { fill(411, 100); }, 413, "100"},
        {"15th key", [this] { fill(412, 14); }, 412, ""},
    };
    // Carries the second message from one case to the next, so every limit must end with the same
    // second text.
    QString refusedText;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screen().Objects.clear();
        c.fill();
        // One object is selected first, to prove that a refused creation still leaves nothing
        // selected.
        screen().Objects.front()->Selected = true;
        view.messages.clear();
        const size_t count = screen().Objects.size();
        create(c.tool, 100, 40);
        EXPECT_EQ(screen().Objects.size(), count);
        EXPECT_EQ(screen().CountSelected(), 0);
        EXPECT_EQ(lastEditor(), nullptr);
        EXPECT_EQ(editor.tool(), 410);
        ASSERT_EQ(view.messages.size(), 2) << "the limit, then that nothing was created";
        EXPECT_TRUE(view.messages[0].contains(QLatin1String(c.inMessage))) << view.messages[0].toStdString();
        EXPECT_NE(view.messages[0], view.messages[1]);
        if (!refusedText.isEmpty()) {
            EXPECT_EQ(view.messages[1], refusedText);
        }
        refusedText = view.messages[1];
    }
    // No refused creation leaves an undo step.
    EXPECT_EQ(stack.count(), 0);
}

// Creation that fails on the way (here measuring the new static text) leaves
// the screen, the modified mark and the undo history as they were.
TEST_F(CanvasEditor, AFailedCreationLeavesNoStepAndNoChange)
{
    // Replaces the program-wide text measurer with one that always throws, so creating the text
    // object fails partway through.
    struct FailingMeasurer : TextMeasurer
    {
        TextExtent Measure(const QByteArray&, bool, bool, const TFontRecord&, int) const override
        {
            throw std::runtime_error("no metrics");
        }
    } failing;
    place(411, 0, 0, 16, 16);
    const QString before = json(project);
    // Cleared here so the check below proves the failed creation did not set it again.
    project.Modified = false;
    const TextMeasurer& measurer = TextMeasurer::current();
    TextMeasurer::setCurrent(&failing);
    create(413, 100, 40);
    // Restored right after the gesture so that the second creation below measures normally.
    TextMeasurer::setCurrent(&measurer);
    EXPECT_EQ(json(project), before);
    EXPECT_FALSE(project.Modified);
    EXPECT_EQ(stack.count(), 0);
    EXPECT_EQ(lastEditor(), nullptr);
    EXPECT_EQ(editor.tool(), 410);
    ASSERT_EQ(view.messages.size(), 2);
    EXPECT_EQ(view.messages[0], "error: New Block!");

    // The same gesture repeated with the normal measurer succeeds and adds a single step.
    create(413, 100, 40);
    EXPECT_EQ(screen().Objects.size(), 2u) << "the next creation works";
    EXPECT_EQ(stack.count(), 1);
}

TEST_F(CanvasEditor, ADeletedKeyFreesItsIndexForTheNextKey)
{
    fill(412, 14);
    // Exactly one of the 14 keys has index 3, since deleting the selection leaves 13.
    for (const auto& o : screen().Objects)
        o->Selected = dynamic_cast<TLcdKey&>(*o).KeyIndex == 3;
    editor.deleteSelection();
    ASSERT_EQ(screen().CountByType(412), 13);
    // The new key takes the freed index 3 rather than a fresh one.
    create(412, 100, 40);
    ASSERT_EQ(screen().CountByType(412), 14);
    EXPECT_EQ(dynamic_cast<TLcdKey&>(*screen().Objects.back()).KeyIndex, 3);
}

// ---- the bitmap tool ----

class CanvasEditorPicture : public CanvasEditor
{
protected:
    // A scratch folder for the image files each test writes.
    QTemporaryDir dir;
    const QSize lastPictureSize = TLcdBitmap::LastPictureSize(); // program-wide: put back after

    ~CanvasEditorPicture() override { TLcdBitmap::SetLastPictureSize(lastPictureSize); }

    // Writes in an explicitly given format under a chosen name, so a file's extension and its real
    // format can differ on purpose.
    QString save(const QImage& image, const QString& name, const char* format)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(image.save(path, format)) << name.toStdString();
        return path;
    }
};

TEST_F(CanvasEditorPicture, APictureIsCutToThePanelAndMadeBlackAndWhite)
{
    // 300 x 100 is larger than the 192 x 64 panel, so the result is cut to 192 x 64. Grey 128
    // turns black and 129 white, so the cut-off lies between them. The red pixel (77) goes black
    // and the green one (150) goes white.
    QImage big(300, 100, QImage::Format_RGB32);
    big.fill(qRgb(129, 129, 129));
    big.setPixel(0, 0, qRgb(128, 128, 128));
    big.setPixel(1, 0, qRgb(255, 0, 0)); // grey 77
    big.setPixel(2, 0, qRgb(0, 255, 0)); // grey 150
    const TCanvasEditPicture::Loaded loaded = TCanvasEditPicture::Load(save(big, "big.BMP", "BMP"));
    ASSERT_FALSE(loaded.picture.isNull()) << loaded.error.toStdString();
    EXPECT_EQ(loaded.picture.size(), QSize(192, 64));
    EXPECT_EQ(loaded.picture.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(loaded.picture.pixel(1, 0), qRgb(0, 0, 0));
    EXPECT_EQ(loaded.picture.pixel(2, 0), qRgb(255, 255, 255));
    EXPECT_EQ(loaded.picture.pixel(191, 63), qRgb(255, 255, 255));

    QImage small(30, 20, QImage::Format_RGB32);
    small.fill(Qt::white);
    // Both the lower-case and the mixed-case JPEG extension are read. A picture smaller than the
    // panel keeps its own size.
    EXPECT_EQ(TCanvasEditPicture::Load(save(small, "small.jpeg", "JPEG")).picture.size(), QSize(30, 20));
    EXPECT_EQ(TCanvasEditPicture::Load(save(small, "small.Jpg", "JPEG")).picture.size(), QSize(30, 20));

    // A transparent icon lies on white, as a fresh bitmap does.
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    icon.setPixel(3, 3, qRgba(0, 0, 0, 255));
    const QImage fromIcon = TCanvasEditPicture::Load(save(icon, "icon.ico", "ICO")).picture;
    ASSERT_EQ(fromIcon.size(), QSize(16, 16));
    EXPECT_EQ(fromIcon.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(fromIcon.pixel(3, 3), qRgb(0, 0, 0));

    // The extension decides the reader.
    EXPECT_TRUE(TCanvasEditPicture::Load(save(small, "small.png", "PNG")).picture.isNull());
    // Real PNG data is refused under .png and also under .bmp.
    EXPECT_TRUE(TCanvasEditPicture::Load(save(small, "png-inside.bmp", "PNG")).picture.isNull());
}

TEST_F(CanvasEditorPicture, ThePictureToolAsksForAPictureAndPlacesItsSize)
{
    // An empty file name acts as a cancelled dialog: the tool returns to selecting and no message
    // is shown.
    view.pictureFile.clear();
    editor.chooseTool(418);
    EXPECT_EQ(view.pictureAsked, 1);
    EXPECT_EQ(editor.tool(), 410) << "cancelled";
    EXPECT_TRUE(view.messages.isEmpty());

    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setPixel(5, 5, qRgb(0, 0, 0));
    view.pictureFile = save(picture, "p.bmp", "BMP");
    editor.chooseTool(418);
    ASSERT_EQ(editor.tool(), 418);
    EXPECT_EQ(editor.placementSize(), QSize(30, 20));
    // Aimed at (180, 60), the 30 x 20 picture is placed at 192 - 30 = 162 and 64 - 20 = 44.
    editor.mouseMove(px(180, 60), false);
    editor.mousePress(px(180, 60), Qt::LeftButton, false);
    editor.mouseRelease(px(180, 60));
    ASSERT_EQ(screen().Objects.size(), 1u);
    auto& bitmap = dynamic_cast<TLcdBitmap&>(*screen().Objects.back());
    EXPECT_EQ(frame(bitmap), (Box{162, 44, 30, 20})) << "pulled back so that it fits";
    EXPECT_EQ(bitmap.Picture.size(), QSize(30, 20));
    EXPECT_EQ(bitmap.Picture.pixel(5, 5), qRgb(0, 0, 0));
    EXPECT_TRUE(editor.picture().isNull()) << "the next bitmap asks for its own picture";

    // The picture tool while another tool is active only returns to selecting.
    editor.chooseTool(411);
    // pictureAsked stays at 2 after this choice, so choosing 418 while 411 is active opens no
    // dialog.
    editor.chooseTool(418);
    EXPECT_EQ(editor.tool(), 410);
    EXPECT_EQ(view.pictureAsked, 2);
}

TEST_F(CanvasEditorPicture, APictureThatCannotBeReadLeavesTheSelectTool)
{
    // Text that is not an icon, under an .ico name. Loading fails with one message: a fixed prefix
    // followed by the file name, under a fixed caption.
    QFile bad(dir.filePath("bad.ico"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not an icon");
    bad.close();
    view.pictureFile = bad.fileName();
    editor.chooseTool(418);
    EXPECT_EQ(editor.tool(), 410);
    ASSERT_EQ(view.messages.size(), 1);
    EXPECT_TRUE(view.messages[0].startsWith(QStringLiteral("装载图象文件") + bad.fileName()));
    EXPECT_EQ(view.captions[0], QStringLiteral("程序跳出"));

    // A valid BMP named .gif.txt is refused too, with a second message whose caption is empty.
    view.pictureFile = save(QImage(8, 8, QImage::Format_RGB32), "picture.gif.txt", "BMP");
    editor.chooseTool(418);
    EXPECT_EQ(editor.tool(), 410);
    ASSERT_EQ(view.messages.size(), 2);
    EXPECT_TRUE(view.captions[1].isEmpty());
}

// ---- keyboard ----

TEST_F(CanvasEditor, ShiftArrowResizesTheClickedChartBarOrBitmapWithinItsLimits)
{
    // The bar spans 175 to 190. Shift-Right grows it to 17, right up to the panel's edge at 192.
    // The next press makes it 18, with x pulled back to 174.
    TLCDBlockObj* bar = place(416, 175, 8, 16, 48);
    click(176, 9);
    editor.arrowPressed(Arrow::Right, true, false);
    EXPECT_EQ(frame(*bar), (Box{175, 8, 17, 48}));
    editor.arrowPressed(Arrow::Right, true, false);
    EXPECT_EQ(frame(*bar), (Box{174, 8, 18, 48})) << "pulled back onto the panel";
    // Four Shift-Lefts from 18 would reach 14, but the bar stops at 16.
    for (int i = 0; i < 4; ++i)
        editor.arrowPressed(Arrow::Left, true, false);
    EXPECT_EQ(bar->Width, 16);
    // Shift-Up shrinks the height to 47 and each Shift-Down adds one, Ctrl or not, giving 49. Y
    // stays 8, so only the bottom edge moves.
    editor.arrowPressed(Arrow::Up, true, false);
    editor.arrowPressed(Arrow::Down, true, true);
    editor.arrowPressed(Arrow::Down, true, false);
    EXPECT_EQ(bar->Height, 49);
    EXPECT_EQ(bar->Y, 8);
    EXPECT_EQ(lastEditor(), bar);

    // Shift-Left narrows the chart from 96 to 95, and its dot count follows to 91, which is 95 -
    // 4.
    auto* chart = dynamic_cast<Tlcdqushitu*>(place(417, 0, 0, 96, 48));
    chart->DotCount = 92;
    click(1, 1);
    editor.arrowPressed(Arrow::Left, true, false);
    EXPECT_EQ(chart->DotCount, 91);

    // A 2 x 2 bitmap cannot shrink further: Shift-Up leaves its height at 2.
    TLCDBlockObj* bitmap = place(418, 100, 60, 2, 2);
    click(100, 60);
    ASSERT_EQ(lastEditor(), bitmap);
    editor.arrowPressed(Arrow::Up, true, false);
    EXPECT_EQ(bitmap->Height, 2);

    TLCDBlockObj* lamp = place(411, 140, 20, 16, 16);
    click(141, 21);
    // The step count is taken here so that the lamp check below proves no step was added.
    const int steps = stack.count();
    editor.arrowPressed(Arrow::Right, true, false);
    EXPECT_EQ(lamp->Width, 16) << "a lamp has no size of its own to change";
    EXPECT_EQ(stack.count(), steps);
    editor.arrowPressed(Arrow::Right, false, false);
    EXPECT_EQ(lamp->X, 141) << "a plain arrow moves like Ctrl with it";
}

TEST_F(CanvasEditor, CtrlArrowMovesTheSelectionOneDotEachKeptOnThePanel)
{
    TLCDBlockObj* a = place(411, 176, 10, 16, 16);
    TLCDBlockObj* b = place(411, 100, 10, 16, 16);
    editor.selectAll();
    // a already touches the right edge (176 + 16 = 192) and stays; b moves to 101. Both then move
    // up to 9.
    editor.arrowPressed(Arrow::Right, false, true);
    EXPECT_EQ(a->X, 176);
    EXPECT_EQ(b->X, 101);
    editor.arrowPressed(Arrow::Up, false, true);
    EXPECT_EQ(a->Y, 9);
    EXPECT_EQ(b->Y, 9);
    EXPECT_EQ(stack.count(), 1) << "a run of keys on one selection is one undo step";

    click(60, 50); // nothing there: the selection goes
    click(101, 10);
    // Two plain Left presses on b alone, each moving it one dot.
    editor.arrowPressed(Arrow::Left, false, false);
    editor.arrowPressed(Arrow::Left, false, false);
    EXPECT_EQ(b->X, 99);
    // Undo then puts back both Left presses at once.
    EXPECT_EQ(stack.count(), 2) << "another selection starts a step of its own";
    stack.undo();
    // The objects are read by index from the screen rather than through a and b, since undo
    // restores the screen's objects.
    EXPECT_EQ(screen().Objects[1]->X, 101) << "both keys go back together";
    EXPECT_EQ(screen().Objects[0]->X, 176);
    stack.undo();
    EXPECT_EQ(screen().Objects[1]->X, 100);
    EXPECT_EQ(screen().Objects[1]->Y, 10);
}

TEST_F(CanvasEditor, DelDeletesTheSelectionAndShowsTheScreen)
{
    place(411, 0, 0, 16, 16);
    TLCDBlockObj* kept = place(411, 40, 0, 16, 16);
    click(1, 1);
    editor.deletePressed();
    ASSERT_EQ(screen().Objects.size(), 1u);
    EXPECT_EQ(screen().Objects.front().get(), kept);
    EXPECT_EQ(view.statusTexts.back(), "Del...ok");
    EXPECT_EQ(lastEditor(), nullptr);
    const int steps = stack.count();
    // With nothing selected, Del adds no step and no second status text.
    editor.deletePressed(); // still held: nothing left to delete
    EXPECT_EQ(stack.count(), steps);
    EXPECT_EQ(view.statusTexts.size(), 1);
}

// ---- clipboard ----

TEST_F(CanvasEditor, PastingOntoTheSourceScreenOffsetsEveryCopyFromTheStoredPlace)
{
    // A new editor starts with Paste disabled.
    EXPECT_FALSE(editor.pasteEnabled());
    place(411, 20, 20, 16, 16);
    click(21, 21);
    editor.copy();
    EXPECT_TRUE(editor.pasteEnabled());
    EXPECT_EQ(view.pasteEvents, std::vector<bool>{true});
    // Both copies land at (26, 24): the stored (20, 20) plus 6 and 4 each time, not stacked
    // further. Only the last copy stays selected, and its editor is shown.
    editor.paste();
    editor.paste();
    ASSERT_EQ(screen().Objects.size(), 3u);
    EXPECT_EQ(frame(*screen().Objects[1]), (Box{26, 24, 16, 16}));
    EXPECT_EQ(frame(*screen().Objects[2]), (Box{26, 24, 16, 16}));
    EXPECT_EQ(screen().CountSelected(), 1);
    EXPECT_EQ(lastEditor(), screen().Objects[2].get());

    // Pasting on screen 2 puts the copy at the stored (20, 20), and Paste stays enabled.
    editor.setScreen(&project, project.FindScreen(2), &stack);
    editor.paste();
    ASSERT_EQ(screen().Objects.size(), 1u);
    EXPECT_EQ(frame(*screen().Objects[0]), (Box{20, 20, 16, 16})) << "another screen keeps the place";
    EXPECT_TRUE(editor.pasteEnabled());

    // Switching to a separate project disables Paste and reports false to the view.
    TProgramObj other;
    editor.setScreen(&other, other.FirstScreen(), &stack);
    EXPECT_FALSE(editor.pasteEnabled()) << "another project starts without Paste";
    EXPECT_EQ(view.pasteEvents.back(), false);
}

TEST_F(CanvasEditor, CutCopiesDeletesAndShowsTheScreen)
{
    place(411, 20, 20, 16, 16);
    place(413, 60, 20, 48, 16);
    click(21, 21);
    editor.cut();
    ASSERT_EQ(screen().Objects.size(), 1u);
    EXPECT_EQ(screen().CountSelected(), 0);
    EXPECT_EQ(lastEditor(), nullptr);
    EXPECT_TRUE(editor.pasteEnabled());
    editor.paste();
    ASSERT_EQ(screen().Objects.size(), 2u);
    EXPECT_EQ(screen().Objects.back()->TypeCode, 411);
}

TEST_F(CanvasEditor, PasteStopsAtTheScreenLimitsAndThenStaysDisabled)
{
    // The two objects to be copied are value objects on screen 2, both selected.
    Tpageobj& source = *project.FindScreen(2);
    place(415, 0, 0, 40, 16, &source)->Selected = true;
    place(415, 0, 20, 40, 16, &source)->Selected = true;

    // 39 value objects: the first register goes in, the second is the 41st.
    const struct
    {
        const char* name;
        std::function<void()> fill;
        int pasted;
        const char* inMessage;
        bool enabledAfter;
    } cases[] = {
        {"value limit", [this] { fill(416, 39); }, 1, "40", false},
        {"object limit", [this] { fill(411, 99); }, 0, "100", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screen().Objects.clear();
        // fill acts on the current screen, screen 1. The editor then visits screen 2 only to copy
        // and comes back before pasting.
        c.fill();
        editor.setScreen(&project, project.FindScreen(2), &stack);
        editor.copy();
        editor.setScreen(&project, project.FindScreen(1), &stack);
        ASSERT_TRUE(editor.pasteEnabled());
        const size_t before = screen().Objects.size();
        view.messages.clear();
        editor.paste();
        EXPECT_EQ(screen().Objects.size(), before + size_t(c.pasted));
        ASSERT_EQ(view.messages.size(), 1);
        EXPECT_TRUE(view.messages[0].contains(QLatin1String(c.inMessage))) << view.messages[0].toStdString();
        // The value limit lets one copy in and disables Paste. With 99 objects neither copy goes
        // in and Paste stays enabled. There is exactly one message in each case.
        EXPECT_EQ(editor.pasteEnabled(), c.enabledAfter);
        EXPECT_EQ(lastEditor(), c.pasted == 1 ? screen().Objects.back().get() : nullptr);
    }
}

TEST_F(CanvasEditor, PastingA15thKeyStopsAndDisablesPaste)
{
    Tpageobj& source = *project.FindScreen(2);
    // The key is added on screen 2 directly, without the editor, so it is selected only if
    // AddObject selects it.
    source.AddObject(412, 0, 0);
    editor.setScreen(&project, &source, &stack);
    editor.copy();
    editor.setScreen(&project, project.FindScreen(1), &stack);
    fill(412, 14);
    // With 14 keys already on screen 1, the paste adds no key, shows one message and disables
    // Paste.
    editor.paste();
    EXPECT_EQ(screen().CountByType(412), 14);
    ASSERT_EQ(view.messages.size(), 1);
    EXPECT_FALSE(editor.pasteEnabled());
}

// ---- layer order and arranging ----

TEST_F(CanvasEditor, LayerOrderMovesTheSelectionAsAGroup)
{
    TLCDBlockObj* a = place(411, 0, 0, 16, 16);
    TLCDBlockObj* b = place(411, 20, 0, 16, 16);
    TLCDBlockObj* c = place(411, 40, 0, 16, 16);
    TLCDBlockObj* d = place(411, 60, 0, 16, 16);
    auto order = [this] {
        std::vector<TLCDBlockObj*> v;
        for (const auto& o : screen().Objects)
            v.push_back(o.get());
        return v;
    };
    // a and c are selected. bringToFront moves both to the end of the list, keeping their order
    // (b, d, a, c). sendToBack moves them to the start (a, c, b, d). Each command is one undo
    // step.
    a->Selected = c->Selected = true;
    editor.bringToFront();
    EXPECT_EQ(order(), (std::vector{b, d, a, c}));
    editor.sendToBack();
    EXPECT_EQ(order(), (std::vector{a, c, b, d}));
    EXPECT_EQ(stack.count(), 2);
}

struct AlignCase
{
    // The kind of alignment, then the expected positions of a and of b.
    TCanvasEditor::AlignKind kind;
    int ax, ay, bx, by;
};

class CanvasEditorAlign : public CanvasEditor, public testing::WithParamInterface<AlignCase>
{};

TEST_P(CanvasEditorAlign, AlignsTheSelectionToItsBoxOrToTheScreen)
{
    const AlignCase& c = GetParam();
    // The selection box spans x 10 to 70 (b ends at 40 + 30) and y 10 to 38 (30 + 8). Right puts a
    // at 70 - 20 = 50, Bottom puts it at 38 - 10 = 28. The screen kinds use the 192 x 64 panel:
    // ScreenRight gives 172 and 162, ScreenBottom 54 and 56.
    TLCDBlockObj* a = place(413, 10, 10, 20, 10);
    TLCDBlockObj* b = place(413, 40, 30, 30, 8);
    TLCDBlockObj* idle = place(413, 100, 50, 10, 10);
    a->Selected = b->Selected = true;
    editor.align(c.kind);
    EXPECT_EQ(QPoint(a->X, a->Y), QPoint(c.ax, c.ay));
    EXPECT_EQ(QPoint(b->X, b->Y), QPoint(c.bx, c.by));
    // The unselected object never moves.
    EXPECT_EQ(QPoint(idle->X, idle->Y), QPoint(100, 50));
}

using Kind = TCanvasEditor::AlignKind;
INSTANTIATE_TEST_SUITE_P(
    CanvasEditor, CanvasEditorAlign,
    testing::Values(AlignCase{Kind::Left, 10, 10, 10, 30}, AlignCase{Kind::Right, 50, 10, 40, 30},
                    AlignCase{Kind::Top, 10, 10, 40, 10}, AlignCase{Kind::Bottom, 10, 28, 40, 30},
                    AlignCase{Kind::ScreenLeft, 0, 10, 0, 30}, AlignCase{Kind::ScreenRight, 172, 10, 162, 30},
                    AlignCase{Kind::ScreenTop, 10, 0, 40, 0}, AlignCase{Kind::ScreenBottom, 10, 54, 40, 56}));

TEST_F(CanvasEditor, AligningOneObjectToItselfDoesNothingButToTheScreenMovesIt)
{
    TLCDBlockObj* a = place(413, 10, 10, 20, 10);
    click(11, 11);
    // Right-aligning a single object to its own box leaves x at 10.
    editor.align(Kind::Right);
    EXPECT_EQ(a->X, 10);
    // ScreenRight moves it to 192 - 20 = 172.
    editor.align(Kind::ScreenRight);
    EXPECT_EQ(a->X, 172);
    EXPECT_EQ(lastEditor(), a) << "its property editor shows the new place";
}

TEST_F(CanvasEditor, CentringMovesTheSelectionAsAWholeRoundingHalvesToEven)
{
    // a spans x 10 to 15 and y 5 to 15; b spans x 21 to 31 and y 20 to 24. This gives the box used
    // in the comments below.
    TLCDBlockObj* a = place(413, 10, 5, 5, 10);
    TLCDBlockObj* b = place(413, 21, 20, 10, 4);
    a->Selected = b->Selected = true;
    editor.centre(false); // box 10..31: 96 - round(20.5) = 76
    // Both move by the same 76 dots and keep their distance: 10 + 76 = 86 and 21 + 76 = 97.
    EXPECT_EQ(a->X, 86);
    EXPECT_EQ(b->X, 97);
    editor.centre(true); // box 5..24: 32 - round(14.5) = 18
    // Vertically both move by 18: 5 + 18 = 23 and 20 + 18 = 38.
    EXPECT_EQ(a->Y, 23);
    EXPECT_EQ(b->Y, 38);
}

TEST_F(CanvasEditor, EqualSpacingPlacesTheMiddleObjectsAndNeverLeavesThePanel)
{
    // The objects are ordered by position, not by list order: middle was added last yet lies
    // between the others. It goes to first's right edge 10 plus the step 40, that is 50.
    TLCDBlockObj* first = place(413, 0, 0, 10, 10);
    TLCDBlockObj* last = place(413, 100, 0, 20, 10);
    TLCDBlockObj* middle = place(413, 10, 0, 10, 10);
    editor.selectAll();
    editor.equalSpacing(false); // free 120 - 0 - 40 = 80, step 40
    EXPECT_EQ(first->X, 0);
    EXPECT_EQ(middle->X, 50);
    EXPECT_EQ(last->X, 100);

    // Overlapping objects make the step negative (-94 here): the middle one
    // would start at -84 and stops at the edge instead.
    screen().Objects.clear();
    first = place(413, 0, 0, 10, 10);
    middle = place(413, 1, 20, 180, 10);
    last = place(413, 2, 40, 10, 10);
    editor.selectAll();
    editor.equalSpacing(false);
    // Only the middle object moves; first and last keep their places.
    EXPECT_EQ(middle->X, 0);
    EXPECT_EQ(first->X, 0);
    EXPECT_EQ(last->X, 2);

    screen().Objects.clear();
    place(413, 0, 0, 10, 10);
    // The same holds vertically: a tall middle object would start above the panel and stops at y
    // 0.
    middle = place(413, 20, 1, 10, 50);
    place(413, 40, 2, 10, 10);
    editor.selectAll();
    editor.equalSpacing(true);
    EXPECT_EQ(middle->Y, 0);

    screen().Objects.clear();
    place(413, 0, 0, 10, 10);
    middle = place(413, 10, 0, 10, 10);
    editor.selectAll();
    editor.equalSpacing(false);
    EXPECT_EQ(middle->X, 10) << "fewer than three: nothing happens";
}

TEST_F(CanvasEditor, OnlyObjectsSharingADotOverlap)
{
    place(411, 0, 0, 16, 16);
    // The first lamp covers dots 0 to 15 and the second starts at (16, 16), so at the touching
    // corner they share no dot.
    place(411, 16, 16, 16, 16);
    EXPECT_FALSE(editor.hasOverlaps()) << "touching at the corner";
    // A 4-dot object at x 15 shares dot 15 with the first lamp.
    place(411, 15, 0, 4, 4);
    EXPECT_TRUE(editor.hasOverlaps());
}

// ---- zoom ----

// What the four gestures of the mouse leave in dots at one zoom: the canvas
// pixels are those of that zoom, the results must not depend on it.
struct GestureResults
{
    // Boxes in dots left by placing the lamp, moving it and resizing the bar, and whether the band
    // selected the lamp alone.
    Box placed, moved, resized;
    bool bandSelected = false;
    friend bool operator==(const GestureResults&, const GestureResults&) = default;
    friend void PrintTo(const GestureResults& r, std::ostream* os)
    {
        *os << "placed ";
        PrintTo(r.placed, os);
        *os << " moved ";
        PrintTo(r.moved, os);
        *os << " resized ";
        PrintTo(r.resized, os);
        *os << " band " << r.bandSelected;
    }
};

// Builds its own folder, project, stack, view and editor, so every zoom starts from the same empty
// screen and no state carries over between runs.
GestureResults gesturesAt(double zoom)
{
    TempProgramFolder folder;
    TProgramObj project;
    QUndoStack stack;
    FakeView view;
    TCanvasEditor editor{view};
    editor.setScreen(&project, project.FindScreen(1), &stack);
    editor.setZoom(zoom);
    Tpageobj& screen = *editor.screen();
    // Converts dots through the zoom under test instead of the default used by px().
    const auto at = [zoom](int x, int y) {
        return QPoint(TCanvasEditor::dotToPixel(x, zoom), TCanvasEditor::dotToPixel(y, zoom));
    };
    GestureResults r;

    // Placing: the frame follows the mouse on a grid of 4 dots.
    editor.chooseTool(411);
    // The mouse at (23, 9) snaps the frame to (24, 8).
    editor.mouseMove(at(23, 9), false);
    editor.mousePress(at(23, 9), Qt::LeftButton, false);
    editor.mouseRelease(at(23, 9));
    TLCDBlockObj* lamp = screen.Objects.back().get();
    r.placed = frame(*lamp);

    // Moving: exactly as far as the mouse went.
    editor.mousePress(at(25, 11), Qt::LeftButton, false);
    editor.mouseMove(at(30, 20), true);
    // The press is inside the lamp, which spans 24 to 39. The release at (31, 22) is 6 and 11 dots
    // from the press, so the lamp ends at (30, 19). The intermediate move does not decide the
    // final place.
    editor.mouseRelease(at(31, 22));
    r.moved = frame(*lamp);

    // Resizing a bar graph by its bottom right handle.
    TLCDBlockObj* bar = screen.AddObject(416, 100, 8);
    // Sized directly, so the drag has a known 16 x 40 start.
    bar->Width = 16;
    bar->Height = 40;
    // Clears the lamp's selection, so the click on the bar makes it the only selection and gives
    // it handles.
    screen.SelectAll(false);
    editor.mousePress(at(101, 9), Qt::LeftButton, false);
    editor.mouseRelease(at(101, 9));
    // The bar's pixel box at this zoom. Its bottom-right corner must be zone 15 whatever the zoom.
    const TRect pixels = TCanvasEditor::pixelRect(*bar, zoom);
    const QPoint handle(pixels.Right, pixels.Bottom);
    EXPECT_EQ(editor.zoneAt(handle), 15) << zoom;
    editor.mousePress(handle, Qt::LeftButton, false);
    editor.mouseMove(at(130, 60), true);
    editor.mouseRelease(at(130, 60));
    r.resized = frame(*screen.Objects.back());

    // A rubber band from beside the lamp that touches its far edge.
    const Box l = frame(*screen.Objects.front());
    // Starts at the lamp's far edge, x + w, and reaches 10 dots right and 4 down. It touches the
    // lamp only at that edge and stays clear of the bar.
    editor.mousePress(at(l.x + l.w, 2), Qt::LeftButton, false);
    editor.mouseMove(at(l.x + l.w + 10, l.y + 4), true);
    editor.mouseRelease(at(l.x + l.w + 10, l.y + 4));
    r.bandSelected = screen.Objects.front()->Selected && !screen.Objects.back()->Selected;
    return r;
}

TEST(CanvasEditorZoom, EveryGestureGivesTheSameDotsAtEveryZoom)
{
    const GestureResults normal = gesturesAt(TCanvasEditor::Zoom);
    // The bar is dragged to (130, 60), giving 130 - 100 = 30 by 60 - 8 = 52.
    EXPECT_EQ(normal.placed, (Box{24, 8, 16, 16}));
    EXPECT_EQ(normal.moved, (Box{30, 19, 16, 16}));
    EXPECT_EQ(normal.resized, (Box{100, 8, 30, 52}));
    EXPECT_TRUE(normal.bandSelected);
    // Zooms both below and above the default, including non-integer ones, must give the same dots.
    for (const double zoom : {1.0, 1.5, 3.0, 4.0, 6.25, 12.0})
        EXPECT_EQ(gesturesAt(zoom), normal) << "zoom " << zoom;
}

TEST(CanvasEditorZoom, HandlesAreNineByNinePixelsAtEveryZoom)
{
    TProgramObj project;
    FakeView view;
    TCanvasEditor editor{view};
    // No undo stack: this test only asks for zones and shapes.
    editor.setScreen(&project, project.FindScreen(1), nullptr);
    TLCDBlockObj* bar = editor.screen()->AddObject(416, 40, 8);
    bar->Selected = true;
    for (const double zoom : {1.0, 2.25, 4.0, 8.0}) {
        editor.setZoom(zoom);
        const TRect r = TCanvasEditor::pixelRect(*bar, zoom);
        // The handle square reaches 4 pixels to either side of the edge pixel, 9 pixels in all, at
        // every zoom. 5 pixels out misses it.
        EXPECT_EQ(editor.zoneAt({r.Left - 4, r.Top + 4}), 11) << zoom;
        EXPECT_EQ(editor.zoneAt({r.Right + 4, r.Bottom - 4}), 15) << zoom;
        EXPECT_NE(editor.zoneAt({r.Right + 5, r.Bottom}), 15) << zoom;
        EXPECT_EQ(editor.zoneAt({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}), 1) << zoom;
        // The right-middle handle shows shape 12 at every zoom.
        EXPECT_EQ(editor.cursorShape({r.Right, (r.Top + r.Bottom) / 2}), 12) << zoom;
    }
}

// ---- presses that lose their release, Esc ----

TEST_F(CanvasEditor, APressWhoseReleaseWentElsewhereLeavesNothingHeld)
{
    TLCDBlockObj* lamp = place(411, 10, 10, 16, 16);
    const struct
    {
        const char* name;
        std::function<void()> lose;
    } ways[] = {
        {"a move with the button up",
         [this] {
             editor.mouseMove(px(40, 30), false);
         }},
        {"the canvas said so",
         [this] {
             editor.cancelPress();
         }},
        {"a tool was chosen",
         [this] {
             editor.chooseTool(411);
         }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.name);
        // Each round starts with the selecting tool. A press on the lamp and a move with the
        // button down start a drag. The way under test then drops the press, so the later release
        // must move nothing.
        editor.chooseTool(410);
        editor.mousePress(px(11, 11), Qt::LeftButton, false);
        editor.mouseMove(px(30, 20), true);
        w.lose();
        EXPECT_FALSE(editor.buttonDown());
        EXPECT_EQ(editor.dragMode(), 0);
        editor.mouseRelease(px(30, 20));
        EXPECT_EQ(frame(*lamp), (Box{10, 10, 16, 16})) << "a lost press moves nothing";
    }
    EXPECT_EQ(stack.count(), 0);

    // The right button selects for the context menu, whose own loop takes the release.
    editor.chooseTool(410);
    screen().SelectAll(false);
    // The right press selects the lamp but leaves no button held. The following tool click
    // therefore creates normally.
    editor.mousePress(px(11, 11), Qt::RightButton, false);
    EXPECT_TRUE(lamp->Selected);
    EXPECT_FALSE(editor.buttonDown());
    create(411, 100, 40);
    EXPECT_EQ(screen().Objects.size(), 2u) << "the next tool click places an object";
}

TEST_F(CanvasEditor, ARefusedCreationLeavesTheNextToolClickFree)
{
    fill(411, 100);
    editor.chooseTool(411);
    // With 100 lamps the press is refused at once with two messages. No release is sent, and the
    // editor must not wait for one.
    editor.mousePress(px(100, 40), Qt::LeftButton, false); // the limit message takes the release
    ASSERT_EQ(view.messages.size(), 2);
    EXPECT_FALSE(editor.buttonDown());
    // After one lamp is removed, the full creation gesture succeeds and places the new lamp at x
    // 100.
    screen().Objects.pop_back();
    create(411, 100, 40);
    EXPECT_EQ(screen().Objects.size(), 100u);
    EXPECT_EQ(screen().Objects.back()->X, 100);
}

TEST_F(CanvasEditor, EscCancelsTheDragThenTheToolThenTheSelection)
{
    TLCDBlockObj* lamp = place(411, 10, 10, 16, 16);
    // escape returns true whenever it cancelled something. The first press drags the lamp, and Esc
    // drops that drag before the release.
    editor.mousePress(px(11, 11), Qt::LeftButton, false);
    editor.mouseMove(px(60, 40), true);
    ASSERT_TRUE(editor.escape());
    editor.mouseRelease(px(60, 40));
    EXPECT_EQ(frame(*lamp), (Box{10, 10, 16, 16})) << "first the drag";
    EXPECT_TRUE(lamp->Selected);

    // A press on empty canvas starts a band. After Esc, releasing at (5, 5), where the band would
    // cover the lamp, selects nothing.
    editor.mousePress(px(100, 50), Qt::LeftButton, false);
    editor.mouseMove(px(120, 60), true);
    ASSERT_TRUE(editor.escape());
    editor.mouseRelease(px(5, 5));
    EXPECT_FALSE(lamp->Selected) << "a cancelled band selects nothing";

    click(11, 11);
    editor.chooseTool(415);
    ASSERT_TRUE(editor.escape());
    EXPECT_EQ(editor.tool(), 410) << "then the creation tool";
    EXPECT_EQ(screen().Objects.size(), 1u);

    click(11, 11);
    ASSERT_TRUE(editor.escape());
    EXPECT_FALSE(lamp->Selected) << "then the selection";
    EXPECT_EQ(lastEditor(), nullptr);
    // None of the cancelled actions left an undo step.
    EXPECT_FALSE(editor.escape()) << "nothing left";
    EXPECT_EQ(stack.count(), 0);
}

// ---- undo ----

TEST_F(CanvasEditor, UndoAndRedoPutBackEveryKindOfChangeExactly)
{
    // A lamp, a bar and a text object on screen 1, plus a value object on screen 2, give every
    // kind of change something to work on.
    place(411, 10, 10, 16, 16);
    place(416, 50, 8, 16, 48);
    place(413, 100, 40, 48, 16);
    place(415, 0, 0, 40, 16, project.FindScreen(2));

    // The steps run one after another on the same project. Each must change the JSON and add
    // exactly one step, and undo and redo must give back the exact text from before and after.
    const struct
    {
        const char* name;
        std::function<void()> change;
    } steps[] = {
        {"move",
         [this] {
             dragPixels(px(11, 11), px(30, 21));
         }},
        {"resize",
         [this] {
             click(51, 9);
             TLCDBlockObj* bar = screen().FirstSelected();
             dragPixels(handlePixel(*bar, 15), px(90, 63));
         }},
        {"create",
         [this] {
             create(417, 60, 0);
         }},
        {"paste",
         [this] {
             click(101, 41);
             editor.copy();
             editor.paste();
         }},
        {"delete",
         [this] {
             click(101, 41);
             editor.deleteSelection();
         }},
        {"key move",
         [this] {
             click(101, 41);
             editor.arrowPressed(Arrow::Down, false, true);
         }},
        {"equal spacing",
         [this] {
             editor.selectAll();
             editor.equalSpacing(false);
         }},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        const QString before = json(project);
        const int count = stack.count();
        s.change();
        const QString after = json(project);
        ASSERT_NE(before, after);
        ASSERT_EQ(stack.count(), count + 1) << "one gesture, one step";
        // The selected places after the change, checked again after redo.
        const std::vector<int> selectedAfter = TProjectRecords::SelectedPlaces(screen());
        view.restored.clear();
        stack.undo();
        EXPECT_EQ(json(project), before);
        // Each undo reports screen 1 to the view exactly once.
        EXPECT_EQ(view.restored, std::vector<int>{1});
        // Undo restores the screen, and the editor must then point at the project's current screen
        // 1.
        EXPECT_EQ(editor.screen(), project.FindScreen(1)) << "the editor follows the new screen objects";
        EXPECT_EQ(lastEditor(), screen().CountSelected() == 1 ? screen().FirstSelected() : nullptr)
            << "the selection of the screen came back, and with one object its editor";
        stack.redo();
        EXPECT_EQ(json(project), after);
        EXPECT_EQ(editor.screen(), project.FindScreen(1));
        EXPECT_EQ(TProjectRecords::SelectedPlaces(screen()), selectedAfter);
    }
}

TEST_F(CanvasEditor, UndoStepsOutliveTheEditor)
{
    place(411, 10, 10, 16, 16);
    const QString before = json(project);
    {
        // A second view and editor that are destroyed before the undo. The step they recorded must
        // still apply to the project afterwards.
        FakeView otherView;
        TCanvasEditor shortLived(otherView);
        shortLived.setScreen(&project, project.FindScreen(1), &stack);
        // A press at dot 11 and a release at dot 40 with no move in between still record one step.
        shortLived.mousePress(px(11, 11), Qt::LeftButton, false);
        shortLived.mouseRelease(px(40, 11));
    }
    ASSERT_EQ(stack.count(), 1);
    stack.undo();
    EXPECT_EQ(json(project), before);
}

} // namespace
