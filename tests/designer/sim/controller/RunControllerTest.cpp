// The run controller against a scripted driver module: the test sees every
// request and decides every answer, so the order of requests, the handling
// of each answer kind, time-outs and late answers are checked exactly.
#include "RunRequests.h"
#include "TLcdFText.h"
#include "TLcdKey.h"
#include "TLcdLight.h"
#include "TProgramObj.h"
#include "TRunController.h"
#include "Tpageobj.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLibrary>
#include <QSignalSpy>
#include <array>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr int ScriptedPlc = 200; // the module is built as ZD740_linkmods200.so
using Request = std::array<std::uint8_t, 30>;
using Record = std::array<std::uint8_t, 128>;

// Loads the scripted driver module and resolves its test entry points. count() and request() let
// the test read every request the controller sent; announce() plays a notice back to the
// controller as if the module had sent it.
struct Script
{
    QLibrary library{QStringLiteral(ZD740_SCRIPTED_DEVICES "/ZD740_linkmods200.so")};
    void (*reset)(int32_t) = nullptr;
    int32_t (*count)() = nullptr;
    void (*request)(int32_t, uint8_t*) = nullptr;
    int32_t (*opened)() = nullptr;
    int32_t (*closed)() = nullptr;
    void (*announce)(int32_t, int32_t, const uint8_t*, int32_t) = nullptr;

    Script()
    {
        library.load();
        // The resolved pointers are not checked here; SetUp asserts only that the library loaded.
        reset = reinterpret_cast<decltype(reset)>(library.resolve("Scripted_Reset"));
        count = reinterpret_cast<decltype(count)>(library.resolve("Scripted_RequestCount"));
        request = reinterpret_cast<decltype(request)>(library.resolve("Scripted_Request"));
        opened = reinterpret_cast<decltype(opened)>(library.resolve("Scripted_Opened"));
        closed = reinterpret_cast<decltype(closed)>(library.resolve("Scripted_Closed"));
        announce = reinterpret_cast<decltype(announce)>(library.resolve("Scripted_Announce"));
    }
    Request at(int i) const
    {
        Request r{};
        request(i, r.data());
        return r;
    }
    // Precondition: at least one request was sent, otherwise at(-1) is asked for.
    Request last() const { return at(count() - 1); }
};

// Runs the event loop several rounds. The tests read counts and states only after these rounds,
// once the controller's reaction to a notice, such as its next request, has taken place.
void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// A valid answer record to the last request: its tag echoed, byte 19 = 255.
Record answerTo(const Request& request, std::initializer_list<std::pair<int, int>> bytes)
{
    // Only bytes 0 to 24 reach the controller, because answer() passes 25 bytes. Byte 19 = 255
    // marks success and byte 17 carries the request's own value; the tests later set byte 19 to 0
    // to make a failed answer.
    Record r{};
    r[17] = request[17];
    r[19] = 255;
    for (const auto& [at, value] : bytes)
        r[std::size_t(at)] = std::uint8_t(value);
    return r;
}

class RunController : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(script.library.isLoaded()) << qPrintable(script.library.errorString());
        // The argument 1 is the counterpart of the reset(0) that the last start test calls so that
        // the port fails to open. PlcCode 200 makes the controller pick ZD740_linkmods200.so, as
        // the file-name test shows.
        script.reset(1);
        project.PlcCode = ScriptedPlc;
        screen = project.FirstScreen();
    }

    template <typename T> T* add(int typeCode)
    {
        // The cast is not checked, so typeCode must create a T: the tests use 411 for TLcdLight,
        // 412 for TLcdKey and 415 for TLcdFText.
        auto object = CreateObject(typeCode, project.objectContext());
        return static_cast<T*>(screen->AppendObject(std::move(object)));
    }

    void start(TRunController& run)
    {
        run.SetRunScreen(screen->ScreenNo);
        const auto started = run.Start(QStringLiteral(ZD740_SCRIPTED_DEVICES), QStringLiteral("/dev/null"));
        ASSERT_TRUE(started.driverLoaded);
        ASSERT_TRUE(started.portOpen);
        // With the timer off, requests leave only on PollNext, Tick or an answer, so the counts
        // the tests check are exact.
        run.SetTimerRunning(false); // the test makes the ticks
    }

    void answer(const Record& record, int kind)
    {
        // An answer notice; kind tells the controller which answer type the record holds.
        script.announce(ZD740_NOTICE_ANSWER, kind, record.data(), 25);
        settle();
    }

    Script script;
    TProgramObj project;
    Tpageobj* screen = nullptr;
};

TEST_F(RunController, OneCycleWalksThePolledObjectsThenTheAlarmBits)
{
    auto* lamp1 = add<TLcdLight>(411);
    lamp1->Simulating = true;
    lamp1->Addr1 = 1;
    add<TLcdKey>(412); // not polled
    auto* lamp2 = add<TLcdLight>(411);
    lamp2->Addr1 = 2;
    auto* reg = add<TLcdFText>(415);
    reg->Addr1 = 3;
    reg->Decimals = 1;
    for (int row = 1; row <= 10; ++row) {
        TParameterALM a;
        a.AlarmRow = row;
        a.AlarmAddr1 = 99 + row;
        a.AlarmText = QByteArray("alarm ") + QByteArray::number(row - 1);
        project.Alarms.push_back(a);
    }
    TRunController run(project);
    start(run);
    QSignalSpy cycles(&run, &TRunController::cycleFinished);
    QSignalSpy trace(&run, &TRunController::traceLine);

    // The first request is for lamp1, whose Addr1 = 1 shows up in byte 8. The key between the
    // lamps is skipped.
    run.PollNext();
    ASSERT_EQ(script.count(), 1);
    EXPECT_EQ(script.last()[8], 1);
    EXPECT_EQ(script.last()[3], 1 * 16); // lamp, bit, type 0
    run.PollNext();                      // a request is out: nothing more is sent
    run.Tick();
    EXPECT_EQ(script.count(), 1);

    answer(answerTo(script.last(), {{21, 1}}), ZD740_ANSWER_BIT);
    EXPECT_TRUE(lamp1->LiveState);
    EXPECT_TRUE(lamp1->IsLit());
    ASSERT_EQ(script.count(), 2);
    EXPECT_EQ(script.last()[8], 2);

    answer(answerTo(script.last(), {{21, 0}}), ZD740_ANSWER_BIT);
    ASSERT_EQ(script.count(), 3);
    EXPECT_EQ(script.last()[2], 1); // the register's word read
    EXPECT_EQ(script.last()[3], 5 * 16 + 8);

    // Bytes 23 and 24 are 0x01 and 0x2C, read as one word: 0x012C = 300. The value stays 300 even
    // though the register has Decimals = 1.
    answer(answerTo(script.last(), {{23, 0x01}, {24, 0x2C}}), ZD740_ANSWER_WORD);
    EXPECT_EQ(run.value(*reg), 300);
    ASSERT_EQ(script.count(), 4);
    const Request alarmRead = script.last();
    EXPECT_EQ(alarmRead[3], 0xE0);
    // Byte 8 is the first alarm's address, 99 + 1 = 100, and byte 20 is the number of alarm
    // entries, 10.
    EXPECT_EQ(alarmRead[8], 100);
    EXPECT_EQ(alarmRead[20], 10);
    EXPECT_EQ(cycles.count(), 0);

    // Byte 21 = 0x05 sets bits 0 and 2, which are alarms 0 and 2. Byte 22 = 0x02 sets bit 1 of the
    // second byte, which is alarm 8 + 1 = 9.
    answer(answerTo(alarmRead, {{20, 10}, {21, 0x05}, {22, 0x02}}), ZD740_ANSWER_ALARM_BITS);
    EXPECT_EQ(run.activeAlarms(), (std::vector<int>{0, 2, 9}));
    EXPECT_EQ(run.activeAlarmTexts(), (QStringList{"alarm 0", "alarm 2", "alarm 9"}));
    EXPECT_EQ(cycles.count(), 1);
    EXPECT_EQ(script.count(), 4); // the chain rests until the next tick

    // The next Tick starts a new cycle at lamp1 again (byte 8 = 1). The trace holds at least one
    // line per request and per answer.
    run.Tick();
    EXPECT_EQ(script.count(), 5);
    EXPECT_EQ(script.last()[8], 1);
    EXPECT_TRUE(trace.count() >= 8);
    EXPECT_TRUE(trace.first().first().toString().startsWith(QStringLiteral("Exe->Dll: 00 01 00 10")));
}

TEST_F(RunController, AnAlarmListOfOneEntryTakesABitAnswer)
{
    TParameterALM only;
    only.AlarmRow = 1;
    only.AlarmText = "only";
    project.Alarms.push_back(only);
    TRunController run(project);
    start(run);
    QSignalSpy cycles(&run, &TRunController::cycleFinished);
    run.PollNext();
    ASSERT_EQ(script.count(), 1);
    // With one alarm entry, byte 20 is 1 and the answer comes as a single bit, not as alarm bits.
    EXPECT_EQ(script.last()[20], 1);
    answer(answerTo(script.last(), {{21, 1}}), ZD740_ANSWER_BIT);
    EXPECT_EQ(run.activeAlarms(), std::vector<int>{0});
    EXPECT_EQ(cycles.count(), 1);
    EXPECT_EQ(script.count(), 1) << "the chain rests";

    // An answer of an unexpected kind ends the cycle too.
    run.Tick();
    // The Tick sent a second alarm read, making two requests. The word answer closes that cycle
    // without sending anything new.
    answer(answerTo(script.last(), {}), ZD740_ANSWER_WORD);
    EXPECT_EQ(cycles.count(), 2);
    EXPECT_EQ(script.count(), 2);
}

TEST_F(RunController, TraceLinesShowTheBytesOfEveryNotice)
{
    add<TLcdLight>(411);
    TRunController run(project);
    start(run);
    QSignalSpy trace(&run, &TRunController::traceLine);
    run.PollNext();
    const std::uint8_t sent[] = {0x01, 0x01, 0x00, 0x00, 0x00, 0x01, 0xFD, 0xCA};
    script.announce(ZD740_NOTICE_SENT, 0, sent, sizeof sent);
    const std::uint8_t received[] = {0x01, 0x01, 0x01, 0x01};
    script.announce(ZD740_NOTICE_RECEIVED, 0, received, sizeof received);
    settle();
    answer(answerTo(script.last(), {{21, 1}}), ZD740_ANSWER_BIT);

    QStringList lines;
    for (const auto& call : trace)
        lines << call.first().toString();
    ASSERT_GE(lines.size(), 4);
    // The lines are compared character for character, including the leading spaces of the SEND
    // line, so any change to the trace format shows up here.
    EXPECT_EQ(lines[0],
              QStringLiteral("Exe->Dll: 00 01 00 10 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 01 00 "
                             "00 00 00 00 00 00 00 00"));
    EXPECT_EQ(lines[1], QStringLiteral("            SEND:  01 01 00 00 00 01 FD CA"));
    EXPECT_EQ(lines[2], QStringLiteral("RECI:  01 01 01 01"));
    EXPECT_TRUE(
        lines[3].startsWith(QStringLiteral("DLL->EXE:  00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 "
                                           "00 FF")));
}

TEST_F(RunController, NoAnswerEndsTheRequestAndALateAnswerIsDropped)
{
    add<TLcdLight>(411)->Simulating = true;
    auto* second = add<TLcdLight>(411);
    second->Addr1 = 9;
    TRunController run(project);
    // With a 50 ms limit, the loop below waits up to 10 s for the time-out to send the second
    // lamp's request. The trace line that reports the time-out must name the 50 ms.
    run.setAnswerTimeoutMs(50);
    start(run);
    QSignalSpy trace(&run, &TRunController::traceLine);

    run.PollNext();
    const Request first = script.last();
    QElapsedTimer waited;
    waited.start();
    while (script.count() < 2 && waited.elapsed() < 10000)
        settle();
    ASSERT_EQ(script.count(), 2) << "the chain goes on after the time-out";
    EXPECT_EQ(script.last()[8], 9);
    bool timedOut = false;
    for (const auto& call : trace)
        timedOut = timedOut || call.first().toString().contains(QStringLiteral("50 ms"));
    EXPECT_TRUE(timedOut);

    // The first request's answer comes now: it must not be taken for the second's.
    answer(answerTo(first, {{21, 1}}), ZD740_ANSWER_BIT);
    EXPECT_FALSE(static_cast<TLcdLight&>(*screen->Objects[0]).LiveState);
    EXPECT_FALSE(second->LiveState);
    EXPECT_TRUE(run.busy());
    EXPECT_EQ(script.count(), 2);

    // A failed answer (byte 19 not 255) moves the chain on too.
    Record failed = answerTo(script.last(), {});
    failed[19] = 0;
    answer(failed, ZD740_ANSWER_BIT);
    EXPECT_FALSE(run.busy());
}

TEST_F(RunController, KeysWriteTheirCoilOrRegister)
{
    auto* key = add<TLcdKey>(412);
    key->Action = 0;
    key->CoilStation = 2;
    key->CoilAddr1 = 40;
    TRunController run(project);
    start(run);
    QSignalSpy writes(&run, &TRunController::writeFinished);

    struct Step
    {
        int coilOp;
        std::vector<std::pair<int, int>> requests; // (byte 0 read/write, byte 21) per request
    };
    // Reverse reads the coil and writes its opposite; ON->OFF is a pulse without a read.
    const Step steps[] = {
        {0, {{1, 1}}},
        {1, {{1, 0}}},
        {2, {{0, 0}, {1, 0}}}, // the coil reads 1, so it is written 0
        {3, {{1, 1}, {1, 0}}},
    };
    for (const Step& step : steps) {
        key->CoilOp = step.coilOp;
        const int before = script.count();
        ASSERT_TRUE(run.OperateKey(*key));
        run.Tick();
        for (std::size_t i = 0; i < step.requests.size(); ++i) {
            ASSERT_EQ(script.count(), before + int(i) + 1) << "CoilOp " << step.coilOp;
            const Request r = script.last();
            EXPECT_EQ(r[0], step.requests[i].first) << "CoilOp " << step.coilOp << " request " << i;
            EXPECT_EQ(r[21], step.requests[i].second) << "CoilOp " << step.coilOp << " request " << i;
            // Every request goes to CoilStation 2 and CoilAddr1 40 and covers one bit.
            EXPECT_EQ(r[1], 2);
            EXPECT_EQ(r[3], 2 * 16);
            EXPECT_EQ(r[8], 40);
            EXPECT_EQ(r[20], 1);
            if (r[0] == 0)
                answer(answerTo(r, {{21, 1}}), ZD740_ANSWER_BIT);
            else
                answer(answerTo(r, {}), ZD740_ANSWER_WRITE_DONE);
        }
        EXPECT_TRUE(run.idle()) << "CoilOp " << step.coilOp;
    }
    // writeFinished fires once per key operation, so it counts four even though two of the
    // operations send two requests each.
    EXPECT_EQ(writes.count(), 4);

    key->Action = 2;
    key->RegStation = 3;
    key->RegAddr1 = 77;
    key->Value = 1234;
    ASSERT_TRUE(run.OperateKey(*key));
    run.Tick();
    const Request r = script.last();
    EXPECT_EQ(r[0], 1);
    EXPECT_EQ(r[2], 1);
    EXPECT_EQ(r[3], 2 * 16 + 8);
    EXPECT_EQ(r[4], 1);
    EXPECT_EQ(r[20], 4);
    // 1234 = 0x04D2 travels in bytes 23 and 24, high byte first.
    EXPECT_EQ(r[23] << 8 | r[24], 1234);

    key->Action = 1; // a screen jump does nothing in a run
    EXPECT_FALSE(run.OperateKey(*key));
}

TEST_F(RunController, AFailedWriteIsReportedAndTheRunGoesOn)
{
    auto* reg = add<TLcdFText>(415);
    reg->InputEnabled = true;
    reg->Addr1 = 5;
    TRunController run(project);
    start(run);
    QSignalSpy status(&run, &TRunController::statusMessage);
    QSignalSpy writes(&run, &TRunController::writeFinished);

    run.WriteRegister(*reg, 42);
    run.Tick();
    Record failed = answerTo(script.last(), {});
    failed[19] = 0;
    answer(failed, ZD740_ANSWER_WRITE_DONE);
    ASSERT_EQ(writes.count(), 1);
    EXPECT_FALSE(writes.first().first().toBool());
    ASSERT_EQ(status.count(), 1);
    EXPECT_EQ(status.first().first().toString(), QStringLiteral("写入失败"));
    // After the failure the controller goes back to polling, so the newest request is a read (byte
    // 0 = 0).
    EXPECT_EQ(script.last()[0], 0) << "the chain goes on with the next read";
}

TEST_F(RunController, StopClosesThePortAndResumeOpensIt)
{
    add<TLcdLight>(411);
    TRunController run(project);
    start(run);
    EXPECT_EQ(script.opened(), 1);
    run.SetStopped(true);
    // While stopped, neither PollNext nor Tick may send anything. Resuming must open the port
    // again and restart the timer.
    EXPECT_GE(script.closed(), 1);
    EXPECT_FALSE(run.timerRunning());
    run.PollNext();
    run.Tick();
    EXPECT_EQ(script.count(), 0);
    run.SetStopped(false);
    EXPECT_EQ(script.opened(), 2);
    EXPECT_TRUE(run.timerRunning());
    run.PollNext();
    EXPECT_EQ(script.count(), 1);
}

TEST_F(RunController, StartReportsAModuleOrPortThatFails)
{
    add<TLcdLight>(411);
    script.reset(0); // the port does not open
    {
        TRunController run(project);
        run.SetRunScreen(screen->ScreenNo);
        const auto started = run.Start(QStringLiteral(ZD740_SCRIPTED_DEVICES), QStringLiteral("/dev/null"));
        EXPECT_TRUE(started.driverLoaded);
        // The module loaded but the port did not open. The timer stays off, while the module's
        // version text can still be read.
        EXPECT_FALSE(started.portOpen);
        EXPECT_EQ(started.message, QStringLiteral("串口打开失败!"));
        EXPECT_FALSE(run.timerRunning());
        EXPECT_EQ(run.versionText(), QStringLiteral("driver ver :3.00"));
    }
    {
        TRunController run(project);
        const auto started = run.Start(QStringLiteral("/nonexistent"), QStringLiteral("/dev/null"));
        EXPECT_FALSE(started.driverLoaded);
        EXPECT_EQ(started.message, QStringLiteral("调入驱动失败!"));
    }
    // A model without a module of its own runs against the virtual PLC.
    project.PlcCode = 30;
    TRunController run(project);
    run.SetRunScreen(screen->ScreenNo);
    const auto started = run.Start(QStringLiteral(ZD740_BIN_DIR "/Devices"), QString());
    EXPECT_TRUE(started.driverLoaded);
    EXPECT_EQ(run.driverFileName(), QStringLiteral("ZD740DLL.so"));
    EXPECT_TRUE(run.isVirtual());
}

TEST(DriverModuleFiles, NamesFollowThePlcCodeWithoutRegardToCase)
{
    EXPECT_EQ(TDriverModule::BaseNameFor(10), QStringLiteral("ZD740_MODBUSRTU"));
    EXPECT_EQ(TDriverModule::BaseNameFor(19), QStringLiteral("ZD740_FREE"));
    EXPECT_EQ(TDriverModule::BaseNameFor(21), QStringLiteral("ZD740_MOELLER_EASA800"));
    EXPECT_EQ(TDriverModule::BaseNameFor(30), QStringLiteral("ZD740_linkmods30"));
    EXPECT_TRUE(TDriverModule::FileFor(QStringLiteral(ZD740_SCRIPTED_DEVICES), ScriptedPlc)
                    .endsWith(QStringLiteral("/ZD740_linkmods200.so")));
    // The file found, ZD740_modbus_RTU_EXTEND.so, differs in case from the usual pattern, so the
    // search ignores case.
    EXPECT_TRUE(TDriverModule::FileFor(QStringLiteral(ZD740_BIN_DIR "/Devices"), 12)
                    .endsWith(QStringLiteral("/ZD740_modbus_RTU_EXTEND.so")));
    // Code 30's base name is ZD740_linkmods30, yet the file returned is ZD740DLL.so, the module
    // the previous test runs against.
    EXPECT_TRUE(TDriverModule::FileFor(QStringLiteral(ZD740_BIN_DIR "/Devices"), 30)
                    .endsWith(QStringLiteral("/ZD740DLL.so")));
    // When nothing matches in the folder, the result is an empty string.
    EXPECT_TRUE(TDriverModule::FileFor(QStringLiteral("/nonexistent"), 10).isEmpty());
}

} // namespace
