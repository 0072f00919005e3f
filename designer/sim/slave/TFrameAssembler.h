#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Gathers the chunks a serial line delivers into 17-byte free-protocol
// request frames, the way the panel's counterpart on the PC always did:
// a chunk longer than 256 bytes (or empty) is ignored; a buffer holding more
// than 16 bytes starts over; the first chunk of a frame must carry 0x55 in
// its byte 0 or 1; a chunk that would bring the buffer to 128 bytes empties
// it and is dropped. Once 17 bytes are present the first 17 form a frame.
//
// Bytes behind a frame are not thrown away with it: a panel that sends its
// next request before the answer to the last one has been read would
// otherwise lose it. They start the next frame when they look like one
// (0x55 in their byte 0 or 1) and are dropped otherwise.
class TFrameAssembler
{
public:
    static constexpr std::size_t FrameBytes = 17;
    using Frame = std::array<std::uint8_t, FrameBytes>;

    // Adds one chunk; returns the first frame now complete, if any, and
    // takes it out of the buffer.
    std::optional<Frame> add(std::span<const std::uint8_t> chunk);
    // The next complete frame already in the buffer (a chunk that carried
    // more than one), if any.
    std::optional<Frame> next();
    void clear() { buffer_.clear(); }
    std::size_t fillCount() const { return buffer_.size(); }

private:
    static bool startsFrame(std::span<const std::uint8_t> bytes);

    static constexpr std::size_t MaxChunk = 256;
    static constexpr std::size_t BufferLimit = 128;
    static constexpr std::uint8_t Header = 0x55;

    std::vector<std::uint8_t> buffer_;
};
