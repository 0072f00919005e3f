// zd740 simulate end to end against real peers over pseudo-terminals: a
// Modbus server we did not write (pymodbus, RTU and ASCII framers), the
// free-protocol slave, and the virtual PLC. Each fixture project binds every
// polled object type, an alarm list of ten entries, keys of every operation
// and an input register; the checks compare what zd740 prints with the
// peer's memory, and the peer's memory after a key press or an entered value.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {

// The paths come from compile-time macros; Python is fixed at /usr/bin/python3, and SetUp skips
// the peer tests when that file does not exist.
const QString Zd740 = QStringLiteral(ZD740_BIN_DIR "/zd740");
const QString Python = QStringLiteral("/usr/bin/python3");
const QString ModbusServer = QStringLiteral(ZD740_SOURCE_DIR "/tests/drivers/modbus/modbus_server.py");
const QString FreeSlave = QStringLiteral(FREE_PROTOCOL_SLAVE_TOOL);
// One timeout in milliseconds for every wait in this file: process start and finish, each line a
// peer prints, and each zd740 run.
constexpr int Wait = 60000;

// The outcome of one zd740 run. A run that times out returns the default, with exitCode -1 and
// empty output, so every exit-code check on it fails.
struct RunResult
{
    int exitCode = -1;
    QByteArray out;
    QString err;
    // Output that is not a JSON object gives an empty object, so later lookups fall back to the
    // defaults the checks pass in.
    QJsonObject json() const { return QJsonDocument::fromJson(out).object(); }
};

// The address types of one protocol, as devroll lists them for each kind.
struct Types
{
    // The PLC code written into the project, which selects the protocol zd740 talks.
    int plcCode;
    int lampA, lampB;  // lamps: coils / discrete inputs (Modbus), M (free)
    int word, wordAlt; // words: holding / input registers (Modbus), W / DW (free)
    int alarm;         // the alarm list's bit type
};

// Builds one screen object at the given position on station 1. Listed fields are inserted after
// the fixed ones, so a field named again replaces the fixed value.
QJsonObject object(int typeCode, int x, int y,
                   std::initializer_list<std::pair<const char*, QJsonValue>> fields)
{
    QJsonObject o{{"TypeCode", typeCode}, {"X", x}, {"Y", y}, {"StationNo", 1}};
    for (const auto& [name, value] : fields)
        o.insert(QString::fromLatin1(name), value);
    return o;
}

// The fixture screen; the object indexes are the ones the checks use.
QJsonObject fixtureProject(const Types& t, int twoRegisterType, int twoRegisterCount)
{
    // The order of this array is what the checks use, because byIndex keys on the index zd740
    // prints. Object 4 reads twoRegisterCount registers from address 104. The peers seed that as 1
    // and 2 (Modbus) or as the 32-bit value 65538 (free protocol), so both sides expect 65538.
    QJsonArray objects{
        object(411, 0, 0, {{"AddrType", t.lampA}, {"Addr1", 0}}),                                       // 0
        object(411, 16, 0, {{"AddrType", t.lampB}, {"Addr1", 5}}),                                      // 1
        object(415, 40, 0, {{"AddrType", t.word}, {"Addr1", 100}, {"RegCount", 1}}),                    // 2
        object(415, 96, 0, {{"AddrType", t.word}, {"Addr1", 102}, {"RegCount", 1}, {"DataFormat", 2}}), // 3
        object(415, 40, 16,
               {{"AddrType", twoRegisterType},
                {"Addr1", 104},
                {"RegCount", twoRegisterCount},
                {"Digits", 10}}),                                                        // 4
        object(415, 120, 16, {{"AddrType", t.wordAlt}, {"Addr1", 10}, {"RegCount", 1}}), // 5
        object(414, 0, 16,
               {{"AddrType", t.word},
                {"Addr1", 110},
                {"States", QJsonArray{QJsonObject{{"ValueText", "0"}, {"Caption", "停止"}},
                                      QJsonObject{{"ValueText", "1"}, {"Caption", "运行"}}}}}), // 6
        object(
            416, 0, 32,
            {{"AddrType", t.word}, {"Addr1", 120}, {"Width", 8}, {"Height", 32}, {"FullScale", 1000}}), // 7
        object(417, 16, 32,
               {{"AddrType", t.word}, {"Addr1", 130}, {"Width", 64}, {"Height", 32}, {"DotCount", 10}}), // 8
        object(415, 96, 40,
               {{"AddrType", t.word},
                {"Addr1", 140},
                {"RegCount", 1},
                {"Decimals", 1},
                {"InputEnabled", true},
                {"LimitEnabled", true},
                {"InputMin", 0},
                {"InputMax", 1000}}), // 9
        object(412, 176, 0,
               {{"KeyIndex", 2}, {"Action", 0}, {"CoilStation", 1}, {"CoilAddr1", 20}, {"CoilOp", 0}}), // 10
        object(412, 176, 16,
               {{"KeyIndex", 3}, {"Action", 0}, {"CoilStation", 1}, {"CoilAddr1", 21}, {"CoilOp", 1}}), // 11
        object(412, 176, 32,
               {{"KeyIndex", 4}, {"Action", 0}, {"CoilStation", 1}, {"CoilAddr1", 22}, {"CoilOp", 2}}), // 12
        object(412, 176, 48,
               {{"KeyIndex", 5},
                {"Action", 2},
                {"RegStation", 1},
                {"RegAddrType", t.word},
                {"RegAddr1", 150},
                {"Value", 4660}}), // 13
    };
    // Row r watches alarm bit 200 + r − 1, so rows 1 to 10 cover addresses 200 to 209. The peers
    // set 200, 202 and 209, which gives the expected alarm list {0, 2, 9}.
    QJsonArray alarms;
    for (int row = 1; row <= 10; ++row)
        alarms.append(QJsonObject{{"AlarmRow", row},
                                  {"AlarmStation", 1},
                                  {"AlarmAddrType", t.alarm},
                                  {"AlarmAddr1", 200 + row - 1},
                                  {"AlarmText", QStringLiteral("alarm %1").arg(row - 1)}});
    // A single screen, number 1, on a 9600 8-N-1 link. The checks expect zd740 to report screen 1.
    return QJsonObject{
        {"PlcCode", t.plcCode},
        {"Link", QJsonObject{{"BaudRate", 9600}, {"DataBits", 8}, {"StopBits", 1}, {"Parity", 0}}},
        {"Alarms", alarms},
        {"Screens", QJsonArray{QJsonObject{{"ScreenNo", 1}, {"Objects", objects}}}},
    };
}

// A peer on the other side of the line: it starts with the memory the
// checks expect and tells what it holds afterwards.
class Peer
{
public:
    // Owned through unique_ptr in the fixture, so the virtual destructor lets each subclass stop
    // its own processes.
    virtual ~Peer() = default;
    // Sets up the peer in the given folder and returns only when it can answer zd740. False fails
    // SetUp.
    virtual bool start(const QString& folder) = 0;
    virtual QString device() const = 0;
    // Bits by address (coils / M) and words by address (holding / W).
    virtual std::optional<int> bit(int address) = 0;
    virtual std::optional<qint64> word(int address) = 0;
};

// Gives an empty object when the file cannot be opened, so the callers' toInt(0)/toInteger(0) then
// read 0.
QJsonObject readJson(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject{};
}

// True only if the whole byte array was written.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Blocks until a whole line is buffered. It fails if no new data arrives within Wait. The stored
// line has its newline and surrounding spaces trimmed.
bool waitForLine(QProcess& process, QByteArray* line)
{
    while (!process.canReadLine())
        if (!process.waitForReadyRead(Wait))
            return false;
    *line = process.readLine().trimmed();
    return true;
}

// Runs the pymodbus server script on one end of a socat pseudo-terminal pair. The checks read the
// server's memory back from the JSON file it dumps.
class ModbusPeer : public Peer
{
public:
    explicit ModbusPeer(const char* framer) : framer_(framer) {}
    // Stops the server and then socat, waiting up to Wait for each, so neither outlives the
    // temporary folder.
    ~ModbusPeer() override
    {
        for (QProcess* p : {&server_, &socat_})
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                p->waitForFinished(Wait);
            }
    }

    // The order matters: socat must have created both links before the server opens its end, and
    // the init file must exist before the server starts.
    bool start(const QString& folder) override
    {
        folder_ = folder;
        // A linked pair of pseudo-terminals: the server holds one end, zd740 opens the other.
        socat_.start(QStringLiteral("socat"), {"-d", "-d", "pty,raw,echo=0,link=" + folder + "/server",
                                               "pty,raw,echo=0,link=" + folder + "/designer"});
        // Polls every 50 ms, up to 600 times (about 30 s), for both link names. If they never
        // appear, the server start below fails instead.
        for (int i = 0;
             i < 600 && !(QFile::exists(folder + "/server") && QFile::exists(folder + "/designer")); ++i)
            QThread::msleep(50);
        // Keys are addresses as strings. The values match the expected readings: coil 0 and
        // discrete 5 for objects 0 and 1, holding 102 = 65534 for the −2 check, 104/105 = 1/2 for
        // the 65538 check, coil 21 for the OFF key, and coils 200/202/209 for the alarms.
        const QJsonObject init{
            {"coils", QJsonObject{{"0", 1}, {"21", 1}, {"200", 1}, {"202", 1}, {"209", 1}}},
            {"discrete", QJsonObject{{"5", 1}}},
            {"input", QJsonObject{{"10", 123}}},
            {"holding",
             QJsonObject{
                 {"100", 300}, {"102", 65534}, {"104", 1}, {"105", 2}, {"110", 1}, {"120", 500}, {"130", 7}}},
        };
        if (!writeFile(folder + "/init.json", QJsonDocument(init).toJson()))
            return false;
        // The unit id 1 matches the StationNo every fixture object uses.
        server_.start(Python, {ModbusServer, "--port", folder + "/server", "--framer", framer_, "--unit", "1",
                               "--init", folder + "/init.json", "--dump", folder + "/dump.json"});
        QByteArray line;
        // start succeeds only after the server prints the line "ready".
        return server_.waitForStarted(Wait) && waitForLine(server_, &line) && line == "ready";
    }
    QString device() const override { return folder_ + "/designer"; }
    // An address missing from the dump reads as 0, so this never returns nullopt.
    std::optional<int> bit(int address) override
    {
        return readJson(folder_ + "/dump.json")["coils"].toObject()[QString::number(address)].toInt(0);
    }
    std::optional<qint64> word(int address) override
    {
        return readJson(folder_ + "/dump.json")["holding"].toObject()[QString::number(address)].toInteger(0);
    }

private:
    // Points at one of the string literals passed by the PeerSetup factories ("rtu" or "ascii").
    const char* framer_;
    QString folder_;
    QProcess socat_;
    QProcess server_;
};

// The free protocol's words are little-endian bytes in the slave's store.
class FreePeer : public Peer
{
public:
    // Stops the slave process, waiting up to Wait, if it is still running.
    ~FreePeer() override
    {
        if (slave_.state() != QProcess::NotRunning) {
            slave_.terminate();
            slave_.waitForFinished(Wait);
        }
    }
    // The slave opens its own pseudo-terminal and prints the device path as its first line. zd740
    // is later pointed at that path.
    bool start(const QString& folder) override
    {
        folder_ = folder;
        QByteArray init;
        // Both lamp types of the free protocol are M, so bits 0 and 5 are both set here. The
        // Modbus peer uses coil 0 and discrete input 5 instead.
        for (int a : {0, 5, 21, 200, 202, 209})
            init += "bit 1 " + QByteArray::number(a) + " 1\n";
        // Each value is written as four little-endian bytes. For example 65538 at 104 becomes
        // bytes 104..107 = 2, 0, 1, 0, which the 32-bit object 4 reads back as 65538.
        const std::pair<int, quint32> words[] = {{100, 300}, {102, 65534}, {104, 65538}, {10, 123},
                                                 {110, 1},   {120, 500},   {130, 7}};
        for (const auto& [address, value] : words)
            for (int b = 0; b < 4; ++b)
                init += "byte 1 " + QByteArray::number(address + b) + " " +
                        QByteArray::number((value >> (8 * b)) & 0xFF) + "\n";
        if (!writeFile(folder + "/init.txt", init))
            return false;
        // The --dump file is what entry() parses after zd740 has run.
        slave_.start(FreeSlave, {"--init", folder + "/init.txt", "--dump", folder + "/dump.txt"});
        QByteArray line;
        // The first line the slave prints must be the device path, so no other output may come
        // before it.
        if (!slave_.waitForStarted(Wait) || !waitForLine(slave_, &line))
            return false;
        device_ = QString::fromUtf8(line);
        // Only an absolute path counts as a started slave.
        return device_.startsWith(u'/');
    }
    QString device() const override { return device_; }
    // A bit the slave never dumped reads as 0.
    std::optional<int> bit(int address) override { return int(entry("bit", address)); }
    std::optional<qint64> word(int address) override
    {
        // << binds tighter than |, so this is low | (high << 8). Bytes 0x34, 0x12 at 150/151 give
        // 4660. Only two bytes are read, so this covers the 16-bit registers the key checks use.
        return entry("byte", address) | entry("byte", address + 1) << 8;
    }

private:
    // Returns the numeric field of the first "kind 1 address value" line in the dump. It gives −1
    // when the dump cannot be opened and 0 when no line matches. Station 1 is the only one it
    // looks at.
    qint64 entry(const char* kind, int address)
    {
        QFile f(folder_ + "/dump.txt");
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray& line : f.readAll().split('\n')) {
            const QList<QByteArray> parts = line.simplified().split(' ');
            // simplified() collapses runs of whitespace, so split(' ') yields exactly four parts
            // for a well-formed line. Base 0 accepts decimal and 0x-prefixed hex values.
            if (parts.size() == 4 && parts[0] == kind && parts[1].toInt() == 1 && parts[2].toInt() == address)
                return parts[3].toLongLong(nullptr, 0);
        }
        return 0;
    }

    QString folder_;
    QString device_;
    QProcess slave_;
};

// One test parameter: the protocol's address types, how object 4 is bound, and a factory, so each
// test gets a fresh peer process.
struct PeerSetup
{
    const char* name;
    Types types;
    int twoRegisterType;
    int twoRegisterCount;
    std::function<std::unique_ptr<Peer>()> peer;
};

// gtest calls this to print the parameter by name rather than dumping the struct's bytes.
void PrintTo(const PeerSetup& setup, std::ostream* os)
{
    *os << setup.name;
}

class SimulateEndToEnd : public ::testing::TestWithParam<PeerSetup>
{
protected:
    // Each test gets its own temporary folder, project, compiled .lzd and started peer. A fatal
    // assertion here makes gtest skip the test body.
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty() || !QFile::exists(Python))
            GTEST_SKIP() << "socat or python3 is missing (tools/setup-debian.sh installs them)";
        ASSERT_TRUE(dir.isValid());
        const PeerSetup& s = GetParam();
        ASSERT_TRUE(writeFile(
            dir.filePath("p.json"),
            QJsonDocument(fixtureProject(s.types, s.twoRegisterType, s.twoRegisterCount)).toJson()));
        QProcess create;
        // zd740 create compiles the JSON project into p.lzd. A nonzero exit prints zd740's stderr
        // as the reason.
        create.start(Zd740, {"create", dir.filePath("p.json"), "-o", dir.filePath("p.lzd")});
        ASSERT_TRUE(create.waitForFinished(Wait));
        ASSERT_EQ(create.exitCode(), 0) << create.readAllStandardError().constData();
        peer = s.peer();
        ASSERT_TRUE(peer->start(dir.path()));
    }

    // Every run uses the same compiled project and peer device plus the given extra options. Only
    // stdout is parsed as JSON; stderr holds messages.
    RunResult simulate(const QStringList& extra)
    {
        QProcess zd740;
        zd740.start(Zd740, QStringList{"simulate", dir.filePath("p.lzd"), "--port", peer->device(), "--lang",
                                       "1", "--json"} +
                               extra);
        if (!zd740.waitForFinished(Wait))
            return {};
        return {zd740.exitCode(), zd740.readAllStandardOutput(),
                QString::fromUtf8(zd740.readAllStandardError())};
    }

    QTemporaryDir dir;
    std::unique_ptr<Peer> peer;
};

// Indexes the printed objects by their "index" field. A missing index still yields an empty object
// through operator[], so its values read as the checks' defaults.
std::map<int, QJsonObject> byIndex(const QJsonObject& json)
{
    std::map<int, QJsonObject> objects;
    for (const QJsonValue& v : json["objects"].toArray())
        objects[v["index"].toInt()] = v.toObject();
    return objects;
}

TEST_P(SimulateEndToEnd, ReadsEveryPolledTypeAndTheAlarmBits)
{
    // Three poll cycles give the trend object one sample per cycle.
    const RunResult run = simulate({"--cycles", "3"});
    ASSERT_EQ(run.exitCode, 0) << qPrintable(run.err);
    const QJsonObject json = run.json();
    EXPECT_EQ(json["screen"].toInt(), 1);
    EXPECT_FALSE(json["virtual"].toBool());
    auto objects = byIndex(json);
    // Pairs of object index and expected value. Object 3's 65534 is expected as −2 (65534 −
    // 65536). −999 as the default marks an object zd740 did not print.
    const std::pair<int, qint64> values[] = {{0, 1},   {1, 1}, {2, 300}, {3, -2}, {4, 65538},
                                             {5, 123}, {6, 1}, {7, 500}, {8, 7}};
    for (const auto& [index, value] : values)
        EXPECT_EQ(objects[index]["value"].toInteger(-999), value) << "object " << index;
    EXPECT_EQ(objects[6]["caption"].toString(), QStringLiteral("运行"));
    EXPECT_EQ(objects[8]["samples"].toArray(), (QJsonArray{7, 7, 7})) << "one sample per cycle";
    // The alarm list holds the zero-based positions of the set bits 200, 202 and 209.
    EXPECT_EQ(json["alarms"].toArray(), (QJsonArray{0, 2, 9}));
}

TEST_P(SimulateEndToEnd, KeysSetResetAndToggleCoilsAndWriteValues)
{
    // One zd740 run per key; the peer keeps its memory between runs. Keys 2, 3 and 4 act on coils
    // 20, 21 and 22 with operations 0, 1 and 2, and key 5 writes 4660 to register 150.
    for (const char* key : {"2", "3", "4", "5"}) {
        const RunResult run = simulate({"--press", key});
        ASSERT_EQ(run.exitCode, 0) << "key " << key << ": " << qPrintable(run.err);
    }
    // Coil 20 started at 0 and coil 21 at 1, so each check sees a change made by the key.
    EXPECT_EQ(peer->bit(20), 1) << "ON";
    EXPECT_EQ(peer->bit(21), 0) << "OFF";
    EXPECT_EQ(peer->bit(22), 1) << "reverse of 0";
    EXPECT_EQ(peer->word(150), 4660);
    // A second press of key 4 must flip coil 22 back, which shows operation 2 reads the current
    // state.
    ASSERT_EQ(simulate({"--press", "4"}).exitCode, 0);
    EXPECT_EQ(peer->bit(22), 0) << "reverse of 1";
}

TEST_P(SimulateEndToEnd, EnteredValuesAreScaledAndCheckedAgainstTheRange)
{
    // Object 9 has one decimal, so 12.5 is written as 125.
    const RunResult accepted = simulate({"--enter", "9=12.5", "--cycles", "2"});
    ASSERT_EQ(accepted.exitCode, 0) << qPrintable(accepted.err);
    EXPECT_EQ(peer->word(140), 125);
    EXPECT_EQ(byIndex(accepted.json())[9]["value"].toInteger(), 125) << "the next cycle reads it back";

    // 100.1 scales to 1001, above InputMax 1000, so zd740 must exit 1. The message shows the range
    // scaled back to 0 ~ 100.
    const RunResult refused = simulate({"--enter", "9=100.1"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("输入有误码"))) << qPrintable(refused.err);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("[0 ~ 100 ]"))) << qPrintable(refused.err);
    EXPECT_EQ(peer->word(140), 125) << "a refused value is not written";
}

// Modbus codes 10 (RTU) and 11 (ASCII): lamps 0X, 1X; words 4x, 3x; alarms 0X.
// A two-register value is high word first. The free protocol (19): bits M;
// words B, W, DW, so the 32-bit register is the DW type.
INSTANTIATE_TEST_SUITE_P(Peers, SimulateEndToEnd,
                         ::testing::Values(PeerSetup{"ModbusRtu",
                                                     {10, 0, 1, 0, 1, 0},
                                                     0,
                                                     2,
                                                     [] {
                                                         return std::make_unique<ModbusPeer>("rtu");
                                                     }},
                                           PeerSetup{"ModbusAscii",
                                                     {11, 0, 1, 0, 1, 0},
                                                     0,
                                                     2,
                                                     [] {
                                                         return std::make_unique<ModbusPeer>("ascii");
                                                     }},
                                           PeerSetup{"FreeProtocol",
                                                     {19, 0, 0, 1, 1, 0},
                                                     2,
                                                     2,
                                                     [] {
                                                         return std::make_unique<FreePeer>();
                                                     }}),
                         [](const ::testing::TestParamInfo<PeerSetup>& info) {
                             // Names each instantiation after its peer, for example .../ModbusRtu,
                             // instead of a number.
                             return std::string(info.param.name);
                         });

TEST(SimulateVirtualPlc, RunsWithoutAPlcAndKeepsWhatIsWritten)
{
    QTemporaryDir dir;
    // PLC code 2 has no module of its own: the virtual PLC stands in.
    ASSERT_TRUE(
        writeFile(dir.filePath("p.json"), QJsonDocument(fixtureProject({2, 0, 0, 0, 0, 0}, 0, 2)).toJson()));
    QProcess create;
    create.start(Zd740, {"create", dir.filePath("p.json"), "-o", dir.filePath("p.lzd")});
    ASSERT_TRUE(create.waitForFinished(Wait));
    ASSERT_EQ(create.exitCode(), 0);

    QProcess zd740;
    // --port none runs without a serial line. Key, entered value and PNG output are exercised in
    // one run.
    zd740.start(Zd740,
                {"simulate", dir.filePath("p.lzd"), "--port", "none", "--json", "--cycles", "3", "--press",
                 "2", "--enter", "9=12.5", "--png", dir.filePath("run.png"), "--lang", "3"});
    ASSERT_TRUE(zd740.waitForFinished(Wait));
    const QString err = QString::fromUtf8(zd740.readAllStandardError());
    ASSERT_EQ(zd740.exitCode(), 0) << qPrintable(err);
    EXPECT_TRUE(err.contains(QStringLiteral("Virtual PLC"))) << qPrintable(err);
    const QJsonObject json = QJsonDocument::fromJson(zd740.readAllStandardOutput()).object();
    EXPECT_TRUE(json["virtual"].toBool());
    EXPECT_EQ(json["driver"].toString(), QStringLiteral("ZD740DLL.so"));
    auto objects = byIndex(json);
    EXPECT_EQ(objects[9]["value"].toInteger(), 125) << "an entered value is kept";
    // Each write moves the chain on through the screen once more.
    EXPECT_GE(objects[8]["samples"].toArray().size(), 3);
    EXPECT_TRUE(QFile::exists(dir.filePath("run.png")));
}

// Two failures, each ending zd740 with exit code 1: a port that does not exist, and a program
// folder with no driver modules.
TEST(SimulateFailures, ModuleOrPortThatFailsEndsWithTheWindowsMessage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(
        writeFile(dir.filePath("p.json"), QJsonDocument(fixtureProject({10, 0, 1, 0, 1, 0}, 0, 2)).toJson()));
    QProcess create;
    create.start(Zd740, {"create", dir.filePath("p.json"), "-o", dir.filePath("p.lzd")});
    ASSERT_TRUE(create.waitForFinished(Wait));

    QProcess port;
    // dir/missing is never created, so opening the port must fail.
    port.start(Zd740, {"simulate", dir.filePath("p.lzd"), "--port", dir.filePath("missing"), "--lang", "1"});
    ASSERT_TRUE(port.waitForFinished(Wait));
    EXPECT_EQ(port.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(port.readAllStandardError()).contains(QStringLiteral("串口打开失败!")));

    // A program folder without driver modules.
    QDir(dir.path()).mkdir(QStringLiteral("bin"));
    QProcess module;
    module.start(Zd740, {"simulate", dir.filePath("p.lzd"), "--port", "none", "--lang", "1",
                         "--program-folder", dir.filePath("bin")});
    ASSERT_TRUE(module.waitForFinished(Wait));
    EXPECT_EQ(module.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(module.readAllStandardError()).contains(QStringLiteral("调入驱动失败!")));
}

} // namespace
