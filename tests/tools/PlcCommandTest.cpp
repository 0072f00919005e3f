// zd740 plc end to end over a pair of pseudo-terminals: the test plays the
// panel on one end and checks every answer byte for byte, the log on
// stdout and, with a project, the live values it reports. The closed loop
// puts zd740 simulate (through the free-protocol driver module) on the
// panel's end instead.
//
// Pseudo-terminals refuse parity, so the line runs without.
#include "PtyPair.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <map>
#include <numeric>
#include <poll.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

namespace {

using Bytes = PanelEnd::Bytes;

const QString Zd740 = QStringLiteral(ZD740_BIN_DIR "/zd740");
constexpr int Wait = 60000;
// Long enough apart that the PC reads the pieces of a request as separate
// chunks (it waits 50 ms after the first byte of each).
constexpr int PieceGapMs = 400;

Bytes sealed(Bytes bytes)
{
    bytes.back() = std::uint8_t(std::accumulate(bytes.begin(), bytes.end() - 1, 0u));
    return bytes;
}

// A request of 17 bytes, or an answer of the given length, from its head.
Bytes frame(std::initializer_list<std::uint8_t> head, std::size_t length = 17)
{
    Bytes bytes(head);
    bytes.resize(length, 0);
    return sealed(bytes);
}

Bytes piece(const Bytes& bytes, std::size_t from, std::size_t count)
{
    return Bytes(bytes.begin() + std::ptrdiff_t(from), bytes.begin() + std::ptrdiff_t(from + count));
}

Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

QString hex(const Bytes& bytes)
{
    QStringList parts;
    for (const std::uint8_t b : bytes)
        parts << QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
    return parts.join(u' ');
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

bool haveSocat()
{
    return PtyPair::available();
}

// A zd740 command whose stdout is read line by line while it runs.
class Zd740Process
{
public:
    ~Zd740Process()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(Wait);
        }
    }
    // Starts zd740 plc; true once it says it answers.
    bool startPlc(const QStringList& args)
    {
        process.start(Zd740, QStringList{"plc"} + args);
        if (!process.waitForStarted(Wait))
            return false;
        while (!process.canReadLine()) {
            process.setReadChannel(QProcess::StandardError);
            if (process.canReadLine())
                break;
            if (!process.waitForReadyRead(Wait))
                return false;
        }
        process.setReadChannel(QProcess::StandardError);
        const QByteArray ready = process.readLine();
        process.setReadChannel(QProcess::StandardOutput);
        return ready.startsWith("zd740: answering on");
    }
    // Waits until stdout has given count lines (or the time-out).
    QStringList lines(int count)
    {
        process.setReadChannel(QProcess::StandardOutput);
        while (lines_.size() < count) {
            if (process.canReadLine()) {
                lines_ << QString::fromUtf8(process.readLine()).chopped(1);
                continue;
            }
            if (!process.waitForReadyRead(Wait))
                break;
        }
        return lines_;
    }
    // Ends it the way a user does; true when it ended cleanly.
    bool stop(int signal = SIGTERM)
    {
        ::kill(pid_t(process.processId()), signal);
        return process.waitForFinished(Wait) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }
    QProcess process;

private:
    QStringList lines_;
};

// ---- Byte for byte ----

struct Step
{
    std::vector<Bytes> pieces; // sent PieceGapMs apart
    Bytes answer;              // empty: none expected
};

struct Conversation
{
    const char* name;
    std::vector<Step> steps;
};

void PrintTo(const Conversation& c, std::ostream* os)
{
    *os << c.name;
}

const Bytes WriteBit10 = {0x55, 0x55, 0x01, 0x41, 0, 0, 0, 0, 0, 0, 0x0A, 0xFF, 0, 0, 0, 0, 0};
const Bytes WriteBit10Answer = {0x55, 0x55, 0xFF, 0x01, 0x41, 0, 0, 0, 0, 0, 0, 0x0A, 0, 0, 0, 0, 0xF5};
const Bytes ReadBit10 = frame({0x55, 0x55, 1, '@', 0x33, 0, 0, 0, 0, 0, 10});

Bytes bit10Is(std::uint8_t value)
{
    return frame({0x55, 0x55, 0xFF, 1, '@', 0x33, 0, 0, 0, 0, 0, 10, value});
}

class PlcCommandLine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!haveSocat())
            GTEST_SKIP() << "socat is missing (tools/setup-debian.sh installs it)";
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(pair.start(dir.path()));
        ASSERT_TRUE(panel.open(pair.panel));
    }
    void startPlc(const QStringList& extra = {})
    {
        ASSERT_TRUE(plc.startPlc(QStringList{"--port", pair.pc, "--lang", "1"} + extra))
            << plc.process.readAllStandardError().constData();
    }
    void talk(const std::vector<Step>& steps)
    {
        for (std::size_t s = 0; s < steps.size(); ++s) {
            const Step& step = steps[s];
            for (std::size_t i = 0; i < step.pieces.size(); ++i) {
                if (i > 0 || s > 0)
                    QThread::msleep(PieceGapMs);
                ASSERT_TRUE(panel.send(step.pieces[i]));
            }
            if (!step.answer.empty()) {
                EXPECT_EQ(hex(panel.receive(step.answer.size())), hex(step.answer)) << "step " << s;
            }
        }
    }

    QTemporaryDir dir;
    PtyPair pair;
    PanelEnd panel;
    Zd740Process plc;
};

class PlcConversations : public PlcCommandLine, public ::testing::WithParamInterface<Conversation>
{};

// Each conversation ends with a read whose answer shows both what the
// store holds and that no answer came that should not have: the stream of
// answers is compared whole.
TEST_P(PlcConversations, AnswersByteForByte)
{
    startPlc({"--quiet"});
    talk(GetParam().steps);
    EXPECT_TRUE(panel.receive(1, 500).empty()) << "nothing more is answered";
    EXPECT_TRUE(plc.stop());
}

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, PlcConversations,
    ::testing::Values(
        Conversation{"WriteBitThenReadIt", {{{WriteBit10}, WriteBit10Answer}, {{ReadBit10}, bit10Is(1)}}},
        Conversation{"ReadOfAnUnwrittenBit", {{{ReadBit10}, bit10Is(0)}}},
        // 0x1234 at 100: the store keeps 0x34 at 100 and 0x12 at 101; "D"
        // answers high byte first, "B" shows the byte at 100.
        Conversation{
            "WriteWordThenReadIt",
            {{{frame({0x55, 0x55, 1, 'E', 0, 0, 0, 0, 0, 100, 0x12, 0x34})},
              frame({0x55, 0x55, 0xFF, 1, 'E', 0, 0, 0, 0, 0, 100})},
             {{frame({0x55, 0x55, 1, 'D', 0, 0, 0, 0, 0, 100})},
              frame({0x55, 0x55, 0xFF, 1, 'D', 0x12, 0x34})},
             {{frame({0x55, 0x55, 1, 'B', 0, 0, 0, 0, 0, 101})}, frame({0x55, 0x55, 0xFF, 1, 'B', 0x12})}}},
        // Bits 10 and 13 on; from 10 for 4 bits: two zero bits in front keep
        // them at positions 2 and 5 of one data byte.
        Conversation{"ReadBitsFromTen",
                     {{{WriteBit10}, WriteBit10Answer},
                      {{frame({0x55, 0x55, 1, 'A', 0, 0, 0, 0, 0, 0, 13, 0xFF})},
                       frame({0x55, 0x55, 0xFF, 1, 'A', 0, 0, 0, 0, 0, 0, 13})},
                      {{frame({0x55, 0x55, 1, 'H', 0, 0, 0, 0, 0, 0, 10, 4})},
                       frame({0x55, 0x55, 0xFF, 1, 'H', 0, 0, 0, 0, 0, 0, 10, 1, 0b00100100}, 15)}}},
        Conversation{
            "FrameSplitFiveFiveSeven",
            {{{piece(WriteBit10, 0, 5), piece(WriteBit10, 5, 5), piece(WriteBit10, 10, 7)}, WriteBit10Answer},
             {{ReadBit10}, bit10Is(1)}}},
        // The write's first piece lacks 0x55 in its first two bytes: dropped,
        // and the rest cannot start a frame either. The bit stays off.
        Conversation{
            "FirstChunkWithout55",
            {{{concat({Bytes{0x00, 0x01, 0x02}, piece(WriteBit10, 0, 7)}), piece(WriteBit10, 7, 10)}, {}},
             {{ReadBit10}, bit10Is(0)}}},
        // "A" with 0x01 is refused (status 0x00) and stores nothing: the bit
        // written on before stays on.
        Conversation{"WriteBitWithValueOne",
                     {{{WriteBit10}, WriteBit10Answer},
                      {{frame({0x55, 0x55, 1, 'A', 0, 0, 0, 0, 0, 0, 10, 0x01})},
                       frame({0x55, 0x55, 0x00, 1, 'A', 0, 0, 0, 0, 0, 0, 10})},
                      {{ReadBit10}, bit10Is(1)}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlcCommandLine, LogsEveryFrameAndEndsCleanlyOnInterrupt)
{
    startPlc();
    talk({{{WriteBit10}, WriteBit10Answer}, {{frame({0x55, 0x55, 1, 'Z'})}, {}}, {{ReadBit10}, bit10Is(1)}});
    const QStringList lines = plc.lines(5);
    EXPECT_EQ(lines, (QStringList{QStringLiteral("PC收到: ") + hex(WriteBit10),
                                  QStringLiteral("PC发送: ") + hex(WriteBit10Answer),
                                  // Logged, not answered.
                                  QStringLiteral("PC收到: ") + hex(frame({0x55, 0x55, 1, 'Z'})),
                                  QStringLiteral("PC收到: ") + hex(ReadBit10),
                                  QStringLiteral("PC发送: ") + hex(bit10Is(1))}));
    EXPECT_TRUE(plc.stop(SIGINT));
}

TEST_F(PlcCommandLine, EnglishPrefixesLineUp)
{
    startPlc({"--lang", "3"});
    talk({{{WriteBit10}, WriteBit10Answer}});
    const QStringList lines = plc.lines(2);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith(hex(WriteBit10)));
    EXPECT_EQ(lines[0].indexOf(u'5'), lines[1].indexOf(u'5')) << "the bytes start in the same column";
    EXPECT_FALSE(lines[0].startsWith(u"PC收到")) << qPrintable(lines[0]);
}

TEST_F(PlcCommandLine, WithAProjectPrintsEveryLiveValueThatChanges)
{
    const QJsonArray objects{
        QJsonObject{{"TypeCode", 411}, {"X", 0}, {"Y", 0}, {"StationNo", 1}, {"AddrType", 0}, {"Addr1", 10}},
        QJsonObject{{"TypeCode", 415},
                    {"X", 40},
                    {"Y", 0},
                    {"StationNo", 1},
                    {"AddrType", 1},
                    {"Addr1", 100},
                    {"RegCount", 1}},
    };
    const QJsonObject project{{"PlcCode", 19},
                              {"Screens", QJsonArray{QJsonObject{{"ScreenNo", 1}, {"Objects", objects}}}}};
    ASSERT_TRUE(writeFile(dir.filePath("p.json"), QJsonDocument(project).toJson()));
    QProcess create;
    create.start(Zd740, {"create", dir.filePath("p.json"), "-o", dir.filePath("p.lzd")});
    ASSERT_TRUE(create.waitForFinished(Wait));
    ASSERT_EQ(create.exitCode(), 0) << create.readAllStandardError().constData();

    startPlc({"--quiet", "--project", dir.filePath("p.lzd")});
    talk({{{WriteBit10}, WriteBit10Answer},
          {{frame({0x55, 0x55, 1, 'E', 0, 0, 0, 0, 0, 100, 0x12, 0x34})},
           frame({0x55, 0x55, 0xFF, 1, 'E', 0, 0, 0, 0, 0, 100})}});
    EXPECT_EQ(plc.lines(2), (QStringList{"screen 1 object 0 lamp: 1", "screen 1 object 1 register: 4660"}));
}

// Parity a pseudo-terminal cannot do, and a device that is not there: a
// message and exit status 1, never a run that answers nothing.
TEST_F(PlcCommandLine, APortThatCannotBeOpenedEndsWithStatusOne)
{
    for (const QStringList& args : {QStringList{"--port", pair.pc, "--parity", "even"},
                                    QStringList{"--port", dir.filePath("missing")}}) {
        QProcess zd740;
        zd740.start(Zd740, QStringList{"plc"} + args);
        ASSERT_TRUE(zd740.waitForFinished(Wait));
        EXPECT_EQ(zd740.exitCode(), 1) << args.join(u' ').toStdString();
        EXPECT_TRUE(zd740.readAllStandardError().contains("cannot be opened"));
    }
}

// ---- Closed loop: zd740 simulate through the free-protocol module ----

QJsonObject object(int typeCode, int x, int y,
                   std::initializer_list<std::pair<const char*, QJsonValue>> fields)
{
    QJsonObject o{{"TypeCode", typeCode}, {"X", x}, {"Y", y}, {"StationNo", 1}};
    for (const auto& [name, value] : fields)
        o.insert(QString::fromLatin1(name), value);
    return o;
}

// A lamp on the coil key 2 switches on, a register that takes input, a key
// that writes 4660 and the register that shows that word. Free-protocol
// address types: bits M (0), words W (1).
QJsonObject loopProject()
{
    const QJsonArray objects{
        object(411, 0, 0, {{"AddrType", 0}, {"Addr1", 20}}), // 0
        object(415, 40, 0,
               {{"AddrType", 1},
                {"Addr1", 140},
                {"RegCount", 1},
                {"InputEnabled", true},
                {"LimitEnabled", true},
                {"InputMin", 0},
                {"InputMax", 1000}}), // 1
        object(412, 176, 0,
               {{"KeyIndex", 2}, {"Action", 0}, {"CoilStation", 1}, {"CoilAddr1", 20}, {"CoilOp", 0}}), // 2
        object(412, 176, 32,
               {{"KeyIndex", 5},
                {"Action", 2},
                {"RegStation", 1},
                {"RegAddrType", 1},
                {"RegAddr1", 150},
                {"Value", 4660}}),                                               // 3
        object(415, 40, 32, {{"AddrType", 1}, {"Addr1", 150}, {"RegCount", 1}}), // 4
    };
    return QJsonObject{
        {"PlcCode", 19},
        {"Link", QJsonObject{{"BaudRate", 9600}, {"DataBits", 8}, {"StopBits", 1}, {"Parity", 0}}},
        {"Screens", QJsonArray{QJsonObject{{"ScreenNo", 1}, {"Objects", objects}}}},
    };
}

class PlcClosedLoop : public PlcCommandLine
{
protected:
    // zd740 simulate on the panel's end; its JSON objects by index.
    std::map<int, qint64> simulate(const QStringList& extra)
    {
        QProcess zd740;
        zd740.start(Zd740, QStringList{"simulate", dir.filePath("p.lzd"), "--port", pair.panel, "--lang", "1",
                                       "--json", "--cycles", "2"} +
                               extra);
        std::map<int, qint64> values;
        if (!zd740.waitForFinished(Wait) || zd740.exitCode() != 0) {
            ADD_FAILURE() << zd740.readAllStandardError().constData();
            return values;
        }
        const QJsonObject json = QJsonDocument::fromJson(zd740.readAllStandardOutput()).object();
        for (const QJsonValue& v : json["objects"].toArray())
            values[v["index"].toInt()] = v["value"].toInteger(-999);
        return values;
    }
};

// What simulate writes reaches the PC's stores and its copy of the screen;
// what the PC holds, simulate reads back.
TEST_F(PlcClosedLoop, SimulateWritesAndReadsBackThroughThePc)
{
    ASSERT_TRUE(writeFile(dir.filePath("p.json"), QJsonDocument(loopProject()).toJson()));
    QProcess create;
    create.start(Zd740, {"create", dir.filePath("p.json"), "-o", dir.filePath("p.lzd")});
    ASSERT_TRUE(create.waitForFinished(Wait));
    ASSERT_EQ(create.exitCode(), 0) << create.readAllStandardError().constData();
    startPlc({"--quiet", "--project", dir.filePath("p.lzd")});

    auto values = simulate({"--press", "2"});
    EXPECT_EQ(values[0], 1) << "the lamp reads the coil the key set";
    EXPECT_EQ(plc.lines(1), QStringList{"screen 1 object 0 lamp: 1"});

    values = simulate({"--enter", "1=321"});
    EXPECT_EQ(values[1], 321);
    EXPECT_EQ(plc.lines(2).last(), "screen 1 object 1 register: 321");

    values = simulate({"--press", "5"});
    EXPECT_EQ(values[4], 4660);
    EXPECT_EQ(plc.lines(3).last(), "screen 1 object 4 register: 4660");

    // Nothing written now: the PC still holds all three.
    values = simulate({});
    EXPECT_EQ(values, (std::map<int, qint64>{{0, 1}, {1, 321}, {4, 4660}}));
    EXPECT_TRUE(plc.stop());
}

} // namespace
