/*
 * Draws dot image records onto a black panel-sized canvas and packs the part covered by a box back
 * into one block type 3 record; DrawDotRecord reads the record head and DrawDotImage walks the
 * runs.
 */
#include "MergeDotRecords.h"

#include "PackDotImage.h"
#include "TLCDBlockObj.h"

#include <algorithm>

namespace {

constexpr int RecordHead = 5; // type, length, top, left
constexpr int ImageHead = 3;  // length, run count
constexpr int RunHead = 4;    // row, column, height, width

int byteAt(const QByteArray& bytes, qsizetype i)
{
    return std::uint8_t(bytes[i]);
}

void setDot(QImage& canvas, int x, int y, bool lit)
{
    if (x >= 0 && y >= 0 && x < canvas.width() && y < canvas.height())
        canvas.setPixel(x, y, lit ? 0xFFFFFFFFu : 0xFF000000u);
}

} // namespace

void DrawDotImage(QImage& canvas, const QByteArray& image, int left, int top)
{
    if (image.size() < ImageHead)
        return;
    // Bytes 0 and 1 hold the image length, which is not used here; the run count comes from byte
    // 2.
    const int runs = byteAt(image, 2);
    qsizetype at = ImageHead;
    // Stops when a run head would pass the end, and returns when a run's column bytes would.
    for (int r = 0; r < runs && at + RunHead <= image.size(); ++r) {
        const int row = byteAt(image, at), column = byteAt(image, at + 1);
        const int height = byteAt(image, at + 2), width = byteAt(image, at + 3);
        at += RunHead;
        if (at + width > image.size())
            return;
        for (int c = 0; c < width; ++c) {
            const int bits = byteAt(image, at + c);
            // Each column byte holds up to eight rows, bit k for row k; a run taller than 8 draws
            // only 8.
            for (int k = 0; k < std::min(height, 8); ++k)
                setDot(canvas, left + column + c, top + row + k, (bits >> k) & 1);
        }
        at += width;
    }
}

void DrawDotRecord(QImage& canvas, const QByteArray& record)
{
    if (record.size() < RecordHead + ImageHead)
        return;
    // Byte 3 is the top and byte 4 the left, so they are passed swapped to match DrawDotImage's
    // left, top.
    DrawDotImage(canvas, record.mid(RecordHead), byteAt(record, 4), byteAt(record, 3));
}

QByteArray MergeDotRecords(const std::vector<QByteArray>& records, const TRect& box)
{
    QImage canvas(TLCDBlockObj::PanelWidth, TLCDBlockObj::PanelHeight, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    for (const QByteArray& record : records)
        DrawDotRecord(canvas, record);
    // The box is cut to the panel; a box left with no width or height gives no record.
    const int left = std::clamp(box.Left, 0, TLCDBlockObj::PanelWidth);
    const int top = std::clamp(box.Top, 0, TLCDBlockObj::PanelHeight);
    const int right = std::clamp(box.Right, left, TLCDBlockObj::PanelWidth);
    const int bottom = std::clamp(box.Bottom, top, TLCDBlockObj::PanelHeight);
    if (right == left || bottom == top)
        return {};
    const QImage part = canvas.copy(left, top, right - left, bottom - top);
    // The picture is packed from origin (0, 0) because the record's top and left place it.
    const TDotImage image = PackDotImage(part, part.width(), part.height(), 0, 0, false);
    if (image.bytes.isEmpty())
        return {};
    QByteArray merged;
    const qsizetype length = RecordHead + image.bytes.size();
    merged.append(char(3));
    merged.append(char(length >> 8));
    merged.append(char(length));
    merged.append(char(top));
    merged.append(char(left));
    merged.append(image.bytes);
    return merged;
}
