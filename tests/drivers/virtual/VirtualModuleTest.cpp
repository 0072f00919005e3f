// The virtual PLC module (ZD740DLL) through its C interface, as Designer
// loads it for a model without a module of its own: every request answered,
// every write kept, unwritten values alive.
#include "DriverModuleClient.h"
#include "FreeRequests.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

using namespace FreeRequests;

namespace {

DriverModuleClient& virtualModule()
{
    return DriverModuleClient::of("ZD740DLL.so");
}

std::uint8_t typeCode(std::int32_t kind, std::int32_t wordFlag, std::int32_t typeIndex)
{
    return std::uint8_t(virtualModule().typeCode(kind, wordFlag, typeIndex));
}

// An address no test of this process used before, so runs repeated in one
// process start from unwritten values again (the module lives on).
std::uint32_t freshAddress()
{
    static std::uint32_t next = 100000;
    next += 100;
    return next;
}

std::uint32_t wordOf(const DriverModuleClient::Exchange& e)
{
    return std::uint32_t(e.record[21]) << 24 | std::uint32_t(e.record[22]) << 16 |
           std::uint32_t(e.record[23]) << 8 | e.record[24];
}

class VirtualModule : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(virtualModule().loaded()) << virtualModule().error();
        // No line: any device, even none, opens.
        ASSERT_TRUE(virtualModule().open(""));
    }
    void TearDown() override { virtualModule().close(); }

    // Asks and expects a valid answer of the kind, with nothing on a line.
    static DriverModuleClient::Exchange valid(const Request& request, std::int32_t kind)
    {
        const auto e = virtualModule().ask(request);
        EXPECT_TRUE(e.valid());
        EXPECT_EQ(e.kind, kind);
        EXPECT_TRUE(e.sent.empty());
        EXPECT_TRUE(e.received.empty());
        return e;
    }
    static std::uint32_t readWord(const Request& request)
    {
        return wordOf(valid(request, ZD740_ANSWER_WORD));
    }
    static bool readBit(const Request& request) { return valid(request, ZD740_ANSWER_BIT).record[21] == 1; }
    static void write(const Request& request) { valid(request, ZD740_ANSWER_WRITE_DONE); }
};

} // namespace

TEST_F(VirtualModule, OpensForAnyDeviceAndReportsItsVersion)
{
    EXPECT_EQ(virtualModule().version(), 1);
    virtualModule().close();
    EXPECT_TRUE(virtualModule().open("/nonexistent/tty"));
}

// ---- Writes are kept ----

struct KeptCase
{
    std::string name;
    Request write;
    Request read;
    std::uint32_t expected;
};

void PrintTo(const KeptCase& c, std::ostream* os)
{
    *os << c.name;
}

class VirtualKeepsWrites : public VirtualModule, public ::testing::WithParamInterface<KeptCase>
{};

TEST_P(VirtualKeepsWrites, ReadsBackWhatWasWritten)
{
    write(GetParam().write);
    // Read more than once: a written value no longer changes by itself.
    for (int i = 0; i < 3; ++i) {
        const auto e = virtualModule().ask(GetParam().read);
        ASSERT_TRUE(e.valid());
        const std::uint32_t value = e.kind == ZD740_ANSWER_BIT ? e.record[21] : wordOf(e);
        EXPECT_EQ(value, GetParam().expected) << "read " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, VirtualKeepsWrites,
    ::testing::Values(
        // Odd bits blink while unwritten; written they hold.
        KeptCase{"CoilOn", coilWrite(1, 11, true, typeCode(ZD740_KIND_KEY, 0, 0)),
                 bitRead(1, 11, typeCode(ZD740_KIND_LAMP, 0, 0)), 1},
        KeptCase{"CoilOff", coilWrite(1, 13, false, typeCode(ZD740_KIND_KEY, 0, 0)),
                 bitRead(1, 13, typeCode(ZD740_KIND_LAMP, 0, 0)), 0},
        KeptCase{"EvenCoilOn", coilWrite(1, 14, true, typeCode(ZD740_KIND_KEY, 0, 0)),
                 bitRead(1, 14, typeCode(ZD740_KIND_LAMP, 0, 0)), 1},
        // A register writes with word flag 0 and reads with word flag 1.
        KeptCase{"Register16", wordWrite(1, 100, typeCode(ZD740_KIND_REGISTER, 0, 0), 1, 0xBEEF),
                 wordRead(1, 100, typeCode(ZD740_KIND_REGISTER, 1, 0), 1), 0xBEEF},
        KeptCase{"Register16Cut", wordWrite(1, 101, typeCode(ZD740_KIND_REGISTER, 0, 0), 1, 0x12345678),
                 wordRead(1, 101, typeCode(ZD740_KIND_REGISTER, 1, 0), 1), 0x5678},
        KeptCase{"Register32", wordWrite(1, 102, typeCode(ZD740_KIND_REGISTER, 0, 1), 2, 0x89ABCDEF),
                 wordRead(1, 102, typeCode(ZD740_KIND_REGISTER, 1, 1), 2), 0x89ABCDEF},
        KeptCase{"KeyRegisterShownByStateText", wordWrite(2, 7, typeCode(ZD740_KIND_KEY, 1, 0), 1, 3),
                 wordRead(2, 7, typeCode(ZD740_KIND_STATE_TEXT, 1, 0), 1), 3},
        KeptCase{"RegisterShownByBarGraph", wordWrite(2, 8, typeCode(ZD740_KIND_REGISTER, 0, 0), 1, 640),
                 wordRead(2, 8, typeCode(ZD740_KIND_BAR_GRAPH, 1, 0), 1), 640}),
    [](const auto& info) { return info.param.name; });

TEST_F(VirtualModule, TypesStationsAndAddressPartsKeepTheirOwnValues)
{
    const std::uint8_t w0 = typeCode(ZD740_KIND_REGISTER, 1, 0);
    const std::uint8_t w1 = typeCode(ZD740_KIND_REGISTER, 1, 1);
    ASSERT_NE(w0, w1);
    ASSERT_NE(typeCode(ZD740_KIND_LAMP, 0, 0), w0);
    write(wordWrite(4, 500, w0, 1, 1111));
    write(wordWrite(4, 500, w1, 1, 2222));
    write(wordWrite(5, 500, w0, 1, 3333));
    Request otherPart2 = wordWrite(4, 500, w0, 1, 4444);
    putBigEndian32(otherPart2, 9, 3);
    write(otherPart2);
    write(coilWrite(4, 500, true, typeCode(ZD740_KIND_KEY, 0, 0)));

    EXPECT_EQ(readWord(wordRead(4, 500, w0, 1)), 1111u);
    EXPECT_EQ(readWord(wordRead(4, 500, w1, 1)), 2222u);
    EXPECT_EQ(readWord(wordRead(5, 500, w0, 1)), 3333u);
    Request readPart2 = wordRead(4, 500, w0, 1);
    putBigEndian32(readPart2, 9, 3);
    EXPECT_EQ(readWord(readPart2), 4444u);
    EXPECT_TRUE(readBit(bitRead(4, 500, typeCode(ZD740_KIND_LAMP, 0, 0))));
}

// ---- Unwritten values change by themselves ----

TEST_F(VirtualModule, UnwrittenWordsCountUpWithEveryRead)
{
    const std::uint32_t a = freshAddress();
    const Request read = wordRead(3, a, typeCode(ZD740_KIND_REGISTER, 1, 0), 1);
    const std::uint32_t first = readWord(read);
    EXPECT_EQ(readWord(read), (first + 1) % 1000);
    EXPECT_EQ(readWord(read), (first + 2) % 1000);
    // A neighbour counts on its own.
    const Request other = wordRead(3, a + 1, typeCode(ZD740_KIND_REGISTER, 1, 0), 1);
    const std::uint32_t otherFirst = readWord(other);
    EXPECT_EQ(readWord(other), (otherFirst + 1) % 1000);
    EXPECT_EQ(readWord(read), (first + 3) % 1000);
    // Once written, the value stays.
    write(wordWrite(3, a, typeCode(ZD740_KIND_REGISTER, 0, 0), 1, 77));
    EXPECT_EQ(readWord(read), 77u);
    EXPECT_EQ(readWord(read), 77u);
}

TEST_F(VirtualModule, UnwrittenOddBitsBlinkAndEvenBitsStayOff)
{
    const std::uint8_t type = typeCode(ZD740_KIND_LAMP, 0, 0);
    const std::uint32_t a = freshAddress();
    std::set<bool> odd, even;
    for (int i = 0; i < 4; ++i) {
        odd.insert(readBit(bitRead(6, a + 1, type)));
        even.insert(readBit(bitRead(6, a + 2, type)));
    }
    EXPECT_EQ(odd, (std::set<bool>{false, true}));
    EXPECT_EQ(even, (std::set<bool>{false}));
}

TEST_F(VirtualModule, AlarmBitsFollowTheBitsOfTheirAddresses)
{
    // Bits 40..49: 41 and 43 written off, 44 written on; the rest unwritten.
    const std::uint8_t type = typeCode(ZD740_KIND_ALARM_LIST, 0, 0);
    write(coilWrite(6, 41, false, typeCode(ZD740_KIND_KEY, 0, 0)));
    write(coilWrite(6, 43, false, typeCode(ZD740_KIND_KEY, 0, 0)));
    write(coilWrite(6, 44, true, typeCode(ZD740_KIND_KEY, 0, 0)));
    for (int round = 0; round < 2; ++round) {
        const auto e = valid(alarmRead(6, 40, 10, type), ZD740_ANSWER_ALARM_BITS);
        ASSERT_EQ(e.record.size(), 23u);
        EXPECT_EQ(e.record[20], 10);
        const unsigned bits = e.record[21] | unsigned(e.record[22]) << 8;
        EXPECT_EQ(bits & 0b11110, 0b10000u) << round; // 41, 43 off, 44 on, 42 even
        EXPECT_EQ(bits >> 10, 0u);
    }
}
