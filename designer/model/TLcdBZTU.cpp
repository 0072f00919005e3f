/*
 * Implements the bar graph object: defaults from the PLC model, copying, binary and JSON storage,
 * and reorientation. The binary record is the base record followed by the bar fields. Records
 * older than 1.3 carry padding between some fields, which LoadFromStream skips. SetDirection
 * applies FrameForDirection, so the frame the property panel shows is the one the bar gets.
 */
#include "TLcdBZTU.h"

#include "Devroll.h"
#include "JsonFields.h"
#include "TBinaryReader.h"
#include "TBinaryWriter.h"

#include <algorithm>

TLcdBZTU::TLcdBZTU(const TObjectContext& context) : TLCDBlockObj(TObjectKind::BarGraph, context)
{
    Width = 16;
    Height = 48;
    // Station, address and register count come from the PLC model in context.plcCode, using
    // AddrType at its default value.
    StationNo = Devroll::block_GetPlcAddress(context.plcCode);
    const Devroll::AddressParts a =
        Devroll::numericDefaultAddress(context.plcCode, TObjectKind::BarGraph, AddrType);
    Addr1 = a[0];
    Addr2 = a[1];
    Addr3 = a[2];
    // RegCount is set before the value range, because the range is asked for with this register
    // count.
    RegCount = Devroll::defaultRegisterCount(context.plcCode, TObjectKind::BarGraph, AddrType);
    const Devroll::ValueRange range =
        Devroll::Get_numeric_ValueMinMax(context.plcCode, TObjectKind::BarGraph, 0, RegCount, 0);
    FullScale = range.max;
    ZeroScale = range.min;
}

void TLcdBZTU::Assign(const TLCDBlockObj& source)
{
    TLCDBlockObj::Assign(source);
    // A source of another type copies only the base fields.
    if (const auto* s = dynamic_cast<const TLcdBZTU*>(&source)) {
        StationNo = s->StationNo;
        Addr1 = s->Addr1;
        Addr2 = s->Addr2;
        Addr3 = s->Addr3;
        RegCount = s->RegCount;
        AddrType = s->AddrType;
        DataFormat = s->DataFormat;
        Signed = s->Signed;
        SpareW = s->SpareW;
        SpareH = s->SpareH;
        FullScale = s->FullScale;
        ZeroScale = s->ZeroScale;
        Direction = s->Direction;
    }
}

// Always writes the unpadded layout, so a pre-1.3 record is rewritten in the current form when
// saved.
void TLcdBZTU::SaveToStream(TBinaryWriter& out)
{
    TLCDBlockObj::SaveToStream(out);
    out.i32(StationNo);
    out.i32(Addr1);
    out.i32(Addr2);
    out.i32(Addr3);
    out.i32(RegCount);
    out.i32(AddrType);
    out.u8(DataFormat);
    out.boolean(Signed);
    out.i32(SpareW);
    out.i32(SpareH);
    out.i64(FullScale);
    out.i64(ZeroScale);
    out.i32(Direction);
}

void TLcdBZTU::LoadFromStream(TBinaryReader& in)
{
    TLCDBlockObj::LoadFromStream(in);
    // Records before 1.3 kept the tail as a packed 64-byte block.
    const bool packed = RecordVersion < 1.3;
    StationNo = in.i32("StationNo");
    Addr1 = in.i32("Addr1");
    Addr2 = in.i32("Addr2");
    Addr3 = in.i32("Addr3");
    RegCount = in.i32("RegCount");
    AddrType = in.i32("AddrType");
    DataFormat = in.u8("DataFormat");
    // In packed records, 2 padding bytes follow Signed, and 4 follow SpareH and Direction.
    Signed = in.boolean("Signed");
    if (packed)
        in.skip(2, "Signed");
    SpareW = in.i32("SpareW");
    SpareH = in.i32("SpareH");
    if (packed)
        in.skip(4, "SpareH");
    FullScale = in.i64("FullScale");
    ZeroScale = in.i64("ZeroScale");
    Direction = in.i32("Direction");
    if (packed)
        in.skip(4, "Direction");
}

void TLcdBZTU::WriteJson(QJsonObject& json) const
{
    TLCDBlockObj::WriteJson(json);
    json[QStringLiteral("StationNo")] = StationNo;
    json[QStringLiteral("Addr1")] = Addr1;
    json[QStringLiteral("Addr2")] = Addr2;
    json[QStringLiteral("Addr3")] = Addr3;
    json[QStringLiteral("RegCount")] = RegCount;
    json[QStringLiteral("AddrType")] = AddrType;
    json[QStringLiteral("DataFormat")] = DataFormat;
    json[QStringLiteral("Signed")] = Signed;
    json[QStringLiteral("SpareW")] = SpareW;
    json[QStringLiteral("SpareH")] = SpareH;
    // Cast to qint64 so QJsonValue takes the 64-bit constructor.
    json[QStringLiteral("FullScale")] = qint64(FullScale);
    json[QStringLiteral("ZeroScale")] = qint64(ZeroScale);
    json[QStringLiteral("Direction")] = Direction;
}

void TLcdBZTU::ReadJson(const QJsonObject& json)
{
    // Each field missing from the JSON keeps its current value.
    TLCDBlockObj::ReadJson(json);
    const JsonFields r(json, {});
    r.read("StationNo", StationNo);
    r.read("Addr1", Addr1);
    r.read("Addr2", Addr2);
    r.read("Addr3", Addr3);
    r.read("RegCount", RegCount);
    r.read("AddrType", AddrType);
    r.read("DataFormat", DataFormat);
    r.read("Signed", Signed);
    r.read("SpareW", SpareW);
    r.read("SpareH", SpareH);
    r.read("FullScale", FullScale);
    r.read("ZeroScale", ZeroScale);
    r.read("Direction", Direction);
}

// Also moves and resizes the bar by the frame rule below.
void TLcdBZTU::SetDirection(std::int32_t direction)
{
    Direction = direction;
    const Frame frame = FrameForDirection(direction, {X, Y, Width, Height});
    X = frame.X;
    Y = frame.Y;
    Width = frame.Width;
    Height = frame.Height;
}

// Example: a horizontal direction with X 180, Y 0, Width 16, Height 48 swaps to 48 by 16 and
// clamps X to 192 − 48 = 144. A vertical bar 16 by 80 gets Height 64 and Y 0.
TLcdBZTU::Frame TLcdBZTU::FrameForDirection(std::int32_t direction, Frame frame)
{
    if (IsVertical(direction)) {
        if (frame.Width > frame.Height)
            std::swap(frame.Width, frame.Height);
        frame.Height = std::min(frame.Height, PanelHeight);
    } else if (frame.Height > frame.Width) {
        std::swap(frame.Width, frame.Height);
    }
    frame.Width = std::min(frame.Width, PanelWidth);
    // max(0, …) keeps the upper bound of std::clamp from going below 0; a horizontal bar's Height
    // is never capped, so 64 − Height can be negative.
    frame.X = std::clamp(frame.X, 0, std::max(0, PanelWidth - frame.Width));
    frame.Y = std::clamp(frame.Y, 0, std::max(0, PanelHeight - frame.Height));
    return frame;
}
