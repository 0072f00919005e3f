#pragma once

#include "TFrameAssembler.h"

#include <cstdint>
#include <optional>
#include <vector>

// What a free-protocol slave did with one request frame, for the window that
// shows the log, the lamps and the registers.
struct TSlaveReport
{
    // A bit an "A" frame wrote.
    struct BitWrite
    {
        std::uint8_t station = 0;
        std::uint64_t address = 0;
        bool value = false;
    };
    // The bytes a "C", "E" or "G" frame wrote: count bytes from address.
    struct ByteWrite
    {
        std::uint8_t station = 0;
        std::uint64_t address = 0;
        int count = 0;
    };

    TFrameAssembler::Frame frame{};
    std::uint8_t station = 0;
    std::uint8_t command = 0;
    // The answer to send; empty for a command the slave does not know.
    std::vector<std::uint8_t> answer;
    // Set for every write, also when the stored value stays the same: the
    // screen objects read their values again after each write. A refused
    // bit write ("A" with a value other than 0x00 and 0xFF) sets neither.
    std::optional<BitWrite> bitWritten;
    std::optional<ByteWrite> bytesWritten;
};
