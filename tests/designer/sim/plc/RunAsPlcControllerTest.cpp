// The PC standing in for a free-protocol PLC, without a window: what it
// answers and logs, and how the project's lamps, registers, state texts,
// bar graphs and trend charts follow what the panel writes.
#include "TLcdBZTU.h"
#include "TLcdDText.h"
#include "TLcdFText.h"
#include "TLcdLight.h"
#include "TProgramObj.h"
#include "TRunAsPlcController.h"
#include "TempProgramFolder.h"
#include "Tlcdqushitu.h"
#include "Tpageobj.h"

#include <gtest/gtest.h>
#include <numeric>
#include <vector>

// Readable texts in failures.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes request(std::initializer_list<std::uint8_t> head)
{
    Bytes bytes(head);
    bytes.resize(17, 0);
    bytes.back() = std::uint8_t(std::accumulate(bytes.begin(), bytes.end() - 1, 0u));
    return bytes;
}

const Bytes WriteBitOn = {0x55, 0x55, 0x01, 0x41, 0, 0, 0, 0, 0, 0, 0x0A, 0xFF, 0, 0, 0, 0, 0};

class RunAsPlc : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project.PlcCode = 19;
        first = project.FirstScreen();
        ASSERT_TRUE(project.AddScreen(2, "second", 0, 0));
        second = project.FindScreen(2);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
    }

    template <typename T> T* add(Tpageobj* screen, int typeCode, int station, int addr1, int addrType = 1)
    {
        auto* o = static_cast<T*>(screen->AppendObject(CreateObject(typeCode, project.objectContext())));
        o->Simulating = true;
        o->StationNo = decltype(o->StationNo)(station);
        o->Addr1 = addr1;
        if constexpr (!std::is_same_v<T, TLcdLight>)
            o->AddrType = addrType;
        return o;
    }

    static std::vector<TLCDBlockObj*> changed(const std::vector<TRunAsPlcController::Exchange>& exchanges)
    {
        std::vector<TLCDBlockObj*> objects;
        for (const auto& e : exchanges)
            for (const auto& c : e.changes)
                objects.push_back(c.object);
        return objects;
    }

    TProgramObj project;
    Tpageobj* first = nullptr;
    Tpageobj* second = nullptr;
};

} // namespace

TEST_F(RunAsPlc, WriteBitLightsEveryLampOnThatBitOnEveryScreen)
{
    auto* lamp = add<TLcdLight>(first, 411, 1, 10);
    auto* twin = add<TLcdLight>(second, 411, 1, 10);
    auto* otherStation = add<TLcdLight>(first, 411, 2, 10);
    auto* otherBit = add<TLcdLight>(second, 411, 1, 11);
    TRunAsPlcController plc(&project, 1);

    const auto exchanges = plc.Receive(WriteBitOn);
    ASSERT_EQ(exchanges.size(), 1u);
    EXPECT_EQ(exchanges[0].receivedLine,
              QStringLiteral("PC收到: 55 55 01 41 00 00 00 00 00 00 0A FF 00 00 00 00 00"));
    EXPECT_EQ(exchanges[0].sentLine,
              QStringLiteral("PC发送: 55 55 FF 01 41 00 00 00 00 00 00 0A 00 00 00 00 F5"));
    EXPECT_TRUE(lamp->LiveState);
    EXPECT_TRUE(twin->LiveState);
    EXPECT_FALSE(otherStation->LiveState);
    EXPECT_FALSE(otherBit->LiveState);
    ASSERT_EQ(exchanges[0].changes.size(), 2u);
    EXPECT_EQ(exchanges[0].changes[0].screenNo, first->ScreenNo);
    EXPECT_EQ(exchanges[0].changes[0].index, 0);
    EXPECT_EQ(exchanges[0].changes[1].screenNo, 2);
    EXPECT_EQ(exchanges[0].changes[1].value, 1);

    // The same bit again changes nothing; off puts both out.
    EXPECT_TRUE(changed(plc.Receive(WriteBitOn)).empty());
    EXPECT_EQ(changed(plc.Receive(request({0x55, 0x55, 1, 'A', 0, 0, 0, 0, 0, 0, 10, 0x00}))),
              (std::vector<TLCDBlockObj*>{lamp, twin}));
    EXPECT_FALSE(lamp->LiveState);
}

TEST_F(RunAsPlc, RefusedBitWriteLeavesTheLampAndIsAnsweredAsFailed)
{
    auto* lamp = add<TLcdLight>(first, 411, 1, 10);
    TRunAsPlcController plc(&project, 1);
    plc.Receive(WriteBitOn);
    const auto exchanges = plc.Receive(request({0x55, 0x55, 1, 'A', 0, 0, 0, 0, 0, 0, 10, 0x01}));
    ASSERT_EQ(exchanges.size(), 1u);
    EXPECT_TRUE(exchanges[0].sentLine.startsWith(QStringLiteral("PC发送: 55 55 00 01 41")));
    EXPECT_TRUE(exchanges[0].changes.empty());
    EXPECT_TRUE(lamp->LiveState);
}

// Every word object reads its value again after each byte write, from its
// own address, with the width of its address type and its sign.
TEST_F(RunAsPlc, ByteWritesGiveWordObjectsTheirValues)
{
    auto* reg = add<TLcdFText>(first, 415, 1, 100);      // W: 16 bits
    auto* low = add<TLcdFText>(first, 415, 1, 100, 0);   // B: 8 bits
    auto* high = add<TLcdFText>(second, 415, 1, 101, 0); // B at 101
    auto* wide = add<TLcdFText>(second, 415, 1, 100, 2); // DW: 32 bits
    auto* negative = add<TLcdFText>(first, 415, 1, 200); // W, signed
    negative->DataFormat = 2;
    auto* state = add<TLcdDText>(first, 414, 1, 100);
    state->States[1].ValueText = "4660";
    state->States[1].Caption = "run";
    auto* bar = add<TLcdBZTU>(second, 416, 1, 100);
    auto* chart = add<Tlcdqushitu>(first, 417, 1, 100);
    chart->DotCount = 2;
    auto* elsewhere = add<TLcdFText>(first, 415, 2, 100);
    TRunAsPlcController plc(&project, 1);

    // "E" with 0x12, 0x34 at 100: 0x34 at 100, 0x12 at 101.
    auto exchanges = plc.Receive(request({0x55, 0x55, 1, 'E', 0, 0, 0, 0, 0, 100, 0x12, 0x34}));
    ASSERT_EQ(exchanges.size(), 1u);
    EXPECT_EQ(exchanges[0].sentLine,
              QStringLiteral("PC发送: 55 55 FF 01 45 00 00 00 00 00 64 00 00 00 00 00 53"));
    EXPECT_EQ(plc.liveValue(*reg), 4660);
    EXPECT_EQ(plc.liveValue(*low), 0x34);
    EXPECT_EQ(plc.liveValue(*high), 0x12);
    EXPECT_EQ(plc.liveValue(*wide), 4660);
    EXPECT_EQ(plc.liveValue(*bar), 4660);
    EXPECT_EQ(state->CurrentValue, 4660);
    EXPECT_EQ(state->CurrentCaption, "run");
    EXPECT_EQ(chart->SampleValues, (std::vector<std::int64_t>{4660}));
    EXPECT_EQ(plc.liveValue(*negative), 0);
    EXPECT_EQ(plc.liveValue(*elsewhere), 0);
    EXPECT_EQ(changed(exchanges), (std::vector<TLCDBlockObj*>{reg, low, state, chart, high, wide, bar}));

    // "G" 0xFFFFFFFE at 200: the signed register reads -2. The chart takes
    // a sample of each write, the objects at 100 stay as they are.
    exchanges = plc.Receive(request({0x55, 0x55, 1, 'G', 0, 0, 0, 0, 0, 200, 0xFF, 0xFE, 0xFF, 0xFF}));
    EXPECT_EQ(plc.liveValue(*negative), -2);
    EXPECT_EQ(changed(exchanges), (std::vector<TLCDBlockObj*>{negative}));
    EXPECT_EQ(chart->SampleValues, (std::vector<std::int64_t>{4660, 4660}));
    // "C" 0x56 at 101: the word at 100 becomes 0x5634; the chart keeps
    // DotCount samples.
    plc.Receive(request({0x55, 0x55, 1, 'C', 0, 0, 0, 0, 0, 101, 0x56}));
    EXPECT_EQ(plc.liveValue(*reg), 0x5634);
    EXPECT_EQ(chart->SampleValues, (std::vector<std::int64_t>{4660, 0x5634}));
    EXPECT_EQ(state->CurrentCaption, "");
}

TEST_F(RunAsPlc, ReadsAndUnknownCommandsChangeNoObject)
{
    add<TLcdLight>(first, 411, 1, 10);
    add<TLcdFText>(first, 415, 1, 100);
    TRunAsPlcController plc(&project, 1);
    for (const std::uint8_t command : {'@', 'B', 'D', 'F', 'H'})
        EXPECT_TRUE(
            changed(plc.Receive(request({0x55, 0x55, 1, command, 0, 0, 0, 0, 0, 100, 10, 4}))).empty())
            << command;
    // An unknown command is logged, not answered.
    const auto unknown = plc.Receive(request({0x55, 0x55, 1, 'Z'}));
    ASSERT_EQ(unknown.size(), 1u);
    EXPECT_TRUE(unknown[0].receivedLine.startsWith(QStringLiteral("PC收到: 55 55 01 5A")));
    EXPECT_TRUE(unknown[0].sentLine.isEmpty());
    EXPECT_TRUE(unknown[0].report.answer.empty());
}

TEST_F(RunAsPlc, FramesAreGatheredFromChunksAndNoneIsLost)
{
    auto* lamp = add<TLcdLight>(first, 411, 1, 10);
    TRunAsPlcController plc(&project, 1);
    // Split 5/5/7: handled when the third piece arrives.
    EXPECT_TRUE(plc.Receive(Bytes(WriteBitOn.begin(), WriteBitOn.begin() + 5)).empty());
    EXPECT_TRUE(plc.Receive(Bytes(WriteBitOn.begin() + 5, WriteBitOn.begin() + 10)).empty());
    EXPECT_EQ(plc.Receive(Bytes(WriteBitOn.begin() + 10, WriteBitOn.end())).size(), 1u);
    EXPECT_TRUE(lamp->LiveState);
    // A first piece without 0x55 in its first two bytes is dropped.
    EXPECT_TRUE(plc.Receive(Bytes{0x00, 0x01, 0x55}).empty());
    EXPECT_EQ(plc.slave().fillCount(), 0u);
    // Two requests in one read: both answered, in order.
    Bytes two = request({0x55, 0x55, 1, 'A', 0, 0, 0, 0, 0, 0, 10, 0x00});
    const Bytes read = request({0x55, 0x55, 1, '@', 7, 0, 0, 0, 0, 0, 10});
    two.insert(two.end(), read.begin(), read.end());
    const auto exchanges = plc.Receive(two);
    ASSERT_EQ(exchanges.size(), 2u);
    EXPECT_EQ(exchanges[1].report.answer[12], 0) << "the read sees the write before it";
    EXPECT_FALSE(lamp->LiveState);
}

TEST_F(RunAsPlc, WithoutAProjectOnlyTheStoresFollow)
{
    TRunAsPlcController plc(nullptr, 1);
    const auto exchanges = plc.Receive(WriteBitOn);
    ASSERT_EQ(exchanges.size(), 1u);
    EXPECT_TRUE(exchanges[0].changes.empty());
    EXPECT_TRUE(plc.slave().bits().value(1, 10));
    plc.Reset();
    EXPECT_FALSE(plc.slave().bits().value(1, 10));
}

// The prefixes come from the language file; the shorter is padded so that
// the bytes of both kinds of lines line up.
TEST(RunAsPlcLog, PrefixesComeFromTheLanguageFileAndLineUp)
{
    TempProgramFolder folder;
    folder.write(QStringLiteral("lang/Lang003.dat"),
                 "[CAPTION]\r\nCAPTIONM751=PC received:\r\nCAPTIONM752=PC sent:\r\n");
    const TRunAsPlcController english(nullptr, 3);
    const Bytes bytes{0x55, 0x0A};
    EXPECT_EQ(english.ReceivedLine(bytes), QStringLiteral("PC received: 55 0A"));
    EXPECT_EQ(english.SentLine(bytes), QStringLiteral("PC sent:     55 0A"));
    // No file for language 1 here: the built-in Chinese prefixes.
    const TRunAsPlcController chinese(nullptr, 1);
    EXPECT_EQ(chinese.SentLine(bytes), QStringLiteral("PC发送: 55 0A"));
}
