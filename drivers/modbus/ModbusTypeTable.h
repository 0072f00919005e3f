#pragma once

#include "ModbusTypeCode.h"

#include <cstdint>

namespace zd740drv {

// The address types a Modbus PLC model offers per object kind, in the order
// of Designer's type lists, so that a type index becomes the module's code.
// The basic models (PLC codes 10 and 11) and the extended ones (12 and 13)
// offer different lists.
class ModbusTypeTable
{
public:
    explicit ModbusTypeTable(int plcCode);

    // objectKind as onlineGetPartypecode gets it; the word flag only matters
    // for a key (coil or register), since Designer asks a register's write
    // code with flag 0 as well.
    ModbusTypeCode code(std::int32_t objectKind, std::int32_t wordFlag, std::int32_t typeIndex) const;

private:
    bool extended_;
};

} // namespace zd740drv
