#include "DownloadFrames.h"
#include "GbkCodec.h"
#include "LogWriters.h"
#include "PanelCommands.h"
#include "PtyPanel.h"
#include "SendLists.h"
#include "SerialPortList.h"
#include "TDownloadLink.h"
#include "TempProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr int GenerousWaitMs = 60000;

class SerialLinkTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (QCoreApplication::instance() == nullptr) {
            static int argc = 1;
            static char name[] = "link_tests";
            static char* argv[] = {name, nullptr};
            static QCoreApplication app(argc, argv);
        }
    }

    void SetUp() override { ASSERT_TRUE(panel.ok()); }

    // Waits for the end of the stage (or its failure) and tells which came.
    bool runStage(TDownloadStage stage, TSendList list, int step)
    {
        QSignalSpy ended(&link, &TDownloadLink::stageEnded);
        QSignalSpy failed(&link, &TDownloadLink::failed);
        if (!link.Start(stage, std::move(list)))
            return false;
        if (!QTest::qWaitFor([&] { return ended.count() > 0 || failed.count() > 0; }, GenerousWaitMs))
            return false;
        return failed.isEmpty() && ended.count() == 1 && ended.at(0).at(0).toInt() == step;
    }

    TempProgramFolder folder;
    PtyPanel panel;
    TDownloadLink link;
};

TEST_F(SerialLinkTest, DownloadOverAPseudoTerminal)
{
    MarkerFiles::setFlags({.packTraces = true});
    const auto opened = link.OpenDownloadPort(panel.slavePath());
    ASSERT_TRUE(opened.ok()) << opened.error().message(0).toStdString();

    ASSERT_TRUE(runStage(TDownloadStage::Query, BuildQueryList(), 17));
    EXPECT_EQ(link.panelStatus().systemVersion, 23);
    EXPECT_EQ(link.panelStatus().identifier, 17);

    QByteArray image(700, '\0');
    for (int i = 0; i < image.size(); ++i)
        image[i] = static_cast<char>(i * 31 + 7);
    TDownloadListParts parts;
    parts.image = image;
    const TSendList list = BuildDownloadList(parts).value();
    panel.refuseFirstWrites = 1; // one refusal on the way: the frame goes again
    ASSERT_TRUE(runStage(TDownloadStage::Download, list, 16));

    EXPECT_EQ(panel.memory.mid(0x0800, 2), QByteArray::fromHex("55AA"));
    EXPECT_EQ(panel.memory.mid(0x0802, image.size() - 2), image.mid(2));
    // Every frame of the list reached the panel, the refused one twice.
    ASSERT_EQ(panel.frames.size(), 2 + list.size() + 1);
    link.Close();
    EXPECT_FALSE(link.port().isOpen());
    EXPECT_TRUE(link.port().traceLines().join('\n').contains(QStringLiteral("收到： A5 A5 05")));
    const QString traceFile = GbkCodec::toUnicode(folder.read(QStringLiteral("temp/") + TraceFileName(0)));
    EXPECT_TRUE(
        traceFile.contains(QStringLiteral("03命令.PC更新ZD-740的EEPROM区 发送：A5 A5 03 00 00 FF 00 ")));
}

TEST_F(SerialLinkTest, SilentPanelEndsInTheFailureReport)
{
    panel.silent = true;
    ASSERT_TRUE(link.OpenDownloadPort(panel.slavePath()).ok());
    QSignalSpy failed(&link, &TDownloadLink::failed);
    link.Start(TDownloadStage::Download, {MakeFrame(WriteApplication, 0x0800, "ab")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return failed.count() > 0; }, GenerousWaitMs));
    EXPECT_EQ(failed.at(0).at(0).toString(), TDownloadProtocol::FailureText(TLineFault::NoAnswer, 0));
    EXPECT_EQ(panel.frames.size(), 7u);
    EXPECT_FALSE(link.port().isOpen());
}

TEST_F(SerialLinkTest, PortThatCannotBeOpenedIsNamedInTheMessage)
{
    const QString device = folder.path(QStringLiteral("no-such-tty"));
    const auto opened = link.OpenDownloadPort(device);
    ASSERT_FALSE(opened.ok());
    EXPECT_TRUE(opened.error().message(0).startsWith(QStringLiteral("无法打开通信口   ") + device + u'!'));
    EXPECT_EQ(opened.error().caption(0), QStringLiteral("下载数据"));
    EXPECT_FALSE(link.port().SendFrame(PrepareFrame().Bytes, 6));
}

TEST(SerialPortChoice, DevicePathWinsOverThePortNumber)
{
    const QStringList ports{QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyUSB0")};
    EXPECT_EQ(PortDevicePath(2, {}, ports), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(PortDevicePath(2, QStringLiteral("/dev/pts/7"), ports), QStringLiteral("/dev/pts/7"));
    EXPECT_EQ(PortDevicePath(0, {}, ports), QString());
    EXPECT_EQ(PortDevicePath(3, {}, ports), QString());

    TempProgramFolder folder;
    EXPECT_TRUE(StorePortDevice(QStringLiteral("/dev/ttyUSB0"), ports));
    const QByteArray config = folder.read(QStringLiteral("config.ini"));
    EXPECT_TRUE(config.contains("COMM=2"));
    EXPECT_TRUE(config.contains("DEVICE=/dev/ttyUSB0"));
    EXPECT_TRUE(StorePortDevice(QStringLiteral("/dev/pts/9"), ports));
    EXPECT_EQ(ConfiguredPortDevice(), QStringLiteral("/dev/pts/9"));
}

// The other end of the line goes away in the middle of a download (a cable
// pulled, an adapter unplugged): the failure says the line was lost.
TEST_F(SerialLinkTest, APeerThatGoesAwayIsALostLine)
{
    auto peer = std::make_unique<PtyPanel>();
    ASSERT_TRUE(peer->ok());
    peer->silent = true;
    ASSERT_TRUE(link.OpenDownloadPort(peer->slavePath()).ok());
    QSignalSpy failed(&link, &TDownloadLink::failed);
    link.Start(TDownloadStage::Download, {MakeFrame(WriteApplication, 0x0800, "ab")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !peer->frames.empty(); }, GenerousWaitMs));
    peer.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return failed.count() > 0; }, GenerousWaitMs));
    EXPECT_EQ(failed.at(0).at(0).toString(), TDownloadProtocol::FailureText(TLineFault::LineLost, 0));
    EXPECT_FALSE(link.port().isOpen());
}

// Why a port did not open, in the user's words: the serial layer's error and
// what the file system says of the device.
TEST(SerialPortOpening, TheReasonIsNamed)
{
    struct Case
    {
        QSerialPort::SerialPortError error;
        bool exists, mayOpen;
        int key;
    };
    const Case cases[] = {
        {QSerialPort::PermissionError, true, false, 1237}, // not in the dialout group
        {QSerialPort::PermissionError, true, true, 1239},  // locked by another program
        {QSerialPort::DeviceNotFoundError, false, false, 1238},
        {QSerialPort::OpenError, false, false, 1238},
        {QSerialPort::OpenError, true, true, 0}, // only the system's words
        {QSerialPort::ResourceError, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.error));
        SCOPED_TRACE(c.exists);
        EXPECT_EQ(TSerialPort::OpenFailureKey(c.error, c.exists, c.mayOpen), c.key);
    }

    // The reason follows the port on a line of its own, from the language file.
    TempProgramFolder folder;
    folder.write(QStringLiteral("lang/Lang003.dat"), "[CAPTION]\r\nCAPTIONM1238=There is no such port.\r\n");
    TSerialPort port(3);
    const auto missing = port.OpenDownloadPort(folder.path(QStringLiteral("ttyMissing")));
    ASSERT_FALSE(missing.ok());
    EXPECT_TRUE(missing.error().message(3).endsWith(QStringLiteral("\nThere is no such port.")))
        << missing.error().message(3).toStdString();
}

// A name with a slash is a path as it stands; only a bare name is one under /dev.
TEST(SerialPortChoice, ANameWithASlashIsAPath)
{
    const QString here = QDir::currentPath();
    EXPECT_EQ(PortSystemPath(QStringLiteral("ttyUSB0")), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(PortSystemPath(QStringLiteral(" ttyS1 ")), QStringLiteral("/dev/ttyS1"));
    EXPECT_EQ(PortSystemPath(QStringLiteral("/dev/pts/4")), QStringLiteral("/dev/pts/4"));
    EXPECT_EQ(PortSystemPath(QStringLiteral("./panel")), here + QStringLiteral("/panel"));
    EXPECT_EQ(PortSystemPath(QStringLiteral("lines/panel")), here + QStringLiteral("/lines/panel"));
    EXPECT_EQ(PortSystemPath(QString()), QString());
}

// A typed device the machine does not list is offered again next time, the
// newest first and each once; the machine's own ports keep their numbers.
TEST(SerialPortChoice, TypedDevicesAreOfferedAgain)
{
    TempProgramFolder folder;
    const QStringList ports{QStringLiteral("/dev/ttyS0"), QStringLiteral("/dev/ttyUSB0")};
    EXPECT_EQ(PortChoiceList(ports), ports);
    for (const char* typed : {"/dev/pts/3", "/dev/ttyUSB0", "/dev/pts/5", "/dev/pts/3"})
        ASSERT_TRUE(StorePortDevice(QString::fromLatin1(typed), ports));
    EXPECT_EQ(TypedPortPaths(), (QStringList{"/dev/pts/3", "/dev/pts/5"}));
    EXPECT_EQ(PortChoiceList(ports), (QStringList{"/dev/ttyS0", "/dev/ttyUSB0", "/dev/pts/3", "/dev/pts/5"}));
    EXPECT_TRUE(folder.read(QStringLiteral("config.ini")).contains("COMM=2"));
    for (int n = 6; n <= 12; ++n)
        ASSERT_TRUE(StorePortDevice(QStringLiteral("/dev/pts/%1").arg(n), ports));
    EXPECT_EQ(TypedPortPaths(), (QStringList{"/dev/pts/12", "/dev/pts/11", "/dev/pts/10", "/dev/pts/9"}));
}

TEST(SerialPortChoice, MachineListIsInNaturalOrder)
{
    const QStringList ports = SerialPortList();
    for (qsizetype i = 1; i < ports.size(); ++i) {
        const QString& a = ports[i - 1];
        const QString& b = ports[i];
        // ttyS2 before ttyS10 when both have the same stem and length differs.
        if (a.size() > b.size() && a.left(b.size() - 1) == b.left(b.size() - 1))
            ADD_FAILURE() << a.toStdString() << " before " << b.toStdString();
    }
}

} // namespace
