// The run window against a real Modbus RTU server (pymodbus) on a
// pseudo-terminal pair, through the Modbus RTU driver module: what the
// server holds is drawn, every request and answer is traced, a key and an
// entered value change the server's memory, the buttons do what they say,
// and a server that goes away and comes back only interrupts the values.

#include "ModbusPeer.h"
#include "RunPicture.h"
#include "RunTexts.h"
#include "RunWindowFixture.h"

#include <QJsonObject>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

constexpr int Station = ModbusPeer::Unit;
constexpr int LampCoil = 5;
constexpr int KeyCoil = 7;
constexpr int Register = 100;
constexpr int FirstAlarmCoil = 20;

// One screen on Modbus RTU (PLC code 10): a lamp on a coil, a hexadecimal
// register on a holding register that takes input, a key that switches a
// coil on, and three alarms on the coils from FirstAlarmCoil on.
struct ModbusProject
{
    std::unique_ptr<TProgramObj> project = std::make_unique<TProgramObj>();
    TLcdLight* lamp = nullptr;
    TLcdFText* reg = nullptr;
    TLcdKey* key = nullptr;

    ModbusProject()
    {
        project->SetPlcCode(10);
        // A pseudo-terminal takes no parity.
        project->Link.BaudRate = 9600;
        project->Link.DataBits = 8;
        project->Link.Parity = 0;
        project->Link.StopBits = 1;
        const int screen = project->FirstScreenNo();
        lamp = static_cast<TLcdLight*>(project->AddObject(screen, 411, 0, 0));
        lamp->StationNo = Station;
        lamp->AddrType = 0; // coils
        lamp->Addr1 = LampCoil;
        reg = static_cast<TLcdFText*>(project->AddObject(screen, 415, 48, 16));
        reg->StationNo = Station;
        reg->AddrType = 0; // holding registers
        reg->Addr1 = Register;
        reg->RegCount = 1;
        reg->Digits = 4;
        reg->DataFormat = 1; // HEX
        reg->InputEnabled = true;
        reg->RefreshPlaceholder();
        key = static_cast<TLcdKey*>(project->AddObject(screen, 412, 160, 40));
        key->Action = 0;
        key->CoilOp = 0; // ON
        key->CoilStation = Station;
        key->CoilAddrType = 0;
        key->CoilAddr1 = KeyCoil;
        for (const auto& object : project->FindScreen(screen)->Objects)
            object->Selected = false;
        for (int row = 1; row <= 3; ++row) {
            TParameterALM alarm;
            alarm.AlarmRow = row;
            alarm.AlarmStation = Station;
            alarm.AlarmAddrType = 0; // coils
            alarm.AlarmAddr1 = FirstAlarmCoil + row - 1;
            alarm.AlarmText = GbkCodec::fromUnicode(QStringLiteral("Alarm %1").arg(QChar(u'A' + row - 1)));
            project->Alarms.push_back(alarm);
        }
    }
    int screenNo() const { return project->FirstScreenNo(); }
};

QJsonObject memory(int lamp, int holding, int alarmB)
{
    return {{"coils",
             QJsonObject{{QString::number(LampCoil), lamp}, {QString::number(FirstAlarmCoil + 1), alarmB}}},
            {"holding", QJsonObject{{QString::number(Register), holding}}}};
}

const QRegularExpression RequestLine(QStringLiteral("^Exe->Dll:( [0-9A-F]{2}){30}$"));
const QRegularExpression AnswerLine(QStringLiteral("^DLL->EXE: ( [0-9A-F]{2})+$"));
const QRegularExpression SentLine(QStringLiteral("^ {12}SEND: ( [0-9A-F]{2})+$"));
const QRegularExpression ReceivedLine(QStringLiteral("^RECI: ( [0-9A-F]{2})+$"));

class RunWindowModbus : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(peer.open()) << peer.why().toStdString();
        ASSERT_TRUE(peer.startServer(memory(1, 0x12C, 1))) << peer.why().toStdString();
    }

    std::unique_ptr<RunWindow> start(int language)
    {
        auto window = std::make_unique<RunWindow>(*screen.project, screen.screenNo(), folder.devices(),
                                                  peer.device(), language);
        // Failed requests end sooner than the driver's own answer time.
        (*window)->controller().setAnswerTimeoutMs(5000);
        EXPECT_TRUE(window->showAndStart());
        return window;
    }

    RunFolder folder;
    ModbusPeer peer;
    ModbusProject screen;
};

} // namespace

TEST_F(RunWindowModbus, DrawsAndTracesWhatTheServerHolds)
{
    // In run state before any answer: the lamp is off.
    TRunCommands::SetRunState(*screen.project, true);
    const QImage unlit = RunPicture(*screen.project->FindScreen(screen.screenNo()));
    auto w = start(3);
    EXPECT_TRUE(w->script->messages.isEmpty()) << w->script->messages.join(u'|').toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.lamp->LiveState; }, WaitMs));
    ASSERT_TRUE(w->waitForCycle());

    // The lamp is drawn lit where it was dark before the run.
    const QRect lampPixels(0, 0, 36, 36);
    EXPECT_NE((*w)->paintBox()->picture().copy(lampPixels), unlit.copy(lampPixels));
    EXPECT_EQ((*w)->controller().value(*screen.reg), 0x12C);
    EXPECT_EQ((*w)->alarmPane()->toPlainText(), "Alarm B");

    // Every line of the trace is one of the four kinds, each of them there.
    const QStringList trace = w->trace();
    for (const QString& line : trace)
        EXPECT_TRUE(RequestLine.match(line).hasMatch() || AnswerLine.match(line).hasMatch() ||
                    SentLine.match(line).hasMatch() || ReceivedLine.match(line).hasMatch())
            << line.toStdString();
    for (const QRegularExpression* kind : {&RequestLine, &AnswerLine, &SentLine, &ReceivedLine})
        EXPECT_GE(trace.indexOf(*kind), 0) << kind->pattern().toStdString();
    // The lamp's request: a bit read of station 1, coil 5.
    EXPECT_TRUE(trace.first().startsWith("Exe->Dll: 00 01 00")) << trace.first().toStdString();

    EXPECT_EQ((*w)->panelText(TFormRun::DriverPanel), "ZD740_MODBUSRTU.so  on " + peer.device());
    EXPECT_EQ((*w)->panelText(TFormRun::StatePanel), "Running");
    EXPECT_TRUE((*w)->panelText(TFormRun::VersionPanel).startsWith("driver ver :"));
}

TEST_F(RunWindowModbus, KeyAndEnteredValueWriteTheServer)
{
    auto w = start(1);
    ASSERT_TRUE(w->waitForCycle());

    w->doubleClick(*screen.key);
    EXPECT_TRUE(QTest::qWaitFor([&] { return peer.value("coils", KeyCoil) == 1; }, WaitMs));

    // A text with a letter that is no hexadecimal digit: both messages, and
    // the dialog stays for the next text.
    w->script->typedTexts = QStringList{"1G", "1F"};
    w->doubleClick(*screen.reg);
    EXPECT_EQ(w->script->messages, QStringList({"输入有错,请重新输入!", "输入有误码"}));
    EXPECT_EQ(w->script->windowsShown, QStringList{"FormRunFextInput"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return peer.value("holding", Register) == 0x1F; }, WaitMs));
    // The next reads show the written value.
    EXPECT_TRUE(QTest::qWaitFor([&] { return (*w)->controller().value(*screen.reg) == 0x1F; }, WaitMs));
}

TEST_F(RunWindowModbus, StopRunSingleStepTimerAndClear)
{
    auto w = start(1);
    ASSERT_TRUE(w->waitForCycle());
    EXPECT_EQ((*w)->stopRunButton()->text(), "停止运行");
    EXPECT_EQ((*w)->timerButton()->text(), "停止");

    // Stop run closes the port; nothing is sent while stopped.
    (*w)->stopRunButton()->click();
    EXPECT_EQ((*w)->stopRunButton()->text(), "运行");
    EXPECT_FALSE((*w)->controller().portOpen());
    EXPECT_FALSE((*w)->controller().timerRunning());
    EXPECT_EQ((*w)->panelText(TFormRun::StatePanel), "通讯已停止");
    (*w)->clearButton()->click();
    (*w)->stepButton()->click();
    EXPECT_EQ((*w)->traceLineCount(), 0);

    // Running again opens the port and the cycle comes back.
    (*w)->stopRunButton()->click();
    EXPECT_EQ((*w)->stopRunButton()->text(), "停止");
    EXPECT_TRUE((*w)->controller().portOpen());
    EXPECT_TRUE((*w)->controller().timerRunning());
    ASSERT_TRUE(w->waitForTrace(AnswerLine));
    ASSERT_TRUE(QTest::qWaitFor([&] { return (*w)->controller().idle(); }, WaitMs));

    // The timer's button: off shows RUN. A single step then starts one
    // cycle, which the answers carry through: lamp, register, alarms.
    (*w)->timerButton()->click();
    EXPECT_EQ((*w)->timerButton()->text(), "运行");
    EXPECT_EQ((*w)->panelText(TFormRun::StatePanel), "定时轮询已停止");
    ASSERT_TRUE(QTest::qWaitFor([&] { return (*w)->controller().idle(); }, WaitMs));
    (*w)->clearButton()->click();
    ASSERT_TRUE(w->waitForCycle([&] { (*w)->stepButton()->click(); }));
    EXPECT_EQ(w->trace().filter(RequestLine).size(), 3) << w->trace().join(u'\n').toStdString();
    (*w)->timerButton()->click();
    EXPECT_EQ((*w)->timerButton()->text(), "停止");

    // Clear empties both panes.
    ASSERT_TRUE(w->waitForCycle());
    EXPECT_FALSE((*w)->alarmPane()->toPlainText().isEmpty());
    (*w)->clearButton()->click();
    EXPECT_TRUE((*w)->alarmPane()->toPlainText().isEmpty());
    EXPECT_TRUE((*w)->tracePane()->toPlainText().isEmpty());
}

TEST_F(RunWindowModbus, KeepsRunningWhileTheServerIsGoneAndRecovers)
{
    auto w = start(3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.lamp->LiveState; }, WaitMs));

    peer.stopServer();
    (*w)->clearButton()->click();
    // The requests fail visibly, and the cycle goes on trying.
    const QString failed = RunTexts::Text(RunTexts::RequestFailed, 3);
    const QString noAnswer = RunTexts::Text(RunTexts::NoAnswer, 3).arg(5000);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return w->trace().filter(failed).size() + w->trace().filter(noAnswer).size() >= 3; },
        WaitMs * 2));
    EXPECT_TRUE((*w)->isVisible());
    EXPECT_TRUE((*w)->controller().timerRunning());
    EXPECT_TRUE(screen.lamp->LiveState); // the last value read stays

    // The server is back with the lamp's coil off and a new register value.
    ASSERT_TRUE(peer.startServer(memory(0, 0x55, 0))) << peer.why().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !screen.lamp->LiveState; }, WaitMs * 2));
    EXPECT_TRUE(QTest::qWaitFor([&] { return (*w)->controller().value(*screen.reg) == 0x55; }, WaitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return (*w)->alarmPane()->toPlainText().isEmpty(); }, WaitMs));
}
