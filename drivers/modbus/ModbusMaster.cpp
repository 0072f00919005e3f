/*
 * Builds request PDUs for the Modbus read and write functions, sends them through the transport,
 * and decodes a reply only after checking its length, byte count or echo. call drops a missing or
 * empty reply and any reply whose first byte differs from the request's function code. Every
 * public method first checks the address range with fits, so a range that wraps past the last
 * address never goes out.
 */
#include "ModbusMaster.h"

#include <algorithm>

namespace zd740drv {

namespace {

constexpr std::uint32_t AddressSpace = 0x10000;

// Addresses are 16 bits; a range that runs past the last address cannot be
// asked for.
bool fits(std::uint32_t address, std::uint32_t count)
{
    // Example: address 0xFFFE with count 2 fits (0x10000 - 0xFFFE = 2), but count 3 does not; a
    // count of 0 never fits.
    return count > 0 && address < AddressSpace && AddressSpace - address >= count;
}

void put16(Bytes& pdu, std::uint32_t value)
{
    // High byte first, as Modbus sends its fields; only the low 16 bits of value go out.
    pdu.push_back(std::uint8_t(value >> 8));
    pdu.push_back(std::uint8_t(value));
}

// function, address, count
Bytes request(std::uint8_t function, std::uint32_t address, std::uint32_t value)
{
    Bytes pdu{function};
    put16(pdu, address);
    put16(pdu, value);
    return pdu;
}

} // namespace

ModbusMaster::ModbusMaster(ModbusTransport& transport, ILineTrace& trace, std::uint8_t unit)
    : transport_(transport), trace_(trace), unit_(unit)
{}

std::optional<Bytes> ModbusMaster::call(const Bytes& pdu)
{
    // pdu[0] is read below, so pdu must hold at least the function code.
    std::optional<Bytes> reply = transport_.exchange(unit_, pdu, trace_);
    // An exception reply has the function code with its high bit set.
    if (!reply || reply->empty() || (*reply)[0] != pdu[0])
        return std::nullopt;
    return reply;
}

bool ModbusMaster::echoed(const Bytes& pdu)
{
    const std::optional<Bytes> reply = call(pdu);
    // A single write's request is five bytes, so a whole echo of function, address and value is
    // required.
    return reply && reply->size() == 5 && std::equal(reply->begin(), reply->end(), pdu.begin());
}

std::optional<std::vector<bool>> ModbusMaster::readBits(std::uint8_t function, std::uint32_t address,
                                                        std::uint16_t count)
{
    if (!fits(address, count))
        return std::nullopt;
    const std::optional<Bytes> reply = call(request(function, address, count));
    // Bits come packed eight per byte: a count of 10 needs (10+7)/8 = 2 data bytes after the
    // function and byte-count bytes.
    const std::size_t bytes = (count + 7u) / 8u;
    if (!reply || reply->size() != 2 + bytes || (*reply)[1] != bytes)
        return std::nullopt;
    std::vector<bool> bits(count);
    for (std::size_t i = 0; i < count; ++i)
        bits[i] = ((*reply)[2 + i / 8] >> (i % 8)) & 1;
    return bits;
}

std::optional<std::vector<std::uint16_t>>
ModbusMaster::readRegisters(std::uint8_t function, std::uint32_t address, std::uint16_t count)
{
    if (!fits(address, count))
        return std::nullopt;
    const std::optional<Bytes> reply = call(request(function, address, count));
    if (!reply || reply->size() != 2 + 2u * count || (*reply)[1] != 2u * count)
        return std::nullopt;
    std::vector<std::uint16_t> registers(count);
    for (std::size_t i = 0; i < count; ++i)
        registers[i] = std::uint16_t((*reply)[2 + 2 * i] << 8 | (*reply)[3 + 2 * i]);
    return registers;
}

bool ModbusMaster::writeCoil(std::uint32_t address, bool on)
{
    // Function 5 takes 0xFF00 for on and 0x0000 for off.
    return fits(address, 1) && echoed(request(5, address, on ? 0xFF00 : 0x0000));
}

bool ModbusMaster::writeRegister(std::uint32_t address, std::uint16_t value)
{
    return fits(address, 1) && echoed(request(6, address, value));
}

bool ModbusMaster::writeRegisters(std::uint32_t address, const std::vector<std::uint16_t>& values)
{
    if (!fits(address, std::uint32_t(values.size())))
        return false;
    Bytes pdu = request(16, address, std::uint32_t(values.size()));
    // The byte count goes after the register count, then each value high byte first.
    pdu.push_back(std::uint8_t(2 * values.size()));
    for (std::uint16_t v : values)
        put16(pdu, v);
    const std::optional<Bytes> reply = call(pdu);
    // The reply repeats the address and the count.
    return reply && reply->size() == 5 && std::equal(reply->begin(), reply->end(), pdu.begin());
}

} // namespace zd740drv
