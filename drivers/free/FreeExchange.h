#pragma once

#include "DriverRequest.h"

#include <cstddef>
#include <cstdint>

namespace zd740drv {

// One request of the free protocol as the panel side sends it, and the check
// of its answer. Requests are 17 bytes: 0x55 0x55, the station, the command,
// the address (bytes 7..10 for bit commands, 6..9 for byte commands,
// big-endian), the data, and the low byte of the sum of bytes 0..15. Answers
// are 17 bytes too, except those of "H", whose byte 12 gives the number of
// data bytes that follow.
class FreeExchange
{
public:
    enum Command : std::uint8_t
    {
        ReadBit = 0x40,         // "@"
        WriteBit = 0x41,        // "A"
        ReadByte = 0x42,        // "B"
        WriteByte = 0x43,       // "C"
        ReadWord = 0x44,        // "D"
        WriteWord = 0x45,       // "E"
        ReadDoubleWord = 0x46,  // "F"
        WriteDoubleWord = 0x47, // "G"
        ReadBits = 0x48         // "H"
    };

    explicit FreeExchange(const DriverRequest& request);

    const Bytes& frame() const { return frame_; }
    std::uint8_t command() const { return command_; }
    // True once received holds as many bytes as the answer has.
    bool complete(const Bytes& received) const;
    // The answer record for what came back; failed when it is missing,
    // short, or not the answer to this request.
    DriverAnswer answer(const Bytes& received) const;

private:
    static constexpr std::size_t FrameBytes = 17;
    static constexpr std::size_t BitsHeadBytes = 13; // "H" answers before their data

    void buildBitFrame();
    void buildByteFrame();
    std::size_t expectedLength(const Bytes& received) const;
    bool isAnswerToThis(const Bytes& received) const;
    DriverAnswer decode(const Bytes& received) const;
    DriverAnswer decodeBits(const Bytes& received) const;
    std::size_t leadingBits() const { return address_ % 8; }

    DriverRequest request_;
    std::uint8_t command_ = ReadBit;
    std::uint32_t address_ = 0;
    int widthBits_ = 8; // word commands
    Bytes frame_;
};

} // namespace zd740drv
