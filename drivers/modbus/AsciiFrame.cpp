/*
 * Handles Modbus ASCII framing. encode puts the unit before the PDU, appends the LRC, and writes
 * each byte as two uppercase hex digits between a colon and CR LF. isComplete tells a receive loop
 * when a colon followed by CR LF has arrived. decode turns the hex digits back into bytes and
 * rejects the frame unless the LRC sums the message to zero.
 */
#include "AsciiFrame.h"

#include <algorithm>

namespace zd740drv {

namespace {

constexpr char Digits[] = "0123456789ABCDEF";

void appendHex(Bytes& out, std::uint8_t byte)
{
    out.push_back(std::uint8_t(Digits[byte >> 4]));
    out.push_back(std::uint8_t(Digits[byte & 0x0F]));
}

int nibble(std::uint8_t c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

Bytes::const_iterator findEnd(Bytes::const_iterator from, Bytes::const_iterator to)
{
    const std::uint8_t crlf[] = {'\r', '\n'};
    return std::search(from, to, std::begin(crlf), std::end(crlf));
}

} // namespace

std::uint8_t AsciiFrame::lrc(const Bytes& bytes)
{
    std::uint8_t sum = 0;
    for (std::uint8_t b : bytes)
        sum = std::uint8_t(sum + b);
    // Two's complement of the byte sum, so message plus LRC sums to 0 mod 256: bytes 01 03 sum to
    // 4, giving an LRC of FC.
    return std::uint8_t(-sum);
}

Bytes AsciiFrame::encode(std::uint8_t unit, const Bytes& pdu)
{
    Bytes message{unit};
    message.insert(message.end(), pdu.begin(), pdu.end());
    message.push_back(lrc(message));
    Bytes frame{':'};
    for (std::uint8_t b : message)
        appendHex(frame, b);
    frame.push_back('\r');
    frame.push_back('\n');
    return frame;
}

bool AsciiFrame::isComplete(const Bytes& bytes)
{
    const auto start = std::find(bytes.begin(), bytes.end(), std::uint8_t(':'));
    // CR LF counts only after a colon; a CR LF that comes before any colon does not complete the
    // frame.
    return start != bytes.end() && findEnd(start, bytes.end()) != bytes.end();
}

bool AsciiFrame::decode(const Bytes& frame, std::uint8_t& unit, Bytes& pdu)
{
    // Noise before the colon (a line settling) is skipped; the last colon
    // before the end starts the frame.
    const auto end = findEnd(frame.begin(), frame.end());
    // The search runs backward from the first CR LF, so the nearest colon before it wins over
    // earlier noise.
    const auto colon = std::find(std::make_reverse_iterator(end), frame.rend(), std::uint8_t(':'));
    if (colon == frame.rend())
        return false;
    const auto start = colon.base();
    const auto digits = end - start;
    // unit, function code and LRC at least
    if (digits < 6 || digits % 2 != 0)
        return false;
    Bytes message;
    for (auto p = start; p != end; p += 2) {
        const int high = nibble(p[0]);
        const int low = nibble(p[1]);
        // Lowercase digits are accepted here although encode writes uppercase.
        if (high < 0 || low < 0)
            return false;
        message.push_back(std::uint8_t(high << 4 | low));
    }
    std::uint8_t sum = 0;
    for (std::uint8_t b : message)
        sum = std::uint8_t(sum + b);
    if (sum != 0)
        return false;
    unit = message.front();
    // The unit and the trailing LRC are stripped: 01 03 02 00 0A F0 gives unit 1 and PDU 03 02 00
    // 0A.
    pdu.assign(message.begin() + 1, message.end() - 1);
    return true;
}

} // namespace zd740drv
