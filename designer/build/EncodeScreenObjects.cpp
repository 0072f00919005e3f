/*
 * Turns a screen's objects into the panel's records. It works kind by kind in KindOrder and,
 * within a kind, in the screen's list order, skipping objects marked deleted. Each object is
 * encoded from a copy moved onto the panel, and its warnings and password use are gathered into
 * one result. Bitmap and static text records are held apart. They either go back in unchanged at
 * the place bitmaps hold in the order, or are drawn together and replaced by one merged dot image
 * record appended after all the others.
 */
#include "EncodeScreenObjects.h"

#include "EncodeBarGraph.h"
#include "EncodeBitmap.h"
#include "EncodeFunctionKey.h"
#include "EncodeLamp.h"
#include "EncodeMessageDisplay.h"
#include "EncodeRegister.h"
#include "EncodeStateText.h"
#include "EncodeStaticText.h"
#include "EncodeTimeDisplay.h"
#include "EncodeTrendChart.h"
#include "LogWriters.h"
#include "MergeDotRecords.h"
#include "TLcdBZTU.h"
#include "TLcdBitmap.h"
#include "TLcdDText.h"
#include "TLcdFText.h"
#include "TLcdKey.h"
#include "TLcdLight.h"
#include "TLcdLightDtext.h"
#include "TLcdText.h"
#include "TLcdTimepiece.h"
#include "Tlcdqushitu.h"
#include "Tpageobj.h"

#include <algorithm>
#include <array>
#include <memory>

namespace {

// Channel passed to AppendTrace for the record dumps.
constexpr int PackCodeTrace = 1;
// The order in which the panel expects a screen's records, by kind.
constexpr std::array<TObjectKind::Code, 10> KindOrder{
    TObjectKind::Lamp,           TObjectKind::Register,   TObjectKind::StateText, TObjectKind::BarGraph,
    TObjectKind::TrendChart,     TObjectKind::Key,        TObjectKind::Bitmap,    TObjectKind::StaticText,
    TObjectKind::MessageDisplay, TObjectKind::TimeDisplay};
// Above this many bytes of picture records the panel cannot show them apart.
constexpr int MaxPictureRecordBytes = 1603;

// Bitmaps and static texts are the kinds whose records can be merged into one picture.
bool isPicture(int typeCode)
{
    return typeCode == TObjectKind::Bitmap || typeCode == TObjectKind::StaticText;
}

// A copy of the object as the panel gets it: never left of or above the panel.
std::unique_ptr<TLCDBlockObj> panelCopy(const TLCDBlockObj& object)
{
    std::unique_ptr<TLCDBlockObj> copy = CreateObject(object.TypeCode, object.context());
    copy->Assign(object);
    // Assign refits some kinds to the panel; the record describes the object
    // as it stands, so its geometry and text come back as they were.
    copy->Width = object.Width;
    copy->Height = object.Height;
    if (auto* text = dynamic_cast<TLcdText*>(copy.get()))
        text->Text = static_cast<const TLcdText&>(object).Text;
    // Only the position is clamped: an object at X = -5 goes out at X = 0 with its width
    // unchanged, so it may reach further right than before.
    copy->X = std::max(object.X, 0);
    copy->Y = std::max(object.Y, 0);
    return copy;
}

// Picks the encoder by TypeCode; a kind without one gives an empty result, which adds no records,
// warnings or password use.
TEncodedObject encode(TLCDBlockObj& o, const TEncodeContext& c)
{
    switch (o.TypeCode) {
    case TObjectKind::Lamp:
        return EncodeLamp(static_cast<const TLcdLight&>(o), c);
    case TObjectKind::Key:
        return EncodeFunctionKey(static_cast<const TLcdKey&>(o), c);
    case TObjectKind::StaticText:
        return EncodeStaticText(static_cast<const TLcdText&>(o), c);
    case TObjectKind::StateText:
        return EncodeStateText(static_cast<const TLcdDText&>(o), c);
    case TObjectKind::Register:
        return EncodeRegister(static_cast<const TLcdFText&>(o), c);
    case TObjectKind::BarGraph:
        return EncodeBarGraph(static_cast<const TLcdBZTU&>(o), c);
    case TObjectKind::TrendChart:
        return EncodeTrendChart(static_cast<const Tlcdqushitu&>(o), c);
    case TObjectKind::Bitmap:
        return EncodeBitmap(static_cast<const TLcdBitmap&>(o), c);
    case TObjectKind::MessageDisplay:
        return EncodeMessageDisplay(static_cast<TLcdLightDtext&>(o), c);
    case TObjectKind::TimeDisplay:
        return EncodeTimeDisplay(static_cast<const TLcdTimepiece&>(o), c);
    default:
        return {};
    }
}

TRect pictureBounds(const std::vector<std::unique_ptr<TLCDBlockObj>>& pictures)
{
    // Starts inverted so the first picture sets every edge, and the result is the union of the
    // pictures. For example, 20 x 8 at (10, 5) and 16 x 16 at (40, 30) give Left 10, Top 5, Right
    // 56, Bottom 46. Right and Bottom are not cut to the panel here.
    TRect box{TLCDBlockObj::PanelWidth, TLCDBlockObj::PanelHeight, 0, 0};
    for (const auto& o : pictures) {
        box.Left = std::min(box.Left, o->X);
        box.Top = std::min(box.Top, o->Y);
        box.Right = std::max(box.Right, o->X + o->Width);
        box.Bottom = std::max(box.Bottom, o->Y + o->Height);
    }
    box.Left = std::max(box.Left, 0);
    box.Top = std::max(box.Top, 0);
    return box;
}

void traceRecords(int typeCode, const std::vector<QByteArray>& records)
{
    for (const QByteArray& record : records) {
        // A header line naming the kind, then the record in hex, for every record.
        AppendTrace(PackCodeTrace, QStringLiteral("Blocktype = %1 :").arg(typeCode));
        AppendTrace(PackCodeTrace, HexBytesText(record));
    }
}

} // namespace

TEncodedObject EncodeScreenObjects(const Tpageobj& screen, const TEncodeContext& context,
                                   const ProjectProgress& progress)
{
    TEncodedObject result;
    std::vector<QByteArray> pictureRecords;
    std::vector<std::unique_ptr<TLCDBlockObj>> pictures;
    int pictureBytes = 0;
    std::size_t pictureAt = 0; // where unmerged pictures go: after the keys
    for (const TObjectKind::Code kind : KindOrder) {
        // Bitmap comes just before StaticText in KindOrder, so this is the spot after the keys'
        // records; message and time displays, encoded later, land after it.
        if (kind == TObjectKind::Bitmap)
            pictureAt = result.records.size();
        for (const auto& object : screen.Objects) {
            if (object->TypeCode != kind || object->DeleteMark)
                continue;
            std::unique_ptr<TLCDBlockObj> copy = panelCopy(*object);
            const TEncodedObject encoded = encode(*copy, context);
            // One step per encoded object, taken only after its encoder returned.
            progress.step();
            if (context.packTraces)
                traceRecords(kind, encoded.records);
            result.usesPassword = result.usesPassword || encoded.usesPassword;
            result.warnings.insert(result.warnings.end(), encoded.warnings.begin(), encoded.warnings.end());
            auto& target = isPicture(kind) ? pictureRecords : result.records;
            for (const QByteArray& record : encoded.records) {
                target.push_back(record);
                if (isPicture(kind))
                    pictureBytes += int(record.size());
            }
            // The panel copies are kept because the merged picture's box is taken from their
            // clamped positions.
            if (isPicture(kind))
                pictures.push_back(std::move(copy));
        }
    }
    // Merging needs two or more pictures and either ScreenSpare set to 1 or more than
    // MaxPictureRecordBytes of picture records: three pictures of 1700 bytes in all merge, a
    // single picture of 5000 bytes never does.
    const bool merge =
        pictures.size() > 1 && (screen.ScreenSpare == 1 || pictureBytes > MaxPictureRecordBytes);
    if (!merge) {
        result.records.insert(result.records.begin() + std::ptrdiff_t(pictureAt), pictureRecords.begin(),
                              pictureRecords.end());
        return result;
    }
    // The merged record goes last, after the time displays; when MergeDotRecords returns nothing,
    // no picture record is left at all.
    const QByteArray merged = MergeDotRecords(pictureRecords, pictureBounds(pictures));
    if (!merged.isEmpty())
        result.records.push_back(merged);
    return result;
}
