/*
 * Builds the fixed-size download frames the panel accepts and splits a memory image into them.
 * MakeFrame fills two marker bytes, the command, a low-byte-first address, the data count and the
 * data, then seal writes the byte-sum checksum low byte first. CutIntoFrames refuses an image that
 * would pass the 16-bit address space, then emits, for each 512-byte block, an erase frame
 * followed by write frames that never cross the block's end.
 */
#include "DownloadFrames.h"

#include "PanelCommands.h"

#include <algorithm>

namespace {

constexpr int BlockBytes = 512;
constexpr int AddressSpace = 0x10000;

// Must run after the last byte change, since the sum covers every byte before the checksum.
void seal(Tsenddata& frame)
{
    const std::uint16_t sum = FrameChecksum(frame.Bytes);
    frame.Bytes[Tsenddata::ChecksumOffset] = static_cast<char>(sum & 0xFF);
    frame.Bytes[Tsenddata::ChecksumOffset + 1] = static_cast<char>(sum >> 8);
}

} // namespace

std::uint16_t FrameChecksum(const QByteArray& frame)
{
    std::uint16_t sum = 0;
    const qsizetype end = std::min<qsizetype>(frame.size(), Tsenddata::ChecksumOffset);
    for (qsizetype i = 0; i < end; ++i)
        sum = static_cast<std::uint16_t>(sum + static_cast<std::uint8_t>(frame.at(i)));
    return sum;
}

Tsenddata MakeFrame(std::uint8_t command, std::uint16_t address, QByteArrayView data)
{
    Tsenddata frame;
    const qsizetype count = std::min<qsizetype>(data.size(), Tsenddata::DataBytes);
    frame.Bytes[0] = '\xA5';
    frame.Bytes[1] = '\xA5';
    frame.Bytes[Tsenddata::CommandOffset] = static_cast<char>(command);
    frame.Bytes[Tsenddata::AddressOffset] = static_cast<char>(address & 0xFF);
    frame.Bytes[Tsenddata::AddressOffset + 1] = static_cast<char>(address >> 8);
    frame.Bytes[Tsenddata::CountOffset] = static_cast<char>(count);
    frame.Bytes.replace(Tsenddata::DataOffset, count, data.first(count).toByteArray());
    seal(frame);
    return frame;
}

Tsenddata PrepareFrame()
{
    Tsenddata frame = MakeFrame(EraseApplicationBlock, 0x0000);
    // Changing the count after MakeFrame sealed the frame stales the checksum, so the frame is
    // sealed again.
    frame.Bytes[Tsenddata::CountOffset] = '\xFF';
    seal(frame);
    return frame;
}

bool FitsPanelMemory(int base, qsizetype byteCount)
{
    // Base 0xB800 with 0x3800 bytes sums to exactly 0x10000 and fits, ending at 0xFFFF; one more
    // byte fails.
    return base >= 0 && byteCount >= 0 && base + byteCount <= AddressSpace;
}

TSendList CutIntoFrames(const QByteArray& bytes, int base, std::uint8_t eraseCommand,
                        std::uint8_t writeCommand)
{
    TSendList frames;
    if (!FitsPanelMemory(base, bytes.size()))
        return frames;
    // For 1200 bytes from base 0, blocks start at 0, 512 and 1024. Each full block gives one erase
    // frame and writes of 100, 100, 100, 100, 100 and 12 bytes; the last block of 176 bytes gives
    // one erase frame and writes of 100 and 76. That makes 17 frames.
    for (qsizetype block = 0; block < bytes.size(); block += BlockBytes) {
        const qsizetype blockEnd = std::min<qsizetype>(block + BlockBytes, bytes.size());
        frames.push_back(MakeFrame(eraseCommand, static_cast<std::uint16_t>(base + block)));
        for (qsizetype at = block; at < blockEnd; at += Tsenddata::DataBytes) {
            const qsizetype count = std::min<qsizetype>(Tsenddata::DataBytes, blockEnd - at);
            frames.push_back(MakeFrame(writeCommand, static_cast<std::uint16_t>(base + at),
                                       QByteArrayView(bytes).sliced(at, count)));
        }
    }
    return frames;
}
