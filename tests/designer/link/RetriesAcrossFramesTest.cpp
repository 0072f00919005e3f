// Retries of the download protocol over a whole list, on a fake clock: the
// try count belongs to one frame and starts again with the next, and a
// write the port does not take counts as a try.

#include "DownloadFrames.h"
#include "PanelCommands.h"
#include "ProtocolFakes.h"
#include "TDownloadProtocol.h"
#include "TempProgramFolder.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

// How one try of a frame goes wrong.
enum class Miss
{
    Refused,   // the panel answers 55
    Silent,    // no answer: the time-out writes the frame again
    WriteFails // the port does not take the frame: timed like a silent panel
};

struct MissCase
{
    const char* name;
    Miss miss;
    friend void PrintTo(const MissCase& c, std::ostream* os) { *os << c.name; }
};

class ProtocolRetries : public testing::TestWithParam<MissCase>
{
protected:
    // The send timer of the download window.
    void tick(int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            clock.now += 300;
            protocol.TimerTick();
        }
    }
    TSendList writeList(int frames) const
    {
        TSendList list;
        for (int i = 0; i < frames; ++i)
            list.push_back(MakeFrame(WriteApplication, static_cast<std::uint16_t>(0x0800 + 100 * i), "ab"));
        return list;
    }

    // One failed try; answers whether the frame was written again.
    bool missOnce(bool nextWriteGoesOut)
    {
        const size_t before = port.writes.size();
        if (GetParam().miss == Miss::Refused) {
            protocol.ReplyBytes(PanelReply(WriteApplication, 0x55));
        } else {
            if (GetParam().miss == Miss::WriteFails)
                port.failWrites = !nextWriteGoesOut;
            // Generous: far more ticks than any time-out needs.
            for (int i = 0; i < 20 && port.writes.size() == before && protocol.timerRunning(); ++i)
                tick();
        }
        return port.writes.size() == before + 1;
    }
    // Tries 2 to 7 of the current frame miss as well, except that the 7th
    // write goes out (and is then acknowledged).
    void missSixTimes()
    {
        for (int i = 1; i <= TDownloadProtocol::MaxRetries; ++i)
            ASSERT_TRUE(missOnce(i == TDownloadProtocol::MaxRetries)) << "retry " << i;
    }
    void acknowledge()
    {
        // The next frame's first write fails again.
        port.failWrites = GetParam().miss == Miss::WriteFails;
        protocol.ReplyBytes(PanelReply(WriteApplication));
    }

    TempProgramFolder folder; // no language file: the built-in texts
    FakeClock clock;
    FakePort port{clock};
    FakeListener events;
    TDownloadProtocol protocol{port, clock, events};
};

// Every frame gets its own seven writes: the count starts again when a frame
// is taken. Three frames that each need all seven go through.
TEST_P(ProtocolRetries, EveryFrameMayNeedAllSevenWrites)
{
    port.failWrites = GetParam().miss == Miss::WriteFails;
    const TSendList list = writeList(3);
    protocol.Start(TDownloadStage::Download, list);
    for (size_t frame = 0; frame < list.size(); ++frame) {
        SCOPED_TRACE(frame);
        missSixTimes();
        EXPECT_EQ(protocol.retryCount(), TDownloadProtocol::MaxRetries);
        acknowledge();
        if (frame + 1 < list.size()) {
            EXPECT_EQ(protocol.retryCount(), 0);
        }
    }
    EXPECT_EQ(events.stageEnds, std::vector<int>{16});
    EXPECT_TRUE(events.failures.empty());
    ASSERT_EQ(port.writes.size(), 3u * 7u);
    for (size_t i = 0; i < port.writes.size(); ++i)
        EXPECT_EQ(port.writes[i].frame, list[i / 7].Bytes) << i;
}

// A failed write is a try like a refused or unanswered one: a port that is
// gone takes no frame, and were its writes not counted the download would
// write the same frame every second for ever instead of reporting the lost
// line. The 7th miss of the second frame, after the first went through on
// its 7th write, ends the download with the failure report.
TEST_P(ProtocolRetries, TheSeventhMissOfAFrameEndsTheDownload)
{
    port.failWrites = GetParam().miss == Miss::WriteFails;
    protocol.Start(TDownloadStage::Download, writeList(2));
    missSixTimes();
    acknowledge();
    for (int i = 1; i <= TDownloadProtocol::MaxRetries; ++i)
        ASSERT_TRUE(missOnce(false)) << "retry " << i;
    EXPECT_TRUE(events.failures.empty());
    EXPECT_FALSE(missOnce(false)) << "the 7th miss writes nothing more";
    ASSERT_EQ(events.failures.size(), 1u);
    EXPECT_TRUE(events.failures[0].startsWith(QStringLiteral("通讯出错")))
        << events.failures[0].toStdString();
    EXPECT_EQ(port.writes.size(), 7u + 7u);
    EXPECT_EQ(port.closes, 1);
    EXPECT_TRUE(events.stageEnds.empty());
    tick(20);
    EXPECT_EQ(port.writes.size(), 7u + 7u);
}

INSTANTIATE_TEST_SUITE_P(Misses, ProtocolRetries,
                         testing::Values(MissCase{"Refused", Miss::Refused}, MissCase{"Silent", Miss::Silent},
                                         MissCase{"WriteFails", Miss::WriteFails}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
