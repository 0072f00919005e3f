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
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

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
    EXPECT_EQ(failed.at(0).at(0).toString(), QStringLiteral("通讯出错"));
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
