/*
 * Packs a state text as a block type 4 record: style, the widest caption in 8-dot bytes, the
 * address group and the value format. One entry follows per filled state (its value as 16 bits,
 * the caption image length plus one, the image), and two 0xFFFF words close it. The caption drawer
 * and the object it draws for are parameters of EncodeStateRecord; EncodeStateText passes the text
 * drawer and the object itself.
 */
#include "EncodeStateText.h"

#include "ObjectDotImages.h"
#include "PackAddressGroup.h"
#include "Rounding.h"
#include "TCharMetrics.h"
#include "TLcdDText.h"
#include "TRecordBytes.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The panel reserves the widest caption in bytes of 8 dots.
int widestCaptionBytes(const TLcdDText& object)
{
    // A zero character width counts as 8. With width 6 a five-character caption takes (30 + 7) / 8
    // = 4 bytes; the largest is capped at 255 to fit one byte.
    const int charWidth = CharMetrics().LcdCharWidth == 0 ? 8 : CharMetrics().LcdCharWidth;
    qsizetype widest = 0;
    for (const TLcdDText::State& s : object.States)
        widest = std::max(widest, (charWidth * s.Caption.size() + 7) / 8);
    return int(std::min<qsizetype>(widest, 0xFF));
}

// HexValues 0 reads decimal, and 1 reads hex up to 0xFFFFFFFF. Anything else reads a real number
// rounded half to even, so "2.5" gives 2. A lone sign reads as 0, and non-finite values or values
// beyond 1e15 are refused.
std::optional<std::int64_t> readValue(const QByteArray& text, int hexValues)
{
    bool ok = false;
    if (hexValues == 0) {
        const qlonglong v = text.toLongLong(&ok, 10);
        return ok ? std::optional<std::int64_t>(v) : std::nullopt;
    }
    if (hexValues == 1) {
        const qulonglong v = text.toULongLong(&ok, 16);
        return ok && v <= 0xFFFFFFFFull ? std::optional<std::int64_t>(std::int64_t(v)) : std::nullopt;
    }
    if (text == "+" || text == "-")
        return 0;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v) || std::abs(v) > 1e15)
        return std::nullopt;
    return RoundHalfEven(v);
}

TDotImage textCaption(const TLCDBlockObj& owner, const QByteArray& caption)
{
    return TextDotImage(static_cast<const TLcdText&>(owner), caption);
}

} // namespace

TEncodedObject EncodeStateRecord(const TLcdDText& object, const TEncodeContext& context,
                                 TDotImage (*captionImage)(const TLCDBlockObj&, const QByteArray&),
                                 const TLCDBlockObj& owner)
{
    TRecordBytes record(4, object, context);
    record.u8(StyleCode(object.DoubleSize, object.Reverse));
    record.u8(widestCaptionBytes(object));
    PackAddressGroup(record, {true, TObjectKind::StateText, 2, object.Addr2, 2},
                     {object.StationNo, object.AddrType, object.Addr1, object.Addr2, object.Addr3});
    record.u8(object.HexValues);
    bool anyEntry = false;
    for (int i = 0; i < TLcdDText::StateCount; ++i) {
        const TLcdDText::State& s = object.States[i];
        const QByteArray valueText = s.ValueText.trimmed();
        if (valueText.isEmpty() || s.Caption.isEmpty())
            continue;
        const std::optional<std::int64_t> value = readValue(valueText, object.HexValues);
        // fail throws, so the value below is never read empty.
        if (!value)
            record.fail(QStringLiteral("value text \"%1\" of state %2 is not a number")
                            .arg(QString::fromLatin1(valueText))
                            .arg(i));
        record.int16(*value, "state value");
        const TDotImage image = captionImage(owner, s.Caption);
        if (image.bytes.isEmpty())
            record.fail(QStringLiteral("the caption of state %1 cannot be drawn").arg(i));
        record.u16(image.bytes.size() + 1);
        record.append(image.bytes);
        anyEntry = true;
    }
    // With no filled state the object adds no record.
    if (!anyEntry)
        return {};
    record.u16(0xFFFF);
    record.u16(0xFFFF);
    return {{record.finish()}};
}

TEncodedObject EncodeStateText(const TLcdDText& object, const TEncodeContext& context)
{
    return EncodeStateRecord(object, context, textCaption, object);
}
