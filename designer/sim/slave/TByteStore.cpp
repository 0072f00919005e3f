/*
 * Keeps single bytes keyed by station and address; a byte with no entry reads as 0.
 */
#include "TByteStore.h"

std::uint8_t TByteStore::value(std::uint8_t station, std::uint64_t address) const
{
    const auto it = entries_.find({station, address});
    return it == entries_.end() ? 0 : it->second;
}

void TByteStore::set(std::uint8_t station, std::uint64_t address, std::uint8_t value)
{
    entries_[{station, address}] = value;
}

std::uint32_t TByteStore::littleEndian32(std::uint8_t station, std::uint64_t address) const
{
    std::uint32_t result = 0;
    // Bytes 0x11, 0x22, 0x33 and 0x44 at address to address+3 give 0x44332211.
    for (int i = 0; i < 4; ++i)
        result |= std::uint32_t(value(station, address + std::uint64_t(i))) << (8 * i);
    return result;
}
