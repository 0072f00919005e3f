#include "FreeExchange.h"

#include <numeric>

namespace zd740drv {

namespace {

constexpr std::uint8_t Header = 0x55;
constexpr std::uint8_t StatusDone = 0xFF;
constexpr std::uint8_t CoilOn = 0xFF;
constexpr std::uint8_t CoilOff = 0x00;

// The address type codes of the word types (onlineGetPartypecode).
constexpr std::uint8_t TypeByte = 0;
constexpr std::uint8_t TypeWord = 1;
constexpr std::uint8_t TypeDoubleWord = 2;

std::uint8_t sumOf(const Bytes& bytes, std::size_t count)
{
    return std::uint8_t(std::accumulate(bytes.begin(), bytes.begin() + std::ptrdiff_t(count), 0u));
}

void putBigEndian32(Bytes& out, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[at + std::size_t(i)] = std::uint8_t(value >> (24 - 8 * i));
}

std::uint32_t bigEndian32(const Bytes& in, std::size_t at)
{
    return std::uint32_t(in[at]) << 24 | std::uint32_t(in[at + 1]) << 16 | std::uint32_t(in[at + 2]) << 8 |
           in[at + 3];
}

// The width of a word request: the address type decides; a type the
// protocol does not know goes by the register count, as Designer reads it.
int widthOf(const DriverRequest& request)
{
    switch (request.typeCode()) {
    case TypeByte:
        return 8;
    case TypeWord:
        return 16;
    case TypeDoubleWord:
        return 32;
    default:
        return request.count() == 2 ? 32 : request.count() == 1 ? 16 : 8;
    }
}

} // namespace

FreeExchange::FreeExchange(const DriverRequest& request)
    : request_(request), address_(request.part(1)), frame_(FrameBytes, 0)
{
    frame_[0] = Header;
    frame_[1] = Header;
    frame_[2] = request.station();
    if (request.isWord())
        buildByteFrame();
    else
        buildBitFrame();
    frame_[3] = command_;
    frame_[FrameBytes - 1] = sumOf(frame_, FrameBytes - 1);
}

void FreeExchange::buildBitFrame()
{
    putBigEndian32(frame_, 7, address_);
    if (request_.isWrite()) {
        command_ = WriteBit;
        frame_[11] = request_.coilValue() ? CoilOn : CoilOff;
    } else if (request_.isAlarmRead()) {
        command_ = ReadBits;
        frame_[11] = request_.byte20();
    } else {
        command_ = ReadBit;
    }
}

void FreeExchange::buildByteFrame()
{
    widthBits_ = widthOf(request_);
    const bool write = request_.isWrite();
    switch (widthBits_) {
    case 8:
        command_ = write ? WriteByte : ReadByte;
        break;
    case 16:
        command_ = write ? WriteWord : ReadWord;
        break;
    default:
        command_ = write ? WriteDoubleWord : ReadDoubleWord;
        break;
    }
    putBigEndian32(frame_, 6, address_);
    if (!write)
        return;
    const std::uint32_t value = request_.wordValue();
    if (widthBits_ == 8) {
        frame_[10] = std::uint8_t(value);
        return;
    }
    // The low word high byte first, then the high word high byte first.
    frame_[10] = std::uint8_t(value >> 8);
    frame_[11] = std::uint8_t(value);
    if (widthBits_ == 32) {
        frame_[12] = std::uint8_t(value >> 24);
        frame_[13] = std::uint8_t(value >> 16);
    }
}

std::size_t FreeExchange::expectedLength(const Bytes& received) const
{
    if (command_ != ReadBits)
        return FrameBytes;
    if (received.size() < BitsHeadBytes)
        return BitsHeadBytes + 1;
    return BitsHeadBytes + received[12] + 1;
}

bool FreeExchange::complete(const Bytes& received) const
{
    return received.size() >= expectedLength(received);
}

DriverAnswer FreeExchange::answer(const Bytes& received) const
{
    if (!complete(received) || !isAnswerToThis(received))
        return DriverAnswer::failed(request_);
    return decode(received);
}

bool FreeExchange::isAnswerToThis(const Bytes& received) const
{
    const std::size_t length = expectedLength(received);
    if (received[0] != Header || received[1] != Header || received[2] != StatusDone ||
        received[3] != request_.station() || received[4] != command_ ||
        received[length - 1] != sumOf(received, length - 1))
        return false;
    // Answers that carry the address back must carry this one: a late answer
    // to an earlier request is not taken for this one.
    switch (command_) {
    case ReadBit:
    case WriteBit:
        return bigEndian32(received, 8) == address_;
    case ReadBits:
        return bigEndian32(received, 8) == address_ &&
               received[12] == (leadingBits() + request_.byte20() + 7) / 8;
    case WriteByte:
    case WriteWord:
    case WriteDoubleWord:
        return bigEndian32(received, 7) == address_;
    default:
        return true;
    }
}

DriverAnswer FreeExchange::decode(const Bytes& received) const
{
    switch (command_) {
    case ReadBit:
        return DriverAnswer::bit(request_, received[12] != 0);
    case ReadBits:
        return decodeBits(received);
    case ReadByte:
        return DriverAnswer::word(request_, received[5]);
    case ReadWord:
        return DriverAnswer::word(request_, std::uint32_t(received[5]) << 8 | received[6]);
    case ReadDoubleWord:
        // The low word comes first.
        return DriverAnswer::word(request_, std::uint32_t(received[7]) << 24 |
                                                std::uint32_t(received[8]) << 16 |
                                                std::uint32_t(received[5]) << 8 | received[6]);
    default:
        return DriverAnswer::writeDone(request_);
    }
}

DriverAnswer FreeExchange::decodeBits(const Bytes& received) const
{
    // The slave puts zero bits in front of an address that does not start a
    // byte; Designer wants bit i of the answer to be the bit at address + i.
    const std::size_t lead = leadingBits();
    std::vector<bool> bits(request_.byte20());
    for (std::size_t i = 0; i < bits.size(); ++i) {
        const std::size_t at = lead + i;
        bits[i] = (received[BitsHeadBytes + at / 8] >> (at % 8)) & 1;
    }
    return DriverAnswer::alarmBits(request_, bits);
}

} // namespace zd740drv
