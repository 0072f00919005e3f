// The free-protocol module (ZD740_FREE) loaded through its C interface as
// Designer loads it, talking over a real pseudo-terminal to a free-protocol
// slave: the frames it puts on the line, the answers it makes of the slave's
// frames, and how it fails and recovers.
#include "DriverModuleClient.h"
#include "FreeRequests.h"
#include "PtyFreeSlave.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

using namespace FreeRequests;

namespace {

// Every test in the process shares this one client of ZD740_FREE.so, which is loaded on the first
// call.
DriverModuleClient& freeModule()
{
    return DriverModuleClient::of("ZD740_FREE.so");
}

// The module's own code for an address type, as Designer asks for it.
std::uint8_t typeCode(std::int32_t kind, std::int32_t wordFlag, std::int32_t typeIndex)
{
    // typeCode already keeps only the low byte, so the narrowing loses nothing.
    return std::uint8_t(freeModule().typeCode(kind, wordFlag, typeIndex));
}

// Type indexes of the free protocol's word types.
constexpr int B = 0, W = 1, DW = 2;

class FreeModule : public ::testing::Test
{
protected:
    // The order matters: the module must be loaded and the pseudo-terminal ready and started
    // before the module opens the slave's path. A failed ASSERT here skips the test body.
    void SetUp() override
    {
        ASSERT_TRUE(freeModule().loaded()) << freeModule().error();
        ASSERT_TRUE(slave.ok()) << slave.error();
        slave.start();
        ASSERT_TRUE(freeModule().open(slave.path())) << slave.path();
    }
    // close also fetches and drops unfetched notices, so each test starts with an empty queue on
    // the shared client.
    void TearDown() override { freeModule().close(); }

    PtyFreeSlave slave;
};

} // namespace

TEST_F(FreeModule, ReportsItsVersionAndRefusesAMissingDevice)
{
    // The line opened in SetUp is closed first, so after the failed open the module has no line at
    // all.
    EXPECT_EQ(freeModule().version(), 1);
    freeModule().close();
    EXPECT_FALSE(freeModule().open("/nonexistent/tty"));
    // A request without an open line is answered as failed at once.
    const auto exchange = freeModule().ask(bitRead(1, 0, 0));
    EXPECT_TRUE(exchange.answered);
    EXPECT_FALSE(exchange.valid());
}

// ---- Requests and their answers ----

struct ExchangeCase
{
    std::string name;
    // Runs on the slave before the request, to put bits or bytes in place.
    std::function<void(TFreeProtocolSlave&)> preload;
    // A function rather than a value, so the module is asked for type codes only inside the test,
    // after SetUp has found it loaded. Building the request at instantiation would load the module
    // during static setup.
    std::function<Request()> request; // built with the module's type codes
    Bytes frame;                      // what must go on the line
    std::int32_t kind;
    Bytes answerFrom20; // the answer record from byte 20 on
    // Runs on the slave after the answer, to look at what a write stored.
    std::function<void(const TFreeProtocolSlave&)> check;
};

// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const ExchangeCase& c, std::ostream* os)
{
    *os << c.name;
}

class FreeExchanges : public FreeModule, public ::testing::WithParamInterface<ExchangeCase>
{};

TEST_P(FreeExchanges, CarriesTheRequestOverTheLine)
{
    const ExchangeCase& c = GetParam();
    if (c.preload)
        slave.withSlave([&](TFreeProtocolSlave& s) { c.preload(s); });
    const Request request = c.request();
    const auto exchange = freeModule().ask(request);
    ASSERT_TRUE(exchange.answered);
    ASSERT_TRUE(exchange.valid());
    EXPECT_EQ(exchange.kind, c.kind);
    // One request puts exactly one frame on the line, and it must match the expected frame byte
    // for byte.
    ASSERT_EQ(exchange.sent.size(), 1u);
    EXPECT_EQ(exchange.sent[0], c.frame);
    // What the module traces as received is exactly what the slave wrote.
    const auto written = slave.answersWritten();
    ASSERT_EQ(written.size(), 1u);
    ASSERT_EQ(exchange.received.size(), 1u);
    EXPECT_EQ(exchange.received[0], written[0]);
    // The record carries the request's head back and the answer from byte 20.
    ASSERT_GE(exchange.record.size(), 20u);
    // The first 18 bytes of the request come back unchanged. Byte 19 holds the mark that valid()
    // checks.
    EXPECT_TRUE(std::equal(request.begin(), request.begin() + 18, exchange.record.begin()));
    EXPECT_EQ(Bytes(exchange.record.begin() + 20, exchange.record.end()), c.answerFrom20);
    if (c.check)
        slave.withSlave([&](TFreeProtocolSlave& s) { c.check(s); });
}

namespace {

void bytesAt(TFreeProtocolSlave& s, std::uint8_t station, std::uint64_t address, Bytes values)
{
    // Stores the values at consecutive addresses, starting at address.
    for (std::size_t i = 0; i < values.size(); ++i)
        s.bytes().set(station, address + i, values[i]);
}

Bytes storedBytes(const TFreeProtocolSlave& s, std::uint8_t station, std::uint64_t address, int count)
{
    Bytes out;
    // The write checks read one byte past what a write should touch, to show that the write
    // stopped there.
    for (int i = 0; i < count; ++i)
        out.push_back(s.bytes().value(station, address + std::uint64_t(i)));
    return out;
}

// 200..203 of station 3 hold AB CD EF 12.
void fourBytes(TFreeProtocolSlave& s)
{
    bytesAt(s, 3, 200, {0xAB, 0xCD, 0xEF, 0x12});
}

} // namespace

// Each case gives the frame the module must send and the answer record it must build. The command
// letter follows the kind and width: byte, word and double word reads send B, D and F, and writes
// send C, E and G. Bit reads send @, coil writes A and alarm reads H. Addresses go big-endian into
// the frame, so 0x01020304 shows as 1, 2, 3, 4 and 300 as 0x01, 0x2C.
INSTANTIATE_TEST_SUITE_P(
    Requests, FreeExchanges,
    ::testing::Values(
        ExchangeCase{"LampReadsBitOn",
                     [](auto& s) { s.bits().set(3, 10, true); },
                     [] { return bitRead(3, 10, typeCode(ZD740_KIND_LAMP, 0, 0)); },
                     frame17({0x55, 0x55, 3, '@', 0, 0, 0, 0, 0, 0, 10}),
                     ZD740_ANSWER_BIT,
                     {1, 1},
                     nullptr},
        ExchangeCase{"LampReadsUnwrittenBit",
                     nullptr,
                     [] { return bitRead(3, 0x01020304, typeCode(ZD740_KIND_LAMP, 0, 0)); },
                     frame17({0x55, 0x55, 3, '@', 0, 0, 0, 1, 2, 3, 4}),
                     ZD740_ANSWER_BIT,
                     {1, 0},
                     nullptr},
        ExchangeCase{"KeySwitchesCoilOn",
                     nullptr,
                     [] { return coilWrite(3, 0x01020304, true, typeCode(ZD740_KIND_KEY, 0, 0)); },
                     frame17({0x55, 0x55, 3, 'A', 0, 0, 0, 1, 2, 3, 4, 0xFF}),
                     ZD740_ANSWER_WRITE_DONE,
                     {},
                     [](const auto& s) {
                         // All four address bytes from the frame name the bit that the slave
                         // switched on.
                         EXPECT_TRUE(s.bits().value(3, 0x01020304));
                     }},
        ExchangeCase{"KeySwitchesCoilOff",
                     [](auto& s) { s.bits().set(3, 7, true); },
                     [] { return coilWrite(3, 7, false, typeCode(ZD740_KIND_KEY, 0, 0)); },
                     frame17({0x55, 0x55, 3, 'A', 0, 0, 0, 0, 0, 0, 7, 0x00}),
                     ZD740_ANSWER_WRITE_DONE,
                     {},
                     [](const auto& s) {
                         EXPECT_FALSE(s.bits().value(3, 7));
                         // Switching the bit off keeps the single entry that the preload made,
                         // rather than adding another.
                         EXPECT_EQ(s.bits().entries().size(), 1u);
                     }},
        // Word answers: the value big-endian in 21..24.
        ExchangeCase{"RegisterReadsByte",
                     fourBytes,
                     [] { return wordRead(3, 200, typeCode(ZD740_KIND_REGISTER, 1, B), 1); },
                     frame17({0x55, 0x55, 3, 'B', 0, 0, 0, 0, 0, 200}),
                     ZD740_ANSWER_WORD,
                     {0, 0, 0, 0, 0xAB},
                     nullptr},
        ExchangeCase{"RegisterReadsWord",
                     fourBytes,
                     [] { return wordRead(3, 200, typeCode(ZD740_KIND_REGISTER, 1, W), 1); },
                     frame17({0x55, 0x55, 3, 'D', 0, 0, 0, 0, 0, 200}),
                     ZD740_ANSWER_WORD,
                     {0, 0, 0, 0xCD, 0xAB},
                     nullptr},
        ExchangeCase{"RegisterReadsDoubleWord",
                     fourBytes,
                     [] { return wordRead(3, 200, typeCode(ZD740_KIND_REGISTER, 1, DW), 2); },
                     frame17({0x55, 0x55, 3, 'F', 0, 0, 0, 0, 0, 200}),
                     ZD740_ANSWER_WORD,
                     {0, 0x12, 0xEF, 0xCD, 0xAB},
                     nullptr},
        ExchangeCase{"StateTextReadsWord",
                     fourBytes,
                     [] { return wordRead(3, 202, typeCode(ZD740_KIND_STATE_TEXT, 1, W), 1); },
                     frame17({0x55, 0x55, 3, 'D', 0, 0, 0, 0, 0, 202}),
                     ZD740_ANSWER_WORD,
                     {0, 0, 0, 0x12, 0xEF},
                     nullptr},
        ExchangeCase{"TrendChartReadsDoubleWord",
                     fourBytes,
                     [] { return wordRead(3, 200, typeCode(ZD740_KIND_TREND_CHART, 1, DW), 2); },
                     frame17({0x55, 0x55, 3, 'F', 0, 0, 0, 0, 0, 200}),
                     ZD740_ANSWER_WORD,
                     {0, 0x12, 0xEF, 0xCD, 0xAB},
                     nullptr},
        // Register writes ask for the type code with word flag 0; only the
        // byte the type holds is written.
        ExchangeCase{"RegisterWritesByte",
                     nullptr,
                     [] { return wordWrite(3, 300, typeCode(ZD740_KIND_REGISTER, 0, B), 1, 0x1FE); },
                     frame17({0x55, 0x55, 3, 'C', 0, 0, 0, 0, 0x01, 0x2C, 0xFE}),
                     ZD740_ANSWER_WRITE_DONE,
                     {},
                     [](const auto& s) {
                         // The slave keeps bytes little-endian. fourBytes' AB CD EF 12 at 200..203
                         // therefore read as the word 0xCDAB and the double word 0x12EFCDAB, which
                         // the answers show big-endian. In this case the byte type carries only
                         // 0xFE of 0x1FE, and address 301 stays 0.
                         EXPECT_EQ(storedBytes(s, 3, 300, 2), (Bytes{0xFE, 0}));
                     }},
        ExchangeCase{"RegisterWritesWord",
                     nullptr,
                     [] { return wordWrite(3, 300, typeCode(ZD740_KIND_REGISTER, 0, W), 1, 0x1BEEF); },
                     frame17({0x55, 0x55, 3, 'E', 0, 0, 0, 0, 0x01, 0x2C, 0xBE, 0xEF}),
                     ZD740_ANSWER_WRITE_DONE,
                     {},
                     [](const auto& s) {
                         // The frame carries 0xBEEF big-endian, dropping the 1 above it. The slave
                         // stores EF BE and leaves 302 at 0.
                         EXPECT_EQ(storedBytes(s, 3, 300, 3), (Bytes{0xEF, 0xBE, 0}));
                     }},
        ExchangeCase{"RegisterWritesDoubleWord",
                     nullptr,
                     [] { return wordWrite(3, 300, typeCode(ZD740_KIND_REGISTER, 0, DW), 2, 0x89ABCDEF); },
                     frame17({0x55, 0x55, 3, 'G', 0, 0, 0, 0, 0x01, 0x2C, 0xCD, 0xEF, 0x89, 0xAB}),
                     ZD740_ANSWER_WRITE_DONE,
                     {},
                     [](const auto& s) {
                         // For a double word the frame carries the low word 0xCDEF first and the
                         // high word 0x89AB second, each big-endian. The slave holds 0x89ABCDEF
                         // little-endian.
                         EXPECT_EQ(storedBytes(s, 3, 300, 4), (Bytes{0xEF, 0xCD, 0xAB, 0x89}));
                     }},
        ExchangeCase{"KeyWritesRegisterWord",
                     nullptr,
                     [] { return wordWrite(5, 40, typeCode(ZD740_KIND_KEY, 1, W), 1, 0x1234); },
                     frame17({0x55, 0x55, 5, 'E', 0, 0, 0, 0, 0, 40, 0x12, 0x34}),
                     ZD740_ANSWER_WRITE_DONE,
                     {},
                     [](const auto& s) {
                         // A key asked for with word flag 1 writes a register word, sent with
                         // command E to station 5, address 40.
                         EXPECT_EQ(s.bytes().littleEndian32(5, 40), 0x1234u);
                     }},
        // From address 10, 10 bits: the slave puts 2 zero bits in front; the
        // record's bit i is the bit at 10 + i (10, 12 and 19 on; 9 and 20,
        // outside the run, on as well).
        ExchangeCase{"AlarmListReadsBitsFromUnalignedAddress",
                     [](auto& s) {
                         // Answer byte 20 repeats the count of 10. Bits 10 and 12 land in bits 0
                         // and 2 of byte 21, bit 19 lands in bit 1 of byte 22, and bits 9 and 20
                         // are left out.
                         for (const int a : {9, 10, 12, 19, 20})
                             s.bits().set(3, std::uint64_t(a), true);
                     },
                     [] { return alarmRead(3, 10, 10, typeCode(ZD740_KIND_ALARM_LIST, 0, 0)); },
                     frame17({0x55, 0x55, 3, 'H', 0, 0, 0, 0, 0, 0, 10, 10}),
                     ZD740_ANSWER_ALARM_BITS,
                     {10, 0b00000101, 0b10},
                     nullptr},
        ExchangeCase{"AlarmListReadsBitsFromAlignedAddress",
                     [](auto& s) {
                         // Bits 16, 18 and 25 map to the same answer bits as 10, 12 and 19 above.
                         // Bit 26 lies past the ten bits asked for, so both cases give the same
                         // answer.
                         for (const int a : {16, 18, 25, 26})
                             s.bits().set(3, std::uint64_t(a), true);
                     },
                     [] { return alarmRead(3, 16, 10, typeCode(ZD740_KIND_ALARM_LIST, 0, 0)); },
                     frame17({0x55, 0x55, 3, 'H', 0, 0, 0, 0, 0, 0, 16, 10}),
                     ZD740_ANSWER_ALARM_BITS,
                     {10, 0b00000101, 0b10},
                     nullptr}),
    [](const auto& info) { return info.param.name; });

// ---- Wrong answers fail the request; the next request works again ----

struct WrongAnswerCase
{
    std::string name;
    std::function<void(Bytes&)> tamper;
};

void PrintTo(const WrongAnswerCase& c, std::ostream* os)
{
    *os << c.name;
}

class FreeWrongAnswers : public FreeModule, public ::testing::WithParamInterface<WrongAnswerCase>
{};

TEST_P(FreeWrongAnswers, FailTheRequest)
{
    // Bit 12 of station 1 is on, so an answer left as the slave wrote it reads 1 at record byte
    // 21, as the recovery below checks.
    slave.withSlave([](TFreeProtocolSlave& s) { s.bits().set(1, 12, true); });
    // The tamper stays set until it is cleared below, so only the first request meets it.
    slave.setTamper(GetParam().tamper);
    const auto failed = freeModule().ask(bitRead(1, 12, 0));
    ASSERT_TRUE(failed.answered);
    EXPECT_FALSE(failed.valid());
    // A failed answer still carries the kind of the request.
    EXPECT_EQ(failed.kind, ZD740_ANSWER_BIT);
    // The wrong bytes show in the trace as they came.
    const auto written = slave.answersWritten();
    ASSERT_EQ(written.size(), 1u);
    ASSERT_EQ(failed.received.size(), 1u);
    EXPECT_EQ(failed.received[0], written[0]);

    slave.setTamper(nullptr);
    // After a wrong answer the module takes the next request normally.
    const auto recovered = freeModule().ask(bitRead(1, 12, 0));
    ASSERT_TRUE(recovered.valid());
    EXPECT_EQ(recovered.record[21], 1);
}

namespace {

// A change that keeps the checksum right, so only the field is wrong.
std::function<void(Bytes&)> resealedWith(std::size_t at, std::uint8_t value)
{
    return [at, value](Bytes& b) {
        b[at] = value;
        b = sealed(b);
    };
}

} // namespace

// Each case changes one part of the answer to the read of station 1, address 12. The changed bytes
// are the header at 0, the status at 2, the station at 3 (set to 2), the command at 4 (set to B
// where @ was asked) and the address at 11 (set to 13).
INSTANTIATE_TEST_SUITE_P(Answers, FreeWrongAnswers,
                         ::testing::Values(WrongAnswerCase{"Checksum",
                                                           [](Bytes& b) {
                                                               // Flipping one bit of byte 16 without resealing
                                                               // breaks only the checksum.
                                                               b[16] ^= 0x01;
                                                           }},
                                           WrongAnswerCase{"Header", resealedWith(0, 0xAA)},
                                           WrongAnswerCase{"RefusedStatus", resealedWith(2, 0x00)},
                                           WrongAnswerCase{"Station", resealedWith(3, 2)},
                                           WrongAnswerCase{"Command", resealedWith(4, 'B')},
                                           // An answer to another address is a late one.
                                           WrongAnswerCase{"Address", resealedWith(11, 13)},
                                           WrongAnswerCase{"Short",
                                                           [](Bytes& b) {
                                                               // Cuts the answer short to 12 bytes.
                                                               b.resize(12);
                                                           }}),
                         [](const auto& info) { return info.param.name; });

TEST_F(FreeModule, SilentSlaveFailsEveryKindOfRequestAndTheLineRecovers)
{
    // The value 0x2A at station 1, address 0 is for the read after the line recovers.
    slave.withSlave([](TFreeProtocolSlave& s) { bytesAt(s, 1, 0, {0x2A}); });
    // The slave stays silent, so the module must give up on its own within ask's ten seconds.
    slave.setSilent(true);
    // One request of each kind. Raw codes 0 and W are used because no frame is compared here.
    const Request requests[] = {bitRead(1, 0, 0), coilWrite(1, 0, true, 0), wordRead(1, 0, W, 1),
                                wordWrite(1, 50, W, 1, 5), alarmRead(1, 0, 8, 0)};
    const std::int32_t kinds[] = {ZD740_ANSWER_BIT, ZD740_ANSWER_WRITE_DONE, ZD740_ANSWER_WORD,
                                  ZD740_ANSWER_WRITE_DONE, ZD740_ANSWER_ALARM_BITS};
    for (std::size_t i = 0; i < std::size(requests); ++i) {
        const auto exchange = freeModule().ask(requests[i]);
        ASSERT_TRUE(exchange.answered) << i;
        EXPECT_FALSE(exchange.valid()) << i;
        EXPECT_EQ(exchange.kind, kinds[i]) << i;
        EXPECT_EQ(exchange.sent.size(), 1u) << i;
        // A frame went out, but nothing came back.
        EXPECT_TRUE(exchange.received.empty()) << i;
    }
    slave.setSilent(false);
    const auto exchange = freeModule().ask(wordRead(1, 0, typeCode(ZD740_KIND_REGISTER, 1, B), 1));
    ASSERT_TRUE(exchange.valid());
    // Byte 24 is the last byte of the big-endian value in 21..24, so a byte read shows there.
    EXPECT_EQ(exchange.record[24], 0x2A);
}

TEST_F(FreeModule, RequestsHandedOverBackToBackAreAnsweredInOrder)
{
    // Addresses 0..7 of station 1 hold 0x10..0x17, so each answer shows which address it read.
    slave.withSlave([](TFreeProtocolSlave& s) {
        for (std::uint8_t a = 0; a < 8; ++a)
            s.bytes().set(1, a, std::uint8_t(0x10 + a));
    });
    // Designer may hand over the next request before the last answer came.
    std::vector<Request> requests;
    for (std::uint8_t a = 0; a < 8; ++a)
        requests.push_back(wordRead(1, a, typeCode(ZD740_KIND_REGISTER, 1, B), 1));
    // All eight requests go to the module before any answer is awaited.
    const auto exchanges = freeModule().askAll(requests);
    // Record byte 8 and frame byte 9 both carry the address a. The first comes from the request
    // head echoed back, and the second is where these frames put the address's low byte.
    for (std::uint8_t a = 0; a < 8; ++a) {
        const auto& exchange = exchanges[a];
        ASSERT_TRUE(exchange.valid()) << int(a);
        EXPECT_EQ(exchange.record[8], a); // the answer to this request
        EXPECT_EQ(exchange.record[24], 0x10 + a);
        ASSERT_EQ(exchange.sent.size(), 1u) << int(a);
        EXPECT_EQ(exchange.sent[0][9], a);
    }
}
