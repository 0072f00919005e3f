/*
 * A trend chart object: a block object with a PLC station and a three-part address, a register
 * count, a data format and sign, a full and zero scale, a dot count and a sample interval. The
 * constructor takes its defaults from the project's PLC code. Assign, the binary record and the
 * JSON form each carry the same twelve fields, after the base class's own fields.
 */
#include "Tlcdqushitu.h"

#include "Devroll.h"
#include "JsonFields.h"
#include "TBinaryReader.h"
#include "TBinaryWriter.h"

#include <algorithm>

Tlcdqushitu::Tlcdqushitu(const TObjectContext& context) : TLCDBlockObj(TObjectKind::TrendChart, context)
{
    Width = 96;
    Height = 48;
    StationNo = Devroll::block_GetPlcAddress(context.plcCode);
    // Uses AddrType as it stands when the constructor body runs, which is its member default.
    const Devroll::AddressParts a =
        Devroll::numericDefaultAddress(context.plcCode, TObjectKind::TrendChart, AddrType);
    Addr1 = a[0];
    Addr2 = a[1];
    Addr3 = a[2];
    RegCount = Devroll::defaultRegisterCount(context.plcCode, TObjectKind::TrendChart, AddrType);
    // The scale range is taken for the register count chosen just above, so these two steps must
    // stay in this order.
    const Devroll::ValueRange range =
        Devroll::Get_numeric_ValueMinMax(context.plcCode, TObjectKind::TrendChart, 0, RegCount, 0);
    FullScale = range.max;
    ZeroScale = range.min;
}

void Tlcdqushitu::Assign(const TLCDBlockObj& source)
{
    TLCDBlockObj::Assign(source);
    // The chart fields are copied only when the source is also a trend chart; any other source
    // gives just the base fields.
    if (const auto* s = dynamic_cast<const Tlcdqushitu*>(&source)) {
        StationNo = s->StationNo;
        Addr1 = s->Addr1;
        Addr2 = s->Addr2;
        Addr3 = s->Addr3;
        RegCount = s->RegCount;
        AddrType = s->AddrType;
        DataFormat = s->DataFormat;
        Signed = s->Signed;
        FullScale = s->FullScale;
        ZeroScale = s->ZeroScale;
        DotCount = s->DotCount;
        SampleInterval = s->SampleInterval;
    }
}

void Tlcdqushitu::SaveToStream(TBinaryWriter& out)
{
    // The field order here must match LoadFromStream exactly, because the reader takes the fields
    // back in the same sequence.
    TLCDBlockObj::SaveToStream(out);
    out.i32(StationNo);
    out.i32(Addr1);
    out.i32(Addr2);
    out.i32(Addr3);
    out.i32(RegCount);
    out.i32(AddrType);
    out.i32(DataFormat);
    out.boolean(Signed);
    out.i64(FullScale);
    out.i64(ZeroScale);
    out.i32(DotCount);
    out.i32(SampleInterval);
}

void Tlcdqushitu::LoadFromStream(TBinaryReader& in)
{
    TLCDBlockObj::LoadFromStream(in);
    StationNo = in.i32("StationNo");
    Addr1 = in.i32("Addr1");
    Addr2 = in.i32("Addr2");
    Addr3 = in.i32("Addr3");
    RegCount = in.i32("RegCount");
    AddrType = in.i32("AddrType");
    DataFormat = in.i32("DataFormat");
    Signed = in.boolean("Signed");
    // Records before 1.3 kept the tail as a packed 56-byte block.
    if (RecordVersion < 1.3)
        in.skip(3, "Signed");
    FullScale = in.i64("FullScale");
    ZeroScale = in.i64("ZeroScale");
    DotCount = in.i32("DotCount");
    SampleInterval = in.i32("SampleInterval");
}

void Tlcdqushitu::WriteJson(QJsonObject& json) const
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
    // Converted to qint64 so that QJsonValue takes the 64-bit value; QJsonValue stores it as a
    // double, so magnitudes above 2^53 are not kept exactly.
    json[QStringLiteral("FullScale")] = qint64(FullScale);
    json[QStringLiteral("ZeroScale")] = qint64(ZeroScale);
    json[QStringLiteral("DotCount")] = DotCount;
    json[QStringLiteral("SampleInterval")] = SampleInterval;
}

void Tlcdqushitu::ReadJson(const QJsonObject& json)
{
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
    r.read("FullScale", FullScale);
    r.read("ZeroScale", ZeroScale);
    r.read("DotCount", DotCount);
    r.read("SampleInterval", SampleInterval);
}

void Tlcdqushitu::LimitDotCount()
{
    // Caps the dot count at the width less four: a chart 96 wide allows at most 92 dots. A smaller
    // count stays as it is.
    DotCount = std::min(DotCount, Width - 4);
}
