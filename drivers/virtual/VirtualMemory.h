#pragma once

#include <cstdint>
#include <map>
#include <tuple>

namespace zd740drv {

// The memory of the virtual PLC. Every value written is kept, keyed by bit or
// word, station, address type code and the three address parts. So that a
// screen shows life before anything is written, values never written change
// by themselves with every read:
// - a word reads add1 mod 1000 at first and one more with each read after,
//   wrapping from 999 to 0;
// - a bit at an odd add1 blinks: on at its first read, off at the next, and
//   so on; a bit at an even add1 stays off.
// Once written, a value reads exactly what was written, for good.
class VirtualMemory
{
public:
    struct Address
    {
        std::uint8_t station = 0;
        std::uint8_t type = 0;
        std::uint32_t part1 = 0, part2 = 0, part3 = 0;
    };

    bool readBit(const Address& address);
    void writeBit(const Address& address, bool on);
    // widthBits 16 or 32: the value is cut to that width.
    std::uint32_t readWord(const Address& address, int widthBits);
    void writeWord(const Address& address, std::uint32_t value, int widthBits);

private:
    static constexpr std::uint32_t CountRange = 1000;
    using Key = std::tuple<bool, std::uint8_t, std::uint8_t, std::uint32_t, std::uint32_t, std::uint32_t>;

    static Key keyOf(bool word, const Address& a);
    static std::uint32_t mask(std::uint32_t value, int widthBits);
    // How often an unwritten value was read before.
    std::uint32_t nextRead(const Key& key) { return reads_[key]++; }

    std::map<Key, std::uint32_t> written_;
    std::map<Key, std::uint32_t> reads_;
};

} // namespace zd740drv
