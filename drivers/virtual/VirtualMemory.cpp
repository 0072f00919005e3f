/*
 * Serves reads from written_ when the key was ever written, and otherwise derives a value from
 * add1 and the key's read count in reads_.
 */
#include "VirtualMemory.h"

namespace zd740drv {

VirtualMemory::Key VirtualMemory::keyOf(bool word, const Address& a)
{
    return {word, a.station, a.type, a.part1, a.part2, a.part3};
}

std::uint32_t VirtualMemory::mask(std::uint32_t value, int widthBits)
{
    // A width of 32 or more keeps the value whole, which avoids a 32-bit shift; 16 keeps the low
    // 16 bits.
    return widthBits >= 32 ? value : value & ((1u << widthBits) - 1);
}

bool VirtualMemory::readBit(const Address& address)
{
    const Key key = keyOf(false, address);
    if (const auto it = written_.find(key); it != written_.end())
        return it->second != 0;
    const std::uint32_t reads = nextRead(key);
    // Example: add1 5 reads on, off, on for read counts 0, 1, 2.
    return address.part1 % 2 == 1 && reads % 2 == 0;
}

void VirtualMemory::writeBit(const Address& address, bool on)
{
    written_[keyOf(false, address)] = on ? 1 : 0;
}

std::uint32_t VirtualMemory::readWord(const Address& address, int widthBits)
{
    const Key key = keyOf(true, address);
    if (const auto it = written_.find(key); it != written_.end())
        return mask(it->second, widthBits);
    const std::uint32_t reads = nextRead(key);
    // Example: add1 1234 first reads 234, then 235, and wraps from 999 to 0.
    return (address.part1 % CountRange + reads % CountRange) % CountRange;
}

void VirtualMemory::writeWord(const Address& address, std::uint32_t value, int widthBits)
{
    written_[keyOf(true, address)] = mask(value, widthBits);
}

} // namespace zd740drv
