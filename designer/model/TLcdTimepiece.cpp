/*
 * Models a clock display: a text object whose Text is a time pattern picked by TimeFormat, or by
 * the week format when WeekMode is on. SetTimeFormat and SetWeekMode keep TimeFormat, Text and
 * Width in step. The load paths only rebuild Text through RefreshTimeText, so Width keeps whatever
 * the base record or the caller gave it. The binary record and the JSON object carry the same
 * fields in the same order, after the base text fields.
 */
#include "TLcdTimepiece.h"

#include "Devroll.h"
#include "JsonFields.h"
#include "TBinaryReader.h"
#include "TBinaryWriter.h"

#include <algorithm>

TLcdTimepiece::TLcdTimepiece(const TObjectContext& context) : TLcdText(TObjectKind::TimeDisplay, context)
{
    // With week mode off, format 0's text "YYYY-MM-DD HH-MM-SS" has 19 characters, so CharCount
    // becomes 19 and Width 152.
    StationNo = static_cast<std::uint8_t>(Devroll::block_GetPlcAddress(context.plcCode));
    // devroll knows no kind of its own for the clock; its address is a
    // register's, as the panel reads it.
    const Devroll::AddressParts a =
        Devroll::numericDefaultAddress(context.plcCode, TObjectKind::Register, AddrType);
    Addr1 = a[0];
    Addr2 = a[1];
    Addr3 = a[2];
    SetTimeFormat(0);
    const auto length = static_cast<std::int32_t>(Text.size());
    // A text of two characters or fewer gives CharCount 6 instead of its own length.
    CharCount = length <= 2 ? 6 : length;
}

QByteArray TLcdTimepiece::FormatText(int format)
{
    static const char* const texts[FormatCount] = {
        "YYYY-MM-DD HH-MM-SS", "HHH-MM-SS- MS", "HHH-MM-SS", "HHH-MM", "MM-SS", "MM", "SS", "MS",
        "WEEK  HH-MM-SS",
    };
    // An index outside the table falls back to entry 0 instead of reading past it.
    return texts[format >= 0 && format < FormatCount ? format : 0];
}

void TLcdTimepiece::SetTimeFormat(int format)
{
    // A bad format is clamped to 0. In week mode TimeFormat is forced to 0 and Text shows the week
    // pattern. Width is 8 per character, so "HHH-MM" gives 48. CharCount is not touched.
    if (format < 0 || format >= FormatCount)
        format = 0;
    TimeFormat = WeekMode ? 0 : format;
    Text = FormatText(WeekMode ? WeekFormat : format);
    Width = 8 * static_cast<std::int32_t>(Text.size());
}

void TLcdTimepiece::SetWeekMode(bool weekMode)
{
    WeekMode = weekMode;
    // Because week mode zeroed TimeFormat, turning week mode off afterwards lands on format 0, not
    // on the format used before.
    SetTimeFormat(TimeFormat);
}

void TLcdTimepiece::SetCharCount(std::int32_t n)
{
    CharCount = n;
    // Only the width follows the count; Text keeps its pattern.
    Width = 8 * n;
}

void TLcdTimepiece::RefreshTimeText()
{
    // Rebuilds Text from the loaded fields without clamping or touching Width. FormatText's
    // fallback covers a stored format out of range.
    Text = FormatText(WeekMode ? WeekFormat : TimeFormat);
}

void TLcdTimepiece::Assign(const TLCDBlockObj& source)
{
    TLcdText::Assign(source);
    // The timepiece fields are copied only when the source is a timepiece as well; any other
    // source copies just the base text fields.
    if (const auto* s = dynamic_cast<const TLcdTimepiece*>(&source)) {
        AddrType = s->AddrType;
        StationNo = s->StationNo;
        Addr1 = s->Addr1;
        Addr2 = s->Addr2;
        Addr3 = s->Addr3;
        SpareByte = s->SpareByte;
        CharCount = s->CharCount;
        WeekMode = s->WeekMode;
        TimeFormat = s->TimeFormat;
        InputEnabled = s->InputEnabled;
        InputPassword = s->InputPassword;
        ClockBlock = s->ClockBlock;
    }
}

void TLcdTimepiece::SaveToStream(TBinaryWriter& out)
{
    TLcdText::SaveToStream(out);
    // This order is the record layout, and LoadFromStream reads it in the same order.
    out.u8(StationNo);
    out.i32(AddrType);
    out.i32(Addr1);
    out.i32(Addr2);
    out.i32(Addr3);
    out.u8(SpareByte);
    out.boolean(InputEnabled);
    out.boolean(InputPassword);
    // Writing 0 here matches SetTimeFormat, which keeps TimeFormat at 0 while week mode is on.
    out.i32(WeekMode ? 0 : TimeFormat); // week mode is stored with format 0
    out.boolean(ClockBlock);
    out.i32(CharCount);
    out.boolean(WeekMode);
}

void TLcdTimepiece::LoadFromStream(TBinaryReader& in)
{
    TLcdText::LoadFromStream(in);
    StationNo = in.u8("StationNo");
    AddrType = in.i32("AddrType");
    Addr1 = in.i32("Addr1");
    Addr2 = in.i32("Addr2");
    Addr3 = in.i32("Addr3");
    SpareByte = in.u8("SpareByte");
    InputEnabled = in.boolean("InputEnabled");
    InputPassword = in.boolean("InputPassword");
    TimeFormat = in.i32("TimeFormat");
    ClockBlock = in.boolean("ClockBlock");
    CharCount = in.i32("CharCount");
    // Week mode came with record version 1.5.
    WeekMode = RecordVersion >= 1.5 ? in.boolean("WeekMode") : false;
    // Stored fields may not match a pattern Text still holds from the base record, so Text is
    // rebuilt from them.
    RefreshTimeText();
}

void TLcdTimepiece::WriteJson(QJsonObject& json) const
{
    TLcdText::WriteJson(json);
    json[QStringLiteral("StationNo")] = StationNo;
    json[QStringLiteral("AddrType")] = AddrType;
    json[QStringLiteral("Addr1")] = Addr1;
    json[QStringLiteral("Addr2")] = Addr2;
    json[QStringLiteral("Addr3")] = Addr3;
    json[QStringLiteral("SpareByte")] = SpareByte;
    json[QStringLiteral("InputEnabled")] = InputEnabled;
    json[QStringLiteral("InputPassword")] = InputPassword;
    // Unlike the binary record, JSON keeps TimeFormat as it stands, even in week mode.
    json[QStringLiteral("TimeFormat")] = TimeFormat;
    json[QStringLiteral("ClockBlock")] = ClockBlock;
    json[QStringLiteral("CharCount")] = CharCount;
    json[QStringLiteral("WeekMode")] = WeekMode;
}

void TLcdTimepiece::ReadJson(const QJsonObject& json)
{
    TLcdText::ReadJson(json);
    const JsonFields r(json, {});
    r.read("StationNo", StationNo);
    r.read("AddrType", AddrType);
    r.read("Addr1", Addr1);
    r.read("Addr2", Addr2);
    r.read("Addr3", Addr3);
    r.read("SpareByte", SpareByte);
    r.read("InputEnabled", InputEnabled);
    r.read("InputPassword", InputPassword);
    r.read("TimeFormat", TimeFormat);
    r.read("ClockBlock", ClockBlock);
    r.read("CharCount", CharCount);
    r.read("WeekMode", WeekMode);
    // Text is derived, so it is rebuilt from the fields just read, as the stream load does.
    RefreshTimeText();
}
