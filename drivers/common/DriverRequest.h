#pragma once

#include "zd740driver.h"

#include <array>
#include <cstdint>
#include <vector>

namespace zd740drv {

using Bytes = std::vector<std::uint8_t>;

// One 30-byte request from Designer, read field by field.
struct DriverRequest
{
    std::array<std::uint8_t, ZD740_REQUEST_BYTES> bytes{};

    static DriverRequest fromBytes(const std::uint8_t* data, int length);

    bool isWrite() const { return bytes[0] == 1; }
    std::uint8_t station() const { return bytes[1]; }
    bool isWord() const { return bytes[2] == 1; }
    std::uint8_t typeCode() const { return bytes[3]; }
    std::uint8_t count() const { return bytes[4]; }
    std::uint32_t part(int n) const; // address part 1..3
    std::uint8_t tag() const { return bytes[17]; }
    std::uint8_t byte20() const { return bytes[20]; }
    // An alarm read: a bit read of more than one bit.
    bool isAlarmRead() const { return !isWrite() && !isWord() && byte20() > 1; }
    bool coilValue() const { return bytes[21] == 1; }
    std::uint32_t wordValue() const;
};

// One answer record for Designer (128 bytes, of which length are shown).
struct DriverAnswer
{
    std::int32_t kind = ZD740_ANSWER_BIT;
    std::array<std::uint8_t, 128> record{};
    int length = 25;

    // A request that got no valid answer: byte 19 stays 0, the kind is the
    // one the request would have had.
    static DriverAnswer failed(const DriverRequest& request);
    static DriverAnswer bit(const DriverRequest& request, bool on);
    static DriverAnswer writeDone(const DriverRequest& request);
    static DriverAnswer word(const DriverRequest& request, std::uint32_t value);
    // bits[i] is bit i of the alarm run (at most 255).
    static DriverAnswer alarmBits(const DriverRequest& request, const std::vector<bool>& bits);
    // The answer kind a request expects.
    static std::int32_t kindFor(const DriverRequest& request);
};

} // namespace zd740drv
