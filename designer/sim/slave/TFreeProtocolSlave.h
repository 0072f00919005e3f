#pragma once

#include "TBitStore.h"
#include "TByteStore.h"
#include "TFrameAssembler.h"
#include "TSlaveReport.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The PC's side of the free protocol: a substitute PLC that answers the
// panel's request frames from a store of bits and a store of bytes and keeps
// what the panel writes. It never speaks unasked. The caller owns the line:
// it hands over every chunk it reads and sends the answer of the report.
class TFreeProtocolSlave
{
public:
    // The commands of the free protocol.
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

    // Takes one chunk as the line delivered it; returns the report of the
    // first frame it completed, if any. Bytes behind that frame stay for
    // the next one: ask handleWaiting() until it gives nothing.
    std::optional<TSlaveReport> receive(std::span<const std::uint8_t> chunk);
    // Handles the next frame that is already complete in the buffer.
    std::optional<TSlaveReport> handleWaiting();
    // Carries out one whole frame (no answer for an unknown command).
    TSlaveReport handle(const TFrameAssembler::Frame& frame);

    // Empties both stores and the receive buffer.
    void reset();
    std::size_t fillCount() const { return assembler_.fillCount(); }

    TBitStore& bits() { return bits_; }
    const TBitStore& bits() const { return bits_; }
    TByteStore& bytes() { return bytes_; }
    const TByteStore& bytes() const { return bytes_; }

private:
    using Frame = TFrameAssembler::Frame;
    using Answer = std::vector<std::uint8_t>;

    Answer bitCommand(const Frame& frame, TSlaveReport& report);
    Answer byteCommand(const Frame& frame, TSlaveReport& report);
    Answer readBits(const Frame& frame) const;
    void writeBytes(const Frame& frame, TSlaveReport& report);

    TFrameAssembler assembler_;
    TBitStore bits_;
    TByteStore bytes_;
};
