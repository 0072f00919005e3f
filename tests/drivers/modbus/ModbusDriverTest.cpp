// The four Modbus driver modules, loaded through their C interface as
// Designer's run window loads them, against a Modbus server we did not write
// on a pseudo-terminal pair. Address types are chosen by their caption in
// devroll's type lists, so the module's codes are checked against the lists
// Designer offers; a case whose type a model does not offer is left out for
// that model.
#include "DriverModule.h"
#include "PtyModbusServer.h"
#include "PtyPair.h"
#include "devroll.h"

#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

namespace {

using Framer = PtyModbusServer::Framer;
using Bytes = DriverModule::Bytes;

// One module under test: the file loaded from Devices, the PLC code that devroll's lists are asked
// with, and how the server frames its messages.
struct Model
{
    const char* file;
    int plcCode;
    Framer framer;
};

// googletest prints the parameter with this, so a failing case names its module file.
void PrintTo(const Model& model, std::ostream* out)
{
    *out << model.file;
}

// Each parameterized test below runs once for every entry, each time against a fresh server and
// module.
const Model Models[] = {
    {"ZD740_MODBUSRTU.so", 10, Framer::Rtu},
    {"ZD740_modbus_ASCII.so", 11, Framer::Ascii},
    {"ZD740_modbus_RTU_EXTEND.so", 12, Framer::Rtu},
    {"ZD740_modbus_ASCII_EXTEND.so", 13, Framer::Ascii},
};

// The station every request addresses, 0x11 in the frames of FramesOnTheLineAreAnnouncedExactly;
// Unit + 1 gets no reply.
constexpr int Unit = 17;
// The server's areas end here, so that a range past it gets an exception reply.
constexpr int MemorySize = 60000;

// Object kinds of the driver interface and devroll's kinds of their type lists.
enum Kind
{
    Lamp = ZD740_KIND_LAMP,
    Key = ZD740_KIND_KEY,
    StateText = ZD740_KIND_STATE_TEXT,
    Register = ZD740_KIND_REGISTER,
    BarGraph = ZD740_KIND_BAR_GRAPH,
    TrendChart = ZD740_KIND_TREND_CHART,
    AlarmList = ZD740_KIND_ALARM_LIST
};

// Maps a kind to the kind that devroll's type lists are asked with: Lamp, Key and AlarmList have
// their own values, and every other kind adds its driver value to 410.
int devrollKind(Kind kind)
{
    switch (kind) {
    case Lamp:
        return 411;
    case Key:
        return 412;
    case AlarmList:
        return 419;
    default:
        return 410 + int(kind);
    }
}

// The index of the type captioned caption in the model's list, if offered.
std::optional<int> typeIndex(int plcCode, Kind kind, bool word, const char* caption)
{
    // Numeric lists serve word objects and logic lists bit objects; a caption absent from the list
    // gives nullopt, which the tests take as a type the model does not offer.
    const int count = word ? Get_numeric_count(std::uint8_t(plcCode), devrollKind(kind))
                           : Get_Logic_count(std::uint8_t(plcCode), devrollKind(kind));
    for (int i = 0; i < count; ++i) {
        const char* text = nullptr;
        if (word)
            Get_numeric_caption(std::uint8_t(plcCode), devrollKind(kind), i, &text);
        else
            Get_Logic_caption(std::uint8_t(plcCode), devrollKind(kind), i, &text);
        if (text && std::string(text) == caption)
            return i;
    }
    return std::nullopt;
}

void putBigEndian(DriverModule::Request& r, int at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        r[std::size_t(at + i)] = std::uint8_t(value >> (24 - 8 * i));
}

// Bytes 21 to 24 of an answer record, most significant first; a one-register read of 300 is
// expected as 0x0000012C.
std::uint32_t answerWord(const Bytes& record)
{
    return std::uint32_t(record[21]) << 24 | std::uint32_t(record[22]) << 16 |
           std::uint32_t(record[23]) << 8 | record[24];
}

// Each byte becomes a space and two hex digits, so {0x11, 0x03} gives " 11 03".
std::string hex(const Bytes& bytes)
{
    std::string text;
    char two[4];
    for (std::uint8_t b : bytes) {
        std::snprintf(two, sizeof two, " %02X", b);
        text += two;
    }
    return text;
}

std::string describe(const DriverModule::Exchange& e)
{
    // Only the first 25 bytes of the record, which hold the tag, the validity byte and the value,
    // go into the text; the record must have at least 25 bytes.
    std::string text =
        "answer kind " + std::to_string(e.kind) + ":" + hex(Bytes(e.record.begin(), e.record.begin() + 25));
    for (const Bytes& s : e.sent)
        text += "\nSEND:" + hex(s);
    for (const Bytes& r : e.received)
        text += "\nRECI:" + hex(r);
    return text;
}

// The server's memory at start.
QJsonObject initialMemory()
{
    // Coils 10, 12 and 19 make the alarm run 0x0205. Holding 300 is 0x8004, with bit 15 set and
    // bit 14 clear. Input 10 is 123, that is 0x7B, with bit 3 set and bit 2 clear.
    return QJsonObject{
        {"coils", QJsonObject{{"3", 1}, {"10", 1}, {"12", 1}, {"19", 1}}},
        {"discrete", QJsonObject{{"5", 1}, {"30", 1}, {"32", 1}, {"39", 1}}},
        {"input", QJsonObject{{"10", 123}, {"20", 0x1234}, {"21", 0x5678}}},
        {"holding", QJsonObject{{"100", 300},
                                {"150", 0xFFFE},
                                {"200", 0xABCD},
                                {"201", 0x0123},
                                {"300", 0x8004},
                                {"310", 0x5000},
                                {"311", 0x0021},
                                {"400", 0x0101}}},
    };
}

// One read as Designer builds it. alarmBits is byte 20 of an alarm read.
struct ReadCase
{
    const char* name;
    Kind kind;
    const char* type; // caption in the model's list
    std::uint8_t count;
    std::uint32_t add1;
    // For 3X and 4X bit reads, add2 is the bit within the register; for a register alarm run it is
    // the first bit.
    std::uint32_t add2;
    std::uint8_t alarmBits;
    std::int32_t answerKind;
    std::uint32_t expected; // bit: 0/1, word: the value, alarm: bytes 21.. little-endian
};

// For the register-bit run, 310 is 0x5000, so its bits 12 and 14 give alarm bits 0 and 2. 311 is
// 0x0021, so its bits 0 and 5 give alarm bits 4 and 9, together 0x0215. The two-register cases
// read 200 and 201 (0xABCD, 0x0123) as 0xABCD0123 for 4x and as 0x0123ABCD for 5x.
const ReadCase ReadCases[] = {
    {"coil on", Lamp, "0X", 0, 3, 0, 0, ZD740_ANSWER_BIT, 1},
    {"coil off", Lamp, "0X", 0, 4, 0, 0, ZD740_ANSWER_BIT, 0},
    {"key's coil read before inverting", Key, "0X", 0, 3, 0, 0, ZD740_ANSWER_BIT, 1},
    {"discrete input on", Lamp, "1X", 0, 5, 0, 0, ZD740_ANSWER_BIT, 1},
    {"discrete input off", Lamp, "1X", 0, 6, 0, 0, ZD740_ANSWER_BIT, 0},
    {"input register bit on", Lamp, "3X", 0, 10, 3, 0, ZD740_ANSWER_BIT, 1},
    {"input register bit off", Lamp, "3X", 0, 10, 2, 0, ZD740_ANSWER_BIT, 0},
    {"holding register bit 15", Lamp, "4X", 0, 300, 15, 0, ZD740_ANSWER_BIT, 1},
    {"holding register bit 14", Lamp, "4X", 0, 300, 14, 0, ZD740_ANSWER_BIT, 0},
    {"holding register", Register, "4x", 1, 100, 0, 0, ZD740_ANSWER_WORD, 300},
    {"holding register is unsigned", Register, "4x", 1, 150, 0, 0, ZD740_ANSWER_WORD, 0xFFFE},
    {"two holding registers, high word first", Register, "4x", 2, 200, 0, 0, ZD740_ANSWER_WORD, 0xABCD0123},
    {"input register", Register, "3x", 1, 10, 0, 0, ZD740_ANSWER_WORD, 123},
    {"two input registers, high word first", TrendChart, "3x", 2, 20, 0, 0, ZD740_ANSWER_WORD, 0x12345678},
    {"state text without a count", StateText, "4x", 0, 100, 0, 0, ZD740_ANSWER_WORD, 300},
    {"bar graph", BarGraph, "3x", 1, 10, 0, 0, ZD740_ANSWER_WORD, 123},
    {"5x: one register", Register, "5x", 1, 100, 0, 0, ZD740_ANSWER_WORD, 300},
    {"5x: two registers, low word first", Register, "5x", 2, 200, 0, 0, ZD740_ANSWER_WORD, 0x0123ABCD},
    {"6x: one register", BarGraph, "6x", 1, 100, 0, 0, ZD740_ANSWER_WORD, 300},
    {"alarm run over coils", AlarmList, "0X", 0, 10, 0, 10, ZD740_ANSWER_ALARM_BITS, 0x0205},
    {"alarm list of one entry", AlarmList, "0X", 0, 10, 0, 1, ZD740_ANSWER_ALARM_BITS, 0x01},
    {"alarm run over discrete inputs", AlarmList, "1X", 0, 30, 0, 10, ZD740_ANSWER_ALARM_BITS, 0x0205},
    // bits 12..15 of register 310, then bits 0..5 of register 311
    {"alarm run over register bits", AlarmList, "4X", 0, 310, 12, 10, ZD740_ANSWER_ALARM_BITS, 0x0215},
};

// One write as Designer builds it; the server's memory must then show
// value at the checked addresses.
struct WriteCase
{
    const char* name;
    Kind kind;
    bool word; // the key's register rather than its coil
    const char* type;
    std::uint8_t count; // byte 4
    std::uint32_t add1;
    std::uint32_t add2;
    std::uint32_t value;   // coil: byte 21, word: bytes 21..24
    std::uint8_t function; // of the last frame sent
    // An area as the server names it, an address and the value it must hold; the second check of
    // each case is an address the write must leave as it was.
    struct Check
    {
        const char* area;
        int address;
        int value;
    } checks[2];
};

// Cases share one server and run in order, so a case sees earlier results. Register 400 starts at
// 0x0101, setting bit 3 makes it 0x0109, and clearing bit 0 then leaves 0x0108. Value 2 on coil 4,
// which starts at 0, is expected to turn it on. The 32-bit cases expect function 16, with the word
// order of their type.
const WriteCase WriteCases[] = {
    {"coil on", Key, false, "0X", 0, 50, 0, 1, 5, {{"coils", 50, 1}, {"coils", 3, 1}}},
    {"coil off", Key, false, "0X", 0, 3, 0, 0, 5, {{"coils", 3, 0}, {"coils", 10, 1}}},
    {"coil inverted (value 2)", Key, false, "0X", 0, 4, 0, 2, 5, {{"coils", 4, 1}, {"coils", 10, 1}}},
    {"register bit set, others kept",
     Key,
     false,
     "4X",
     0,
     400,
     3,
     1,
     6,
     {{"holding", 400, 0x0109}, {"holding", 100, 300}}},
    {"register bit cleared, others kept",
     Key,
     false,
     "4X",
     0,
     400,
     0,
     0,
     6,
     {{"holding", 400, 0x0108}, {"holding", 100, 300}}},
    {"key's register",
     Key,
     true,
     "4x",
     1,
     500,
     0,
     0x1234,
     6,
     {{"holding", 500, 0x1234}, {"holding", 501, 0}}},
    {"register, 16 bits",
     Register,
     false,
     "4x",
     1,
     520,
     0,
     0xFFFF,
     6,
     {{"holding", 520, 0xFFFF}, {"holding", 521, 0}}},
    {"register, 32 bits high word first",
     Register,
     false,
     "4x",
     2,
     510,
     0,
     0x89ABCDEF,
     16,
     {{"holding", 510, 0x89AB}, {"holding", 511, 0xCDEF}}},
    {"5x register, 32 bits low word first",
     Register,
     false,
     "5x",
     2,
     530,
     0,
     0x89ABCDEF,
     16,
     {{"holding", 530, 0xCDEF}, {"holding", 531, 0x89AB}}},
    {"5x key's register",
     Key,
     true,
     "5x",
     1,
     535,
     0,
     0x0042,
     6,
     {{"holding", 535, 0x0042}, {"holding", 536, 0}}},
    {"6x register written with function 16",
     Register,
     false,
     "6x",
     1,
     540,
     0,
     0x4321,
     16,
     {{"holding", 540, 0x4321}, {"holding", 541, 0}}},
    {"6x key's register written with function 16",
     Key,
     true,
     "6x",
     1,
     545,
     0,
     0x0007,
     16,
     {{"holding", 545, 7}, {"holding", 546, 0}}},
};

class ModbusModuleTest : public testing::TestWithParam<Model>
{
protected:
    // Skips rather than fails when the server's tools are missing. Each test gets a fresh server
    // holding initialMemory() in a new temporary folder, and a module opened on it at the default
    // 9600 baud, where 1 means the open worked.
    void SetUp() override
    {
        if (const std::string missing = PtyModbusServer::missingTools(); !missing.empty())
            GTEST_SKIP() << "needs " << missing;
        ASSERT_TRUE(folder_.isValid());
        server_ = std::make_unique<PtyModbusServer>(model().framer, Unit, MemorySize, initialMemory(),
                                                    folder_.path());
        ASSERT_FALSE(server_->device().empty()) << server_->log();
        module_ = std::make_unique<DriverModule>(std::string(ZD740_BIN_DIR) + "/Devices/" + model().file);
        ASSERT_TRUE(module_->loaded()) << module_->error();
        ASSERT_EQ(module_->open(server_->device()), 1);
    }

    const Model& model() const { return GetParam(); }

    std::optional<int> index(Kind kind, bool word, const char* type) const
    {
        return typeIndex(model().plcCode, kind, word, type);
    }

    DriverModule::Request read(Kind kind, const char* type, std::uint8_t count, std::uint32_t add1,
                               std::uint32_t add2, std::uint8_t alarmBits)
    {
        // Lamps, keys and alarm lists read bits and every other kind reads words; the flag picks
        // the devroll list and is also passed to typeCode.
        const bool word = kind != Lamp && kind != Key && kind != AlarmList;
        DriverModule::Request r{};
        r[1] = Unit;
        r[2] = word ? 1 : 0;
        // An unoffered type gives index -1, for which UnofferedTypesHaveNoCode expects code 0.
        r[3] = std::uint8_t(module_->typeCode(kind, word ? 1 : 0, index(kind, word, type).value_or(-1)));
        r[4] = count;
        putBigEndian(r, 5, add1);
        putBigEndian(r, 9, add2);
        // The tag is a uint8_t that wraps after 255, and exchange() matches answers by it only
        // while it is non-zero.
        r[17] = ++tag_;
        // Byte 20 is the alarm's bit count, 0 for a word read and 1 for a bit read.
        r[20] = kind == AlarmList ? alarmBits : word ? 0 : 1;
        return r;
    }

    // As the run window: a key's coil and register ask their code with the
    // word flag of what they write, a register with flag 0.
    DriverModule::Request write(const WriteCase& c)
    {
        DriverModule::Request r{};
        r[0] = 1;
        r[1] = Unit;
        // A register is written as a word, but its type code is asked with word flag 0, while its
        // caption is still looked up in the numeric list.
        r[2] = c.word || c.kind == Register ? 1 : 0;
        const bool wordList = c.word || c.kind == Register;
        r[3] = std::uint8_t(
            module_->typeCode(c.kind, c.word ? 1 : 0, index(c.kind, wordList, c.type).value_or(-1)));
        r[4] = c.count;
        putBigEndian(r, 5, c.add1);
        putBigEndian(r, 9, c.add2);
        r[17] = ++tag_;
        // Word writes carry four value bytes, big-endian from byte 21, with byte 20 set to 4. Bit
        // writes carry one byte, so the inverting case sends 2 as it is.
        if (r[2] == 1) {
            r[20] = 4;
            putBigEndian(r, 21, c.value);
        } else {
            r[20] = 1;
            r[21] = std::uint8_t(c.value);
        }
        return r;
    }

    // A register read that must succeed once the server answers.
    bool answersAgain()
    {
        // Each attempt can itself wait up to exchange()'s ten-second default, so the 20 s bound is
        // checked only between attempts. A reply of 300 from holding 100 shows the server answers
        // again.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            const auto e = module_->exchange(read(Register, "4x", 1, 100, 0, 0));
            if (e && e->valid() && answerWord(e->record) == 300)
                return true;
        }
        return false;
    }

    // The function code of a frame as it went over the line.
    std::uint8_t functionOf(const Bytes& frame) const
    {
        // An RTU frame has the station at byte 0 and the function at byte 1. An ASCII frame starts
        // with ':' and two station digits, so the function is characters 3 and 4 read as hex, "03"
        // in ":110300...".
        if (model().framer == Framer::Rtu)
            return frame.size() > 1 ? frame[1] : 0;
        return frame.size() > 4
                   ? std::uint8_t(std::stoi(std::string(frame.begin() + 3, frame.begin() + 5), nullptr, 16))
                   : 0;
    }

    // Holds the server's files and the paths used for the pty pair and the missing device; it is
    // removed with the fixture.
    QTemporaryDir folder_;
    std::unique_ptr<PtyModbusServer> server_;
    std::unique_ptr<DriverModule> module_;
    // Starts at 0 in each test, so the first request carries tag 1.
    std::uint8_t tag_ = 0;
};

TEST_P(ModbusModuleTest, ReadsAnswerWhatTheServerHolds)
{
    for (const ReadCase& c : ReadCases) {
        // The word flag implied by the answer kind matches the one read() derives from each case's
        // kind, so offering is checked against the list the request uses.
        const bool word = c.answerKind == ZD740_ANSWER_WORD;
        if (!index(c.kind, word, c.type))
            continue; // the model does not offer this type
        SCOPED_TRACE(c.name);
        const DriverModule::Request request = read(c.kind, c.type, c.count, c.add1, c.add2, c.alarmBits);
        const auto e = module_->exchange(request);
        ASSERT_TRUE(e.has_value()) << "no answer notice";
        EXPECT_EQ(e->kind, c.answerKind);
        EXPECT_TRUE(e->valid());
        EXPECT_EQ(e->record[17], request[17]) << "the tag goes back";
        // In these cases every frame sent is expected to get exactly one reply.
        EXPECT_EQ(e->sent.size(), e->received.size());
        EXPECT_FALSE(e->sent.empty());
        if (c.answerKind == ZD740_ANSWER_BIT) {
            EXPECT_EQ(e->record[21], c.expected);
        } else if (c.answerKind == ZD740_ANSWER_WORD) {
            EXPECT_EQ(answerWord(e->record), c.expected) << std::hex << answerWord(e->record);
        } else {
            EXPECT_EQ(e->record[20], c.alarmBits);
            // Alarm bits come back little-endian from byte 21: bytes 0x05 and 0x02 make 0x0205.
            const std::uint32_t bits = e->record[21] | std::uint32_t(e->record[22]) << 8;
            EXPECT_EQ(bits, c.expected) << std::hex << bits;
        }
    }
}

TEST_P(ModbusModuleTest, WritesChangeTheServersMemory)
{
    for (const WriteCase& c : WriteCases) {
        if (!index(c.kind, c.word || c.kind == Register, c.type))
            continue;
        SCOPED_TRACE(c.name);
        // A failed assertion here ends the loop, since later cases build on the server state this
        // one leaves.
        const auto e = module_->exchange(write(c));
        ASSERT_TRUE(e.has_value()) << "no answer notice";
        EXPECT_EQ(e->kind, ZD740_ANSWER_WRITE_DONE);
        EXPECT_TRUE(e->valid());
        ASSERT_FALSE(e->sent.empty());
        // The last frame sent shows how the module wrote: 5 for a coil, 6 for a register bit or a
        // single register, and 16 for two registers and for the 6x cases.
        EXPECT_EQ(functionOf(e->sent.back()), c.function);
        // waitForValue gives the server time to show the write; on failure the message prints what
        // it holds instead.
        for (const auto& check : c.checks)
            EXPECT_TRUE(server_->waitForValue(check.area, check.address, check.value))
                << check.area << " " << check.address << " is " << server_->value(check.area, check.address);
    }
}

TEST_P(ModbusModuleTest, FramesOnTheLineAreAnnouncedExactly)
{
    const auto e = module_->exchange(read(Register, "4x", 1, 100, 0, 0));
    ASSERT_TRUE(e.has_value());
    ASSERT_EQ(e->sent.size(), 1u);
    ASSERT_EQ(e->received.size(), 1u);
    // Holding 100 read from station 17: RTU sends 11 03 0064 0001 and a CRC, and the reply carries
    // two bytes, 0x012C = 300. ASCII sends the same bytes as hex digits with an LRC:
    // 0x11+0x03+0x64+0x01 = 0x79, whose two's complement is 0x87. The reply's
    // 0x11+0x03+0x02+0x01+0x2C = 0x43 gives 0xBD.
    if (model().framer == Framer::Rtu) {
        EXPECT_EQ(e->sent[0], (Bytes{0x11, 0x03, 0x00, 0x64, 0x00, 0x01, 0xC7, 0x45}));
        EXPECT_EQ(e->received[0], (Bytes{0x11, 0x03, 0x02, 0x01, 0x2C, 0x79, 0xCA}));
    } else {
        const std::string sent = ":11030064000187\r\n";
        const std::string received = ":110302012CBD\r\n";
        EXPECT_EQ(e->sent[0], Bytes(sent.begin(), sent.end()));
        EXPECT_EQ(e->received[0], Bytes(received.begin(), received.end()));
    }
}

TEST_P(ModbusModuleTest, RequestsWithoutAValidAnswerFailAndTheCycleGoesOn)
{
    {
        SCOPED_TRACE("exception reply: a range past the last address");
        // Registers 59999 and 60000 run past MemorySize, so the server replies with exception
        // function 0x83, which is 0x03 with its top bit set.
        const auto e = module_->exchange(read(Register, "4x", 2, MemorySize - 1, 0, 0));
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->kind, ZD740_ANSWER_WORD);
        EXPECT_FALSE(e->valid());
        ASSERT_EQ(e->received.size(), 1u);
        EXPECT_EQ(functionOf(e->received[0]), 0x83);
    }
    {
        SCOPED_TRACE("no reply: another station");
        DriverModule::Request r = read(Lamp, "0X", 0, 3, 0, 0);
        // Nothing answers station 18, so nothing is received and the bit answer comes back
        // invalid.
        r[1] = Unit + 1;
        const auto e = module_->exchange(r);
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->kind, ZD740_ANSWER_BIT);
        EXPECT_FALSE(e->valid());
        EXPECT_TRUE(e->received.empty());
    }
    {
        SCOPED_TRACE("an input register cannot be written");
        // The write to input register 10 must fail, answered as an invalid write-done record, and
        // leave its value at 123.
        const WriteCase c{"", Register, false, "3x", 1, 10, 0, 5, 0, {}};
        const auto e = module_->exchange(write(c));
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->kind, ZD740_ANSWER_WRITE_DONE);
        EXPECT_FALSE(e->valid());
        EXPECT_EQ(server_->value("input", 10), 123);
    }
    // None of the failures above may leave the module stuck for the next request.
    EXPECT_TRUE(answersAgain());
}

TEST_P(ModbusModuleTest, AStoppedServerGivesFailedAnswersUntilItIsBack)
{
    // Coil 60 is set first so that the read after the pause shows the server kept its memory.
    const auto written = module_->exchange(write({"", Key, false, "0X", 0, 60, 0, 1, 5, {}}));
    ASSERT_TRUE(written && written->valid());
    ASSERT_TRUE(server_->waitForValue("coils", 60, 1));
    // While paused the server sends nothing; each read must still get an invalid answer after one
    // frame sent.
    ASSERT_TRUE(server_->pause()) << server_->log();
    for (int i = 0; i < 2; ++i) {
        const auto e = module_->exchange(read(Register, "4x", 1, 100, 0, 0));
        ASSERT_TRUE(e.has_value()) << "a silent server must not stop the answers";
        EXPECT_EQ(e->kind, ZD740_ANSWER_WORD);
        EXPECT_FALSE(e->valid());
        EXPECT_EQ(e->sent.size(), 1u);
    }
    ASSERT_TRUE(server_->resume()) << server_->log();
    EXPECT_TRUE(answersAgain());
    const auto e = module_->exchange(read(Lamp, "0X", 0, 60, 0, 0));
    ASSERT_TRUE(e && e->valid()) << (e ? describe(*e) : "no answer");
    EXPECT_EQ(e->record[21], 1);
}

TEST_P(ModbusModuleTest, AVanishedDeviceGivesFailedAnswersAndIsOpenedAgainWhenBack)
{
    // socat ends with the server: the module's device is gone.
    server_.reset();
    // Two reads in a row check that the failure repeats rather than blocking the next request.
    for (int i = 0; i < 2; ++i) {
        const auto e = module_->exchange(read(Lamp, "0X", 0, 3, 0, 0));
        ASSERT_TRUE(e.has_value()) << "a vanished device must not stop the answers";
        EXPECT_FALSE(e->valid());
    }
    // A new pair under the same path, as a USB adapter plugged in again.
    server_ =
        std::make_unique<PtyModbusServer>(model().framer, Unit, MemorySize, initialMemory(), folder_.path());
    ASSERT_FALSE(server_->device().empty()) << server_->log();
    // The test does not reopen the module, so a valid answer means the module opened the device
    // again on its own.
    EXPECT_TRUE(answersAgain());
}

TEST_P(ModbusModuleTest, AClosedPortAnswersFailedAndOpensAgain)
{
    // After close, the request is answered invalid with no frame sent; only an explicit open
    // brings answers back.
    module_->close();
    const auto e = module_->exchange(read(Lamp, "0X", 0, 3, 0, 0));
    ASSERT_TRUE(e.has_value());
    EXPECT_FALSE(e->valid());
    EXPECT_TRUE(e->sent.empty());
    ASSERT_EQ(module_->open(server_->device()), 1);
    EXPECT_TRUE(answersAgain());
}

TEST_P(ModbusModuleTest, OpeningFailsOnPortsThatCannotBeUsed)
{
    // A path that does not exist gives 0, and the module stays usable afterwards, as the version
    // call and the next open show.
    EXPECT_EQ(module_->open(folder_.path().toStdString() + "/missing"), 0);
    // A pseudo-terminal refuses parity.
    EXPECT_EQ(module_->open(server_->device(), 9600, 2), 0);
    EXPECT_EQ(module_->version(), 1);
    ASSERT_EQ(module_->open(server_->device()), 1);
    EXPECT_TRUE(answersAgain());
}

TEST_P(ModbusModuleTest, UnofferedTypesHaveNoCode)
{
    // Each call names a type with no code and expects 0; index -1 is what read() passes when
    // devroll has no such caption.
    EXPECT_EQ(module_->typeCode(Lamp, 0, 7), 0);
    EXPECT_EQ(module_->typeCode(Register, 0, -1), 0);
    EXPECT_EQ(module_->typeCode(3, 0, 0), 0);
    // an unknown code gets a failed answer without a frame on the line
    DriverModule::Request r = read(Register, "4x", 1, 100, 0, 0);
    // Code 0 must then be refused before any frame goes out.
    r[3] = 0;
    const auto e = module_->exchange(r);
    ASSERT_TRUE(e.has_value());
    EXPECT_FALSE(e->valid());
    EXPECT_TRUE(e->sent.empty());
}

// A reply whose check sum is wrong is no answer; the same reply intact is.
TEST_P(ModbusModuleTest, AReplyWithAWrongCheckSumFails)
{
    // The server is dropped and the module moved to a bare pty pair, so the test itself plays the
    // server and can send a damaged reply.
    server_.reset();
    module_->close();
    PtyPair pair(folder_.path().toStdString());
    ASSERT_FALSE(pair.device().empty());
    ASSERT_EQ(module_->open(pair.device()), 1);
    const bool rtu = model().framer == Framer::Rtu;
    const std::string asciiReply = ":110302012CBD\r\n";
    const Bytes good =
        rtu ? Bytes{0x11, 0x03, 0x02, 0x01, 0x2C, 0x79, 0xCA} : Bytes(asciiReply.begin(), asciiReply.end());
    Bytes broken = good;
    broken[rtu ? 6 : 12] ^= 0x01; // the last byte of the CRC, or a digit of the LRC
    // The broken reply comes first, so the good one also shows the module recovers after a
    // checksum failure.
    for (const Bytes& reply : {broken, good}) {
        const DriverModule::Request request = read(Register, "4x", 1, 100, 0, 0);
        std::optional<DriverModule::Exchange> e;
        // exchange() blocks until the answer notice, so it runs on a thread while this one reads
        // the request and writes the reply; the request is 8 bytes in RTU, or 17 characters in
        // ASCII.
        std::thread answering([&] { e = module_->exchange(request); });
        const Bytes sent = pair.read(rtu ? 8 : 17, std::chrono::seconds(10));
        pair.write(reply);
        answering.join();
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->valid(), reply == good) << describe(*e);
        EXPECT_FALSE(sent.empty()) << "the request reached the line";
        if (e->valid()) {
            EXPECT_EQ(answerWord(e->record), 300u);
        }
        // ASCII announces what came, whole or not; libmodbus keeps a broken frame to itself.
        if (!rtu) {
            EXPECT_EQ(e->received, std::vector<Bytes>{reply});
        }
    }
}

// Test names join Rtu or Ascii with the PLC code, so the four modules appear as Rtu10, Ascii11,
// Rtu12 and Ascii13.
INSTANTIATE_TEST_SUITE_P(Modules, ModbusModuleTest, testing::ValuesIn(Models),
                         [](const testing::TestParamInfo<Model>& info) {
                             return std::string(info.param.framer == Framer::Rtu ? "Rtu" : "Ascii") +
                                    std::to_string(info.param.plcCode);
                         });

} // namespace
