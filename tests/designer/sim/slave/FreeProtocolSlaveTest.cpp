// The free-protocol slave against hand-written frames: what it answers, what
// it stores and how it gathers frames from the chunks a line delivers.
#include "TFreeProtocolSlave.h"

#include <gtest/gtest.h>
#include <numeric>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Frame = TFrameAssembler::Frame;

// Fills in the checksum: the last byte is the low byte of the sum of the
// others.
Bytes sealed(Bytes bytes)
{
    bytes.back() = std::uint8_t(std::accumulate(bytes.begin(), bytes.end() - 1, 0u));
    return bytes;
}

// A 17-byte request from the given leading bytes, zero-padded, checksummed.
Frame request(std::initializer_list<std::uint8_t> head)
{
    Bytes bytes(head);
    bytes.resize(17, 0);
    bytes = sealed(bytes);
    Frame frame;
    std::copy(bytes.begin(), bytes.end(), frame.begin());
    return frame;
}

// A 17-byte answer from its leading bytes, zero-padded, checksummed.
Bytes answer(std::initializer_list<std::uint8_t> head)
{
    Bytes bytes(head);
    bytes.resize(17, 0);
    return sealed(bytes);
}

std::optional<TSlaveReport> feed(TFreeProtocolSlave& slave, const Bytes& chunk)
{
    return slave.receive(chunk);
}

std::optional<TSlaveReport> feed(TFreeProtocolSlave& slave, const Frame& frame)
{
    return slave.receive(std::span<const std::uint8_t>(frame));
}

} // namespace

// ---- Answers: one frame in, one answer out, against a preloaded store ----

struct AnswerCase
{
    std::string name;
    Frame request;
    Bytes expected;
};

void PrintTo(const AnswerCase& c, std::ostream* os)
{
    *os << c.name;
}

class SlaveAnswers : public ::testing::TestWithParam<AnswerCase>
{
protected:
    void SetUp() override
    {
        // Station 1: bytes 0x10.. 0x13 at 200..203, bits 3, 5, 16, 17; the
        // same addresses on station 2 hold other values.
        const std::uint8_t bytes[] = {0x10, 0x11, 0x12, 0x13};
        for (int i = 0; i < 4; ++i) {
            slave.bytes().set(1, 200 + i, bytes[i]);
            slave.bytes().set(2, 200 + i, 0xA0);
        }
        for (const int bit : {3, 5, 16, 17})
            slave.bits().set(1, bit, true);
        slave.bits().set(2, 4, true);
        slave.bytes().set(1, 0x100000000ull, 0x77); // beyond the 32-bit range
        slave.bytes().set(1, 0xFFFFFFFFull, 0x66);
    }
    TFreeProtocolSlave slave;
};

TEST_P(SlaveAnswers, AnswersFromTheStores)
{
    const auto report = feed(slave, GetParam().request);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->answer, GetParam().expected);
    EXPECT_EQ(slave.fillCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, SlaveAnswers,
    ::testing::Values(
        // The bit is answered in byte 12, byte 4 echoed in byte 5, the
        // address in 8..11.
        AnswerCase{"ReadBitOn", request({0x55, 0x55, 1, '@', 0x5A, 0, 0, 0, 0, 0, 5}),
                   answer({0x55, 0x55, 0xFF, 1, '@', 0x5A, 0, 0, 0, 0, 0, 5, 1})},
        AnswerCase{"ReadBitNeverWritten", request({0x55, 0x55, 1, '@', 0, 0, 0, 0, 0, 0, 4}),
                   answer({0x55, 0x55, 0xFF, 1, '@', 0, 0, 0, 0, 0, 0, 4, 0})},
        AnswerCase{"ReadBitOtherStation", request({0x55, 0x55, 2, '@', 0, 0, 0, 0, 0, 0, 4}),
                   answer({0x55, 0x55, 0xFF, 2, '@', 0, 0, 0, 0, 0, 0, 4, 1})},
        AnswerCase{"ReadByte", request({0x55, 0x55, 1, 'B', 0, 0, 0, 0, 0, 201}),
                   answer({0x55, 0x55, 0xFF, 1, 'B', 0x11})},
        AnswerCase{"ReadByteNeverWritten", request({0x55, 0x55, 1, 'B', 0, 0, 0, 0, 0, 99}),
                   answer({0x55, 0x55, 0xFF, 1, 'B', 0})},
        // A word high byte first.
        AnswerCase{"ReadWord", request({0x55, 0x55, 1, 'D', 0, 0, 0, 0, 0, 200}),
                   answer({0x55, 0x55, 0xFF, 1, 'D', 0x11, 0x10})},
        // A double word: the low word, then the high word, each high byte first.
        AnswerCase{"ReadDoubleWord", request({0x55, 0x55, 1, 'F', 0, 0, 0, 0, 0, 200}),
                   answer({0x55, 0x55, 0xFF, 1, 'F', 0x11, 0x10, 0x13, 0x12})},
        AnswerCase{"ReadDoubleWordOtherStation", request({0x55, 0x55, 2, 'F', 0, 0, 0, 0, 0, 200}),
                   answer({0x55, 0x55, 0xFF, 2, 'F', 0xA0, 0xA0, 0xA0, 0xA0})},
        // The next byte of the last 32-bit address lies beyond it, not at 0.
        AnswerCase{"ReadWordAtTopAddress", request({0x55, 0x55, 1, 'D', 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}),
                   answer({0x55, 0x55, 0xFF, 1, 'D', 0x77, 0x66})},
        // Bits 16 and 17 from address 16: no leading zeros.
        AnswerCase{"ReadBitsAligned", request({0x55, 0x55, 1, 'H', 0, 0, 0, 0, 0, 0, 16, 3}),
                   sealed({0x55, 0x55, 0xFF, 1, 'H', 0, 0, 0, 0, 0, 0, 16, 1, 0b011, 0})},
        // From address 3, 4 bits (3..6): three leading zero bits keep bit 3
        // at bit 3 and bit 5 at bit 5; bit 7 is outside the run.
        AnswerCase{"ReadBitsUnaligned", request({0x55, 0x55, 1, 'H', 0, 0, 0, 0, 0, 0, 3, 4}),
                   sealed({0x55, 0x55, 0xFF, 1, 'H', 0, 0, 0, 0, 0, 0, 3, 1, 0b00101000, 0})},
        // From address 10, 4 bits: 2 leading zero bits, 6 bits in all, one byte.
        AnswerCase{"ReadBitsFromTen", request({0x55, 0x55, 1, 'H', 0, 0, 0, 0, 0, 0, 10, 4}),
                   sealed({0x55, 0x55, 0xFF, 1, 'H', 0, 0, 0, 0, 0, 0, 10, 1, 0, 0})},
        // From address 5, 12 bits (5..16): 17 positions, three bytes.
        AnswerCase{"ReadBitsOverThreeBytes", request({0x55, 0x55, 1, 'H', 0, 0, 0, 0, 0, 0, 5, 12}),
                   sealed({0x55, 0x55, 0xFF, 1, 'H', 0, 0, 0, 0, 0, 0, 5, 3, 0b00100000, 0, 0b1, 0})},
        AnswerCase{"ReadNoBits", request({0x55, 0x55, 1, 'H', 0, 0, 0, 0, 0, 0, 16, 0}),
                   sealed({0x55, 0x55, 0xFF, 1, 'H', 0, 0, 0, 0, 0, 0, 16, 0, 0})}),
    [](const auto& info) { return info.param.name; });

// ---- Writes: what the store keeps, what the answer and the report say ----

TEST(SlaveWrites, WriteBitOnAnswersAsThePanelExpects)
{
    TFreeProtocolSlave slave;
    const Bytes frame = {0x55, 0x55, 0x01, 0x41, 0, 0, 0, 0, 0, 0, 0x0A, 0xFF, 0, 0, 0, 0, 0};
    const auto report = feed(slave, frame);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->answer,
              (Bytes{0x55, 0x55, 0xFF, 0x01, 0x41, 0, 0, 0, 0, 0, 0, 0x0A, 0, 0, 0, 0, 0xF5}));
    EXPECT_TRUE(slave.bits().value(1, 10));
    ASSERT_TRUE(report->bitWritten);
    EXPECT_EQ(report->bitWritten->station, 1);
    EXPECT_EQ(report->bitWritten->address, 10u);
    EXPECT_TRUE(report->bitWritten->value);
    EXPECT_FALSE(report->bytesWritten);
    EXPECT_EQ(report->station, 1);
    EXPECT_EQ(report->command, 'A');
}

struct BitWriteCase
{
    std::string name;
    std::uint8_t value;
    bool before; // the bit before the write
    bool after;
    std::uint8_t status;
};

void PrintTo(const BitWriteCase& c, std::ostream* os)
{
    *os << c.name;
}

class SlaveBitWrites : public ::testing::TestWithParam<BitWriteCase>
{};

TEST_P(SlaveBitWrites, StoresAndAnswersTheValue)
{
    const BitWriteCase& c = GetParam();
    TFreeProtocolSlave slave;
    slave.bits().set(3, 0x01020304, c.before);
    const auto report =
        feed(slave, request({0x55, 0x55, 3, 'A', 0x21, 0, 0, 0x01, 0x02, 0x03, 0x04, c.value}));
    ASSERT_TRUE(report);
    EXPECT_EQ(slave.bits().value(3, 0x01020304), c.after);
    EXPECT_EQ(report->answer, answer({0x55, 0x55, c.status, 3, 'A', 0x21, 0, 0, 0x01, 0x02, 0x03, 0x04}));
    // A refused write is no write: no lamp has to look again.
    EXPECT_EQ(report->bitWritten.has_value(), c.status == 0xFF);
    if (report->bitWritten) {
        EXPECT_EQ(report->bitWritten->value, c.after);
    }
}

INSTANTIATE_TEST_SUITE_P(Values, SlaveBitWrites,
                         ::testing::Values(BitWriteCase{"On", 0xFF, false, true, 0xFF},
                                           BitWriteCase{"Off", 0x00, true, false, 0xFF},
                                           // Neither on nor off: refused, the bit keeps its value.
                                           BitWriteCase{"OneKeepsOn", 0x01, true, true, 0x00},
                                           BitWriteCase{"OtherKeepsOff", 0x80, false, false, 0x00}),
                         [](const auto& info) { return info.param.name; });

TEST(SlaveWrites, RefusedBitWriteAddsNoEntry)
{
    TFreeProtocolSlave slave;
    const auto report = feed(slave, request({0x55, 0x55, 1, 'A', 0, 0, 0, 0, 0, 0, 0x0A, 0x01}));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->answer[2], 0x00);
    EXPECT_TRUE(slave.bits().entries().empty());
}

struct ByteWriteCase
{
    std::string name;
    Frame write;
    Bytes stored; // from address 100 of station 7
    int count;
    Frame readBack;
    Bytes readAnswer;
};

void PrintTo(const ByteWriteCase& c, std::ostream* os)
{
    *os << c.name;
}

class SlaveByteWrites : public ::testing::TestWithParam<ByteWriteCase>
{};

TEST_P(SlaveByteWrites, StoresLittleEndianAndReadsBack)
{
    TFreeProtocolSlave slave;
    const auto report = feed(slave, GetParam().write);
    ASSERT_TRUE(report);
    // The address goes back in bytes 7..10.
    EXPECT_EQ(report->answer, answer({0x55, 0x55, 0xFF, 7, GetParam().write[3], 0, 0, 0, 0, 0, 100}));
    ASSERT_TRUE(report->bytesWritten);
    EXPECT_EQ(report->bytesWritten->station, 7);
    EXPECT_EQ(report->bytesWritten->address, 100u);
    EXPECT_EQ(report->bytesWritten->count, GetParam().count);
    EXPECT_FALSE(report->bitWritten);
    Bytes stored;
    for (std::uint64_t a = 100; a < 104; ++a)
        stored.push_back(slave.bytes().value(7, a));
    EXPECT_EQ(stored, GetParam().stored);
    EXPECT_EQ(slave.bytes().value(7, 99), 0);
    const auto read = feed(slave, GetParam().readBack);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->answer, GetParam().readAnswer);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, SlaveByteWrites,
    ::testing::Values(ByteWriteCase{"Byte",
                                    request({0x55, 0x55, 7, 'C', 0, 0, 0, 0, 0, 100, 0xAB}),
                                    {0xAB, 0, 0, 0},
                                    1,
                                    request({0x55, 0x55, 7, 'B', 0, 0, 0, 0, 0, 100}),
                                    answer({0x55, 0x55, 0xFF, 7, 'B', 0xAB})},
                      // 0x1234: 0x34 at 100, 0x12 at 101; "D" answers 0x12, 0x34.
                      ByteWriteCase{"Word",
                                    request({0x55, 0x55, 7, 'E', 0, 0, 0, 0, 0, 100, 0x12, 0x34}),
                                    {0x34, 0x12, 0, 0},
                                    2,
                                    request({0x55, 0x55, 7, 'D', 0, 0, 0, 0, 0, 100}),
                                    answer({0x55, 0x55, 0xFF, 7, 'D', 0x12, 0x34})},
                      // 0x89ABCDEF: low word CD EF in 10, 11, high word 89 AB in 12, 13.
                      ByteWriteCase{"DoubleWord",
                                    request({0x55, 0x55, 7, 'G', 0, 0, 0, 0, 0, 100, 0xCD, 0xEF, 0x89, 0xAB}),
                                    {0xEF, 0xCD, 0xAB, 0x89},
                                    4,
                                    request({0x55, 0x55, 7, 'F', 0, 0, 0, 0, 0, 100}),
                                    answer({0x55, 0x55, 0xFF, 7, 'F', 0xCD, 0xEF, 0x89, 0xAB})}),
    [](const auto& info) { return info.param.name; });

TEST(SlaveWrites, WordWriteGivesTheRegisterValue)
{
    TFreeProtocolSlave slave;
    feed(slave, request({0x55, 0x55, 1, 'E', 0, 0, 0, 0, 0, 100, 0x12, 0x34}));
    EXPECT_EQ(slave.bytes().littleEndian32(1, 100), 0x1234u);
    feed(slave, request({0x55, 0x55, 1, 'G', 0, 0, 0, 0, 0, 100, 0xCD, 0xEF, 0x89, 0xAB}));
    EXPECT_EQ(slave.bytes().littleEndian32(1, 100), 0x89ABCDEFu);
    EXPECT_EQ(slave.bytes().littleEndian32(2, 100), 0u);
}

TEST(SlaveWrites, ReadsChangeNothingAndReportNoWrite)
{
    TFreeProtocolSlave slave;
    for (const std::uint8_t command : {'@', 'B', 'D', 'F', 'H'}) {
        const auto report = feed(slave, request({0x55, 0x55, 1, command, 0, 0, 0, 0, 0, 8, 8}));
        ASSERT_TRUE(report) << command;
        EXPECT_FALSE(report->bitWritten) << command;
        EXPECT_FALSE(report->bytesWritten) << command;
    }
    EXPECT_TRUE(slave.bits().entries().empty());
    EXPECT_TRUE(slave.bytes().entries().empty());
}

TEST(SlaveWrites, ResetEmptiesTheStores)
{
    TFreeProtocolSlave slave;
    feed(slave, request({0x55, 0x55, 1, 'A', 0, 0, 0, 0, 0, 0, 1, 0xFF}));
    feed(slave, request({0x55, 0x55, 1, 'C', 0, 0, 0, 0, 0, 1, 9}));
    feed(slave, Bytes{0x55, 0x55, 1});
    slave.reset();
    EXPECT_TRUE(slave.bits().entries().empty());
    EXPECT_TRUE(slave.bytes().entries().empty());
    EXPECT_EQ(slave.fillCount(), 0u);
}

// ---- Frames from chunks ----

// A write-byte frame: 0xAB to address 5 of station 1.
const Frame ByteWrite = request({0x55, 0x55, 1, 'C', 0, 0, 0, 0, 0, 5, 0xAB});

Bytes part(const Frame& frame, std::size_t from, std::size_t count)
{
    return Bytes(frame.begin() + std::ptrdiff_t(from), frame.begin() + std::ptrdiff_t(from + count));
}

struct ChunkCase
{
    std::string name;
    std::vector<Bytes> chunks;
    std::vector<int> handledAt; // the chunks that completed a frame
    bool stored;                // whether 0xAB reached the store
};

void PrintTo(const ChunkCase& c, std::ostream* os)
{
    *os << c.name;
}

class SlaveChunks : public ::testing::TestWithParam<ChunkCase>
{};

TEST_P(SlaveChunks, GathersFrames)
{
    TFreeProtocolSlave slave;
    std::vector<int> handledAt;
    for (std::size_t i = 0; i < GetParam().chunks.size(); ++i)
        if (feed(slave, GetParam().chunks[i]))
            handledAt.push_back(int(i));
    EXPECT_EQ(handledAt, GetParam().handledAt);
    EXPECT_EQ(slave.bytes().value(1, 5), GetParam().stored ? 0xAB : 0);
}

const Bytes Whole(ByteWrite.begin(), ByteWrite.end());

Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Receiving, SlaveChunks,
    ::testing::Values(
        ChunkCase{"Whole", {Whole}, {0}, true},
        ChunkCase{"FiveFiveSeven",
                  {part(ByteWrite, 0, 5), part(ByteWrite, 5, 5), part(ByteWrite, 10, 7)},
                  {2},
                  true},
        ChunkCase{"ByteByByte",
                  [] {
                      std::vector<Bytes> chunks;
                      for (std::uint8_t b : ByteWrite)
                          chunks.push_back({b});
                      return chunks;
                  }(),
                  {16},
                  true},
        // The first chunk has no 0x55 in its first two bytes: dropped, so the
        // rest never forms a frame with it.
        ChunkCase{"FirstChunkWithoutHeader", {Bytes{0x00, 0x01, 0x55, 0x55}, Whole}, {1}, true},
        ChunkCase{"HeadlessChunkDropped", {Bytes{0x01, 0x02, 0x03}, part(ByteWrite, 3, 14)}, {}, false},
        // 0x55 in byte 1 is enough; the frame then starts one byte early and
        // its command byte is 0x55: not handled as a byte write.
        ChunkCase{"HeaderInByteOne", {concat({Bytes{0x00}, Whole})}, {0}, false},
        ChunkCase{"EmptyChunkIgnored", {part(ByteWrite, 0, 8), Bytes{}, part(ByteWrite, 8, 9)}, {2}, true},
        // More than 256 bytes: ignored whole, also when it starts with a frame.
        ChunkCase{"ChunkOver256Ignored", {concat({Whole, Bytes(240, 0)})}, {}, false},
        ChunkCase{"ChunkOf127Handled", {concat({Whole, Bytes(110, 0)})}, {0}, true},
        // 128 bytes would be reached: dropped.
        ChunkCase{"ChunkReaching128Dropped", {concat({Whole, Bytes(111, 0)})}, {}, false},
        ChunkCase{"ReachingLimitEmptiesBuffer", {part(ByteWrite, 0, 10), Bytes(118, 0x55), Whole}, {2}, true},
        // A frame of an unknown command is not answered; its bytes stay
        // until the next chunk, which starts afresh.
        ChunkCase{"AfterUnknownCommand",
                  {Bytes(request({0x55, 0x55, 1, 'Z'}).begin(), request({0x55, 0x55, 1, 'Z'}).end()), Whole},
                  {0, 1},
                  true}),
    [](const auto& info) { return info.param.name; });

TEST(SlaveReceiving, UnknownCommandGetsNoAnswerAndTheNextChunkStartsAfresh)
{
    TFreeProtocolSlave slave;
    const auto unknown = feed(slave, request({0x55, 0x55, 1, 'Z'}));
    ASSERT_TRUE(unknown);
    EXPECT_TRUE(unknown->answer.empty());
    EXPECT_EQ(unknown->command, 'Z');
    EXPECT_EQ(slave.fillCount(), 0u);
    EXPECT_FALSE(feed(slave, part(ByteWrite, 0, 9)));
    EXPECT_EQ(slave.fillCount(), 9u);
    const auto report = feed(slave, part(ByteWrite, 9, 8));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->frame, ByteWrite);
}

// Two requests that reach the PC in one read (the second sent before the
// first was answered) are both handled, in order.
TEST(SlaveReceiving, AFrameBehindAnotherIsKeptForTheNextTurn)
{
    TFreeProtocolSlave slave;
    const Frame second = request({0x55, 0x55, 1, 'C', 0, 0, 0, 0, 0, 6, 0xCD});
    const Bytes both = concat({Whole, Bytes(second.begin(), second.end())});
    const auto first = feed(slave, Bytes(both.begin(), both.end() - 3));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->frame, ByteWrite);
    EXPECT_EQ(slave.fillCount(), 14u);
    EXPECT_FALSE(slave.handleWaiting()) << "the second frame is not complete yet";
    const auto next = feed(slave, Bytes(both.end() - 3, both.end()));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->frame, second);
    EXPECT_EQ(slave.bytes().value(1, 6), 0xCD);

    const auto whole = feed(slave, both);
    ASSERT_TRUE(whole);
    const auto waiting = slave.handleWaiting();
    ASSERT_TRUE(waiting);
    EXPECT_EQ(waiting->frame, second);
    EXPECT_FALSE(slave.handleWaiting());
    EXPECT_EQ(slave.fillCount(), 0u);
}

TEST(SlaveReceiving, BytesBehindAFrameThatDoNotStartOneAreDropped)
{
    TFreeProtocolSlave slave;
    ASSERT_TRUE(feed(slave, concat({Whole, Bytes{0x01, 0x02, 0x55}})));
    EXPECT_EQ(slave.fillCount(), 0u);
    ASSERT_TRUE(feed(slave, concat({Whole, Bytes{0x01, 0x55, 0x01}})));
    EXPECT_EQ(slave.fillCount(), 3u);
}

TEST(SlaveReceiving, ChecksumIsNotChecked)
{
    TFreeProtocolSlave slave;
    Frame frame = ByteWrite;
    frame[16] ^= 0xFF;
    const auto report = feed(slave, frame);
    ASSERT_TRUE(report);
    EXPECT_FALSE(report->answer.empty());
    EXPECT_EQ(slave.bytes().value(1, 5), 0xAB);
}
