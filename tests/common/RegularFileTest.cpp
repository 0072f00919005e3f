// Paths that are not regular files, given to every reader in common/: the
// shared check says what they are, and no reader waits on a FIFO or reads a
// folder or a device as if it were one of our files.

#include "RegularFile.h"

#include "ConfigFile.h"
#include "IniFile.h"
#include "LanguageText.h"
#include "TempProgramFolder.h"
#include "Watchdog.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using P = RegularFile::Problem;

// A folder with one path of each kind a user can hand us by mistake.
class OddPaths : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder.write("plain.ini", "[A]\r\nB=1\r\n");
        ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo.ini")).constData(), 0600), 0);
        ASSERT_TRUE(QDir().mkpath(path("folder.ini")));
        ASSERT_TRUE(QFile::link(path("loop.ini"), path("loop.ini")));
        ASSERT_TRUE(QFile::link(path("fifo.ini"), path("link-to-fifo.ini")));
        ASSERT_TRUE(QFile::link(path("plain.ini"), path("link-to-plain.ini")));
        socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path("socket.ini"));
        ASSERT_LT(size_t(name.size()), sizeof address.sun_path);
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        ASSERT_EQ(::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }
    void TearDown() override { ::close(socket_); }

    QString path(const QString& name) const { return folder.path(name); }

    TempProgramFolder folder;
    Watchdog watchdog; // a reader that waits on the FIFO ends the run
    int socket_ = -1;
};

struct Case
{
    const char* name;
    P problem;
    const char* says;
};

const Case OddCases[] = {
    {"fifo.ini", P::NotRegular, "is not a regular file (a FIFO)"},
    {"link-to-fifo.ini", P::NotRegular, "is not a regular file (a FIFO)"},
    {"folder.ini", P::Folder, "is a folder"},
    {"loop.ini", P::Unreadable, "cannot be read: Too many levels of symbolic links"},
    {"socket.ini", P::NotRegular, "is not a regular file (a socket)"},
    {"missing.ini", P::Missing, "does not exist"},
    {"missing/below.ini", P::Missing, "does not exist"},
    {"plain.ini/below.ini", P::Missing, "does not exist"},
};

} // namespace

TEST_F(OddPaths, TheCheckAndTheReadSayWhatStandsThere)
{
    for (const Case& c : OddCases) {
        const QString p = path(QString::fromLatin1(c.name));
        EXPECT_EQ(RegularFile::check(p).problem, c.problem) << c.name;
        RegularFile::Check why;
        EXPECT_FALSE(RegularFile::readAll(p, &why).has_value()) << c.name;
        EXPECT_EQ(why.problem, c.problem) << c.name;
        // The link loop ends with the system's words.
        EXPECT_TRUE(why.describe(p).startsWith(p + QLatin1Char(' ') + QLatin1String(c.says)))
            << why.describe(p).toStdString();
    }
    // A device is named too, and never read (it would not end).
    const RegularFile::Check device = RegularFile::check(QStringLiteral("/dev/zero"));
    EXPECT_EQ(device.describe(), "is not a regular file (a device)");
    EXPECT_FALSE(RegularFile::readAll(QStringLiteral("/dev/zero")).has_value());

    for (const char* good : {"plain.ini", "link-to-plain.ini"}) {
        RegularFile::Check why;
        EXPECT_EQ(RegularFile::readAll(path(QString::fromLatin1(good)), &why), QByteArray("[A]\r\nB=1\r\n"))
            << good;
        EXPECT_TRUE(why.ok());
        EXPECT_EQ(why.size, 10);
    }
    RegularFile::Check why;
    EXPECT_FALSE(RegularFile::readAll(path("plain.ini"), &why, 9).has_value());
    EXPECT_EQ(why.describe(), "is far too large (10 bytes)");
}

TEST_F(OddPaths, IniFilesInTheirPlaceReadAsMissingAndAreNeverReplaced)
{
    for (const Case& c : OddCases) {
        if (c.problem == P::Missing)
            continue;
        IniFile ini(path(QString::fromLatin1(c.name)));
        EXPECT_FALSE(ini.exists()) << c.name;
        EXPECT_EQ(ini.check().problem, c.problem) << c.name;
        EXPECT_FALSE(ini.readBytes("A", "B").has_value()) << c.name;
        EXPECT_FALSE(ini.writeInt("A", "B", 2)) << c.name;
        EXPECT_TRUE(ini.errorString().contains(QLatin1String(c.says))) << ini.errorString().toStdString();
    }
    EXPECT_TRUE(QFileInfo(path("fifo.ini")).isSymLink() || !QFileInfo(path("fifo.ini")).isFile());
    struct stat st = {};
    ASSERT_EQ(::stat(QFile::encodeName(path("fifo.ini")).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the FIFO is still a FIFO";
    EXPECT_TRUE(QFileInfo(path("folder.ini")).isDir());
}

TEST_F(OddPaths, OptionsAndLanguageFilesThatAreFifosOrFoldersGiveNoValues)
{
    for (const char* odd : {"fifo.ini", "folder.ini"}) {
        // config.ini itself.
        QFile::remove(path("config.ini"));
        ASSERT_TRUE(QFile::rename(path(QString::fromLatin1(odd)), path("config.ini"))) << odd;
        int value = 7;
        EXPECT_FALSE(ReadConfigInt("LANGUAGE", "INDEX", value)) << odd;
        EXPECT_EQ(value, 7);
        EXPECT_FALSE(WriteConfigInt("LANGUAGE", "INDEX", 3)) << odd;
        ASSERT_TRUE(QFile::rename(path("config.ini"), path(QString::fromLatin1(odd))));

        // A language file: as if there were none.
        QDir().mkpath(path("lang"));
        ASSERT_TRUE(QFile::rename(path(QString::fromLatin1(odd)), LanguageFilePath(3))) << odd;
        EXPECT_FALSE(LanguageFileExists(3)) << odd;
        EXPECT_EQ(LanguageText(3, 5), QString()) << odd;
        EXPECT_EQ(LanguageText(3, 5, "fallback"), "fallback") << odd;
        ASSERT_TRUE(QFile::rename(LanguageFilePath(3), path(QString::fromLatin1(odd))));
    }
}

TEST(LanguageTextCap, AHugeCaptionIsCutAsItIsRead)
{
    TempProgramFolder folder;
    // One 20 MB line among ordinary keys, as found in a damaged file.
    QByteArray text = "[CAPTION]\r\nCAPTIONM4=File\r\nCAPTIONM5=";
    text += QByteArray(20 * 1024 * 1024, 'W');
    text += "\r\nCAPTIONM6=After\r\n";
    folder.write("lang/Lang003.dat", text);

    const QString huge = LanguageText(3, 5);
    EXPECT_EQ(huge, QString(MaxLanguageTextChars, QLatin1Char('W')));
    EXPECT_EQ(LanguageText(3, 5, "x").size(), MaxLanguageTextChars);
    EXPECT_EQ(LanguageText(3, 4), "File");
    EXPECT_EQ(LanguageText(3, 6), "After"); // the keys after the long line are still found

    // Chinese text is cut at a whole character.
    folder.write("lang/Lang001.dat", "[CAPTION]\r\nCAPTIONM5=" + QByteArray(3000, '\xB0') + "\r\n");
    const QString chinese = LanguageText(1, 5);
    EXPECT_LE(chinese.size(), MaxLanguageTextChars);
    EXPECT_FALSE(chinese.contains(QChar::ReplacementCharacter));
}
