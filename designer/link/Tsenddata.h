#pragma once

#include <QByteArray>
#include <cstdint>
#include <vector>

// One frame of a send list. Every frame the panel accepts is 108 bytes:
// A5 A5, the command, the panel address (low byte first), the data count,
// 100 data bytes and the 16-bit byte sum of all before it (low byte first).
struct Tsenddata
{
    static constexpr int FrameBytes = 108;
    static constexpr int DataBytes = 100;
    static constexpr int CommandOffset = 2;
    static constexpr int AddressOffset = 3;
    static constexpr int CountOffset = 5;
    static constexpr int DataOffset = 6;
    static constexpr int ChecksumOffset = 106;

    int Length = FrameBytes;
    QByteArray Bytes = QByteArray(FrameBytes, '\0');

    std::uint8_t command() const { return static_cast<std::uint8_t>(Bytes.at(CommandOffset)); }
    std::uint16_t address() const
    {
        return static_cast<std::uint16_t>(static_cast<std::uint8_t>(Bytes.at(AddressOffset)) |
                                          static_cast<std::uint8_t>(Bytes.at(AddressOffset + 1)) << 8);
    }
    std::uint8_t dataCount() const { return static_cast<std::uint8_t>(Bytes.at(CountOffset)); }
    QByteArray data() const { return Bytes.mid(DataOffset, dataCount() > DataBytes ? 0 : dataCount()); }
};

// The frames of one stage, sent one after the other.
using TSendList = std::vector<Tsenddata>;
