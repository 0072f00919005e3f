// Atomic saves: what a save killed half way leaves behind has a name no user
// file has, and the next save into the folder clears it, touching nothing else.

#include "AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class AtomicSave : public ::testing::Test
{
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray read(const QString& name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    QStringList files() const
    {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(AtomicSave, TemporaryNamesAreOursAlone)
{
    const QString prefix = AtomicSaveTempPrefix("target.lzd");
    EXPECT_EQ(prefix, ".target.lzd.zd740-save-");
    EXPECT_TRUE(IsAtomicSaveTempName(prefix + "a1B2c3"));
    // The names a user file or another program's temporary file has.
    for (const char* other :
         {"target.lzd", "target.lzd.a1B2c3", ".target.lzd.a1B2c3", ".target.lzd.zd740-save-",
          ".target.lzd.zd740-save-a1B2c", ".target.lzd.zd740-save-a1B2c3.bak", "target.lzd.zd740-save-a1B2c3",
          ".target.lzd.zd740-save-a1-2c3"})
        EXPECT_FALSE(IsAtomicSaveTempName(QString::fromLatin1(other))) << other;
    // A long name still leaves room for the mark within 255 bytes.
    const QString longName(250, QLatin1Char('n'));
    EXPECT_LE(QFile::encodeName(AtomicSaveTempPrefix(longName) + "a1B2c3").size(), 255);
    QString error;
    ASSERT_TRUE(WriteFileAtomically(path(longName), "long", &error)) << error.toStdString();
    EXPECT_EQ(read(longName), "long");
}

TEST_F(AtomicSave, TheNextSaveClearsWhatAKilledSaveLeft)
{
    write("target.lzd", "old");
    // What a save killed between writing and renaming leaves, of this file
    // and (an old one) of another; and files of the user that look alike.
    write(".target.lzd.zd740-save-Ab12Cd", QByteArray(4096, 'x'));
    write(".other.lzd.zd740-save-Zz99Yy", "stale");
    write(".young.lzd.zd740-save-Yy11Xx", "may be another save running now");
    const QDateTime old = QDateTime::currentDateTime().addSecs(-3600);
    {
        QFile stale(path(".other.lzd.zd740-save-Zz99Yy"));
        ASSERT_TRUE(stale.open(QIODevice::ReadWrite));
        ASSERT_TRUE(stale.setFileTime(old, QFileDevice::FileModificationTime));
    }
    const QStringList users = {"target.lzd.Ab12Cd", "target.lzd~", ".target.lzd.zd740-save-notes.txt"};
    for (const QString& name : users)
        write(name, "user file");

    QString error;
    ASSERT_TRUE(WriteFileAtomically(path("target.lzd"), "new", &error)) << error.toStdString();
    EXPECT_EQ(read("target.lzd"), "new");
    QStringList expected = users;
    expected << "target.lzd"
             << ".young.lzd.zd740-save-Yy11Xx";
    expected.sort();
    EXPECT_EQ(files(), expected);
}

TEST_F(AtomicSave, AKilledSaveLeavesTheOldFileAndOnlyOurTemporaryFile)
{
    write("target.lzd", "old");
    // A child that saves 64 MB is killed while it writes; whatever moment the
    // kill hits, the old file is whole and the only other file is ours.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        for (;;)
            WriteFileAtomically(path("target.lzd"), QByteArray(64 * 1024 * 1024, 'n'));
    }
    // Wait until the child has a temporary file, then kill it.
    for (int i = 0; i < 6000 && files().size() < 2; ++i)
        ::usleep(10 * 1000);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);

    const QByteArray now = read("target.lzd");
    EXPECT_TRUE(now == "old" || now == QByteArray(64 * 1024 * 1024, 'n')) << "a cut file: " << now.size();
    for (const QString& name : files())
        EXPECT_TRUE(name == "target.lzd" || IsAtomicSaveTempName(name)) << name.toStdString();

    ASSERT_TRUE(WriteFileAtomically(path("target.lzd"), "saved again"));
    EXPECT_EQ(files(), QStringList{"target.lzd"});
}

TEST_F(AtomicSave, PermissionsAndLinksAreKeptAndFoldersRefused)
{
    write("target.lzd", "old");
    ASSERT_EQ(::chmod(QFile::encodeName(path("target.lzd")).constData(), 0640), 0);
    ASSERT_TRUE(WriteFileAtomically(path("target.lzd"), "new"));
    struct stat st = {};
    ASSERT_EQ(::stat(QFile::encodeName(path("target.lzd")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    // Saving through a link replaces the file it names; the link stays.
    ASSERT_TRUE(QFile::link(path("target.lzd"), path("link.lzd")));
    ASSERT_TRUE(WriteFileAtomically(path("link.lzd"), "through the link"));
    EXPECT_TRUE(QFileInfo(path("link.lzd")).isSymLink());
    EXPECT_EQ(read("target.lzd"), "through the link");

    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.lzd"));
    QString error;
    EXPECT_FALSE(WriteFileAtomically(path("folder.lzd"), "x", &error));
    EXPECT_EQ(error, "it is a folder");
    EXPECT_FALSE(WriteFileAtomically(path("no/such/folder.lzd"), "x", &error));
    EXPECT_TRUE(error.contains("does not exist")) << error.toStdString();
    EXPECT_EQ(files(), (QStringList{"link.lzd", "target.lzd"}));
}
