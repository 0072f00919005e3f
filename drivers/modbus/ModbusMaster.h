#pragma once

#include "ModbusTransport.h"

#include <optional>
#include <vector>

namespace zd740drv {

// The Modbus functions the module uses, carried out on one unit through a
// transport. Each returns nothing (or false) unless the unit answered
// exactly what the function promises; an exception reply counts as no answer.
class ModbusMaster
{
public:
    ModbusMaster(ModbusTransport& transport, ILineTrace& trace, std::uint8_t unit);

    // function 1 (coils) or 2 (discrete inputs)
    std::optional<std::vector<bool>> readBits(std::uint8_t function, std::uint32_t address,
                                              std::uint16_t count);
    // function 3 (holding registers) or 4 (input registers)
    std::optional<std::vector<std::uint16_t>> readRegisters(std::uint8_t function, std::uint32_t address,
                                                            std::uint16_t count);
    bool writeCoil(std::uint32_t address, bool on);                                       // function 5
    bool writeRegister(std::uint32_t address, std::uint16_t value);                       // function 6
    bool writeRegisters(std::uint32_t address, const std::vector<std::uint16_t>& values); // function 16

private:
    std::optional<Bytes> call(const Bytes& pdu);
    bool echoed(const Bytes& pdu);

    ModbusTransport& transport_;
    ILineTrace& trace_;
    std::uint8_t unit_;
};

} // namespace zd740drv
