#pragma once

#include "DriverRequest.h"

#include <cstdint>

namespace zd740drv {

// Modbus ASCII framing: ':' then unit, PDU and LRC as upper-case hexadecimal
// pairs, then CR LF.
struct AsciiFrame
{
    static Bytes encode(std::uint8_t unit, const Bytes& pdu);
    // True once the bytes hold a ':' followed somewhere by CR LF.
    static bool isComplete(const Bytes& bytes);
    // Reads a complete frame; false when it is malformed or its LRC is wrong.
    static bool decode(const Bytes& frame, std::uint8_t& unit, Bytes& pdu);
    // The two's complement of the byte sum.
    static std::uint8_t lrc(const Bytes& bytes);
};

} // namespace zd740drv
