// zd740-panel end to end: the test plays Designer on the emulator's
// pseudo-terminal with hand-made frames.

#include "PanelProcess.h"
#include "TestFrames.h"

#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <iterator>

using namespace TestFrames;

namespace {

class PanelEmulatorTest : public ::testing::Test
{
protected:
    QString path(const QString& name) const { return dir_.filePath(name); }

    QByteArray fileBytes(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void writeFile(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Frame lines of the log ("command C address 0xAAAA n N: ...").
    QStringList logLines(const QString& start = QStringLiteral("command ")) const
    {
        QStringList lines;
        for (const QString& line : QString::fromUtf8(fileBytes("log.txt")).split('\n'))
            if (line.startsWith(start))
                lines << line;
        return lines;
    }

    // Memory, system area and log live in the test folder, so a second panel started with the same
    // arguments sees the first one's files.
    QStringList baseArgs() const
    {
        return {"--memory", path("memory.bin"), "--system", path("system.bin"), "--log", path("log.txt")};
    }

    QTemporaryDir dir_;
};

// Stops the test when the emulator did not come up, and shows its failure text.
#define ASSERT_READY(panel) ASSERT_TRUE((panel).ready()) << qPrintable((panel).failure())

TEST_F(PanelEmulatorTest, DownloadErasesWritesAndMarksTheImageValid)
{
    // Old content everywhere shows which blocks the download erased.
    writeFile("memory.bin", QByteArray(0x10000, '\x11'));
    // The bytes follow i × 7 + 3. The first two are 0xFF here and only get their final value from
    // the last frame of the list.
    QByteArray image(613, '\0');
    for (int i = 0; i < image.size(); ++i)
        image[i] = char(i * 7 + 3);
    image[0] = char(0xFF);
    image[1] = char(0xFF);

    // The order is prepare, an erase at 0x0800, 0xFFFF over the first two bytes, the cut image,
    // and last 0x55AA in those two bytes.
    QList<QByteArray> frames{prepare(), frame(3, 0x0800), frame(4, 0x0800, "\xFF\xFF")};
    frames << cut(image, 0x0800, 3, 4) << frame(4, 0x0800, "\x55\xAA");
    {
        PanelProcess panel(baseArgs() << "--exit-after-download");
        ASSERT_READY(panel);
        // The status reply is read before the download.
        EXPECT_EQ(panel.exchange(frame(5, 0), 108).size(), 108);
        for (const QByteArray& f : frames)
            ASSERT_EQ(replyCode(panel.exchange(f, 6), f[2]), Ack)
                << "frame at " << quint8(f[4]) * 256 + quint8(f[3]);
        // The reply to command 6 ends the download; with --exit-after-download the emulator then
        // exits 0.
        const QByteArray end = panel.exchange(frame(6, 0), 108);
        EXPECT_EQ(end.left(4), QByteArray("\xA5\xA5\x06\xAA"));
        EXPECT_EQ(panel.waitForExit(), 0);
    }

    const QByteArray memory = fileBytes("memory.bin");
    ASSERT_EQ(memory.size(), 0x10000);
    EXPECT_EQ(memory.mid(0x0800, 2), QByteArray("\x55\xAA"));
    EXPECT_EQ(memory.mid(0x0802, image.size() - 2), image.mid(2));
    // 0x0800 up to 0x0C00 is 1024 bytes, the two 512-byte blocks the download erased. Whatever the
    // image did not cover reads 0xFF.
    EXPECT_EQ(memory.mid(0x0800 + image.size(), 1024 - image.size()), QByteArray(1024 - image.size(), '\xFF'))
        << "the rest of the two erased blocks";
    // Everything outside those blocks keeps the old 0x11, so nothing else was erased.
    EXPECT_EQ(memory.left(0x0800), QByteArray(0x0800, '\x11'));
    EXPECT_EQ(memory.mid(0x0C00), QByteArray(0x10000 - 0x0C00, '\x11'));
    EXPECT_EQ(fileBytes("system.bin"), QByteArray(0x10000, '\xFF')) << "the prepare frame erases nothing";

    // 6 + 2 data writes and the two marks; the log tells tests what came.
    EXPECT_EQ(logLines("command 4 ").size(), 10);
    EXPECT_EQ(logLines("command 3 ").size(), 4);
    EXPECT_TRUE(logLines().contains("command 3 address 0x0a00 n 0: erase 0x0a00, ack"));

    // The memory survives a restart: the panel reports the image complete
    // and its name field.
    PanelProcess again(baseArgs());
    ASSERT_READY(again);
    const QByteArray status = again.exchange(frame(5, 0), 108);
    ASSERT_EQ(status.size(), 108);
    // With 0x55AA in place, byte 5 reports a complete image, and bytes 9..38 carry the image bytes
    // from offset 2 on.
    EXPECT_EQ(status[5], 1);
    EXPECT_EQ(status.mid(9, 30), image.mid(2, 30));
}

struct StatusCase
{
    QStringList options;
    int systemVersion, picturesVersion, language, id;
};

TEST_F(PanelEmulatorTest, StatusReportCarriesTheConfiguredValues)
{
    // The second case uses the extremes 255 and 0 for the one-byte fields.
    const StatusCase cases[] = {
        {{"--system-version", "7", "--pictures-version", "13", "--language", "2", "--id", "5"}, 7, 13, 2, 5},
        {{"--system-version", "255", "--pictures-version", "0", "--language", "0", "--id", "125"},
         255,
         0,
         0,
         125},
    };
    for (const StatusCase& c : cases) {
        PanelProcess panel(c.options);
        ASSERT_READY(panel);
        const QByteArray reply = panel.exchange(frame(5, 0), 108);
        ASSERT_EQ(reply.size(), 108) << qPrintable(c.options.join(' '));
        EXPECT_EQ(reply.left(3), QByteArray("\xA5\xA5\x05"));
        EXPECT_EQ(quint8(reply[6]), c.systemVersion);
        EXPECT_EQ(quint8(reply[7]), c.picturesVersion);
        EXPECT_EQ(quint8(reply[8]), c.language);
        EXPECT_EQ(quint8(reply[40]), c.id);
        EXPECT_EQ(reply[5], 0) << "erased memory holds no complete image";
        // Waiting 300 ms with no further bytes shows the reply is not longer than 108.
        EXPECT_TRUE(panel.readFor(300).isEmpty()) << "the report is exactly 108 bytes";
    }
}

TEST_F(PanelEmulatorTest, DefaultSystemVersionIsThatOfTheBundledContainer)
{
    // A plain download to a fresh emulator must not need a system update.
    QFile container(QStringLiteral(SYSBIN_FILE));
    ASSERT_TRUE(container.open(QIODevice::ReadOnly));
    // The version double is at bytes 234..241, the same place readContainer reads it, so 242 bytes
    // are enough.
    const QByteArray head = container.read(242);
    ASSERT_EQ(head.size(), 242);
    double version = 0;
    std::memcpy(&version, head.constData() + 234, sizeof version);

    PanelProcess panel({});
    ASSERT_READY(panel);
    const QByteArray reply = panel.exchange(frame(5, 0), 108);
    ASSERT_EQ(reply.size(), 108);
    // Compared as lround(version × 10), the form in which the status byte carries it.
    EXPECT_EQ(quint8(reply[6]), int(std::lround(version * 10)));
}

TEST_F(PanelEmulatorTest, DamagedOrImpossibleFramesAreRefusedAndNotCarriedOut)
{
    // Byte 106 is changed so the checksum no longer matches the frame.
    QByteArray badSum = frame(4, 0x0900, "\x12\x34");
    badSum[106] = char(badSum[106] + 1);
    QByteArray badData = frame(4, 0x0900, "\x12\x34");
    badData[7] = char(0x35); // the sum no longer matches
    // The last argument declares 101 data bytes while only 100 are given.
    const QByteArray tooMuch = frame(4, 0x0900, QByteArray(100, '\x01'), 101);
    // 0xFFF0 + 100 goes past the end of the 0x10000-byte memory.
    const QByteArray pastTheEnd = frame(4, 0xFFF0, QByteArray(100, '\x01'));

    PanelProcess panel(baseArgs());
    ASSERT_READY(panel);
    for (const QByteArray& f : {badSum, badData, tooMuch, pastTheEnd})
        EXPECT_EQ(replyCode(panel.exchange(f, 6), 4), Nak);
    EXPECT_EQ(replyCode(panel.exchange(frame(4, 0x0A00, "\x56\x78"), 6), 4), Ack)
        << "the panel still listens";
    EXPECT_EQ(panel.stop(), 0);

    const QByteArray memory = fileBytes("memory.bin");
    ASSERT_EQ(memory.size(), 0x10000);
    // 0x0900 and 0xFFF0.. still hold the emulator's 0xFF fill.
    EXPECT_EQ(memory.mid(0x0900, 2), QByteArray("\xFF\xFF"));
    EXPECT_EQ(memory.mid(0xFFF0), QByteArray(16, '\xFF'));
    EXPECT_EQ(memory.mid(0x0A00, 2), QByteArray("\x56\x78"));
    EXPECT_TRUE(logLines().contains("command 4 address 0x0900 n 2: bad checksum, nak"));
}

TEST_F(PanelEmulatorTest, EraseTakesTheWholeBlockAndFlashWritesOnlyClearBits)
{
    // With --flash, data written without an erase first comes out damaged,
    // which shows a download that forgot an erase frame.
    for (const bool flash : {false, true}) {
        // 0x0F fill. In flash mode a write can only clear bits, so 0x0F & 0xF0 = 0x00 shows the
        // missing erase, while a plain write leaves 0xF0.
        writeFile("memory.bin", QByteArray(0x10000, '\x0F'));
        {
            QStringList args = baseArgs();
            if (flash)
                args << "--flash";
            PanelProcess panel(args);
            ASSERT_READY(panel);
            EXPECT_EQ(replyCode(panel.exchange(frame(4, 0x4000, "\xF0"), 6), 4), Ack);
            // The erase at 0x4210 must clear the whole 512-byte block 0x4200..0x43FF.
            EXPECT_EQ(replyCode(panel.exchange(frame(3, 0x4210), 6), 3), Ack)
                << "an address inside the block";
            EXPECT_EQ(replyCode(panel.exchange(frame(4, 0x4200, "\xF0"), 6), 4), Ack);
            EXPECT_EQ(panel.stop(), 0);
        }
        const QByteArray memory = fileBytes("memory.bin");
        ASSERT_EQ(memory.size(), 0x10000);
        EXPECT_EQ(quint8(memory[0x4000]), flash ? 0x00 : 0xF0);
        // After the erase, 0x4200 is 0xFF, so the write gives 0xF0 in both modes.
        EXPECT_EQ(quint8(memory[0x4200]), 0xF0);
        EXPECT_EQ(memory.mid(0x4201, 511), QByteArray(511, '\xFF'));
        // The neighbours 0x41FF and 0x4400 keep 0x0F, which shows the erase stopped at the block
        // edges.
        EXPECT_EQ(quint8(memory[0x41FF]), 0x0F);
        EXPECT_EQ(quint8(memory[0x4400]), 0x0F);
    }
}

struct StreamCase
{
    const char* name;
    QByteArray noise; // sent in front of the frame
    int piece;        // the frame goes out in pieces of this size
};

TEST_F(PanelEmulatorTest, FramesAreFoundInPiecesAndBehindNoise)
{
    const StreamCase cases[] = {
        {"one byte at a time", {}, 1},
        {"odd pieces", {}, 7},
        {"noise", QByteArray("\x00\x13\x77\x0D\x0A", 5), 50},
        {"lone sync byte", QByteArray("\x01\xA5\x02", 3), 108},
        {"false frame start", QByteArray("\xA5\xA5\x04\x00\x08\x02\x55", 7), 108},
        {"sync bytes run into the frame", QByteArray("\xA5", 1), 5},
    };
    // One panel serves all cases. Each frame writes 0xC3 to its own address, 0x1000 + 2i, so every
    // case can be found in memory afterwards.
    PanelProcess panel(baseArgs());
    ASSERT_READY(panel);
    int address = 0x1000;
    for (const StreamCase& c : cases) {
        const QByteArray f = frame(4, address, "\xC3");
        panel.sendInPieces(c.noise + f, c.piece);
        EXPECT_EQ(replyCode(panel.read(6), 4), Ack) << c.name;
        EXPECT_TRUE(panel.readFor(200).isEmpty()) << c.name << ": one reply only";
        address += 2;
    }
    EXPECT_EQ(panel.stop(), 0);
    const QByteArray memory = fileBytes("memory.bin");
    for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_EQ(quint8(memory[0x1000 + 2 * i]), 0xC3) << cases[i].name;
    // One log line per case shows that the noise and the false starts were never logged as frames.
    EXPECT_EQ(logLines().size(), int(std::size(cases)));
}

struct FaultCase
{
    const char* option;
    const char* logNote;
    bool carriedOut; // whether the faulty exchange still wrote its byte
};

TEST_F(PanelEmulatorTest, RefusedFramesAreNotCarriedOutLostRepliesAre)
{
    // --nak refuses the frame; --drop and --wrong-command lose or spoil only
    // the reply, so Designer's resend writes the same bytes again.
    const FaultCase cases[] = {
        {"--nak", "refused, nak", false},
        {"--drop", "reply dropped", true},
        {"--wrong-command", "wrong command byte", true},
    };
    for (const FaultCase& c : cases) {
        {
            // --fresh and a count of 1 make only the first exchange faulty; the second frame at
            // 0x2002 must be acknowledged normally.
            PanelProcess panel(baseArgs() << "--fresh" << c.option << "1");
            ASSERT_READY(panel);
            panel.send(frame(4, 0x2000, "\x01"));
            const QByteArray reply = panel.readFor(700);
            // --nak must answer Nak. --drop must give no reply within 700 ms. --wrong-command must
            // give a 6-byte Ack whose command byte is not 4.
            if (QByteArray(c.option) == "--nak") {
                EXPECT_EQ(replyCode(reply, 4), Nak);
            } else if (QByteArray(c.option) == "--drop") {
                EXPECT_TRUE(reply.isEmpty());
            } else {
                ASSERT_EQ(reply.size(), 6);
                EXPECT_NE(reply[2], char(4));
                EXPECT_EQ(quint8(reply[3]), Ack);
            }
            EXPECT_EQ(replyCode(panel.exchange(frame(4, 0x2002, "\x02"), 6), 4), Ack)
                << c.option << ": used up";
            EXPECT_EQ(panel.stop(), 0);
        }
        const QByteArray memory = fileBytes("memory.bin");
        // 0x2002 always holds 0x02. 0x2000 holds 0x01 only when the faulty exchange still wrote,
        // and 0xFF otherwise.
        EXPECT_EQ(memory.mid(0x2000, 4),
                  QByteArray(c.carriedOut ? "\x01\xFF\x02\xFF" : "\xFF\xFF\x02\xFF", 4))
            << c.option;
        const QStringList lines = logLines();
        ASSERT_EQ(lines.size(), 2) << c.option;
        EXPECT_TRUE(lines[0].endsWith(c.logNote)) << qPrintable(lines[0]);
    }
}

struct ReplyCase
{
    QStringList options;
    int noise; // bytes in front of the reply
};

TEST_F(PanelEmulatorTest, RepliesArriveWholeUnderLineFaultsAndPacing)
{
    const ReplyCase cases[] = {
        {{"--garbage", "5"}, 5},
        {{"--chunk", "3"}, 0},
        {{"--chunk", "10", "--chunk-pause", "30", "--delay", "100"}, 0},
        {{"--pace", "--baud", "19200"}, 0},
        {{"--pace", "--baud", "9600", "--chunk", "40"}, 0},
    };
    for (const ReplyCase& c : cases) {
        PanelProcess panel(c.options);
        ASSERT_READY(panel);
        // exchange reads noise + 108 bytes, so noise arriving in front of the reply is counted.
        const QByteArray reply = panel.exchange(frame(5, 0), c.noise + 108);
        ASSERT_EQ(reply.size(), c.noise + 108) << qPrintable(c.options.join(' '));
        // Noise containing 0xA5 could look like the start of a reply, so the check rules it out.
        EXPECT_FALSE(reply.left(c.noise).contains('\xA5')) << "noise never looks like a reply start";
        EXPECT_EQ(reply.mid(c.noise, 3), QByteArray("\xA5\xA5\x05"));
        // Only the next reply carries noise.
        EXPECT_EQ(replyCode(panel.exchange(frame(3, 0x3000), 6), 3), Ack) << qPrintable(c.options.join(' '));
    }
}

TEST_F(PanelEmulatorTest, SilentPanelsAnswerNothing)
{
    {
        // A silent panel answers neither prepare nor status within 700 ms.
        PanelProcess panel(baseArgs() << "--silent");
        ASSERT_READY(panel);
        panel.send(prepare());
        panel.send(frame(5, 0));
        EXPECT_TRUE(panel.readFor(700).isEmpty());
    }
    {
        // Command 6 goes unanswered, yet the panel still ends the download and exits.
        PanelProcess panel(baseArgs() << "--no-reply-to"
                                      << "6"
                                      << "--exit-after-download");
        ASSERT_READY(panel);
        EXPECT_EQ(replyCode(panel.exchange(frame(4, 0x0800, "\x55\xAA"), 6), 4), Ack);
        panel.send(frame(6, 0));
        EXPECT_EQ(panel.waitForExit(), 0) << "the download still ends";
        EXPECT_TRUE(panel.readFor(300).isEmpty());
    }
    // The write from the second panel is kept in the memory file both panels share.
    EXPECT_EQ(fileBytes("memory.bin").mid(0x0800, 2), QByteArray("\x55\xAA"));
}

struct SystemCase
{
    const char* name;
    bool damaged;
    int systemVersion, id; // reported after the download
};

TEST_F(PanelEmulatorTest, SystemUpdateChangesWhatThePanelReports)
{
    int code = 0;
    const QString programFile = path("program.bin");
    // panel-program builds a 1300-byte program with id 7 and version 1.2, so an accepted update
    // reports version 12 (1.2 × 10) and id 7.
    PanelProcess::runTool(QStringLiteral(MKSYSBIN_EXE),
                          {"panel-program", programFile, "--id", "7", "--version", "1.2", "--size", "1300"},
                          &code);
    ASSERT_EQ(code, 0);
    QFile file(programFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray program = file.readAll();
    ASSERT_EQ(program.size(), 1300);

    const SystemCase cases[] = {{"intact program", false, 12, 7}, {"damaged program", true, 3, 0}};
    for (const SystemCase& c : cases) {
        QByteArray sent = program;
        if (c.damaged)
            sent[700] = char(sent[700] ^ 0x01);
        PanelProcess panel({"--system", path("system.bin"), "--fresh", "--system-version", "3", "--id", "0"});
        ASSERT_READY(panel);
        ASSERT_EQ(replyCode(panel.exchange(prepare(), 6), 3), Ack);
        for (const QByteArray& f : cut(sent, 0x0000, 1, 2))
            ASSERT_EQ(replyCode(panel.exchange(f, 6), f[2]), Ack) << c.name;
        ASSERT_EQ(panel.exchange(frame(6, 0), 108).size(), 108);
        const QByteArray status = panel.exchange(frame(5, 0), 108);
        ASSERT_EQ(status.size(), 108);
        EXPECT_EQ(quint8(status[6]), c.systemVersion) << c.name;
        EXPECT_EQ(quint8(status[40]), c.id) << c.name;
        EXPECT_EQ(panel.stop(), 0);
        // The sent bytes reach system.bin even when the program is damaged.
        EXPECT_EQ(fileBytes("system.bin").left(sent.size()), sent) << c.name;
    }

    // A panel started on the intact program's area reports it, unless told otherwise.
    QByteArray area = program.leftJustified(0x10000, '\xFF');
    writeFile("system.bin", area);
    PanelProcess fromFile({"--system", path("system.bin")});
    ASSERT_READY(fromFile);
    const QByteArray status = fromFile.exchange(frame(5, 0), 108);
    ASSERT_EQ(status.size(), 108);
    EXPECT_EQ(quint8(status[6]), 12);
    EXPECT_EQ(quint8(status[40]), 7);
}

TEST_F(PanelEmulatorTest, CommandLineMistakesAreReported)
{
    const QStringList mistakes[] = {
        {"--no-such-option"}, {"--baud", "fast"}, {"--id", "256"}, {"--port", path("no-port")}};
    for (const QStringList& args : mistakes) {
        int code = 0;
        const QByteArray output = PanelProcess::runTool(QStringLiteral(ZD740_PANEL_EXE), args, &code);
        // Each mistake must give exit code 2 and an output starting with "zd740-panel: ".
        EXPECT_EQ(code, 2) << qPrintable(args.join(' '));
        EXPECT_TRUE(output.startsWith("zd740-panel: ")) << output.constData();
    }
    int code = 0;
    // --help exits 0 and must mention the options tests use most.
    const QByteArray help = PanelProcess::runTool(QStringLiteral(ZD740_PANEL_EXE), {"--help"}, &code);
    EXPECT_EQ(code, 0);
    for (const char* option : {"--memory", "--pace", "--drop", "--no-reply-to", "--exit-after-download"})
        EXPECT_TRUE(help.contains(option)) << option;
}

} // namespace
