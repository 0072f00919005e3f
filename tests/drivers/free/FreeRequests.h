#pragma once

#include "DriverModuleClient.h"

#include <numeric>

// The 30-byte requests Designer hands a module, and the free protocol's
// checksum, for the tests of the free-protocol module.
namespace FreeRequests {

using Request = DriverModuleClient::Request;
using Bytes = DriverModuleClient::Bytes;

inline void putBigEndian32(Request& r, int at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        r[std::size_t(at + i)] = std::uint8_t(value >> (24 - 8 * i));
}

inline Request head(bool write, std::uint8_t station, bool word, std::uint8_t typeCode, std::uint8_t count,
                    std::uint32_t address, std::uint8_t byte20)
{
    Request r{};
    r[0] = write ? 1 : 0;
    r[1] = station;
    r[2] = word ? 1 : 0;
    r[3] = typeCode;
    r[4] = count;
    putBigEndian32(r, 5, address);
    r[20] = byte20;
    return r;
}

inline Request bitRead(std::uint8_t station, std::uint32_t address, std::uint8_t typeCode)
{
    return head(false, station, false, typeCode, 0, address, 1);
}

inline Request alarmRead(std::uint8_t station, std::uint32_t address, std::uint8_t bits,
                         std::uint8_t typeCode)
{
    return head(false, station, false, typeCode, 0, address, bits);
}

inline Request coilWrite(std::uint8_t station, std::uint32_t address, bool on, std::uint8_t typeCode)
{
    Request r = head(true, station, false, typeCode, 0, address, 1);
    r[21] = on ? 1 : 0;
    return r;
}

inline Request wordRead(std::uint8_t station, std::uint32_t address, std::uint8_t typeCode,
                        std::uint8_t count)
{
    return head(false, station, true, typeCode, count, address, 0);
}

inline Request wordWrite(std::uint8_t station, std::uint32_t address, std::uint8_t typeCode,
                         std::uint8_t count, std::uint32_t value)
{
    Request r = head(true, station, true, typeCode, count, address, 4);
    putBigEndian32(r, 21, value);
    return r;
}

// The last byte becomes the low byte of the sum of the others.
inline Bytes sealed(Bytes bytes)
{
    bytes.back() = std::uint8_t(std::accumulate(bytes.begin(), bytes.end() - 1, 0u));
    return bytes;
}

// A 17-byte frame from its leading bytes, zero-padded, checksummed.
inline Bytes frame17(std::initializer_list<std::uint8_t> leading)
{
    Bytes bytes(leading);
    bytes.resize(17, 0);
    return sealed(bytes);
}

} // namespace FreeRequests
