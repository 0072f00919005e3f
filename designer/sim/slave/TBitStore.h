#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>

// The bits a free-protocol slave holds: at most one entry per station and
// address; a bit without an entry reads as 0.
class TBitStore
{
public:
    using Key = std::pair<std::uint8_t, std::uint64_t>; // station, address

    bool value(std::uint8_t station, std::uint64_t address) const;
    // Changes the entry, or adds one.
    void set(std::uint8_t station, std::uint64_t address, bool on);
    void clear() { entries_.clear(); }

    // Every entry in station and address order (for saving the store).
    const std::map<Key, bool>& entries() const { return entries_; }

private:
    std::map<Key, bool> entries_;
};
