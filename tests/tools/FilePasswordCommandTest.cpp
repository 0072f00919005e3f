// zd740 on a project protected by a file password: every command that opens
// a project refuses it without --password or with a wrong one, and works with
// the password or the recovery code.

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString Zd740 = QStringLiteral(ZD740_BIN_DIR "/zd740");
constexpr int Wait = 60000;

struct Outcome
{
    int exitCode = -1;
    QString output;
};

// Standard output and standard error are merged, so each expected message is found wherever zd740
// prints it. On a time-out the default Outcome comes back with exitCode -1, so exit-code checks
// fail instead of the test hanging.
Outcome zd740(const QStringList& args)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(Zd740, args);
    if (!process.waitForFinished(Wait))
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAll())};
}

class FilePasswordCommand : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // "Sesame" scrambled: each byte complemented, the order reversed.
        QByteArray scrambled = QByteArrayLiteral("Sesame");
        std::reverse(scrambled.begin(), scrambled.end());
        for (char& c : scrambled)
            c = char(~c);
        QFile json(dir.filePath("p.json"));
        ASSERT_TRUE(json.open(QIODevice::WriteOnly));
        // The scrambled password goes into FilePassword as hex text. The single screen with one
        // text object gives build and render something to produce.
        json.write(R"({"PlcCode": 2, "FilePassword": ")" + scrambled.toHex() + R"(", "Screens": [
                      {"ScreenNo": 1, "Objects": [{"TypeCode": 413, "X": 0, "Y": 0, "Width": 40,
                       "Height": 16, "Text": "Hello"}]}]})");
        json.close();
        // If create fails, the ASSERT stops the test here, so no test runs against a missing
        // project.
        const Outcome created = zd740({"create", dir.filePath("p.json"), "-o", project()});
        ASSERT_EQ(created.exitCode, 0) << created.output.toStdString();
    }
    QString project() const { return dir.filePath("p.lzd"); }

    // Each test gets its own fresh directory, so files written by one test never reach another.
    QTemporaryDir dir;
};

TEST_F(FilePasswordCommand, EveryCommandRefusesTheFileWithoutItsPassword)
{
    // The ports do not exist. The password message is still expected, so the file must be refused
    // before any port is opened.
    const QList<QStringList> commands = {
        {"info", project()},
        {"build", project(), "-o", dir.filePath("image.bin")},
        {"render", project(), "-o", dir.filePath("screen.png")},
        {"download", project(), "--port", "/dev/zd740-no-such-port"},
        {"simulate", project(), "--port", "/dev/zd740-no-such-port"},
    };
    for (const QStringList& command : commands) {
        Outcome run = zd740(command);
        EXPECT_EQ(run.exitCode, 1) << command[0].toStdString() << ": " << run.output.toStdString();
        EXPECT_TRUE(run.output.contains("protected by a password; give its password with --password TEXT"))
            << command[0].toStdString() << ": " << run.output.toStdString();

        // "sesame" differs from the real password only in the case of its first letter, so it must
        // be rejected as wrong.
        run = zd740(command + QStringList{"--password", "sesame"});
        EXPECT_EQ(run.exitCode, 1) << command[0].toStdString();
        EXPECT_TRUE(run.output.contains("the password given with --password is wrong"))
            << command[0].toStdString() << ": " << run.output.toStdString();
    }
    // --password with no value is a usage error with status 2, not 1. The later check shows that
    // no refused run wrote an image.
    EXPECT_EQ(zd740({"build", project(), "--password"}).exitCode, 2);
    EXPECT_FALSE(QFile::exists(dir.filePath("image.bin")));
}

TEST_F(FilePasswordCommand, ThePasswordOrTheRecoveryCodeOpensIt)
{
    Outcome run = zd740({"build", project(), "-o", dir.filePath("image.bin"), "--password", "Sesame"});
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_GT(QFile(dir.filePath("image.bin")).size(), 0);

    // The recovery code is accepted in place of the password, here given before the project path.
    run = zd740({"info", "--password", "5301", project()});
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("file password set")) << run.output.toStdString();

    run = zd740({"render", project(), "--password", "Sesame", "-o", dir.filePath("screen.png")});
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath("screen.png")));
}

} // namespace
