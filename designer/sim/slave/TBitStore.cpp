/*
 * Reads and sets bits keyed by station and address; a bit with no entry reads as off.
 */
#include "TBitStore.h"

bool TBitStore::value(std::uint8_t station, std::uint64_t address) const
{
    const auto it = entries_.find({station, address});
    return it != entries_.end() && it->second;
}

void TBitStore::set(std::uint8_t station, std::uint64_t address, bool on)
{
    entries_[{station, address}] = on;
}
