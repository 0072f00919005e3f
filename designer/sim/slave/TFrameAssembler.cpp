/*
 * Buffers serial chunks and cuts them into 17-byte frames; add() returns at most one frame, and
 * next() hands out any further frames already buffered.
 */
#include "TFrameAssembler.h"

#include <algorithm>

std::optional<TFrameAssembler::Frame> TFrameAssembler::add(std::span<const std::uint8_t> chunk)
{
    if (chunk.empty() || chunk.size() > MaxChunk)
        return std::nullopt;
    // A buffer that was never taken from (a caller that did not ask for
    // the next frame) starts over.
    if (buffer_.size() > FrameBytes - 1)
        buffer_.clear();
    // A chunk that does not look like the start of a frame is dropped while nothing is buffered.
    if (buffer_.empty() && !startsFrame(chunk))
        return std::nullopt;
    // The buffer holds at most 16 bytes here, so a 128-byte chunk is dropped, while a 127-byte
    // chunk is kept and yields seven frames through add() and next().
    if (buffer_.size() + chunk.size() >= BufferLimit) {
        buffer_.clear();
        return std::nullopt;
    }
    buffer_.insert(buffer_.end(), chunk.begin(), chunk.end());
    return next();
}

std::optional<TFrameAssembler::Frame> TFrameAssembler::next()
{
    if (buffer_.size() < FrameBytes)
        return std::nullopt;
    Frame frame;
    std::copy_n(buffer_.begin(), FrameBytes, frame.begin());
    buffer_.erase(buffer_.begin(), buffer_.begin() + FrameBytes);
    if (!buffer_.empty() && !startsFrame(buffer_))
        buffer_.clear();
    return frame;
}

bool TFrameAssembler::startsFrame(std::span<const std::uint8_t> bytes)
{
    // Callers pass only non-empty bytes, so reading bytes[0] is within range.
    return bytes[0] == Header || (bytes.size() > 1 && bytes[1] == Header);
}
