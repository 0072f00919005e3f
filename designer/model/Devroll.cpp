/*
 * Wraps the devroll C functions, which answer through out-parameters, as Devroll calls that return
 * small structs, QByteArray texts or plain numbers. Most calls narrow the PLC code to one byte
 * first. block_GetPlcAddress, GetPlcAddress, Driver_PackAddress, Driver_PackDjcqcount and
 * Drive_GetSysbinID pass the int unchanged. Texts handed back as C strings are copied at once into
 * QByteArray. The three address-range queries share one pattern: the per-part values land in
 * PartOut and are then turned into PartRanges.
 */
#include "Devroll.h"

#include "devroll.h"

#include <algorithm>

namespace {

// Keeps only the low byte: code 300 reaches devroll as 44.
std::uint8_t codeByte(int plcCode)
{
    return static_cast<std::uint8_t>(plcCode);
}

// Copies the text into owned bytes at once; a null pointer gives an empty array.
QByteArray copyText(const char* text)
{
    return text ? QByteArray(text) : QByteArray();
}

} // namespace

// result holds the call's own return value; the settings fields are filled by the call.
Devroll::Communication Devroll::Getcommunication(int plcCode)
{
    Communication c;
    c.result = ::Getcommunication(codeByte(plcCode), &c.baud, &c.dataBits, &c.stopBits, &c.parity, &c.extra);
    return c;
}

std::int32_t Devroll::block_GetPlcAddress(int plcCode)
{
    return ::block_GetPlcAddress(plcCode);
}

// devroll takes max before min. hex and editable come back as bytes and become bools, with any
// nonzero value meaning true.
Devroll::StationRange Devroll::GetPlcAddress(int plcCode)
{
    std::uint8_t hex = 0;
    std::uint8_t editable = 0;
    StationRange r;
    ::GetPlcAddress(plcCode, &hex, &editable, &r.max, &r.min, &r.def);
    r.hex = hex != 0;
    r.editable = editable != 0;
    return r;
}

// parts is zero-initialised, so any part the call does not write reads as 0.
Devroll::AddressParts Devroll::block_Getcreateaddress(int plcCode, int kind)
{
    AddressParts parts{};
    ::block_Getcreateaddress(codeByte(plcCode), kind, &parts[0], &parts[1], &parts[2]);
    return parts;
}

std::int32_t Devroll::Get_Logic_defaultAdd123(int plcCode, int kind, int typeIndex, int part)
{
    return ::Get_Logic_defaultAdd123(codeByte(plcCode), kind, typeIndex, part);
}

std::int32_t Devroll::Get_NUM_defaultAdd123(int plcCode, int kind, int typeIndex, int part)
{
    return ::Get_NUM_defaultAdd123(codeByte(plcCode), kind, typeIndex, part);
}

// Asks for each part by its number, 1 to 3, and fills slots 0 to 2 of the array.
Devroll::AddressParts Devroll::numericDefaultAddress(int plcCode, int kind, int typeIndex)
{
    return {Get_NUM_defaultAdd123(plcCode, kind, typeIndex, 1),
            Get_NUM_defaultAdd123(plcCode, kind, typeIndex, 2),
            Get_NUM_defaultAdd123(plcCode, kind, typeIndex, 3)};
}

std::int32_t Devroll::Get_Logic_count(int plcCode, int kind)
{
    return ::Get_Logic_count(codeByte(plcCode), kind);
}

QByteArray Devroll::Get_Logic_caption(int plcCode, int kind, int typeIndex)
{
    const char* caption = nullptr;
    ::Get_Logic_caption(codeByte(plcCode), kind, typeIndex, &caption);
    return copyText(caption);
}

std::int32_t Devroll::Get_numeric_count(int plcCode, int kind)
{
    return ::Get_numeric_count(codeByte(plcCode), kind);
}

QByteArray Devroll::Get_numeric_caption(int plcCode, int kind, int typeIndex)
{
    const char* caption = nullptr;
    ::Get_numeric_caption(codeByte(plcCode), kind, typeIndex, &caption);
    return copyText(caption);
}

// The call fills def, then max, then min. editable is true only for a positive flag, so 0 counts
// as fixed, just like -1.
Devroll::RegisterCount Devroll::Get_numeric_regiers_deflaut(int plcCode, int kind, int typeIndex)
{
    std::int32_t editable = 0;
    RegisterCount r;
    ::Get_numeric_regiers_deflaut(codeByte(plcCode), kind, typeIndex, &editable, &r.def, &r.max, &r.min);
    r.editable = editable > 0; // 1 editable, -1 fixed
    return r;
}

// Orders the two bounds, lifts the lower one to at least 1 and returns 1 pulled into that range;
// r.def plays no part. With min 4 and max 2, low is 2, high is 4 and the result is 2; with min 0
// and max 8 the result is 1.
std::int32_t Devroll::defaultRegisterCount(int plcCode, int kind, int typeIndex)
{
    const RegisterCount r = Get_numeric_regiers_deflaut(plcCode, kind, typeIndex);
    const std::int32_t low = std::max(1, std::min(r.min, r.max));
    const std::int32_t high = std::max(low, std::max(r.min, r.max));
    return std::clamp(1, low, high);
}

// numberFormat is narrowed to a byte for the call; min and max come back through the struct.
Devroll::ValueRange Devroll::Get_numeric_ValueMinMax(int plcCode, int kind, int typeIndex, int count,
                                                     int numberFormat)
{
    ValueRange r;
    ::Get_numeric_ValueMinMax(codeByte(plcCode), kind, typeIndex, count,
                              static_cast<std::uint8_t>(numberFormat), &r.min, &r.max);
    return r;
}

bool Devroll::Get_numeric_setengabled(int plcCode, int kind, int typeIndex)
{
    return ::Get_numeric_setengabled(codeByte(plcCode), kind, typeIndex) != 0;
}

bool Devroll::GetFtext_postfixbool(int plcCode, int kind)
{
    return ::GetFtext_postfixbool(codeByte(plcCode), kind) != 0;
}

std::int32_t Devroll::Getokplccount()
{
    return ::Getokplccount();
}

std::uint8_t Devroll::Pack_Logic_code(int plcCode, int kind, std::uint8_t addrType)
{
    return ::Pack_Logic_code(codeByte(plcCode), kind, addrType);
}

std::uint8_t Devroll::Pack_numeric_code(int plcCode, int kind, std::uint8_t addrType)
{
    return ::Pack_numeric_code(codeByte(plcCode), kind, addrType);
}

std::int32_t Devroll::GetMaddress1code(int plcCode, int kind, int typeIndex, std::int32_t selector)
{
    return ::GetMaddress1code(codeByte(plcCode), kind, typeIndex, selector);
}

std::int32_t Devroll::GetDaddress1code(int plcCode, int kind, int typeIndex, std::uint32_t address)
{
    return ::GetDaddress1code(codeByte(plcCode), kind, typeIndex, address);
}

// Gathers every out-parameter of the packing call into one struct: the stored form, the sent form
// and the address parts, with the call's own return in result.
Devroll::PackedAddress Devroll::Driver_PackAddress(int family, int plcCode, int role, int typeIndex,
                                                   std::uint32_t add1, std::uint32_t add2, std::uint32_t add3)
{
    PackedAddress p;
    p.result = ::Driver_PackAddress(family, plcCode, role, typeIndex, add1, add2, add3, &p.storeType,
                                    &p.storeAdd1, &p.storeAdd2, &p.storeAdd3, &p.typeValue, &p.sendType,
                                    &p.sendPart2, &p.sendPart3, &p.address, &p.part2, &p.part3);
    return p;
}

std::int32_t Devroll::Driver_PackDjcqcount(int family, int plcCode, int role, int typeIndex,
                                           std::uint32_t address)
{
    return ::Driver_PackDjcqcount(family, plcCode, role, typeIndex, address);
}

std::int32_t Devroll::Drive_GetSysbinID(int plcCode)
{
    return ::Drive_GetSysbinID(plcCode);
}

QByteArray Devroll::Drive_GetPlcHint(int plcCode, int language)
{
    const char* hint = nullptr;
    // devroll answers 255 for a code it has no record of: read as a signed
    // byte, that is below 1 like every other "not found".
    if (static_cast<std::int8_t>(::Drive_GetPlcHint(codeByte(plcCode), language, &hint)) < 1)
        return {};
    return copyText(hint);
}

double Devroll::GetDriverVer(int plcCode)
{
    return ::GetDriverVer(codeByte(plcCode));
}

std::uint8_t Devroll::Getdevrollsoftwareversion()
{
    return ::Getdevrollsoftwareversion();
}

namespace {

// devroll's nine out-parameters per part, gathered into one range each.
struct PartOut
{
    // These are the values a part reads as when the call does not write it: off, hidden, not hex,
    // 0 to 0, and radix 10.
    std::uint8_t enabled = 0, visible = 0, hex = 0;
    std::int32_t max = 0, min = 0, def = 0, radix = 10;
};

// Copies each part's values into the PartRanges entry of the same index, turning the byte flags
// into bools.
Devroll::PartRanges rangesOf(const std::array<PartOut, 3>& out)
{
    Devroll::PartRanges ranges;
    for (std::size_t i = 0; i < 3; ++i)
        ranges[i] = {out[i].enabled != 0, out[i].visible != 0, out[i].hex != 0, out[i].max,
                     out[i].min,          out[i].def,          out[i].radix};
    return ranges;
}

// Runs one devroll range call with a scratch byte as its first out-parameter, drops that byte, and
// converts the three parts.
template <typename F> Devroll::PartRanges askRanges(F call)
{
    std::array<PartOut, 3> o;
    std::uint8_t spare = 0;
    call(&spare, o);
    return rangesOf(o);
}

} // namespace

Devroll::PartRanges Devroll::Init_Logic_Address(int plcCode, int kind, int typeIndex)
{
    // The radixes of all three parts come last in the call, after the six values of each part, so
    // the argument order differs from the field order of PartOut.
    return askRanges([&](std::uint8_t* spare, std::array<PartOut, 3>& o) {
        ::Init_Logic_Address(codeByte(plcCode), kind, typeIndex, spare, &o[0].enabled, &o[0].visible,
                             &o[0].hex, &o[0].max, &o[0].min, &o[0].def, &o[1].enabled, &o[1].visible,
                             &o[1].hex, &o[1].max, &o[1].min, &o[1].def, &o[2].enabled, &o[2].visible,
                             &o[2].hex, &o[2].max, &o[2].min, &o[2].def, &o[0].radix, &o[1].radix,
                             &o[2].radix);
    });
}

Devroll::PartRanges Devroll::Init_numeric_address(int plcCode, int kind, int typeIndex)
{
    return askRanges([&](std::uint8_t* spare, std::array<PartOut, 3>& o) {
        ::Init_numeric_address(codeByte(plcCode), kind, typeIndex, spare, &o[0].enabled, &o[0].visible,
                               &o[0].hex, &o[0].max, &o[0].min, &o[0].def, &o[1].enabled, &o[1].visible,
                               &o[1].hex, &o[1].max, &o[1].min, &o[1].def, &o[2].enabled, &o[2].visible,
                               &o[2].hex, &o[2].max, &o[2].min, &o[2].def, &o[0].radix, &o[1].radix,
                               &o[2].radix);
    });
}

std::int32_t Devroll::Alarm_GetMcount(int plcCode)
{
    return ::Alarm_GetMcount(codeByte(plcCode));
}

// Alarm ranges take no kind, only the code and the type index.
Devroll::PartRanges Devroll::Alarm_GetM_Address(int plcCode, int typeIndex)
{
    return askRanges([&](std::uint8_t* spare, std::array<PartOut, 3>& o) {
        ::Alarm_GetM_Address(codeByte(plcCode), typeIndex, spare, &o[0].enabled, &o[0].visible, &o[0].hex,
                             &o[0].max, &o[0].min, &o[0].def, &o[1].enabled, &o[1].visible, &o[1].hex,
                             &o[1].max, &o[1].min, &o[1].def, &o[2].enabled, &o[2].visible, &o[2].hex,
                             &o[2].max, &o[2].min, &o[2].def, &o[0].radix, &o[1].radix, &o[2].radix);
    });
}

std::int32_t Devroll::GetALMmrowMaxcount(int plcCode, int typeIndex)
{
    return ::GetALMmrowMaxcount(codeByte(plcCode), typeIndex);
}

std::int32_t Devroll::GetALMMaxtype(int plcCode, int typeIndex)
{
    return ::GetALMMaxtype(codeByte(plcCode), typeIndex);
}

// max holds one upper bound for each address part; result is the call's own return value.
Devroll::AlarmMaxAddress Devroll::GetALMMaxAddress(int plcCode, int typeIndex)
{
    AlarmMaxAddress a;
    a.result = ::GetALMMaxAddress(codeByte(plcCode), typeIndex, &a.max[0], &a.max[1], &a.max[2]);
    return a;
}

// The code, the type, add1 to add3 and row pick the text; a null answer gives an empty array.
QByteArray Devroll::GetALMmstr(int plcCode, int typeIndex, std::int64_t add1, std::int64_t add2,
                               std::int64_t add3, int row)
{
    const char* text = nullptr;
    ::GetALMmstr(codeByte(plcCode), typeIndex, add1, add2, add3, row, &text);
    return copyText(text);
}

int Devroll::Getplccode(int optionIndex)
{
    return ::Getplccode(optionIndex);
}

std::int32_t Devroll::Getplcitemindex(int plcCode)
{
    return ::Getplcitemindex(codeByte(plcCode));
}

// Unlike Drive_GetPlcHint, this tells a code without a record apart from an empty caption by
// returning nullopt.
std::optional<QByteArray> Devroll::Drive_GetPlcItemCaption(int plcCode, int language)
{
    const char* caption = nullptr;
    // 255 for a code without a record: below 1 read as a signed byte.
    if (static_cast<std::int8_t>(::Drive_GetPlcItemCaption(codeByte(plcCode), language, &caption)) < 1)
        return std::nullopt;
    return copyText(caption);
}
