/*
 * Tests AppPaths: the program folder, where written files go when that folder can or cannot be
 * written, case-blind folder names, and emptying the scratch folder. The ScratchFolderTest cases
 * stand in for other running programs with OtherProgram, which holds an flock on a lock file under
 * temp/.instances. A held main.lock sends this process to its own temp/instance-<pid>/ folder, and
 * emptying keeps whatever a held lock guards. TearDown releases the scratch folder after each case
 * so the lock this process took does not outlive it.
 */
#include "AppPaths.h"

#include "ScopedEnvironment.h"
#include "TempProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

TEST(AppPaths, TheProgramFolderIsTheExecutablesFolder)
{
    // An empty folder clears any override, so the folder falls back to that of the test binary,
    // which the last check finds by its name common_tests.
    AppPaths::setProgramFolder({});
    const QString folder = AppPaths::programFolder();
    EXPECT_TRUE(folder.endsWith(u'/'));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(QFileInfo::exists(folder + "common_tests")) << folder.toStdString();
}

TEST(AppPaths, AWritableProgramFolderKeepsWhatTheProgramWrites)
{
    TempProgramFolder folder;
    EXPECT_EQ(AppPaths::dataFolder(), folder.path());
    EXPECT_EQ(AppPaths::configFile(), folder.path("config.ini"));
    EXPECT_EQ(AppPaths::exceptionLogFile(), folder.path("except.txt"));
    EXPECT_EQ(AppPaths::recentFilesFile(), folder.path("filerecordlist.rec"));
    EXPECT_EQ(AppPaths::scratchFolder(), folder.path("temp/"));
    // Asking for the scratch folder also creates it.
    EXPECT_TRUE(QFileInfo(folder.path("temp")).isDir());
    EXPECT_EQ(AppPaths::projectsFolder(), folder.path("Projects/"));
}

TEST(AppPaths, AProgramFolderThatCannotBeWrittenSendsWritesToTheUserFolder)
{
    QTemporaryDir config;
    ScopedEnvironment environment;
    environment.set("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    AppPaths::setProgramFolder("/nonexistent/zd740/bundle");
    EXPECT_EQ(AppPaths::dataFolder(), config.path() + "/zd740-designer/");
    EXPECT_EQ(AppPaths::configFile(), config.path() + "/zd740-designer/config.ini");
    // Only written files move to the user folder; lang is still read from the program folder.
    EXPECT_EQ(AppPaths::langFolder(), "/nonexistent/zd740/bundle/lang/");
    // Clears the override so later tests see the executable's folder again.
    AppPaths::setProgramFolder({});
}

TEST(AppPaths, FolderNamesMatchWithoutRegardToCase)
{
    TempProgramFolder folder;
    // Folders already on disk in another case are used as they are, and no lower-case twin is
    // made, as the last check shows.
    QDir().mkpath(folder.path("Temp"));
    QDir().mkpath(folder.path("Lang"));
    QDir().mkpath(folder.path("LIB"));
    EXPECT_EQ(AppPaths::scratchFolder(), folder.path("Temp/"));
    EXPECT_EQ(AppPaths::langFolder(), folder.path("Lang/"));
    EXPECT_EQ(AppPaths::libFolder(), folder.path("LIB/"));
    EXPECT_EQ(AppPaths::devicesFolder(), folder.path("Devices/")); // missing: the usual name
    EXPECT_FALSE(QFileInfo::exists(folder.path("temp")));
}

TEST(AppPaths, EmptyingTheScratchFolderKeepsItsSubfolders)
{
    TempProgramFolder folder;
    folder.touch("temp/a.txt");
    folder.touch("temp/sub/b.bmp");
    folder.touch("temp/sub/deeper/c");
    folder.touch("temp/.hidden");
    folder.touch("keep.txt");
    AppPaths::emptyScratchFolder();
    EXPECT_TRUE(QDir(folder.path("temp/sub/deeper")).exists());
    // Files, hidden ones too, go at every depth, while every folder stays.
    EXPECT_TRUE(QDir(folder.path("temp")).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder.path("temp/sub/b.bmp")));
    EXPECT_FALSE(QFileInfo::exists(folder.path("temp/sub/deeper/c")));
    EXPECT_TRUE(QFileInfo::exists(folder.path("keep.txt")));
}

// Another running program, as far as the scratch folder can tell: it holds
// the lock of its folder for as long as it runs.
class OtherProgram
{
public:
    explicit OtherProgram(const QString& lockPath)
    {
        QDir().mkpath(QFileInfo(lockPath).absolutePath());
        fd_ = ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        // True only when the exclusive, non-blocking lock is won, so it is false while this
        // process already holds that file.
        running_ = fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0;
    }
    ~OtherProgram() { end(); }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    bool running() const { return running_; }
    // Ends the way a crash does: the lock file stays, nobody holds it.
    void end()
    {
        // Closing drops the flock but leaves the file, unlike releaseScratchFolder, which removes
        // main.lock.
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
    bool running_ = false;
};

class ScratchFolderTest : public ::testing::Test
{
protected:
    void TearDown() override { AppPaths::releaseScratchFolder(); }

    static QString pid() { return QString::number(QCoreApplication::applicationPid()); }
    bool exists(const QString& name) const { return QFileInfo::exists(folder.path(name)); }

    TempProgramFolder folder;
};

TEST_F(ScratchFolderTest, AProgramStartedWhileAnotherRunsNeverEmptiesTheOthersFiles)
{
    // Holding main.lock first makes this process the second program.
    OtherProgram first(folder.path("temp/.instances/main.lock"));
    ASSERT_TRUE(first.running());
    folder.touch("temp/PackCode1.txt");
    folder.touch("temp/sub/bmp0.bmp");
    folder.write("temp/Clipboard.dat", "objects");

    const QString mine = AppPaths::scratchFolder();
    // The second program writes in its own folder, while the shared folder and the clipboard stay
    // in temp/.
    EXPECT_EQ(mine, folder.path("temp/instance-" + pid() + "/"));
    EXPECT_EQ(AppPaths::sharedScratchFolder(), folder.path("temp/"));
    EXPECT_EQ(AppPaths::clipboardFile(), folder.path("temp/Clipboard.dat"));
    folder.touch("temp/instance-" + pid() + "/PackCode2.txt");
    folder.touch("temp/instance-" + pid() + "/deeper/x.txt");

    // Emptying clears only this program's own folder and keeps its subfolders.
    AppPaths::emptyScratchFolder();
    EXPECT_TRUE(exists("temp/PackCode1.txt"));
    EXPECT_TRUE(exists("temp/sub/bmp0.bmp"));
    EXPECT_TRUE(exists("temp/Clipboard.dat"));
    EXPECT_FALSE(exists("temp/instance-" + pid() + "/PackCode2.txt"));
    EXPECT_FALSE(exists("temp/instance-" + pid() + "/deeper/x.txt"));
    EXPECT_TRUE(QFileInfo(mine + "deeper").isDir());
}

TEST_F(ScratchFolderTest, TheFirstProgramRemovesOnlyTheFoldersOfProgramsThatEnded)
{
    // This process takes main.lock, so it is the first program.
    ASSERT_EQ(AppPaths::scratchFolder(), folder.path("temp/"));
    // The lock instance-777.lock guards the folder instance-777, which must survive the emptying.
    OtherProgram second(folder.path("temp/.instances/instance-777.lock"));
    ASSERT_TRUE(second.running());
    folder.touch("temp/instance-777/CommRS5.txt");
    folder.touch("temp/instance-555/ended-cleanly.txt"); // its lock went with it
    folder.touch("temp/instance-556/crashed.txt");
    folder.write("temp/.instances/instance-556.lock", "556\n"); // nobody holds it
    folder.touch("temp/instance-notes/kept.txt"); // not a program's folder: emptied like any other
    folder.write("temp/Clipboard.dat", "objects");
    folder.touch("temp/PackCode1.txt");

    AppPaths::emptyScratchFolder();
    EXPECT_TRUE(exists("temp/instance-777/CommRS5.txt"));
    EXPECT_TRUE(exists("temp/Clipboard.dat")) << "the second program may still paste it";
    EXPECT_FALSE(exists("temp/instance-555"));
    EXPECT_FALSE(exists("temp/instance-556"));
    EXPECT_FALSE(exists("temp/.instances/instance-556.lock"));
    EXPECT_FALSE(exists("temp/instance-notes/kept.txt"));
    EXPECT_TRUE(exists("temp/instance-notes"));
    EXPECT_FALSE(exists("temp/PackCode1.txt"));

    // With no other lock held, emptying also takes 777's folder and the clipboard, while this
    // process keeps its main.lock.
    second.end();
    AppPaths::emptyScratchFolder();
    EXPECT_FALSE(exists("temp/instance-777"));
    EXPECT_FALSE(exists("temp/Clipboard.dat")) << "nobody else runs: a clipboard of an earlier run";
    EXPECT_TRUE(exists("temp/.instances/main.lock"));
}

TEST_F(ScratchFolderTest, TheLockOfAProgramThatCrashedIsTakenOver)
{
    OtherProgram crashed(folder.path("temp/.instances/main.lock"));
    ASSERT_TRUE(crashed.running());
    // The file stays but is unheld, as after a crash, so this process can lock it.
    crashed.end();
    ASSERT_TRUE(exists("temp/.instances/main.lock"));
    EXPECT_EQ(AppPaths::scratchFolder(), folder.path("temp/"));
}

TEST_F(ScratchFolderTest, ReleasingLetsTheNextStartWorkInTheSharedFolder)
{
    ASSERT_EQ(AppPaths::scratchFolder(), folder.path("temp/"));
    OtherProgram meanwhile(folder.path("temp/.instances/main.lock"));
    // This process already holds main.lock, so the flock fails.
    EXPECT_FALSE(meanwhile.running());

    AppPaths::releaseScratchFolder();
    // Releasing deletes main.lock as well as unlocking it.
    EXPECT_FALSE(exists("temp/.instances/main.lock"));
    OtherProgram next(folder.path("temp/.instances/main.lock"));
    EXPECT_TRUE(next.running());
}

TEST_F(ScratchFolderTest, AScratchFolderDeletedUnderARunningProgramComesBack)
{
    ASSERT_EQ(AppPaths::scratchFolder(), folder.path("temp/"));
    // Removing temp also removes the lock file this process held.
    ASSERT_TRUE(QDir(folder.path("temp")).removeRecursively());
    // Asking again makes temp anew and takes the lock again, so a new OtherProgram cannot lock
    // main.lock.
    EXPECT_EQ(AppPaths::scratchFolder(), folder.path("temp/"));
    EXPECT_TRUE(QFileInfo(folder.path("temp")).isDir());
    OtherProgram next(folder.path("temp/.instances/main.lock"));
    EXPECT_FALSE(next.running()) << "the running program holds its folder again";
}
