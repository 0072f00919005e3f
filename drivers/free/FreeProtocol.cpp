#include "FreeProtocol.h"

#include "FreeExchange.h"

namespace zd740drv {

namespace {

// What the PLC may take to start its answer; the time the bytes need on the
// line comes on top.
constexpr std::chrono::milliseconds AnswerDelay(400);
// The longest answer: "H" for 255 bits from an address 7 past a byte start.
constexpr std::size_t LongestAnswer = 13 + 33 + 1;

} // namespace

bool FreeProtocol::open(const SerialSettings& settings, std::string& error)
{
    baud_ = settings.baud;
    return line_.open(settings, error);
}

std::chrono::milliseconds FreeProtocol::answerTimeout(std::size_t bytes) const
{
    // Eleven bit times per byte at most (start, 8 data, parity, stop).
    const long long lineTime = baud_ > 0 ? (long long)bytes * 11 * 1000 / baud_ + 1 : 0;
    return AnswerDelay + std::chrono::milliseconds(lineTime);
}

DriverAnswer FreeProtocol::transact(const DriverRequest& request, ILineTrace& trace)
{
    const FreeExchange exchange(request);
    if (!line_.send(exchange.frame()))
        return DriverAnswer::failed(request);
    trace.sent(exchange.frame());
    const Bytes received = line_.receive([&](const Bytes& bytes) { return exchange.complete(bytes); },
                                         answerTimeout(exchange.frame().size() + LongestAnswer));
    if (!received.empty())
        trace.received(received);
    return exchange.answer(received);
}

std::int32_t FreeProtocol::typeCode(std::int32_t objectKind, std::int32_t wordFlag,
                                    std::int32_t typeIndex) const
{
    // Designer asks for a register's write with word flag 0: the object kind
    // tells words from bits, not the flag.
    switch (objectKind) {
    case ZD740_KIND_STATE_TEXT:
    case ZD740_KIND_REGISTER:
    case ZD740_KIND_BAR_GRAPH:
    case ZD740_KIND_TREND_CHART:
        return typeIndex;
    case ZD740_KIND_KEY:
        return wordFlag == 1 ? typeIndex : 0;
    default:
        return 0; // lamps, coils and the alarm list: the one bit type M
    }
}

} // namespace zd740drv
