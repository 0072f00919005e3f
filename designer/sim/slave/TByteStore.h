#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <utility>

// The bytes a free-protocol slave holds: at most one entry per station and
// address; a byte without an entry reads as 0.
class TByteStore
{
public:
    using Key = std::pair<std::uint8_t, std::uint64_t>; // station, address

    std::uint8_t value(std::uint8_t station, std::uint64_t address) const;
    // Changes the entry, or adds one.
    void set(std::uint8_t station, std::uint64_t address, std::uint8_t value);
    void clear() { entries_.clear(); }

    // The four bytes from address as the screen objects read them:
    // little-endian, address holding bits 0..7.
    std::uint32_t littleEndian32(std::uint8_t station, std::uint64_t address) const;

    // Every entry in station and address order (for saving the store).
    const std::map<Key, std::uint8_t>& entries() const { return entries_; }

private:
    std::map<Key, std::uint8_t> entries_;
};
