#include "AsciiTransport.h"

#include "AsciiFrame.h"

#include <algorithm>

namespace zd740drv {

namespace {

// Silence inside a frame longer than this ends the read; ASCII allows a
// second between characters, but a unit that sends nothing more for this
// long has stopped.
constexpr std::chrono::milliseconds CharacterGap{200};

// The longest reply this module asks for (17 registers or 255 bits) is 81
// characters; the wait for a reply covers its start and its transmission.
std::chrono::milliseconds replyWindow(std::int32_t baud)
{
    constexpr long long LongestReply = 81;
    constexpr long long BitsPerCharacter = 11;
    const long long transmit = LongestReply * BitsPerCharacter * 1000 / std::max<std::int32_t>(baud, 1) + 1;
    return ModbusTransport::AnswerTimeout + std::chrono::milliseconds(transmit);
}

} // namespace

bool AsciiTransport::open(const SerialSettings& settings, std::string& error)
{
    settings_ = settings;
    wanted_ = line_.open(settings, error);
    return wanted_;
}

void AsciiTransport::close()
{
    wanted_ = false;
    line_.close();
}

bool AsciiTransport::ensureOpen()
{
    if (line_.isOpen())
        return true;
    std::string ignored;
    return wanted_ && line_.open(settings_, ignored);
}

std::optional<Bytes> AsciiTransport::exchange(std::uint8_t unit, const Bytes& pdu, ILineTrace& trace)
{
    if (!ensureOpen())
        return std::nullopt;
    const Bytes frame = AsciiFrame::encode(unit, pdu);
    if (!line_.send(frame)) {
        // The device went away: open it again at the next request.
        line_.close();
        return std::nullopt;
    }
    trace.sent(frame);
    const Bytes answer = line_.receive(AsciiFrame::isComplete, replyWindow(settings_.baud), CharacterGap);
    if (answer.empty())
        return std::nullopt;
    trace.received(answer);
    std::uint8_t from = 0;
    Bytes reply;
    if (!AsciiFrame::isComplete(answer) || !AsciiFrame::decode(answer, from, reply) || from != unit)
        return std::nullopt;
    return reply;
}

} // namespace zd740drv
