/*
 * Turns the four value bytes of a driver's answer into a number for a word object. fieldsOf picks
 * the register count, address type and format field of the object's kind, WidthBits and IsSigned
 * derive width and sign from them, and Decode cuts the bytes to that width and sign-extends them
 * when signed.
 */
#include "RunWordValues.h"

#include "TLcdBZTU.h"
#include "TLcdDText.h"
#include "TLcdFText.h"
#include "Tlcdqushitu.h"

namespace RunWordValues {

namespace {

constexpr int FreeProtocolPlc = 19;

struct WordFields
{
    std::int32_t regCount = 1;
    std::int32_t addrType = 0;
    std::int32_t dataFormat = 0;
};

WordFields fieldsOf(const TLCDBlockObj& object)
{
    switch (object.TypeCode) {
    case TObjectKind::StateText: {
        const auto& o = static_cast<const TLcdDText&>(object);
        // A state text passes its HexValues as the format, so a HexValues of 2 makes it signed.
        return {1, o.AddrType, o.HexValues};
    }
    case TObjectKind::Register: {
        const auto& o = static_cast<const TLcdFText&>(object);
        return {o.RegCount, o.AddrType, o.DataFormat};
    }
    case TObjectKind::BarGraph: {
        const auto& o = static_cast<const TLcdBZTU&>(object);
        return {o.RegCount, o.AddrType, o.DataFormat};
    }
    case TObjectKind::TrendChart: {
        const auto& o = static_cast<const Tlcdqushitu&>(object);
        return {o.RegCount, o.AddrType, o.DataFormat};
    }
    // The defaults are one register, address type 0 and format 0, so an object of another kind
    // reads 16 bits unsigned.
    default:
        return {};
    }
}

// Any count other than 1 or 2, including zero and negatives, gives 8 bits.
int widthOfCount(std::int32_t regCount)
{
    return regCount == 2 ? 32 : regCount == 1 ? 16 : 8;
}

} // namespace

int WidthBits(const TLCDBlockObj& object, int plcCode)
{
    const WordFields f = fieldsOf(object);
    // Under the free protocol only address types 0 to 2 override the count; any other type falls
    // back to the register count.
    if (plcCode == FreeProtocolPlc && f.addrType >= 0 && f.addrType <= 2)
        return f.addrType == 2 ? 32 : f.addrType == 1 ? 16 : 8;
    return widthOfCount(f.regCount);
}

bool IsSigned(const TLCDBlockObj& object)
{
    return fieldsOf(object).dataFormat == 2;
}

// Example: bytes 21..24 = 00 00 FF FE give 65534 unsigned or -2 signed at 16 bits, and 254 or -2
// at 8 bits. Any width other than 32 or 16 is read as 8. record must hold at least 25 bytes.
std::int64_t Decode(const std::uint8_t* record, int widthBits, bool isSigned)
{
    const std::uint32_t raw = std::uint32_t(record[21]) << 24 | std::uint32_t(record[22]) << 16 |
                              std::uint32_t(record[23]) << 8 | record[24];
    switch (widthBits) {
    case 32:
        return isSigned ? std::int64_t(std::int32_t(raw)) : std::int64_t(raw);
    case 16:
        return isSigned ? std::int64_t(std::int16_t(raw & 0xFFFF)) : std::int64_t(raw & 0xFFFF);
    default:
        return isSigned ? std::int64_t(std::int8_t(raw & 0xFF)) : std::int64_t(raw & 0xFF);
    }
}

std::int64_t ValueOf(const TLCDBlockObj& object, int plcCode, const std::uint8_t* record)
{
    return Decode(record, WidthBits(object, plcCode), IsSigned(object));
}

} // namespace RunWordValues
