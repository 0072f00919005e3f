/*
 * Copies the selected objects of a screen into a file shared by the running Designers and pastes
 * them back. encode writes the source screen number, the count and then, for each selected object,
 * its type code followed by its own stream; decode reads in the same order, making each object
 * from its type code and appending it as selected. Copy removes the old file first, and Paste
 * treats a missing file as nothing to paste.
 */
#include "ClipboardFile.h"

#include "AppPaths.h"
#include "AtomicFile.h"
#include "EReadError.h"
#include "RegularFile.h"
#include "TBinaryReader.h"
#include "TBinaryWriter.h"
#include "Tpageobj.h"

#include <QFile>

namespace {

constexpr qsizetype MaxClipboardBytes = 64 * 1024 * 1024;

// Moves a pasted copy off its original: by step when there is room towards
// the far edge, else to the near edge when that is closer than step, else back.
std::int32_t offsetAway(std::int32_t at, std::int32_t size, std::int32_t step, std::int32_t panel)
{
    // With panel 128, step 6, at 120 and size 8 there is no room ahead (0 left), and at is not
    // below step, so the copy moves back to 114. With at 2 and size 122 only 4 are left ahead, and
    // at is below 6, so it goes to 0.
    if (panel - at - size >= step)
        return at + step;
    if (at < step)
        return 0;
    return at - step;
}

} // namespace

QString ClipboardFile::path()
{
    // Shared by every running copy of Designer, so objects copy between them.
    return AppPaths::clipboardFile();
}

// Returns empty when nothing is selected. The count is written before the loop, so it must match
// the number of selected objects the loop writes.
QByteArray ClipboardFile::encode(const Tpageobj& screen)
{
    const int count = screen.CountSelected();
    if (count == 0)
        return {};
    TBinaryWriter out;
    out.i32(screen.ScreenNo);
    out.i32(count);
    for (const auto& o : screen.Objects) {
        if (!o->Selected)
            continue;
        out.i32(o->TypeCode);
        o->SaveToStream(out);
    }
    return out.data();
}

bool ClipboardFile::Copy(const Tpageobj& screen)
{
    // Removing first means an empty selection or a failed write leaves no clipboard file rather
    // than the previous copy.
    QFile::remove(path());
    const QByteArray bytes = encode(screen);
    return !bytes.isEmpty() && WriteFileAtomically(path(), bytes);
}

ClipboardFile::PasteResult ClipboardFile::Paste(Tpageobj& screen)
{
    RegularFile::Check why;
    // A missing file returns a default PasteResult; any other read problem gives Damaged with the
    // check's description of the path.
    const std::optional<QByteArray> bytes = RegularFile::readAll(path(), &why, MaxClipboardBytes);
    if (!bytes && why.problem == RegularFile::Problem::Missing)
        return {};
    if (!bytes)
        return {Damaged, 0, why.describe(path())};
    return decode(screen, *bytes, path());
}

ClipboardFile::PasteResult ClipboardFile::decode(Tpageobj& screen, const QByteArray& bytes,
                                                 const QString& source)
{
    PasteResult result;
    // Deselects everything first so that only the pasted objects end up selected.
    screen.SelectAll(false);
    TBinaryReader in(bytes, source);
    try {
        const std::int32_t from = in.i32("source screen number");
        const std::int32_t count = in.i32("object count");
        // The whole count must fit under MaxObjects before any object is read; the sum is taken in
        // 64 bits so a huge count cannot overflow it.
        if (count <= 0 || std::int64_t(screen.Objects.size()) + count > Tpageobj::MaxObjects)
            return {DoesNotFit, 0, {}};
        for (std::int32_t i = 0; i < count; ++i) {
            const std::int32_t typeCode = in.i32("object type code");
            int keyIndex = -1;
            // The key and value-object limits are checked object by object, so a paste can stop
            // part way and report how many objects were already appended.
            if (typeCode == TObjectKind::Key && (keyIndex = screen.FreeKeyIndex()) < 0)
                return {NoFreeKey, result.pasted, {}};
            if (TObjectKind::IsValueObject(typeCode) &&
                screen.CountValueObjects() >= Tpageobj::MaxValueObjects)
                return {ValueLimit, result.pasted, {}};
            std::unique_ptr<TLCDBlockObj> object =
                Tpageobj::IsObjectTypeCode(typeCode) ? CreateObject(typeCode, screen.context()) : nullptr;
            // The record of an unknown type has no known length: nothing after it can be read.
            if (!object)
                in.fail(QStringLiteral("object %1 has the type code %2, which makes no object")
                            .arg(i + 1)
                            .arg(typeCode),
                        "object type code");
            object->LoadFromStream(in);
            object->TypeCode = typeCode;
            object->Selected = true;
            if (keyIndex >= 0)
                Tpageobj::AssignKeyIndex(*object, keyIndex);
            // Pasting into the source screen shifts each copy by 6 in X and 4 in Y, or back, so
            // that it does not cover its original.
            if (from == screen.ScreenNo) {
                object->X = offsetAway(object->X, object->Width, 6, Tpageobj::PanelWidth);
                object->Y = offsetAway(object->Y, object->Height, 4, Tpageobj::PanelHeight);
            }
            screen.AppendObject(std::move(object));
            ++result.pasted;
        }
    } catch (const EReadError& e) {
        return {Damaged, result.pasted, QString::fromStdString(e.what())};
    }
    // On success the code is the number of objects pasted.
    result.code = result.pasted;
    return result;
}
