#pragma once

#include "DriverRequest.h"

#include <cstdint>
#include <string>

namespace zd740drv {

struct SerialSettings
{
    std::string device; // a path, UTF-8
    std::int32_t baud = 9600;
    std::uint8_t dataBits = 8;
    std::uint8_t stopBits = 1;
    std::uint8_t parity = 0; // 0 none, 1 odd, 2 even
};

// Where a protocol reports the bytes it put on the line and took from it.
class ILineTrace
{
public:
    virtual ~ILineTrace() = default;
    virtual void sent(const Bytes& bytes) = 0;
    virtual void received(const Bytes& bytes) = 0;
};

// What a driver module knows of its PLC: how to open the line, how to carry
// out one request, and its codes for the address types. The module core
// calls open and close from the caller's thread and transact from its worker
// thread, never two of them at once.
class DriverProtocol
{
public:
    virtual ~DriverProtocol() = default;

    // True when the line is open; else error says why.
    virtual bool open(const SerialSettings& settings, std::string& error) = 0;
    virtual void close() = 0;
    // Carries out one request, blocking until the answer or a time-out; a
    // request that gets no valid answer returns DriverAnswer::failed.
    virtual DriverAnswer transact(const DriverRequest& request, ILineTrace& trace) = 0;
    virtual std::int32_t typeCode(std::int32_t objectKind, std::int32_t wordFlag,
                                  std::int32_t typeIndex) const = 0;
};

} // namespace zd740drv
