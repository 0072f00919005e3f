/*
 * Draws the preview of a screen by encoding it with EncodeScreenObjects and replaying the records
 * on a black canvas. Dot image records are drawn as packed. Each bar graph or trend chart record
 * is paired, in order, with the next object of its kind from the screen's list, and that object's
 * scale or frame is drawn at its place. Pairing holds because both walk the list the same way,
 * skipping objects marked deleted.
 */
#include "PanelScreenPicture.h"

#include "EncodeScreenObjects.h"
#include "MergeDotRecords.h"
#include "ObjectDotImages.h"
#include "TLcdBZTU.h"
#include "Tlcdqushitu.h"
#include "Tpageobj.h"

#include <algorithm>
#include <deque>

namespace {

constexpr int DotImageRecord = 3;
constexpr int BarGraphRecord = 6;
constexpr int TrendChartRecord = 7;

// The objects of one kind in the order their records follow each other.
std::deque<const TLCDBlockObj*> objectsOfKind(const Tpageobj& screen, int typeCode)
{
    std::deque<const TLCDBlockObj*> objects;
    for (const auto& o : screen.Objects)
        if (o->TypeCode == typeCode && !o->DeleteMark)
            objects.push_back(o.get());
    return objects;
}

const TLCDBlockObj* takeFirst(std::deque<const TLCDBlockObj*>& objects)
{
    if (objects.empty())
        return nullptr;
    const TLCDBlockObj* first = objects.front();
    objects.pop_front();
    return first;
}

// The scale or frame sits at the object's place, never left of or above the panel.
void drawAtObject(QImage& canvas, const TDotImage& image, const TLCDBlockObj& object)
{
    DrawDotImage(canvas, image.bytes, std::max(object.X, 0), std::max(object.Y, 0));
}

} // namespace

QImage PanelScreenPicture(const Tpageobj& screen, const TEncodeContext& context)
{
    QImage canvas(TLCDBlockObj::PanelWidth, TLCDBlockObj::PanelHeight, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    auto bars = objectsOfKind(screen, TObjectKind::BarGraph);
    auto trends = objectsOfKind(screen, TObjectKind::TrendChart);
    for (const QByteArray& record : EncodeScreenObjects(screen, context, {}).records) {
        // An empty record reads as type 0 and is passed over.
        switch (record.isEmpty() ? 0 : std::uint8_t(record[0])) {
        case DotImageRecord:
            DrawDotRecord(canvas, record);
            break;
        case BarGraphRecord:
            // A record with no object left to pair draws nothing.
            if (const TLCDBlockObj* bar = takeFirst(bars))
                drawAtObject(canvas, BarScaleDotImage(static_cast<const TLcdBZTU&>(*bar)), *bar);
            break;
        case TrendChartRecord:
            if (const TLCDBlockObj* trend = takeFirst(trends))
                drawAtObject(canvas, TrendFrameDotImage(static_cast<const Tlcdqushitu&>(*trend)), *trend);
            break;
        default:
            break;
        }
    }
    return canvas;
}
