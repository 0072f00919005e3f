// Projects and the clipboard file given paths that are no files of ours: a
// folder, a FIFO, a device, a link loop. Each is named for what it is, in
// plain words and in the language texts, and a FIFO is never waited on.

#include "AppPaths.h"
#include "ClipboardFile.h"
#include "ProjectFile.h"
#include "TProgramObj.h"
#include "TempProgramFolder.h"
#include "Watchdog.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class OddProjectPaths : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo.lzd")).constData(), 0600), 0);
        ASSERT_TRUE(QDir().mkpath(path("folder.lzd")));
        ASSERT_TRUE(QFile::link(path("loop.lzd"), path("loop.lzd")));
    }
    QString path(const QString& name) const { return folder.path(name); }

    TempProgramFolder folder;
    Watchdog watchdog; // an open that waits on the FIFO ends the run
};

// The language texts as a file gives them, with their places for the path.
QString texts(int key)
{
    switch (key) {
    case 295:
        return QStringLiteral("[missing]");
    case 1200:
        return QStringLiteral("[folder %1]");
    case 1201:
        return QStringLiteral("[not a file %1]");
    case 1202:
        return QStringLiteral("[unreadable %1: %2]");
    default:
        return QStringLiteral("unknown");
    }
}

} // namespace

TEST_F(OddProjectPaths, EachIsNamedForWhatItIs)
{
    const QString loopReason = QStringLiteral("Too many levels of symbolic links");
    struct Case
    {
        QString path;
        ProjectFile::Error error;
        QString plain;
        QString translated;
    };
    using E = ProjectFile::Error;
    const Case cases[] = {
        {path("fifo.lzd"), E::NotAFile, path("fifo.lzd") + " is not a regular file (a FIFO)",
         "[not a file " + path("fifo.lzd") + "]"},
        {path("folder.lzd"), E::NotAFile, path("folder.lzd") + " is a folder",
         "[folder " + path("folder.lzd") + "]"},
        {path("loop.lzd"), E::NotAFile, path("loop.lzd") + " cannot be read: " + loopReason,
         "[unreadable " + path("loop.lzd") + ": " + loopReason + "]"},
        {"/dev/null", E::NotAFile, "/dev/null is not a regular file (a device)", "[not a file /dev/null]"},
        {path("missing.lzd"), E::MissingFile, path("missing.lzd") + ": the file does not exist",
         "[missing]" + path("missing.lzd")},
    };
    for (const Case& c : cases) {
        const ProjectFile::Result r = ProjectFile::open(c.path);
        EXPECT_EQ(r.error, c.error) << c.path.toStdString();
        EXPECT_EQ(r.message(), c.plain);
        EXPECT_EQ(r.message(texts), c.translated);
        EXPECT_FALSE(ProjectFile::CheckProjectFile(c.path).ok);
    }
    EXPECT_EQ(ProjectFile::CheckProjectFile(path("fifo.lzd")).problem, "is not a regular file (a FIFO)");
    EXPECT_EQ(ProjectFile::CheckProjectFile(path("folder.lzd")).problem, "is a folder");

    // A save onto a folder is refused with the folder kept.
    TProgramObj project;
    const ProjectFile::Result saved = ProjectFile::save(project, path("folder.lzd"), 1);
    EXPECT_EQ(saved.error, E::WriteFailed);
    EXPECT_TRUE(QFileInfo(path("folder.lzd")).isDir());
}

TEST_F(OddProjectPaths, AClipboardFileThatIsNoFileIsDamagedAndSaysWhy)
{
    struct Case
    {
        const char* source;
        const char* says;
    };
    for (const Case& c :
         {Case{"fifo.lzd", "is not a regular file (a FIFO)"}, Case{"folder.lzd", "is a folder"}}) {
        QFile::remove(ClipboardFile::path());
        QDir().rmdir(ClipboardFile::path());
        ASSERT_TRUE(QFile::rename(path(QString::fromLatin1(c.source)), ClipboardFile::path())) << c.source;
        TProgramObj project;
        QString problem;
        EXPECT_EQ(project.Paste(1, &problem), ClipboardFile::Damaged) << c.source;
        EXPECT_EQ(problem, ClipboardFile::path() + QLatin1Char(' ') + QLatin1String(c.says));
        EXPECT_TRUE(project.FindScreen(1)->Objects.empty());
    }
}
