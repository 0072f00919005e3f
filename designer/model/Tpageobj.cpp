/*
 * A screen of the panel: its number, its up and down screen links, a description and an ordered
 * list of owned objects, where the last one is drawn on top. Editing works through selection flags
 * on the objects. Hit tests, selection by rectangle, deletion, moving, reordering, alignment,
 * centring and spacing all act on the selected objects. The screen's binary record writes a header
 * and then each object with its type code. Loading rebuilds every object through CreateObject,
 * using the screen's shared object context.
 */
#include "Tpageobj.h"

#include "RectHelpers.h"
#include "Rounding.h"
#include "TBinaryReader.h"
#include "TBinaryWriter.h"
#include "TLcdKey.h"

#include <QString>
#include <algorithm>

namespace {

// The shortest object entry: its type code and the common record header.
constexpr int MinObjectEntryBytes = 4 + 8 + 3 + 6 * 4;

TRect frameOf(const TLCDBlockObj& o)
{
    // Right and Bottom lie one past the last dot: X 10 with Width 5 gives Left 10 and Right 15.
    return {o.X, o.Y, o.X + o.Width, o.Y + o.Height};
}

// The dots an object covers: its frame without the right and bottom edges.
TRect dotsOf(const TLCDBlockObj& o)
{
    return {o.X, o.Y, o.X + o.Width - 1, o.Y + o.Height - 1};
}

TRect unite(const TRect& a, const TRect& b)
{
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
            std::max(a.Bottom, b.Bottom)};
}

} // namespace

Tpageobj::Tpageobj(std::shared_ptr<const TObjectContext> context, std::int32_t screenNo,
                   std::int32_t upScreen, std::int32_t downScreen)
    : ScreenNo(screenNo), UpScreen(upScreen), DownScreen(downScreen), context_(std::move(context))
{
    // A null context is replaced by a default one, so context_ is never null when CreateObject
    // dereferences it.
    if (!context_)
        context_ = std::make_shared<const TObjectContext>();
}

Tpageobjpty Tpageobj::Properties() const
{
    return {Description, ScreenNo, UpScreen, DownScreen};
}

void Tpageobj::SetProperties(const Tpageobjpty& properties)
{
    Description = properties.Description;
    ScreenNo = properties.ScreenNo;
    UpScreen = properties.UpScreen;
    DownScreen = properties.DownScreen;
}

// ---- objects ----

TLCDBlockObj* Tpageobj::AddObject(int typeCode, std::int32_t x, std::int32_t y)
{
    std::unique_ptr<TLCDBlockObj> object = MakeObject(typeCode, x, y);
    // When MakeObject answers null (an unknown type, or no free key place), nothing is added and
    // the answer is null.
    return object ? AppendObject(std::move(object)) : nullptr;
}

std::unique_ptr<TLCDBlockObj> Tpageobj::MakeObject(int typeCode, std::int32_t x, std::int32_t y) const
{
    if (!IsObjectTypeCode(typeCode))
        return nullptr;
    int keyIndex = -1;
    // A key needs a free key place first, so a screen with all MaxKeys places taken makes no key.
    if (typeCode == TObjectKind::Key) {
        keyIndex = FreeKeyIndex();
        if (keyIndex < 0)
            return nullptr;
    }
    std::unique_ptr<TLCDBlockObj> object = CreateObject(typeCode, *context_);
    if (!object)
        return nullptr;
    if (keyIndex >= 0)
        AssignKeyIndex(*object, keyIndex);
    // A new object starts out selected, placed at x, y by MoveTo.
    object->Selected = true;
    object->MoveTo(x, y);
    return object;
}

TLCDBlockObj* Tpageobj::AppendObject(std::unique_ptr<TLCDBlockObj> object)
{
    Objects.push_back(std::move(object));
    return Objects.back().get();
}

// Answers 0 when adding is allowed, 1 when the screen already holds MaxObjects objects, and 2 when
// a value object would go past MaxValueObjects.
int Tpageobj::CanAddObject(int typeCode) const
{
    if (int(Objects.size()) >= MaxObjects)
        return 1;
    if (TObjectKind::IsValueObject(typeCode) && CountValueObjects() >= MaxValueObjects)
        return 2;
    return 0;
}

int Tpageobj::FreeKeyIndex() const
{
    // Key places outside 0 to MaxKeys-1 are ignored, and the lowest unused place is chosen.
    // Example: keys at places 0 and 2 give place 1.
    bool used[MaxKeys] = {};
    for (const auto& o : Objects) {
        if (const auto* key = dynamic_cast<const TLcdKey*>(o.get());
            key && key->KeyIndex >= 0 && key->KeyIndex < MaxKeys)
            used[key->KeyIndex] = true;
    }
    for (int i = 0; i < MaxKeys; ++i) {
        if (!used[i])
            return i;
    }
    return -1;
}

void Tpageobj::AssignKeyIndex(TLCDBlockObj& object, int keyIndex)
{
    if (auto* key = dynamic_cast<TLcdKey*>(&object)) {
        key->KeyIndex = keyIndex;
        key->Refit();
    }
}

int Tpageobj::CountByType(int typeCode) const
{
    return int(std::count_if(Objects.begin(), Objects.end(), [typeCode](const auto& o) {
        // A negative type code counts every object that is not null.
        return o && (typeCode < 0 || o->TypeCode == typeCode);
    }));
}

int Tpageobj::CountValueObjects() const
{
    return int(std::count_if(Objects.begin(), Objects.end(),
                             [](const auto& o) { return o && TObjectKind::IsValueObject(o->TypeCode); }));
}

// ---- selection ----

TLCDBlockObj* Tpageobj::ObjectAt(std::int32_t x, std::int32_t y) const
{
    // The search runs from the end, so the topmost object under the point is found.
    for (auto it = Objects.rbegin(); it != Objects.rend(); ++it) {
        if (*it && (*it)->ContainsPoint({x, y}))
            return it->get();
    }
    return nullptr;
}

void Tpageobj::SelectAll(bool selected)
{
    for (auto& o : Objects)
        o->Selected = selected;
}

void Tpageobj::SelectInRect(const TRect& dots)
{
    for (auto& o : Objects)
        o->Selected = IntersectRects(frameOf(*o), dots).intersects;
}

int Tpageobj::CountSelected() const
{
    return int(selectedObjects().size());
}

TLCDBlockObj* Tpageobj::FirstSelected() const
{
    const auto it = std::find_if(Objects.begin(), Objects.end(), [](const auto& o) { return o->Selected; });
    return it == Objects.end() ? nullptr : it->get();
}

std::vector<TLCDBlockObj*> Tpageobj::selectedObjects() const
{
    std::vector<TLCDBlockObj*> selected;
    for (const auto& o : Objects) {
        if (o->Selected)
            selected.push_back(o.get());
    }
    return selected;
}

std::optional<TRect> Tpageobj::SelectionBounds() const
{
    const auto selected = selectedObjects();
    if (selected.empty())
        return std::nullopt;
    TRect box = frameOf(*selected.front());
    for (const TLCDBlockObj* o : selected)
        box = unite(box, frameOf(*o));
    if (box.Width() <= 0 || box.Height() <= 0)
        return std::nullopt;
    return box;
}

int Tpageobj::DeleteSelected()
{
    // DeleteMark is set from Selected for every object, so an old mark on an unselected object is
    // cleared before the erase.
    for (auto& o : Objects)
        o->DeleteMark = o->Selected;
    const auto removed = std::erase_if(Objects, [](const auto& o) { return o->DeleteMark; });
    return int(removed);
}

void Tpageobj::MoveSelected(std::int32_t dx, std::int32_t dy)
{
    for (TLCDBlockObj* o : selectedObjects())
        o->MoveBy(dx, dy);
}

Tpageobj::HandleHit Tpageobj::HitTestSelected(const TPoint& pixel) const
{
    HandleHit hit;
    for (const auto& o : Objects) {
        if (!o->Selected)
            continue;
        hit.code = 0;
        const int code = o->HitTest(pixel);
        // The first selected object in list order with a positive hit code answers with its code
        // and frame.
        if (code > 0)
            return {code, frameOf(*o)};
    }
    return hit;
}

// ---- order and arrangement ----

void Tpageobj::moveSelectedToEnd(bool selectedOnTop)
{
    if (Objects.size() < 2)
        return;
    // stable_partition keeps the order inside each group. Objects whose flag differs from
    // selectedOnTop go first, so BringToFront puts the selected objects last (drawn on top) and
    // SendToBack puts them first.
    std::stable_partition(Objects.begin(), Objects.end(),
                          [selectedOnTop](const auto& o) { return o->Selected != selectedOnTop; });
}

void Tpageobj::BringToFront()
{
    moveSelectedToEnd(true);
}

void Tpageobj::SendToBack()
{
    moveSelectedToEnd(false);
}

void Tpageobj::RenumberObjects()
{
    // Sequence numbers start at 1 and follow the list order.
    std::int32_t seq = 0;
    for (auto& o : Objects)
        o->SeqNo = ++seq;
}

void Tpageobj::Align(bool toScreen, int side)
{
    RenumberObjects();
    const auto selected = selectedObjects();
    // Aligning to the screen needs one selected object; aligning objects to each other needs two.
    if (selected.size() < (toScreen ? 1u : 2u))
        return;
    TRect box{0, 0, PanelWidth, PanelHeight};
    if (!toScreen) {
        box = frameOf(*selected.front());
        for (const TLCDBlockObj* o : selected)
            box = unite(box, frameOf(*o));
    }
    for (TLCDBlockObj* o : selected) {
        // Side 0 is left, 1 right, 2 top and 3 bottom; any other value changes nothing. Example: a
        // box with Right at 100 and an object 20 wide gives X 80.
        switch (side) {
        case 0:
            o->X = box.Left;
            break;
        case 1:
            o->X = box.Right - o->Width;
            break;
        case 2:
            o->Y = box.Top;
            break;
        case 3:
            o->Y = box.Bottom - o->Height;
            break;
        default:
            break;
        }
    }
}

void Tpageobj::Centre(bool vertical)
{
    RenumberObjects();
    const auto selected = selectedObjects();
    if (selected.empty())
        return;
    TRect box = frameOf(*selected.front());
    for (const TLCDBlockObj* o : selected)
        box = unite(box, frameOf(*o));
    if (vertical) {
        // Example: a panel height of 64 with the box from Top 10 to Bottom 30 puts the middle at
        // 20, so dy is 32 - 20 = 12.
        const std::int32_t dy = PanelHeight / 2 - RoundInt((box.Top + box.Bottom) / 2.0);
        for (TLCDBlockObj* o : selected)
            o->Y += dy;
    } else {
        const std::int32_t dx = PanelWidth / 2 - RoundInt((box.Left + box.Right) / 2.0);
        for (TLCDBlockObj* o : selected)
            o->X += dx;
    }
}

void Tpageobj::Distribute(bool vertical)
{
    RenumberObjects();
    auto selected = selectedObjects();
    // At least three objects are needed. The first and last by position stay put, and the ones
    // between them are spaced with equal gaps.
    if (selected.size() <= 2)
        return;
    auto start = [vertical](TLCDBlockObj* o) -> std::int32_t& {
        return vertical ? o->Y : o->X;
    };
    auto extent = [vertical](const TLCDBlockObj* o) {
        return vertical ? o->Height : o->Width;
    };
    std::stable_sort(selected.begin(), selected.end(),
                     [&](TLCDBlockObj* a, TLCDBlockObj* b) { return start(a) < start(b); });

    TLCDBlockObj* first = selected.front();
    TLCDBlockObj* last = selected.back();
    std::int64_t used = 0;
    for (const TLCDBlockObj* o : selected)
        used += extent(o);
    // free is the span from the first object's start to the last object's end, less the extents of
    // all objects. Example: starts 0, 30 and 50 with widths of 10 give a span of 60, used 30 and
    // free 30, so the gap is 15 and the middle object moves to 25.
    const std::int64_t free = std::int64_t(start(last)) + extent(last) - start(first) - used;
    const int gap = RoundInt(double(free) / double(selected.size() - 1));
    for (size_t i = 1; i + 1 < selected.size(); ++i)
        start(selected[i]) = start(selected[i - 1]) + extent(selected[i - 1]) + gap;
}

bool Tpageobj::HasOverlaps() const
{
    for (size_t i = 0; i < Objects.size(); ++i) {
        for (size_t j = i + 1; j < Objects.size(); ++j) {
            // Compares the dots the objects cover (dotsOf), not the frames that SelectInRect uses.
            if (IntersectRects(dotsOf(*Objects[i]), dotsOf(*Objects[j])).intersects)
                return true;
        }
    }
    return false;
}

void Tpageobj::Paint(QPainter& canvas) const
{
    for (const auto& o : Objects) {
        // Objects whose type code is not a known object type are not painted.
        if (o && IsObjectTypeCode(o->TypeCode))
            o->Paint(canvas);
    }
}

std::optional<TRect> Tpageobj::TextAndBitmapBounds() const
{
    // The box starts inverted (Left at the panel width, Right at 0) so that a frame inside the
    // panel sets it. Afterwards only Left and Top are kept from going below 0.
    TRect box{PanelWidth, PanelHeight, 0, 0};
    bool found = false;
    for (const auto& o : Objects) {
        if (o->TypeCode != TObjectKind::StaticText && o->TypeCode != TObjectKind::Bitmap)
            continue;
        box = unite(box, frameOf(*o));
        found = true;
    }
    if (!found)
        return std::nullopt;
    box.Left = std::max(box.Left, 0);
    box.Top = std::max(box.Top, 0);
    return box;
}

void Tpageobj::CopyObjectsFrom(const Tpageobj& source)
{
    std::vector<std::unique_ptr<TLCDBlockObj>> copies;
    for (const auto& o : source.Objects) {
        // Each copy is made with this screen's context, not the source's, and objects that
        // CreateObject cannot make are dropped.
        std::unique_ptr<TLCDBlockObj> copy = o ? CreateObject(o->TypeCode, *context_) : nullptr;
        if (!copy)
            continue;
        copy->Assign(*o);
        copies.push_back(std::move(copy));
    }
    Objects = std::move(copies);
}

// ---- the screen record ----

void Tpageobj::SaveToStream(TBinaryWriter& out) const
{
    // Null entries and objects marked for deletion are left out, so the count written matches the
    // entries that follow it.
    std::vector<TLCDBlockObj*> written;
    for (const auto& o : Objects) {
        if (o && !o->DeleteMark)
            written.push_back(o.get());
    }
    // The field order must match LoadFromStream.
    out.fixed(ReservedBlock, 100);
    out.string(Description);
    out.i32(ScreenNo);
    out.i32(UpScreen);
    out.i32(DownScreen);
    out.i32(ScreenSpare);
    out.i32(std::int32_t(written.size()));
    for (TLCDBlockObj* o : written) {
        out.i32(o->TypeCode);
        o->SaveToStream(out);
    }
}

void Tpageobj::LoadFromStream(TBinaryReader& in)
{
    ReservedBlock = in.bytes(100, "screen reserved block");
    Description = in.string("screen Description");
    ScreenNo = in.i32("ScreenNo");
    UpScreen = in.i32("UpScreen");
    DownScreen = in.i32("DownScreen");
    ScreenSpare = in.i32("ScreenSpare");
    const std::int32_t count = in.count("screen object count", MinObjectEntryBytes);
    std::vector<std::unique_ptr<TLCDBlockObj>> objects;
    objects.reserve(size_t(count));
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t typeCode = in.i32("object type code");
        std::unique_ptr<TLCDBlockObj> object =
            IsObjectTypeCode(typeCode) ? CreateObject(typeCode, *context_) : nullptr;
        if (!object)
            in.fail(QStringLiteral("object %1 of screen %2 has the unknown type code %3")
                        .arg(i + 1)
                        .arg(ScreenNo)
                        .arg(typeCode),
                    "object type code");
        object->LoadFromStream(in);
        // TypeCode is set after the object's own record is loaded, from the code read before that
        // record.
        object->TypeCode = typeCode;
        objects.push_back(std::move(object));
    }
    // The old objects are replaced only after every entry has been read.
    Objects = std::move(objects);
}
