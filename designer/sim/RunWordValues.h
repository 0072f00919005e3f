#pragma once

#include <cstdint>

class TLCDBlockObj;

// How a word answer becomes an object's value.
namespace RunWordValues {

// The value's width in bits: from the object's register count (2: 32 bits,
// 1: 16 bits, else 8). With the free protocol (PLC code 19) the address type
// decides (0 byte, 1 word, 2 double word). A state text counts as one register.
int WidthBits(const TLCDBlockObj& object, int plcCode);
// Signed decimal objects read two's complement values of their width.
bool IsSigned(const TLCDBlockObj& object);
// The value in answer bytes 21..24 (big-endian, the narrower widths in the
// last bytes).
std::int64_t Decode(const std::uint8_t* record, int widthBits, bool isSigned);
std::int64_t ValueOf(const TLCDBlockObj& object, int plcCode, const std::uint8_t* record);

} // namespace RunWordValues
