// zd740 download into zd740-panel over a real pseudo-terminal: the panel's
// memory afterwards, the system program update, the picture library and the
// built-in text sets, and the protocol's answers to a panel that drops
// replies, never answers or does not end the download.
#include "PictureLibraryFile.h"
#include "TSystemContainer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

namespace {

const QString Zd740 = QStringLiteral(ZD740_BIN_DIR "/zd740");
const QString Panel = QStringLiteral(ZD740_BIN_DIR "/zd740-panel");
const QString Demo = QStringLiteral(ZD740_DEMO_PROJECT);
constexpr int Wait = 60000;

struct Outcome
{
    int exitCode = -1;
    QString output;
};

class DownloadEndToEnd : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (panel.state() != QProcess::NotRunning) {
            panel.terminate();
            panel.waitForFinished(Wait);
        }
    }

    // Starts the emulator; its memory goes to files in the test's folder.
    bool startPanel(const QStringList& extra)
    {
        panel.start(Panel, QStringList{"--fresh", "--memory", path("memory.bin"), "--system",
                                       path("system.bin"), "--log", path("panel.log"), "--id", "2"} +
                               extra);
        if (!panel.waitForStarted(Wait))
            return false;
        while (!panel.canReadLine())
            if (!panel.waitForReadyRead(Wait))
                return false;
        device = QString::fromUtf8(panel.readLine()).trimmed();
        return device.startsWith(u'/');
    }

    Outcome download(const QStringList& extra = {}, const QString& project = Demo)
    {
        return downloadFrom(device, {}, extra, project);
    }

    // The download with --port port, run in folder (the test's own when empty).
    Outcome downloadFrom(const QString& port, const QString& folder, const QStringList& extra = {},
                         const QString& project = Demo)
    {
        QProcess zd740;
        zd740.setProcessChannelMode(QProcess::MergedChannels);
        if (!folder.isEmpty())
            zd740.setWorkingDirectory(folder);
        zd740.start(Zd740, QStringList{"download", project, "--port", port, "--lang", "1"} + extra);
        if (!zd740.waitForFinished(Wait))
            return {};
        return {zd740.exitCode(), QString::fromUtf8(zd740.readAll())};
    }

    // Ends the emulator the way a user would; its memory files are then written.
    void stopPanel()
    {
        panel.terminate();
        ASSERT_TRUE(panel.waitForFinished(Wait));
    }

    QByteArray builtImage()
    {
        QProcess zd740;
        zd740.start(Zd740, {"build", Demo, "-o", path("image.bin"), "--lang", "1"});
        EXPECT_TRUE(zd740.waitForFinished(Wait));
        return read("image.bin");
    }

    QString path(const QString& name) const { return dir.filePath(name); }
    QByteArray read(const QString& name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList logLines() const
    {
        return QString::fromUtf8(read("panel.log")).split(u'\n', Qt::SkipEmptyParts);
    }
    int framesLogged(const QString& start) const
    {
        int n = 0;
        for (const QString& line : logLines())
            n += line.startsWith(start);
        return n;
    }

    QTemporaryDir dir;
    QProcess panel;
    QString device;
};

TEST_F(DownloadEndToEnd, ThePanelHoldsTheImageMarkedValid)
{
    ASSERT_TRUE(startPanel({"--system-version", "10"}));
    const Outcome outcome = download();
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output.toStdString();
    EXPECT_TRUE(outcome.output.contains(QStringLiteral("下载数据成功!")));
    EXPECT_TRUE(outcome.output.contains(QStringLiteral("系统程序: 保留"))) << outcome.output.toStdString();
    // The builder's progress and what it left out of the demo (a screen jump
    // that is no number) are said as zd740 build says them.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("(^|\n)building the image: \\d+ objects\n"))
                    .match(outcome.output)
                    .hasMatch())
        << outcome.output.toStdString();
    EXPECT_TRUE(outcome.output.contains(QStringLiteral("zd740: warning: data is not integer value!")))
        << outcome.output.toStdString();
    stopPanel();

    const QByteArray image = builtImage();
    const QByteArray memory = read("memory.bin");
    ASSERT_GT(image.size(), 148);
    ASSERT_EQ(memory.size(), 0x10000);
    EXPECT_EQ(memory.mid(0x0800, 2), QByteArray::fromHex("55AA"));
    // The image's name byte names the text set sent with it (the language's),
    // and the checksum counts it; zd740 build names none.
    EXPECT_EQ(std::uint8_t(memory[0x0802]), 1);
    EXPECT_EQ(memory.mid(0x0803, 29), image.mid(3, 29));
    const auto checksum = [](const QByteArray& bytes, int at) {
        return std::uint8_t(bytes[at]) << 8 | std::uint8_t(bytes[at + 1]);
    };
    EXPECT_EQ(checksum(memory, 0x0820), (checksum(image, 0x20) + 1) & 0xFFFF);
    EXPECT_EQ(memory.mid(0x0822, image.size() - 0x22), image.mid(0x22));
    EXPECT_EQ(framesLogged("command 1 "), 0); // the system program stays as it is
}

TEST_F(DownloadEndToEnd, AnOldPanelGetsTheSystemProgramFirst)
{
    ASSERT_TRUE(startPanel({"--system-version", "3"}));
    const Outcome outcome = download();
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output.toStdString();
    EXPECT_TRUE(outcome.output.contains(QStringLiteral("系统程序: 更新"))) << outcome.output.toStdString();
    stopPanel();

    const auto container = TSystemContainer::Read(QStringLiteral(ZD740_BIN_DIR "/lib/sysbin.dll"));
    ASSERT_TRUE(container.ok());
    const TSystemProgramEntry* entry = container.value().find(2);
    ASSERT_NE(entry, nullptr);
    const QByteArray program = container.value().program(*entry);
    EXPECT_EQ(read("system.bin").left(program.size()), program);
    EXPECT_EQ(read("memory.bin").mid(0x0800, 2), QByteArray::fromHex("55AA"));

    // Stage 2 starts with the system program, before the application is touched.
    const QStringList lines = logLines();
    const auto firstSystem =
        std::find_if(lines.begin(), lines.end(), [](auto& l) { return l.startsWith("command 1 "); });
    const auto firstImage = std::find_if(lines.begin(), lines.end(),
                                         [](auto& l) { return l.startsWith("command 3 address 0x0800"); });
    EXPECT_LT(firstSystem, firstImage);
}

TEST_F(DownloadEndToEnd, DroppedRepliesAreResent)
{
    ASSERT_TRUE(startPanel({"--system-version", "10", "--drop", "2"}));
    const Outcome outcome = download();
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output.toStdString();
    const auto resent = QRegularExpression(QStringLiteral("(\\d+) resent")).match(outcome.output);
    ASSERT_TRUE(resent.hasMatch());
    EXPECT_EQ(resent.captured(1).toInt(), 2);
    stopPanel();
    EXPECT_EQ(read("memory.bin").mid(0x0800, 2), QByteArray::fromHex("55AA"));
}

TEST_F(DownloadEndToEnd, ASilentPanelGetsSevenPrepareFramesThenTheFailure)
{
    ASSERT_TRUE(startPanel({"--silent"}));
    const Outcome outcome = download();
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(outcome.output.contains(QStringLiteral("通讯出错"))) << outcome.output.toStdString();
    stopPanel();
    EXPECT_EQ(framesLogged("command 3 address 0x0000 n 255"), 7);
    EXPECT_EQ(logLines().filter(QRegularExpression("^command ")).size(), 7);
}

// After the last try of a frame the failure says what the line did: the
// panel kept silent, refused the frame, or went away.
TEST_F(DownloadEndToEnd, TheFailureSaysWhatHappenedOnTheLine)
{
    struct Case
    {
        const char* name;
        QStringList panelOptions;
        const char* says;
    };
    const Case cases[] = {
        {"silent", {"--silent"}, "屏没有应答"},
        {"refusing", {"--nak", "1000"}, "屏多次重发后仍然拒收数据帧"},
        {"answering another command", {"--wrong-command", "1000"}, "屏多次重发后仍然拒收数据帧"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(startPanel(c.panelOptions));
        const Outcome outcome = download();
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_TRUE(outcome.output.contains(QStringLiteral("zd740: 通讯出错\n") + QString::fromUtf8(c.says)))
            << outcome.output.toStdString();
        stopPanel();
    }
}

TEST_F(DownloadEndToEnd, APanelThatGoesAwayIsALostLine)
{
    ASSERT_TRUE(startPanel({"--system-version", "10", "--delay", "100"}));
    QProcess zd740;
    zd740.setProcessChannelMode(QProcess::MergedChannels);
    zd740.start(Zd740, {"download", Demo, "--port", device, "--lang", "1"});
    ASSERT_TRUE(zd740.waitForStarted(Wait));
    QByteArray output;
    while (!output.contains("downloading") && zd740.waitForReadyRead(Wait))
        output += zd740.readAll();
    ASSERT_TRUE(output.contains("downloading"));
    panel.kill(); // the other end of the line is gone at once
    ASSERT_TRUE(panel.waitForFinished(Wait));
    ASSERT_TRUE(zd740.waitForFinished(Wait));
    output += zd740.readAll();
    EXPECT_EQ(zd740.exitCode(), 1);
    const QString text = QString::fromUtf8(output);
    EXPECT_TRUE(text.contains(QStringLiteral("通讯出错\n通信线路中断"))) << output.toStdString();
}

// --port takes a path with a slash as it stands, from the current folder;
// only a bare name is looked up under /dev.
TEST_F(DownloadEndToEnd, APortPathWithASlashIsTakenAsItStands)
{
    ASSERT_TRUE(startPanel({"--system-version", "10"}));
    ASSERT_TRUE(QDir().mkpath(path("lines")));
    ASSERT_TRUE(QFile::link(device, path("lines/panel")));
    for (const char* port : {"./lines/panel", "lines/panel"}) {
        SCOPED_TRACE(port);
        const Outcome outcome = downloadFrom(QString::fromLatin1(port), dir.path());
        EXPECT_EQ(outcome.exitCode, 0) << outcome.output.toStdString();
    }
    stopPanel();
    EXPECT_EQ(read("memory.bin").mid(0x0800, 2), QByteArray::fromHex("55AA"));

    // A bare name is a device under /dev, not a file in the current folder.
    QFile decoy(path("zd740-no-such-tty"));
    ASSERT_TRUE(decoy.open(QIODevice::WriteOnly));
    decoy.close();
    const Outcome bare = downloadFrom(QStringLiteral("zd740-no-such-tty"), dir.path());
    EXPECT_EQ(bare.exitCode, 1);
    EXPECT_TRUE(bare.output.contains(QStringLiteral("/dev/zd740-no-such-tty"))) << bare.output.toStdString();
    EXPECT_TRUE(bare.output.contains(QStringLiteral("此通信口不存在"))) << bare.output.toStdString();
}

TEST_F(DownloadEndToEnd, NoReplyToTheLastCommandStillSucceeds)
{
    ASSERT_TRUE(startPanel({"--system-version", "10", "--no-reply-to", "6"}));
    const Outcome outcome = download();
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output.toStdString();
    EXPECT_TRUE(outcome.output.contains(QStringLiteral("下载数据成功!")));
}

TEST_F(DownloadEndToEnd, CancelClosesThePortAndFails)
{
    ASSERT_TRUE(startPanel({"--system-version", "10", "--delay", "100"}));
    QProcess zd740;
    zd740.setProcessChannelMode(QProcess::MergedChannels);
    zd740.start(Zd740, {"download", Demo, "--port", device, "--lang", "1"});
    ASSERT_TRUE(zd740.waitForStarted(Wait));
    // Cancel once the download itself is under way.
    QByteArray output;
    while (!output.contains("downloading") && zd740.waitForReadyRead(Wait))
        output += zd740.readAll();
    ASSERT_TRUE(output.contains("downloading"));
    ::kill(pid_t(zd740.processId()), SIGINT);
    ASSERT_TRUE(zd740.waitForFinished(Wait));
    output += zd740.readAll();
    EXPECT_EQ(zd740.exitCode(), 1);
    // The panel holds half an image now: the user is told to download again.
    EXPECT_TRUE(output.contains("下载已取消\n屏内的画面数据现在不完整")) << output.toStdString();
    stopPanel();
    // The panel never got the validity mark: the half-written image stays invalid.
    EXPECT_NE(read("memory.bin").mid(0x0800, 2), QByteArray::fromHex("55AA"));
}

TEST_F(DownloadEndToEnd, NothingIsSentForABadProjectOrPort)
{
    device = QStringLiteral("/dev/zd740-no-such-port");
    Outcome outcome = download();
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(outcome.output.contains(QStringLiteral("无法打开通信口"))) << outcome.output.toStdString();

    // A bar graph whose scale is flat stops the download before the port is opened.
    QFile json(path("flat.json"));
    ASSERT_TRUE(json.open(QIODevice::WriteOnly));
    json.write(R"({"PlcCode": 2, "Screens": [{"ScreenNo": 4, "Objects": [
                  {"TypeCode": 416, "X": 0, "Y": 0, "Width": 16, "Height": 48, "FullScale": 5, "ZeroScale": 5}]}]})");
    json.close();
    QProcess create;
    create.start(Zd740, {"create", path("flat.json"), "-o", path("flat.lzd")});
    ASSERT_TRUE(create.waitForFinished(Wait));
    ASSERT_EQ(create.exitCode(), 0) << create.readAllStandardError().toStdString();
    outcome = download({}, path("flat.lzd"));
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(outcome.output.contains(QStringLiteral("[4]"))) << outcome.output.toStdString();
    EXPECT_FALSE(outcome.output.contains(QStringLiteral("无法打开通信口")));
}

// A panel whose picture library is older gets the one of lib/tuku.lis: the
// records from 0xB800, the index at 0xF000.
TEST_F(DownloadEndToEnd, AnOlderPictureLibraryIsRenewed)
{
    const auto library = ReadPictureLibrary(QStringLiteral(ZD740_BIN_DIR "/lib/tuku.lis"));
    ASSERT_TRUE(library.ok());
    ASSERT_GE(library.value().records.size(), 10u);
    ASSERT_TRUE(library.value().warnings.isEmpty());
    const int version = library.value().version;
    ASSERT_TRUE(startPanel({"--system-version", "10", "--pictures-version", QString::number(version - 1)}));
    const Outcome outcome = download();
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output.toStdString();
    EXPECT_TRUE(outcome.output.contains(QStringLiteral("图片库: 更新"))) << outcome.output.toStdString();
    stopPanel();

    const QByteArray memory = read("memory.bin");
    const QByteArray records = library.value().recordBytes();
    EXPECT_EQ(memory.mid(0xB800, records.size()), records);
    const auto system = TSystemContainer::ReadVersion(QStringLiteral(ZD740_BIN_DIR "/lib/sysbin.dll"));
    ASSERT_TRUE(system.ok());
    EXPECT_EQ(memory.mid(0xF000, 512), library.value().index(system.value()));
    EXPECT_EQ(std::uint8_t(memory[0xF000]), version);
    EXPECT_EQ(memory.mid(0xF002, 2), QByteArray::fromHex("B800"));
}

TEST_F(DownloadEndToEnd, APanelWithTheLibraryKeepsItAndNoPicturesKeepsItToo)
{
    const auto version = ReadLibraryVersion(QStringLiteral(ZD740_BIN_DIR "/lib/tuku.lis"));
    ASSERT_TRUE(version.has_value());
    ASSERT_TRUE(startPanel({"--system-version", "10", "--pictures-version", QString::number(*version)}));
    Outcome outcome = download();
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output.toStdString();
    EXPECT_EQ(framesLogged("command 3 address 0xb800"), 0);
    stopPanel();

    ASSERT_TRUE(startPanel({"--system-version", "10", "--pictures-version", "0"}));
    outcome = download({"--no-pictures"});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output.toStdString();
    stopPanel();
    EXPECT_EQ(framesLogged("command 3 address 0xb800"), 0);
    EXPECT_EQ(read("memory.bin").mid(0xF000, 2), QByteArray::fromHex("FFFF"));
}

// With [USERMENU] USER = 1 the user's own set goes to 0xF200 instead of the
// language's; the image is named 250 after it.
TEST_F(DownloadEndToEnd, TheUserMenuSendsTheUsersSet)
{
    // A program folder of our own: the build's files, a config.ini and the
    // user's set, the English set with its last text ("No alarm") changed.
    const QString folder = path("program");
    QDir().mkpath(folder + "/lib");
    const QDir lib(QStringLiteral(ZD740_BIN_DIR "/lib"));
    for (const QString& name : lib.entryList(QDir::Files))
        QFile::link(lib.filePath(name), folder + "/lib/" + name);
    for (const char* name : {"lang", "plcdrives", "Devices"})
        QFile::link(QStringLiteral(ZD740_BIN_DIR "/") + name, folder + "/" + name);
    QProcess info;
    info.start(Zd740, {"info", lib.filePath("Imm_menu3.dat"), "--json"});
    ASSERT_TRUE(info.waitForFinished(Wait));
    QByteArray json = info.readAllStandardOutput();
    ASSERT_TRUE(json.contains("\"No alarm\""));
    json.replace("\"No alarm\"", "\"All quiet\"");
    QFile edited(path("user.json"));
    ASSERT_TRUE(edited.open(QIODevice::WriteOnly));
    edited.write(json);
    edited.close();
    QProcess create;
    create.start(Zd740, {"create", path("user.json"), "-o", folder + "/lib/defaultimm.dat"});
    ASSERT_TRUE(create.waitForFinished(Wait));
    ASSERT_EQ(create.exitCode(), 0) << create.readAllStandardError().toStdString();

    const auto textsSent = [&](int userMenu) {
        QFile config(folder + "/config.ini");
        EXPECT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(QStringLiteral("[USERMENU]\r\nUSER=%1\r\n").arg(userMenu).toLatin1());
        config.close();
        EXPECT_TRUE(startPanel({"--system-version", "10", "--language", "1"}));
        const Outcome outcome = download({"--program-folder", folder, "--lang", "3"});
        EXPECT_EQ(outcome.exitCode, 0) << outcome.output.toStdString();
        stopPanel();
        const QByteArray memory = read("memory.bin");
        return std::pair(int(std::uint8_t(memory[0x0802])), memory.mid(0xF200, 0x0E00));
    };
    const auto [userName, user] = textsSent(1);
    const auto [englishName, english] = textsSent(0);
    EXPECT_EQ(userName, 250);
    EXPECT_EQ(englishName, 3);
    // The sets differ in their last screen only: the table and the entries
    // before it are the same, the last entry is the changed one.
    int last = 0; // the address in the last used slot of the table: screen 7's entry
    for (int slot = 0; slot < 100; ++slot)
        last = std::max(last, std::uint8_t(english[2 * slot]) << 8 | std::uint8_t(english[2 * slot + 1]));
    ASSERT_GT(last, 0xF2C8);
    EXPECT_EQ(user.left(last - 0xF200), english.left(last - 0xF200));
    EXPECT_NE(user.mid(last - 0xF200, 100), english.mid(last - 0xF200, 100));
}

} // namespace
