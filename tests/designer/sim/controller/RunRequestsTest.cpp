// The requests the simulator hands a driver, the word values it reads from
// answers and the value input's rules, worked out by hand from the frame
// layout: table tests without a driver.
#include "RunRequests.h"

#include "RunWordValues.h"
#include "TLcdBZTU.h"
#include "TLcdDText.h"
#include "TLcdFText.h"
#include "TLcdKey.h"
#include "TLcdLight.h"
#include "TProgramObj.h"
#include "TRunValueInput.h"
#include "Tlcdqushitu.h"

#include <array>
#include <gtest/gtest.h>
#include <vector>

namespace {

using Frame = RunRequests::Frame;

// kind * 16 (the alarm list 0xE0) + word flag * 8 + type index: every
// argument shows in byte 3.
std::int32_t recognisable(std::int32_t kind, std::int32_t wordFlag, std::int32_t typeIndex)
{
    // Worked example: kind 5, word flag 1, type index 0 gives 80 + 8 + 0 = 0x58. Kind 32 gives a
    // base of 0xE0, so the alarm request with type index 1 expects 0xE1 in byte 3.
    return (kind == 32 ? 0xE0 : kind * 16) + wordFlag * 8 + typeIndex;
}

// Builds a zeroed frame and sets only the listed positions, each truncated to a byte, so an
// expected frame states just its non-zero bytes. A repeated index keeps the last value.
Frame bytes(std::initializer_list<std::pair<int, int>> set)
{
    Frame f{};
    for (const auto& [at, value] : set)
        f[std::size_t(at)] = std::uint8_t(value);
    return f;
}

// One default context is shared by every object these tests construct.
const TObjectContext context{};

TEST(RunRequests, ReadRequestsOfEveryPolledObject)
{
    TLcdLight lamp(context);
    lamp.StationNo = 3;
    lamp.AddrType = 1;
    lamp.Addr1 = 0x01020304;
    lamp.Addr2 = 5;
    TLcdDText state(context);
    state.StationNo = 1;
    state.AddrType = 2;
    state.Addr1 = 100;
    TLcdFText reg(context);
    reg.StationNo = 2;
    reg.AddrType = 0;
    reg.RegCount = 2;
    reg.Addr1 = 300;
    TLcdBZTU bar(context);
    bar.StationNo = 1;
    bar.AddrType = 1;
    bar.Addr1 = 7;
    Tlcdqushitu trend(context);
    trend.StationNo = 1;
    trend.Addr1 = 8;
    trend.Addr3 = 0x0A0B;

    // Multi-byte addresses are expected big-endian. The lamp's 0x01020304 fills bytes 5 to 8.
    // Register address 300 becomes 1 in byte 7 and 44 in byte 8. The trend's Addr3 0x0A0B fills
    // bytes 15 and 16. In byte 3, the lamp alone carries word flag 0, and each object's AddrType
    // is the type index.
    const struct
    {
        const TLCDBlockObj* object;
        Frame expected;
    } cases[] = {
        {&lamp, bytes({{1, 3}, {3, 1 * 16 + 1}, {5, 1}, {6, 2}, {7, 3}, {8, 4}, {12, 5}, {20, 1}})},
        // A state text reads one register.
        {&state, bytes({{1, 1}, {2, 1}, {3, 4 * 16 + 8 + 2}, {4, 1}, {8, 100}})},
        {&reg, bytes({{1, 2}, {2, 1}, {3, 5 * 16 + 8}, {4, 2}, {7, 1}, {8, 300 - 256}})},
        {&bar, bytes({{1, 1}, {2, 1}, {3, 6 * 16 + 8 + 1}, {4, 1}, {8, 7}})},
        {&trend, bytes({{1, 1}, {2, 1}, {3, 7 * 16 + 8}, {4, 1}, {8, 8}, {15, 0x0A}, {16, 0x0B}})},
    };
    for (const auto& c : cases) {
        const auto request = RunRequests::ReadRequest(*c.object, recognisable);
        // The type code streamed with a failure names the case that failed.
        ASSERT_TRUE(request) << c.object->TypeCode;
        EXPECT_EQ(*request, c.expected) << c.object->TypeCode;
    }
    // A key is not polled, so it yields no read request.
    TLcdKey key(context);
    EXPECT_FALSE(RunRequests::ReadRequest(key, recognisable));
    EXPECT_FALSE(RunRequests::IsPolled(key));
}

TEST(RunRequests, KeyAndRegisterWrites)
{
    TLcdKey key(context);
    key.CoilStation = 4;
    key.CoilAddrType = 1;
    key.CoilAddr1 = 20;
    key.RegStation = 5;
    key.RegAddrType = 2;
    key.RegAddr1 = 40;
    key.Value = -2;
    TLcdFText reg(context);
    reg.StationNo = 6;
    reg.AddrType = 1;
    reg.RegCount = 2;
    reg.Addr1 = 50;

    // Writes set byte 0 to 1, but the coil read on the next line leaves it 0. Switching the coil
    // on puts 1 in byte 21; switching it off leaves that byte 0.
    EXPECT_EQ(RunRequests::CoilWrite(key, true, recognisable),
              bytes({{0, 1}, {1, 4}, {3, 2 * 16 + 1}, {8, 20}, {20, 1}, {21, 1}}));
    EXPECT_EQ(RunRequests::CoilWrite(key, false, recognisable),
              bytes({{0, 1}, {1, 4}, {3, 2 * 16 + 1}, {8, 20}, {20, 1}}));
    EXPECT_EQ(RunRequests::CoilRead(key, recognisable), bytes({{1, 4}, {3, 2 * 16 + 1}, {8, 20}, {20, 1}}));
    // The key's register write uses the Reg* station and address, not the coil ones. Its Value of
    // -2 goes out as four big-endian two's-complement bytes FF FF FF FE, with the byte count 4 in
    // byte 20.
    EXPECT_EQ(RunRequests::KeyRegisterWrite(key, recognisable), bytes({{0, 1},
                                                                       {1, 5},
                                                                       {2, 1},
                                                                       {3, 2 * 16 + 8 + 2},
                                                                       {4, 1},
                                                                       {8, 40},
                                                                       {20, 4},
                                                                       {21, 0xFF},
                                                                       {22, 0xFF},
                                                                       {23, 0xFF},
                                                                       {24, 0xFE}}));
    // A register writes with the word family's type code, as it reads.
    EXPECT_EQ(RunRequests::RegisterWrite(reg, 0x12345678, recognisable), bytes({{0, 1},
                                                                                {1, 6},
                                                                                {2, 1},
                                                                                {3, 5 * 16 + 8 + 1},
                                                                                {4, 2},
                                                                                {8, 50},
                                                                                {20, 4},
                                                                                {21, 0x12},
                                                                                {22, 0x34},
                                                                                {23, 0x56},
                                                                                {24, 0x78}}));
}

// Every alarm shares station 1 and address type 1, so only the row and the bit address tell two
// entries apart.
TParameterALM alarm(int row, int addr1)
{
    TParameterALM a;
    a.AlarmRow = row;
    a.AlarmStation = 1;
    a.AlarmAddrType = 1;
    a.AlarmAddr1 = addr1;
    return a;
}

TEST(RunRequests, AlarmBitsFollowTheRowsOfTheList)
{
    TProgramObj project;
    // An empty alarm list gives no request at all.
    EXPECT_FALSE(RunRequests::AlarmRequest(project, recognisable));

    // Rows 1 to 10 sit at addresses 100 to 109. The request starts at row 1's address and counts
    // 10 bits.
    for (int row = 1; row <= 10; ++row)
        project.Alarms.push_back(alarm(row, 99 + row));
    const auto request = RunRequests::AlarmRequest(project, recognisable);
    ASSERT_TRUE(request);
    EXPECT_EQ(*request, bytes({{1, 1}, {3, 0xE0 + 1}, {8, 100}, {20, 10}}));

    // Rows with gaps, listed out of order: each text keeps its own bit.
    project.Alarms = {alarm(5, 104), alarm(2, 101), alarm(9, 108)};
    const auto gapped = RunRequests::AlarmRequest(project, recognisable);
    ASSERT_TRUE(gapped);
    EXPECT_EQ((*gapped)[8], 101); // the lowest row starts the run
    EXPECT_EQ((*gapped)[20], 8);  // rows 2..9
    // The bit of an alarm is its row minus the lowest row. Alarm 0 at row 5 gives 5 - 2 = 3; row 2
    // gives 0; row 9 gives 7.
    EXPECT_EQ(RunRequests::AlarmBitOf(project, 0), 3);
    EXPECT_EQ(RunRequests::AlarmBitOf(project, 1), 0);
    EXPECT_EQ(RunRequests::AlarmBitOf(project, 2), 7);

    // The request counts bits in one byte.
    project.Alarms = {alarm(1, 0), alarm(400, 399)};
    EXPECT_EQ((*RunRequests::AlarmRequest(project, recognisable))[20], 255);
    EXPECT_EQ(RunRequests::AlarmBitOf(project, 1), -1);
}

TEST(RunWordValues, WidthAndSignFromTheObject)
{
    // Places the four answer bytes at offsets 21 to 24 of a 128-byte answer record. The rest of
    // the record stays zero.
    const auto record = [](std::array<std::uint8_t, 4> value) {
        std::array<std::uint8_t, 128> r{};
        std::copy(value.begin(), value.end(), r.begin() + 21);
        return r;
    };
    TLcdFText reg(context);
    const struct
    {
        int regCount, dataFormat, plcCode, addrType;
        std::array<std::uint8_t, 4> answer;
        std::int64_t expected;
    } cases[] = {
        {1, 0, 10, 0, {0x00, 0x00, 0x01, 0x2C}, 300},
        {1, 2, 10, 0, {0x00, 0x00, 0xFF, 0xFE}, -2},
        {1, 0, 10, 0, {0x00, 0x00, 0xFF, 0xFE}, 65534},
        {2, 0, 10, 0, {0xFF, 0xFF, 0xFF, 0xFE}, 4294967294},
        {2, 2, 10, 0, {0xFF, 0xFF, 0xFF, 0xFE}, -2},
        {3, 2, 10, 0, {0x12, 0x34, 0x56, 0x80}, -128}, // neither 1 nor 2 registers: a byte
        // The free protocol's types decide: byte, word, double word.
        {1, 0, 19, 0, {0x12, 0x34, 0x56, 0x78}, 0x78},
        {1, 0, 19, 1, {0x12, 0x34, 0x56, 0x78}, 0x5678},
        {1, 0, 19, 2, {0x12, 0x34, 0x56, 0x78}, 0x12345678},
    };
    for (const auto& c : cases) {
        reg.RegCount = c.regCount;
        reg.DataFormat = c.dataFormat;
        reg.AddrType = c.addrType;
        EXPECT_EQ(RunWordValues::ValueOf(reg, c.plcCode, record(c.answer).data()), c.expected)
            << c.regCount << " registers, format " << c.dataFormat << ", PLC " << c.plcCode;
    }
    // A state text reads one register; its hexadecimal flag is no sign.
    TLcdDText state(context);
    // Even with HexValues set, a state text reads FF FE as unsigned 65534.
    state.HexValues = 1;
    EXPECT_EQ(RunWordValues::ValueOf(state, 10, record({0, 0, 0xFF, 0xFE}).data()), 65534);
}

TEST(RunValueInput, RangeLabelAndChecks)
{
    // This input takes one decimal place, so -100 and 65535 appear as -10 and 6553.5. The
    // hexadecimal input below shows 0 as "00". Every label ends with four spaces.
    const TRunValueInput decimal(-100, 65535, 2, 1);
    EXPECT_EQ(decimal.RangeLabel(), QStringLiteral("[-10 ~ 6553.5 ]    "));
    const TRunValueInput hex(0, 0xFFFF, 1, 0);
    EXPECT_EQ(hex.RangeLabel(), QStringLiteral("[00 ~ FFFF ]    "));

    const struct
    {
        const TRunValueInput* input;
        const char* text;
        bool accepted;
        std::int64_t value;
        QStringList messages;
    } cases[] = {
        {&decimal, " 12.3 ", true, 123, {}},
        {&decimal, "6553.5", true, 65535, {}},
        {&decimal, "-10", true, -100, {}},
        {&decimal, "6553.6", false, 0, {QStringLiteral("输入有误码")}},
        {&decimal, "-10.1", false, 0, {QStringLiteral("输入有误码")}},
        {&decimal, "12a", false, 0, {QStringLiteral("“12a”不是有效的数值")}},
        {&hex, "1f", true, 0x1F, {}},
        {&hex, "FFFF", true, 0xFFFF, {}},
        {&hex, "10000", false, 0, {QStringLiteral("输入有误码")}},
        {&hex, "1G", false, 0, {QStringLiteral("输入有错,请重新输入!"), QStringLiteral("输入有误码")}},
        {&hex, "", false, 0, {QStringLiteral("输入有错,请重新输入!"), QStringLiteral("输入有误码")}},
    };
    for (const auto& c : cases) {
        // The second argument picks the language of the messages. 1 gives the Chinese texts in the
        // table, and 3 gives the English prompt checked after the loop.
        const TRunValueInput::Result r = c.input->Check(QString::fromUtf8(c.text), 1);
        EXPECT_EQ(r.accepted, c.accepted) << c.text;
        EXPECT_EQ(r.value, c.value) << c.text;
        EXPECT_EQ(r.messages, c.messages) << c.text;
    }
    EXPECT_EQ(hex.Check(QStringLiteral("1G"), 3).messages.first(),
              QStringLiteral("Input error, please enter again!"));
}

TEST(RunValueInput, LimitsReplaceTheModelsRange)
{
    TLcdFText reg(context);
    reg.DataFormat = 0;
    reg.Decimals = 0;
    reg.LimitEnabled = true;
    reg.InputMin = 5;
    reg.InputMax = 50;
    reg.EngMin = -7;
    reg.EngMax = 700;
    reg.LimitOn = 0;
    // 10 is the same PLC code as in the word-value cases. LimitOn 0 takes InputMin and InputMax as
    // the range. LimitOn 1 takes EngMin and EngMax instead.
    EXPECT_EQ(TRunValueInput::For(10, reg).RangeLabel(), QStringLiteral("[5 ~ 50 ]    "));
    reg.LimitOn = 1;
    EXPECT_EQ(TRunValueInput::For(10, reg).RangeLabel(), QStringLiteral("[-7 ~ 700 ]    "));
    // With limits off, an unsigned format with no decimals falls back to the full 0 to 65535
    // range.
    reg.LimitEnabled = false;
    EXPECT_EQ(TRunValueInput::For(10, reg).RangeLabel(), QStringLiteral("[0 ~ 65535 ]    "));
}

} // namespace
