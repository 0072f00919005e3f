/*
 * Exercises the download protocol against the fake clock, port and listener: each test starts a
 * stage with a send list, feeds panel bytes through ReplyBytes and moves time through TimerTick,
 * then checks the frames the port recorded and what the listener heard. The clock is shared, so
 * write timestamps and the protocol's time-outs use the same time. The cases cover joining reply
 * chunks, acknowledgement against refusal, seven writes per frame before the failure report and
 * its text, a frame that needs no reply, the gauge, and the cancel question.
 */
#include "DownloadFrames.h"
#include "PanelCommands.h"
#include "ProtocolFakes.h"
#include "SendLists.h"
#include "TDownloadProtocol.h"
#include "TempProgramFolder.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// A 108-byte status report with the A5 A5 header and the QueryStatus command, the length the query
// frame's write asks for; only the bytes read back into panelStatus() are set, all others stay
// zero.
QByteArray statusReport()
{
    QByteArray bytes(108, '\0');
    bytes[0] = bytes[1] = '\xA5';
    bytes[2] = QueryStatus;
    bytes[6] = 23;  // system program version
    bytes[7] = 4;   // picture library version
    bytes[8] = 1;   // language of the built-in texts
    bytes[40] = 17; // PLC code of the system program
    return bytes;
}

// Members are built in declaration order, so clock, port and listener exist before the protocol
// that is handed references to them.
class ProtocolTest : public testing::Test
{
protected:
    // The send timer of the download window.
    void tick(int times = 1)
    {
        // Each tick first moves the clock 300 ms, so a time-out is seen at the first tick after it
        // has passed: a 1000 ms time-out fires between 1000 and 1300 ms after the write.
        for (int i = 0; i < times; ++i) {
            clock.now += 300;
            protocol.TimerTick();
        }
    }
    // Ticks until the protocol has nothing more to do (or a minute passed).
    void tickUntilIdle()
    {
        // At most 200 ticks of 300 ms, a minute of fake time, so a timer that never stops cannot
        // hang the test.
        for (int i = 0; i < 200 && protocol.timerRunning(); ++i)
            tick();
    }
    // The command of the frame written last.
    std::uint8_t lastCommand() const { return static_cast<std::uint8_t>(port.writes.back().frame[2]); }
    // WriteApplication frames at 0x0800, 0x0864, 0x08C8 and on, each carrying "ab"; the different
    // addresses make each frame's bytes differ, so a resend can be told from the next frame.
    TSendList writeList(int frames)
    {
        TSendList list;
        for (int i = 0; i < frames; ++i)
            list.push_back(MakeFrame(WriteApplication, static_cast<std::uint16_t>(0x0800 + 100 * i), "ab"));
        return list;
    }

    TempProgramFolder folder; // no language file: the built-in texts
    FakeClock clock;
    FakePort port{clock};
    FakeListener events;
    TDownloadProtocol protocol{port, clock, events};
};

TEST_F(ProtocolTest, QueryStageEndsWithTheStatusReportInTwoChunks)
{
    ASSERT_TRUE(protocol.Start(TDownloadStage::Query, BuildQueryList()));
    ASSERT_EQ(port.writes.size(), 1u);
    EXPECT_EQ(port.writes[0].frame, PrepareFrame().Bytes);
    EXPECT_EQ(port.writes[0].replyLength, 6);

    // The acknowledgement carries EraseApplicationBlock, and it moves the list on to the
    // QueryStatus frame, which expects the full 108-byte report.
    protocol.ReplyBytes(PanelReply(EraseApplicationBlock));
    ASSERT_EQ(port.writes.size(), 2u);
    EXPECT_EQ(lastCommand(), QueryStatus);
    EXPECT_EQ(port.writes[1].replyLength, 108);

    const QByteArray report = statusReport();
    // The report comes in 60 and 48 bytes; the stage ends only once all 108 are joined, and no
    // further frame is written.
    protocol.ReplyBytes(report.left(60));
    EXPECT_TRUE(events.stageEnds.empty());
    protocol.ReplyBytes(report.mid(60));
    EXPECT_EQ(events.stageEnds, std::vector<int>{17});
    EXPECT_EQ(port.writes.size(), 2u);
    const TPanelStatus& status = protocol.panelStatus();
    EXPECT_TRUE(status.received);
    EXPECT_EQ(status.systemVersion, 23);
    EXPECT_EQ(status.pictureVersion, 4);
    EXPECT_EQ(status.languageCode, 1);
    EXPECT_EQ(status.identifier, 17);
    // The query stage moves no gauge beyond its start.
    EXPECT_EQ(events.gauge, (std::vector<std::pair<int, int>>{{0, 1}}));
    EXPECT_FALSE(protocol.timerRunning());
}

// A 109-byte answer is not taken as the report: the stage does not end, exactly one more write
// goes out, and the exact 108-byte answer to it ends the stage with step 17.
TEST_F(ProtocolTest, LongerStatusReportIsNotTakenAndAskedAgain)
{
    protocol.Start(TDownloadStage::Query, {MakeFrame(QueryStatus, 0)});
    protocol.ReplyBytes(statusReport() + QByteArray(1, '\0'));
    EXPECT_TRUE(events.stageEnds.empty());
    tick(2);
    EXPECT_EQ(port.writes.size(), 2u);
    protocol.ReplyBytes(statusReport());
    EXPECT_EQ(events.stageEnds, std::vector<int>{17});
}

// The chunks are fed to ReplyBytes in order after a fresh Start; accepted and resent are never
// both true, and when both are false only the first write has gone out.
struct ReplyCase
{
    const char* name;
    std::vector<QByteArray> chunks;
    bool accepted; // the next frame went out
    bool resent;   // the same frame went out again at once
};

TEST_F(ProtocolTest, RepliesToAWriteFrame)
{
    // A noise byte in the same chunk as the reply spoils the whole chunk and nothing is sent,
    // while noise in a chunk of its own is dropped and the next chunk is read as the reply; five
    // bytes cannot yet be judged.
    const ReplyCase cases[] = {
        {"acknowledged", {PanelReply(4)}, true, false},
        {"acknowledged in pieces", {PanelReply(4).left(2), PanelReply(4).mid(2)}, true, false},
        {"refused (55)", {PanelReply(4, 0x55)}, false, true},
        {"answer to another command", {PanelReply(3)}, false, true},
        {"noise before the reply", {QByteArray::fromHex("00") + PanelReply(4)}, false, false},
        {"noise, then the reply", {QByteArray::fromHex("00"), PanelReply(4)}, true, false},
        {"too short to judge", {PanelReply(4).left(5)}, false, false},
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The protocol is reused across cases, so each case's counts hold only if Start clears
        // what the previous case left, such as the retry count that must read 1 after a single
        // resend.
        port.writes.clear();
        protocol.Start(TDownloadStage::Download, writeList(2));
        for (const QByteArray& chunk : c.chunks)
            protocol.ReplyBytes(chunk);
        ASSERT_EQ(port.writes.size(), c.accepted || c.resent ? 2u : 1u);
        if (c.accepted) {
            EXPECT_EQ(port.writes[1].frame, protocol.sendList()[1].Bytes);
        }
        if (c.resent) {
            EXPECT_EQ(port.writes[1].frame, port.writes[0].frame);
            EXPECT_EQ(protocol.retryCount(), 1);
        }
        // After a second write the protocol waits for its reply, and otherwise it is still waiting
        // for the first.
        EXPECT_EQ(protocol.waiting(), true);
    }
}

TEST_F(ProtocolTest, ChunksJoinIntoOneReplyAndLateRepliesAreDropped)
{
    protocol.Start(TDownloadStage::Download, writeList(1));
    protocol.ReplyBytes(PanelReply(4).left(3));
    // The code byte sits at index 3, which comes from the second chunk, so the joined six bytes
    // are a refusal and the frame is written again at once.
    protocol.ReplyBytes(PanelReply(4, 0x55).mid(3)); // completes a refusal
    ASSERT_EQ(port.writes.size(), 2u);
    protocol.ReplyBytes(PanelReply(4));
    EXPECT_EQ(events.stageEnds, std::vector<int>{16});
    // The stage already ended, so this refusal and the later ticks write nothing.
    protocol.ReplyBytes(PanelReply(4, 0x55)); // late: nothing is resent
    tick(10);
    EXPECT_EQ(port.writes.size(), 2u);
}

TEST_F(ProtocolTest, SilentPanelGetsSevenWritesAtTheFirstTickAfterTheTimeOutThenFailure)
{
    // With no answer the first frame is written seven times, each resend 1000 to 1300 ms after the
    // one before; then one NoAnswer failure comes, the port is closed once, the send list is
    // emptied, and later ticks do nothing.
    protocol.Start(TDownloadStage::Query, BuildQueryList());
    tickUntilIdle();
    ASSERT_EQ(port.writes.size(), 7u);
    for (size_t i = 1; i < port.writes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(port.writes[i].frame, PrepareFrame().Bytes);
        const qint64 gap = port.writes[i].at - port.writes[i - 1].at;
        EXPECT_GT(gap, 1000);
        EXPECT_LE(gap, 1000 + 300);
    }
    EXPECT_EQ(events.failures, std::vector<QString>{TDownloadProtocol::FailureText(TLineFault::NoAnswer, 0)});
    EXPECT_EQ(port.closes, 1);
    EXPECT_TRUE(protocol.sendList().empty());
    tick(20);
    EXPECT_EQ(port.writes.size(), 7u);
    EXPECT_EQ(events.failures.size(), 1u);
}

TEST_F(ProtocolTest, FailureTextComesFromTheLanguageFile)
{
    folder.write(QStringLiteral("lang/Lang003.dat"),
                 "[CAPTION]\r\nCAPTIONM379=Communication error\r\nCAPTIONM1230=No answer\r\n");
    // With language 3 the two CAPTION entries of Lang003.dat, joined by a newline, make the
    // failure text in place of the built-in texts.
    protocol.setLanguage(3);
    protocol.Start(TDownloadStage::Download, writeList(1));
    tickUntilIdle();
    EXPECT_EQ(events.failures, std::vector<QString>{QStringLiteral("Communication error\nNo answer")});
}

// The failure says which of the line's faults ended the download: the last
// try of the frame decides, as that is what the line does now.
TEST_F(ProtocolTest, TheFailureNamesWhatHappenedToTheLastTry)
{
    // eachTry acts after every write, fault is what lastFault() must report, and says is text the
    // failure must contain after its first line.
    struct Case
    {
        const char* name;
        std::function<void()> eachTry; // what happens after every write
        TLineFault fault;
        const char* says;
    };
    const Case cases[] = {
        {"silent panel", [] {}, TLineFault::NoAnswer, "屏没有应答"},
        {"refusals", [this] { protocol.ReplyBytes(PanelReply(4, 0x55)); }, TLineFault::Refused, "拒收"},
        {"replies to another command", [this] { protocol.ReplyBytes(PanelReply(3)); }, TLineFault::Refused,
         "拒收"},
        {"refusals, then silence",
         [this] {
             // Writes one to three are refused and answered at once; from the fourth on the panel
             // stays silent, so the last try ends in NoAnswer.
             if (port.writes.size() < 4)
                 protocol.ReplyBytes(PanelReply(4, 0x55));
         },
         TLineFault::NoAnswer, "屏没有应答"},
        {"the port gone", [this] { port.failWrites = true; }, TLineFault::LineLost, "通信线路中断"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        port.writes.clear();
        port.failWrites = false;
        events.failures.clear();
        protocol.Start(TDownloadStage::Download, writeList(2));
        // When eachTry caused no immediate write and no failure, one tick lets the time-out run;
        // the guard of 100 rounds bounds a case that never fails.
        for (int guard = 0; guard < 100 && events.failures.empty(); ++guard) {
            const size_t written = port.writes.size();
            c.eachTry();
            if (port.writes.size() == written && events.failures.empty())
                tick(); // nothing resent at once: the time-out runs
        }
        ASSERT_EQ(events.failures.size(), 1u);
        EXPECT_EQ(protocol.lastFault(), c.fault);
        EXPECT_TRUE(events.failures[0].startsWith(QStringLiteral("通讯出错\n")));
        EXPECT_TRUE(events.failures[0].contains(QString::fromUtf8(c.says)))
            << events.failures[0].toStdString();
        // Seven writes in every case, whether the tries ended in refusal, silence or a write the
        // port did not take.
        EXPECT_EQ(port.writes.size(), 7u);
    }
}

// Every write fails, so the first frame takes all seven tries and the other two frames are never
// written; one failure follows and the timer stops.
TEST_F(ProtocolTest, FailedWritesCountAsTriesAndEndInTheFailureReport)
{
    port.failWrites = true;
    protocol.Start(TDownloadStage::Download, writeList(3));
    tickUntilIdle();
    EXPECT_EQ(port.writes.size(), 7u);
    EXPECT_EQ(events.failures.size(), 1u);
    EXPECT_FALSE(protocol.timerRunning());
}

// After the write frame is acknowledged the FinishDownload frame goes out, and ticking alone ends
// the stage with step 16, with no resend and no failure.
TEST_F(ProtocolTest, EndOfDownloadNeedsNoReply)
{
    TSendList list = writeList(1);
    list.push_back(MakeFrame(FinishDownload, 0));
    protocol.Start(TDownloadStage::Download, list);
    protocol.ReplyBytes(PanelReply(4));
    ASSERT_EQ(lastCommand(), FinishDownload);
    tickUntilIdle();
    EXPECT_EQ(events.stageEnds, std::vector<int>{16});
    EXPECT_TRUE(events.failures.empty());
    EXPECT_EQ(port.writes.size(), 2u);

    // A wrong answer to it is as good as none.
    port.writes.clear();
    events.stageEnds.clear();
    protocol.Start(TDownloadStage::Download, {MakeFrame(FinishDownload, 0)});
    // A refusal of FinishDownload ends the stage at once instead of resending it.
    protocol.ReplyBytes(PanelReply(4, 0x55));
    EXPECT_EQ(events.stageEnds, std::vector<int>{16});
    EXPECT_EQ(port.writes.size(), 1u);
}

TEST_F(ProtocolTest, WholeDownloadListWithAnAnsweringPanelMovesTheGauge)
{
    TDownloadListParts parts;
    parts.image = QByteArray(600, 'x');
    const TSendList list = BuildDownloadList(parts).value();
    protocol.Start(TDownloadStage::Download, list);
    // Each frame is acknowledged with the command of the last write; the loop stops when the stage
    // ends, since the closing frame needs no answer.
    for (size_t i = 0; i < list.size() && events.stageEnds.empty(); ++i)
        protocol.ReplyBytes(PanelReply(lastCommand()));
    EXPECT_EQ(events.stageEnds, std::vector<int>{16});
    ASSERT_EQ(port.writes.size(), list.size());
    for (size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(port.writes[i].frame, list[i].Bytes) << i;
    const int last = static_cast<int>(list.size()) - 1;
    ASSERT_EQ(events.gauge.size(), list.size());
    // The gauge reports frame i of last, one event per frame, from 0 up to the list size minus
    // one.
    for (int i = 0; i <= last; ++i)
        EXPECT_EQ(events.gauge[i], std::make_pair(i, last));
}

TEST_F(ProtocolTest, CancelAskedThenConfirmed)
{
    protocol.Start(TDownloadStage::Download, writeList(3));
    // The open question stops the timer, so ten ticks bring no time-out and no resend.
    protocol.AskCancel();
    EXPECT_EQ(protocol.cancelState(), TCancelState::Asking);
    EXPECT_FALSE(protocol.timerRunning());
    tick(10); // no time-out while the question is open
    EXPECT_EQ(port.writes.size(), 1u);

    // Confirming reports one cancel, closes the port and empties the list; a later reply and ticks
    // bring neither end nor failure.
    protocol.ConfirmCancel();
    EXPECT_EQ(protocol.cancelState(), TCancelState::Cancelled);
    EXPECT_EQ(events.cancels, 1);
    EXPECT_EQ(port.closes, 1);
    EXPECT_TRUE(protocol.sendList().empty());
    protocol.ReplyBytes(PanelReply(4));
    tick(10);
    EXPECT_EQ(port.writes.size(), 1u);
    EXPECT_TRUE(events.failures.empty());
    EXPECT_TRUE(events.stageEnds.empty());
}

TEST_F(ProtocolTest, CancelWithdrawnResendsTheFrameAfterItsTimeOut)
{
    protocol.Start(TDownloadStage::Download, writeList(2));
    protocol.AskCancel();
    // The reply arrives while the user thinks: the list does not move on.
    protocol.ReplyBytes(PanelReply(4));
    tick(10);
    EXPECT_EQ(port.writes.size(), 1u);

    protocol.WithdrawCancel();
    EXPECT_EQ(protocol.cancelState(), TCancelState::None);
    EXPECT_TRUE(protocol.timerRunning());
    // The ticks during the question moved the clock 3000 ms, so the first tick after withdrawing
    // finds the time-out passed and writes the same frame again.
    tick();
    ASSERT_EQ(port.writes.size(), 2u);
    EXPECT_EQ(port.writes[1].frame, port.writes[0].frame);
    protocol.ReplyBytes(PanelReply(4));
    protocol.ReplyBytes(PanelReply(4));
    EXPECT_EQ(events.stageEnds, std::vector<int>{16});
    EXPECT_EQ(events.cancels, 0);
    EXPECT_EQ(port.closes, 0);
}

TEST_F(ProtocolTest, ConfirmOrWithdrawWithoutAQuestionDoNothing)
{
    protocol.Start(TDownloadStage::Download, writeList(2));
    // Neither call has a question to act on: no cancel, no close, and the next acknowledgement
    // still moves the list on.
    protocol.ConfirmCancel();
    protocol.WithdrawCancel();
    EXPECT_EQ(events.cancels, 0);
    EXPECT_EQ(port.closes, 0);
    protocol.ReplyBytes(PanelReply(4));
    EXPECT_EQ(port.writes.size(), 2u);
}

TEST_F(ProtocolTest, EmptyListSendsNothing)
{
    // Start returns false for an empty list, and later ticks write nothing and end no stage.
    EXPECT_FALSE(protocol.Start(TDownloadStage::Download, {}));
    tick(10);
    EXPECT_TRUE(port.writes.empty());
    EXPECT_TRUE(events.stageEnds.empty());
}

} // namespace
