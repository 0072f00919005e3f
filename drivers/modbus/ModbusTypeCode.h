#pragma once

#include <cstdint>

namespace zd740drv {

// The code a Modbus module gives an address type (request byte 3). The high
// nibble tells what Designer asks for (0x1 one bit, 0x2 registers, 0x3 a run
// of alarm bits), the low nibble the Modbus reference prefix of the area.
enum class ModbusTypeCode : std::uint8_t
{
    None = 0x00, // an address type the module does not offer

    Coil = 0x10,               // 0X: coils (read 1, write 5)
    DiscreteInput = 0x11,      // 1X: discrete inputs (read 2)
    InputRegisterBit = 0x13,   // 3X: bit add2 of an input register (read 4)
    HoldingRegisterBit = 0x14, // 4X: bit add2 of a holding register (read 3, write 3 then 6)

    InputRegisters = 0x23,   // 3x: input registers, two-register values high word first
    HoldingRegisters = 0x24, // 4x: holding registers, high word first, one register written with 6
    // 5x: holding registers whose two-register values are low word first
    // (the word order of many PLCs that keep 32-bit values little-endian).
    HoldingLowWordFirst = 0x25,
    // 6x: holding registers always written with function 16, also a single
    // register, for devices that do not implement function 6.
    HoldingMultipleWrite = 0x26,

    AlarmCoils = 0x30,          // alarm run over coils (read 1)
    AlarmDiscreteInputs = 0x31, // alarm run over discrete inputs (read 2)
    AlarmHoldingBits = 0x34,    // alarm run over the bits of holding registers from bit add2 on
};

} // namespace zd740drv
