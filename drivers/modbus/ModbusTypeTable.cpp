/*
 * Turns an object kind, word flag and type index into a ModbusTypeCode through fixed lists, one
 * per object kind. The constructor chooses the extended lists for PLC codes 12 and 13 and the
 * basic lists for any other code.
 */
#include "ModbusTypeTable.h"

#include "zd740driver.h"

#include <initializer_list>

namespace zd740drv {

namespace {

using C = ModbusTypeCode;
using List = std::initializer_list<ModbusTypeCode>;

ModbusTypeCode pick(List list, std::int32_t index)
{
    // An index outside the list, negative ones included, gives None instead of reading past the
    // list.
    if (index < 0 || std::size_t(index) >= list.size())
        return C::None;
    return list.begin()[index];
}

ModbusTypeCode basicCode(std::int32_t kind, bool word, std::int32_t index)
{
    switch (kind) {
    case ZD740_KIND_LAMP:
        return pick({C::Coil, C::DiscreteInput}, index);
    case ZD740_KIND_KEY:
        // Only a key looks at the word flag: a word key writes holding registers, a bit key a
        // coil.
        return word ? pick({C::HoldingRegisters}, index) : pick({C::Coil}, index);
    case ZD740_KIND_ALARM_LIST:
        return pick({C::AlarmCoils, C::AlarmDiscreteInputs}, index);
    case ZD740_KIND_STATE_TEXT:
    case ZD740_KIND_REGISTER:
    case ZD740_KIND_BAR_GRAPH:
    case ZD740_KIND_TREND_CHART:
        // Value objects share one list: in the basic models, index 0 means holding registers and
        // index 1 input registers.
        return pick({C::HoldingRegisters, C::InputRegisters}, index);
    default:
        return C::None;
    }
}

ModbusTypeCode extendedCode(std::int32_t kind, bool word, std::int32_t index)
{
    switch (kind) {
    case ZD740_KIND_LAMP:
        return pick({C::Coil, C::DiscreteInput, C::InputRegisterBit, C::HoldingRegisterBit}, index);
    case ZD740_KIND_KEY:
        return word ? pick({C::HoldingRegisters, C::HoldingLowWordFirst, C::HoldingMultipleWrite}, index)
                    : pick({C::Coil, C::HoldingRegisterBit}, index);
    case ZD740_KIND_ALARM_LIST:
        return pick({C::AlarmCoils, C::AlarmHoldingBits}, index);
    case ZD740_KIND_STATE_TEXT:
    case ZD740_KIND_REGISTER:
    case ZD740_KIND_BAR_GRAPH:
    case ZD740_KIND_TREND_CHART:
        // The extended list puts input registers first, so index 0 names a different area than in
        // the basic list.
        return pick({C::InputRegisters, C::HoldingRegisters, C::HoldingLowWordFirst, C::HoldingMultipleWrite},
                    index);
    default:
        return C::None;
    }
}

} // namespace

ModbusTypeTable::ModbusTypeTable(int plcCode) : extended_(plcCode == 12 || plcCode == 13) {}

ModbusTypeCode ModbusTypeTable::code(std::int32_t objectKind, std::int32_t wordFlag,
                                     std::int32_t typeIndex) const
{
    const bool word = wordFlag != 0;
    return extended_ ? extendedCode(objectKind, word, typeIndex) : basicCode(objectKind, word, typeIndex);
}

} // namespace zd740drv
