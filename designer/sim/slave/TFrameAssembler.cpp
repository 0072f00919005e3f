#include "TFrameAssembler.h"

#include <algorithm>

std::optional<TFrameAssembler::Frame> TFrameAssembler::add(std::span<const std::uint8_t> chunk)
{
    if (chunk.empty() || chunk.size() > MaxChunk)
        return std::nullopt;
    // A frame that was handled without an answer leaves its bytes behind;
    // the next chunk starts a new frame.
    if (buffer_.size() > FrameBytes - 1)
        buffer_.clear();
    if (buffer_.empty()) {
        const bool startsFrame = chunk[0] == Header || (chunk.size() > 1 && chunk[1] == Header);
        if (!startsFrame)
            return std::nullopt;
    }
    if (buffer_.size() + chunk.size() >= BufferLimit) {
        buffer_.clear();
        return std::nullopt;
    }
    buffer_.insert(buffer_.end(), chunk.begin(), chunk.end());
    if (buffer_.size() < FrameBytes)
        return std::nullopt;
    Frame frame;
    std::copy_n(buffer_.begin(), FrameBytes, frame.begin());
    return frame;
}
