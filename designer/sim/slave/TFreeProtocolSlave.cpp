/*
 * Acts as the substitute PLC for one line: receive() feeds chunks to the assembler, and handle()
 * picks a handler by the command in byte 3. Each handler reads or changes the bit and byte stores
 * and builds the answer. Every answer starts 0x55 0x55, status, station, command; most are 17
 * bytes with a checksum in byte 16, while the multi-bit read has a variable length. After
 * receive(), the caller should call handleWaiting() until it returns nothing, because a chunk can
 * complete several frames.
 */
#include "TFreeProtocolSlave.h"

#include <numeric>

namespace {

constexpr std::uint8_t Header = 0x55;
constexpr std::uint8_t StatusDone = 0xFF;
constexpr std::uint8_t StatusRefused = 0x00;
constexpr std::uint8_t CoilOn = 0xFF;
constexpr std::uint8_t CoilOff = 0x00;
constexpr std::size_t AnswerBytes = 17;

// Where the fields of a request frame lie.
constexpr int StationAt = 2;
constexpr int CommandAt = 3;
constexpr int EchoAt = 4;
constexpr int ByteAddressAt = 6; // "B" to "G"
constexpr int BitAddressAt = 7;  // "@", "A", "H"
constexpr int BitValueAt = 11;   // "A": the value; "H": the number of bits

std::uint32_t bigEndian32(const std::uint8_t* p)
{
    // Most significant byte first: 00 00 01 02 gives 0x102.
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

void putBigEndian32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value)
{
    // Writes value high byte first into out[at] to out[at+3].
    for (int i = 0; i < 4; ++i)
        out[at + std::size_t(i)] = std::uint8_t(value >> (24 - 8 * i));
}

std::uint8_t sumOf(const std::vector<std::uint8_t>& bytes, std::size_t count)
{
    // The sum is kept to its low 8 bits: 0x55 + 0x55 + 0xFF = 0x1A9 gives 0xA9.
    return std::uint8_t(std::accumulate(bytes.begin(), bytes.begin() + std::ptrdiff_t(count), 0u));
}

// The head every answer starts with; the rest is zeros.
std::vector<std::uint8_t> answerHead(const TFrameAssembler::Frame& frame, std::size_t length)
{
    std::vector<std::uint8_t> answer(length, 0);
    answer[0] = Header;
    answer[1] = Header;
    // Starts as done; only a refused bit write changes it.
    answer[2] = StatusDone;
    answer[3] = frame[StationAt];
    answer[4] = frame[CommandAt];
    return answer;
}

void sealFixed(std::vector<std::uint8_t>& answer)
{
    // The checksum covers bytes 0 to 15.
    answer[16] = sumOf(answer, 16);
}

} // namespace

std::optional<TSlaveReport> TFreeProtocolSlave::receive(std::span<const std::uint8_t> chunk)
{
    const auto frame = assembler_.add(chunk);
    if (!frame)
        return std::nullopt;
    return handle(*frame);
}

std::optional<TSlaveReport> TFreeProtocolSlave::handleWaiting()
{
    const auto frame = assembler_.next();
    if (!frame)
        return std::nullopt;
    return handle(*frame);
}

TSlaveReport TFreeProtocolSlave::handle(const Frame& frame)
{
    TSlaveReport report;
    report.frame = frame;
    report.station = frame[StationAt];
    report.command = frame[CommandAt];
    // An unknown command leaves the answer empty, so nothing is sent, but the report still carries
    // the frame, station and command.
    switch (report.command) {
    case ReadBit:
    case WriteBit:
        report.answer = bitCommand(frame, report);
        break;
    case ReadBits:
        report.answer = readBits(frame);
        break;
    case ReadByte:
    case WriteByte:
    case ReadWord:
    case WriteWord:
    case ReadDoubleWord:
    case WriteDoubleWord:
        report.answer = byteCommand(frame, report);
        break;
    default:
        break;
    }
    return report;
}

void TFreeProtocolSlave::reset()
{
    // Clearing the assembler too drops a partly received frame.
    assembler_.clear();
    bits_.clear();
    bytes_.clear();
}

TFreeProtocolSlave::Answer TFreeProtocolSlave::bitCommand(const Frame& frame, TSlaveReport& report)
{
    const std::uint8_t station = frame[StationAt];
    // The bit address is the 32-bit value in request bytes 7 to 10.
    const std::uint32_t address = bigEndian32(&frame[BitAddressAt]);
    Answer answer = answerHead(frame, AnswerBytes);
    answer[5] = frame[EchoAt];
    // Echoes the bit address in answer bytes 8 to 11.
    putBigEndian32(answer, 8, address);
    if (frame[CommandAt] == WriteBit) {
        const std::uint8_t value = frame[BitValueAt];
        // A value that is neither on nor off is refused and changes nothing.
        if (value != CoilOn && value != CoilOff) {
            answer[2] = StatusRefused;
        } else {
            bits_.set(station, address, value == CoilOn);
            report.bitWritten = TSlaveReport::BitWrite{station, address, value == CoilOn};
        }
    } else {
        // A bit read answers 1 or 0 in byte 12.
        answer[12] = bits_.value(station, address) ? 1 : 0;
    }
    sealFixed(answer);
    return answer;
}

TFreeProtocolSlave::Answer TFreeProtocolSlave::byteCommand(const Frame& frame, TSlaveReport& report)
{
    const std::uint8_t station = frame[StationAt];
    // The byte address is the 32-bit value in request bytes 6 to 9.
    const std::uint64_t a = bigEndian32(&frame[ByteAddressAt]);
    Answer answer = answerHead(frame, AnswerBytes);
    // Words go high byte first, a double word low word first.
    switch (frame[CommandAt]) {
    case ReadByte:
        answer[5] = bytes_.value(station, a);
        break;
    case ReadWord:
        // If address a holds 0x34 and a+1 holds 0x12, the answer carries 12 34.
        answer[5] = bytes_.value(station, a + 1);
        answer[6] = bytes_.value(station, a);
        break;
    case ReadDoubleWord:
        // Sends the low word (a, a+1) before the high word (a+2, a+3), each high byte first.
        answer[5] = bytes_.value(station, a + 1);
        answer[6] = bytes_.value(station, a);
        answer[7] = bytes_.value(station, a + 3);
        answer[8] = bytes_.value(station, a + 2);
        break;
    default:
        writeBytes(frame, report);
        // A write answer echoes the address in bytes 7 to 10.
        putBigEndian32(answer, 7, std::uint32_t(a));
        break;
    }
    sealFixed(answer);
    return answer;
}

void TFreeProtocolSlave::writeBytes(const Frame& frame, TSlaveReport& report)
{
    const std::uint8_t station = frame[StationAt];
    const std::uint64_t a = bigEndian32(&frame[ByteAddressAt]);
    int count = 1;
    switch (frame[CommandAt]) {
    case WriteByte:
        bytes_.set(station, a, frame[10]);
        break;
    case WriteWord:
        // Request bytes 10 and 11 carry the word high byte first: 12 34 stores 0x34 at a and 0x12
        // at a+1, so a word read gives 12 34 back.
        bytes_.set(station, a, frame[11]);
        bytes_.set(station, a + 1, frame[10]);
        count = 2;
        break;
    default: // WriteDoubleWord
        // Request bytes 56 78 12 34 store 78 56 34 12 at a to a+3, so littleEndian32 reads
        // 0x12345678.
        bytes_.set(station, a, frame[11]);
        bytes_.set(station, a + 1, frame[10]);
        bytes_.set(station, a + 2, frame[13]);
        bytes_.set(station, a + 3, frame[12]);
        count = 4;
        break;
    }
    // The write is reported even when the stored bytes did not change.
    report.bytesWritten = TSlaveReport::ByteWrite{station, a, count};
}

TFreeProtocolSlave::Answer TFreeProtocolSlave::readBits(const Frame& frame) const
{
    const std::uint8_t station = frame[StationAt];
    const std::uint32_t address = bigEndian32(&frame[BitAddressAt]);
    // The bits keep their places within a byte of the absolute address:
    // zero bits fill the run up to the start address.
    const std::size_t lead = address % 8;
    // Request byte 11 gives the number of bits; with address 8 and a count of 0, no data bytes
    // follow.
    const std::size_t total = lead + frame[BitValueAt];
    // For address 13 with 5 bits, lead is 5, total is 10 and there are 2 data bytes: address 13
    // lands in bit 5 of byte 13, and address 16 in bit 0 of byte 14.
    const std::size_t dataBytes = (total + 7) / 8;
    // 13 head bytes, the data bytes and one checksum byte.
    Answer answer = answerHead(frame, 13 + dataBytes + 1);
    putBigEndian32(answer, 8, address);
    answer[12] = std::uint8_t(dataBytes);
    for (std::size_t i = lead; i < total; ++i)
        if (bits_.value(station, std::uint64_t(address) + (i - lead)))
            answer[13 + i / 8] |= std::uint8_t(1u << (i % 8));
    // The last byte sums all the bytes before it.
    answer.back() = sumOf(answer, answer.size() - 1);
    return answer;
}
