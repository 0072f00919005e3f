/*
 * Models a numeric register object: its PLC address, digit layout, input limits and three optional
 * unit texts, saved to the binary stream and to JSON. Its Text is never taken as stored; it is
 * rebuilt from the digit format. The constructor takes address and unit defaults from Devroll for
 * the context's PLC code. Assign, the stream methods and the JSON methods each run the TLcdText
 * version first and then handle the register fields in one fixed order. Loading and JSON reading
 * end with RefreshPlaceholder, so the Text the base class read is replaced by the format preview.
 */
#include "TLcdFText.h"

#include "Devroll.h"
#include "GbkCodec.h"
#include "JsonFields.h"
#include "LocaleInfo.h"
#include "TBinaryReader.h"
#include "TBinaryWriter.h"

#include <QJsonArray>
#include <algorithm>

namespace {

// Maps any int, negatives included, to the character of its last decimal digit. 12 gives '2' and
// 10 gives '0'. -1 gives '9', because its inner remainder is -1 and adding 10 brings it to 9.
char digitAt(int i)
{
    return char('0' + ((i % 10) + 10) % 10);
}

} // namespace

TLcdFText::TLcdFText(const TObjectContext& context) : TLcdText(TObjectKind::Register, context)
{
    HasUnits = Devroll::GetFtext_postfixbool(context.plcCode, TObjectKind::Register);
    // The function-block models show eight-digit words.
    if (context.plcCode == 26 || context.plcCode == 27)
        Digits = 8;
    StationNo = Devroll::block_GetPlcAddress(context.plcCode);
    const Devroll::AddressParts a =
        Devroll::numericDefaultAddress(context.plcCode, TObjectKind::Register, AddrType);
    Addr1 = a[0];
    Addr2 = a[1];
    Addr3 = a[2];
    RegCount = Devroll::defaultRegisterCount(context.plcCode, TObjectKind::Register, AddrType);
    // Runs after the Digits override above, so a model 26 or 27 register starts with the preview
    // "12345678".
    RefreshPlaceholder();
}

void TLcdFText::Assign(const TLCDBlockObj& source)
{
    TLcdText::Assign(source);
    // Register fields are copied only when the source is also a TLcdFText; any other source leaves
    // this object's format and address as they were. Text is copied by TLcdText::Assign, so the
    // placeholder is not rebuilt here.
    if (const auto* s = dynamic_cast<const TLcdFText*>(&source)) {
        HasUnits = s->HasUnits;
        Digits = s->Digits;
        Decimals = s->Decimals;
        DataFormat = s->DataFormat;
        Signed = s->Signed;
        StationNo = s->StationNo;
        AddrType = s->AddrType;
        RegCount = s->RegCount;
        Addr1 = s->Addr1;
        Addr2 = s->Addr2;
        Addr3 = s->Addr3;
        InputEnabled = s->InputEnabled;
        InputPassword = s->InputPassword;
        LimitEnabled = s->LimitEnabled;
        LimitOn = s->LimitOn;
        InputMax = s->InputMax;
        InputMin = s->InputMin;
        EngMax = s->EngMax;
        EngMin = s->EngMin;
        UnitTexts = s->UnitTexts;
    }
}

// Writes with no padding, in the same order the RecordVersion 1.3 branch of LoadFromStream reads,
// so the two must change together.
void TLcdFText::SaveToStream(TBinaryWriter& out)
{
    TLcdText::SaveToStream(out);
    out.i32(Digits);
    out.i32(Decimals);
    out.i32(DataFormat);
    out.boolean(Signed);
    out.i32(StationNo);
    out.i32(AddrType);
    out.i32(RegCount);
    out.i32(Addr1);
    out.i32(Addr2);
    out.i32(Addr3);
    out.boolean(InputEnabled);
    out.boolean(InputPassword);
    out.boolean(LimitEnabled);
    out.i32(LimitOn);
    out.i64(InputMax);
    out.i64(InputMin);
    out.i64(EngMax);
    out.i64(EngMin);
    out.boolean(HasUnits);
    // The three unit texts follow only when HasUnits is true, so the flag must stay just before
    // them for the reader to know whether to expect them.
    if (HasUnits) {
        for (const QByteArray& unit : UnitTexts)
            out.string(unit);
    }
}

// Records before 1.3 kept Digits through EngMin as one 80-byte block with
// natural alignment.
void TLcdFText::readPackedBlock(TBinaryReader& in)
{
    Digits = in.i32("Digits");
    Decimals = in.i32("Decimals");
    DataFormat = in.i32("DataFormat");
    Signed = in.boolean("Signed");
    // The skips reproduce the alignment padding. Three bytes after Signed put StationNo at offset
    // 16. One byte after the three input flags puts LimitOn at 44, so the four 64-bit limits start
    // at 48 and the block ends at 80.
    in.skip(3, "Signed");
    StationNo = in.i32("StationNo");
    AddrType = in.i32("AddrType");
    RegCount = in.i32("RegCount");
    Addr1 = in.i32("Addr1");
    Addr2 = in.i32("Addr2");
    Addr3 = in.i32("Addr3");
    InputEnabled = in.boolean("InputEnabled");
    InputPassword = in.boolean("InputPassword");
    LimitEnabled = in.boolean("LimitEnabled");
    in.skip(1, "LimitEnabled");
    LimitOn = in.i32("LimitOn");
    InputMax = in.i64("InputMax");
    InputMin = in.i64("InputMin");
    EngMax = in.i64("EngMax");
    EngMin = in.i64("EngMin");
}

void TLcdFText::LoadFromStream(TBinaryReader& in)
{
    TLcdText::LoadFromStream(in);
    // From version 1.3 the same fields are read unpadded, matching SaveToStream.
    if (RecordVersion >= 1.3) {
        Digits = in.i32("Digits");
        Decimals = in.i32("Decimals");
        DataFormat = in.i32("DataFormat");
        Signed = in.boolean("Signed");
        StationNo = in.i32("StationNo");
        AddrType = in.i32("AddrType");
        RegCount = in.i32("RegCount");
        Addr1 = in.i32("Addr1");
        Addr2 = in.i32("Addr2");
        Addr3 = in.i32("Addr3");
        InputEnabled = in.boolean("InputEnabled");
        InputPassword = in.boolean("InputPassword");
        LimitEnabled = in.boolean("LimitEnabled");
        LimitOn = in.i32("LimitOn");
        InputMax = in.i64("InputMax");
        InputMin = in.i64("InputMin");
        EngMax = in.i64("EngMax");
        EngMin = in.i64("EngMin");
    } else {
        readPackedBlock(in);
    }
    // Registers of records before 1.1 had no unit texts.
    HasUnits = false;
    // HasUnits is cleared first so a pre-1.1 record never keeps a flag set earlier; UnitTexts stay
    // as they were, which for a new object are the defaults.
    if (RecordVersion >= 1.1) {
        HasUnits = in.boolean("HasUnits");
        if (HasUnits) {
            for (QByteArray& unit : UnitTexts)
                unit = in.string("UnitTexts");
        }
    }
    // Replaces the Text that TLcdText::LoadFromStream read with the preview of the loaded format.
    RefreshPlaceholder();
}

void TLcdFText::WriteJson(QJsonObject& json) const
{
    TLcdText::WriteJson(json);
    json[QStringLiteral("HasUnits")] = HasUnits;
    json[QStringLiteral("Digits")] = Digits;
    json[QStringLiteral("Decimals")] = Decimals;
    json[QStringLiteral("DataFormat")] = DataFormat;
    json[QStringLiteral("Signed")] = Signed;
    json[QStringLiteral("StationNo")] = StationNo;
    json[QStringLiteral("AddrType")] = AddrType;
    json[QStringLiteral("RegCount")] = RegCount;
    json[QStringLiteral("Addr1")] = Addr1;
    json[QStringLiteral("Addr2")] = Addr2;
    json[QStringLiteral("Addr3")] = Addr3;
    json[QStringLiteral("InputEnabled")] = InputEnabled;
    json[QStringLiteral("InputPassword")] = InputPassword;
    json[QStringLiteral("LimitEnabled")] = LimitEnabled;
    json[QStringLiteral("LimitOn")] = LimitOn;
    json[QStringLiteral("InputMax")] = qint64(InputMax);
    json[QStringLiteral("InputMin")] = qint64(InputMin);
    json[QStringLiteral("EngMax")] = qint64(EngMax);
    json[QStringLiteral("EngMin")] = qint64(EngMin);
    QJsonArray units;
    for (const QByteArray& unit : UnitTexts)
        units.append(JsonFields::textValue(unit));
    json[QStringLiteral("UnitTexts")] = units;
}

void TLcdFText::ReadJson(const QJsonObject& json)
{
    TLcdText::ReadJson(json);
    const JsonFields r(json, {});
    r.read("HasUnits", HasUnits);
    r.read("Digits", Digits);
    r.read("Decimals", Decimals);
    r.read("DataFormat", DataFormat);
    r.read("Signed", Signed);
    r.read("StationNo", StationNo);
    r.read("AddrType", AddrType);
    r.read("RegCount", RegCount);
    r.read("Addr1", Addr1);
    r.read("Addr2", Addr2);
    r.read("Addr3", Addr3);
    r.read("InputEnabled", InputEnabled);
    r.read("InputPassword", InputPassword);
    r.read("LimitEnabled", LimitEnabled);
    r.read("LimitOn", LimitOn);
    r.read("InputMax", InputMax);
    r.read("InputMin", InputMin);
    r.read("EngMax", EngMax);
    r.read("EngMin", EngMin);
    QJsonArray units;
    // The array is checked against the size of UnitTexts before any element is converted; if the
    // check fails, the existing unit texts stay.
    if (r.readArray("UnitTexts", units, qsizetype(UnitTexts.size()))) {
        for (qsizetype i = 0; i < units.size(); ++i)
            UnitTexts[i] = JsonFields::toText(units[i], JsonFields::at(QStringLiteral("UnitTexts"), i));
    }
    RefreshPlaceholder();
}

QByteArray TLcdFText::Placeholder() const
{
    return Placeholder(Digits, Decimals, DataFormat);
}

QByteArray TLcdFText::Placeholder(std::int32_t digitCount, std::int32_t decimalCount, std::int32_t dataFormat)
{
    // Out-of-range counts from a damaged file are held to what the panel shows.
    const int digits = std::clamp(digitCount, 0, MaxDigits);
    // With the upper bound of 11 the longest preview is "12345678901", since position 10 wraps to
    // '0'.
    const int decimals = std::clamp(decimalCount, 0, MaxDecimals);
    QByteArray text;
    // HEX/BCD shows Digits digits and ignores both Decimals and the sign: Digits 4 gives "1234".
    if (dataFormat == 1) {
        for (int i = 1; i <= digits; ++i)
            text += digitAt(i);
        return text;
    }
    if (dataFormat == 2)
        text += '-';
    // Decimals are taken out of the digit count, not added to it. Digits 5 and Decimals 2 in
    // format 0 give "123", the separator, then "45"; format 2 puts "-" in front.
    const int whole = decimals > 0 ? digits - decimals : digits;
    for (int i = 1; i <= whole; ++i)
        text += digitAt(i);
    // When Decimals exceeds Digits, whole is negative and the integer loop adds nothing. The
    // decimal positions then start below one and digitAt wraps them: Digits 2 and Decimals 4 give
    // the separator followed by "9012".
    if (decimals > 0) {
        text += GbkCodec::fromUnicode(QString(DecimalSeparator()));
        for (int j = 0; j < decimals; ++j)
            text += digitAt(whole + j + 1);
    }
    return text;
}

void TLcdFText::RefreshPlaceholder()
{
    Text = Placeholder();
}
