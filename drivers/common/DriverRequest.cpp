/*
 * Reads the fixed-size request block from Designer and builds the answer records sent back to it.
 * Request fields are read in place, with multi-byte values taken big-endian. Each answer starts as
 * a copy of the first 18 request bytes. It then gets ZD740_ANSWER_VALID at byte 19, data from byte
 * 20 on, and a length covering exactly the bytes written. A failed answer keeps byte 19 at zero.
 */
#include "DriverRequest.h"

#include <algorithm>

namespace zd740drv {

namespace {

std::uint32_t bigEndian32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

DriverAnswer started(const DriverRequest& request, std::int32_t kind)
{
    DriverAnswer answer;
    answer.kind = kind;
    // The request's head goes back with the answer, so a trace line shows
    // what was asked; byte 17 carries the tag.
    std::copy_n(request.bytes.begin(), 18, answer.record.begin());
    return answer;
}

} // namespace

DriverRequest DriverRequest::fromBytes(const std::uint8_t* data, int length)
{
    DriverRequest request;
    // A null pointer or a non-positive length gives an all-zero request; a short input leaves the
    // remaining bytes zero.
    if (data && length > 0)
        std::copy_n(data, std::min<int>(length, ZD740_REQUEST_BYTES), request.bytes.begin());
    return request;
}

std::uint32_t DriverRequest::part(int n) const
{
    // n is clamped to 1..3, so part 1 is bytes 5..8, part 2 is bytes 9..12 and part 3 is bytes
    // 13..16; part(7) reads part 3.
    return bigEndian32(&bytes[5 + 4 * (std::clamp(n, 1, 3) - 1)]);
}

std::uint32_t DriverRequest::wordValue() const
{
    return bigEndian32(&bytes[21]);
}

std::int32_t DriverAnswer::kindFor(const DriverRequest& request)
{
    // The order matters: a write is always WRITE_DONE even when it is a word request, and only a
    // bit read can be an alarm read.
    if (request.isWrite())
        return ZD740_ANSWER_WRITE_DONE;
    if (request.isWord())
        return ZD740_ANSWER_WORD;
    return request.isAlarmRead() ? ZD740_ANSWER_ALARM_BITS : ZD740_ANSWER_BIT;
}

DriverAnswer DriverAnswer::failed(const DriverRequest& request)
{
    return started(request, kindFor(request));
}

DriverAnswer DriverAnswer::bit(const DriverRequest& request, bool on)
{
    DriverAnswer answer = started(request, ZD740_ANSWER_BIT);
    answer.record[19] = ZD740_ANSWER_VALID;
    // Byte 20 is 1 and the value is at byte 21, so the length of 22 ends just past it.
    answer.record[20] = 1;
    answer.record[21] = on ? 1 : 0;
    answer.length = 22;
    return answer;
}

DriverAnswer DriverAnswer::writeDone(const DriverRequest& request)
{
    DriverAnswer answer = started(request, ZD740_ANSWER_WRITE_DONE);
    answer.record[19] = ZD740_ANSWER_VALID;
    answer.length = 20;
    return answer;
}

DriverAnswer DriverAnswer::word(const DriverRequest& request, std::uint32_t value)
{
    DriverAnswer answer = started(request, ZD740_ANSWER_WORD);
    answer.record[19] = ZD740_ANSWER_VALID;
    for (int i = 0; i < 4; ++i)
        answer.record[21 + i] = std::uint8_t(value >> (24 - 8 * i));
    answer.length = 25;
    return answer;
}

DriverAnswer DriverAnswer::alarmBits(const DriverRequest& request, const std::vector<bool>& bits)
{
    DriverAnswer answer = started(request, ZD740_ANSWER_ALARM_BITS);
    const std::size_t n = std::min<std::size_t>(bits.size(), 255);
    answer.record[19] = ZD740_ANSWER_VALID;
    answer.record[20] = std::uint8_t(n);
    for (std::size_t i = 0; i < n; ++i)
        if (bits[i])
            answer.record[21 + i / 8] |= std::uint8_t(1u << (i % 8));
    answer.length = int(21 + (n + 7) / 8);
    return answer;
}

} // namespace zd740drv
