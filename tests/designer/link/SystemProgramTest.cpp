/*
 * Tests that system program containers, built byte by byte with TestContainer in a temporary
 * program folder, are read back into system-area download frames and a version number, and that
 * each kind of damage is refused with a reason. Each test first stores a container at the default
 * path through the fixture. It then calls BuildSystemFrames or SystemProgramVersion, which read
 * that path unless a path is passed. Frames are checked by command, by address and by the bytes
 * their write frames carry. A further group checks how stored program names are kept inside the
 * scratch folder, and how a FIFO or folder at the container's path is refused.
 */
#include "SystemProgram.h"

#include "DownloadFrames.h"
#include "PanelCommands.h"
#include "TempProgramFolder.h"
#include "TestContainer.h"
#include "Watchdog.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Fills size bytes with seed + 13·i, wrapping in a char, so seed 3 gives 3, 16, 29 and so on;
// entries built with different seeds hold different bytes, so reading the wrong entry shows up in
// the comparison.
QByteArray program(int size, char seed = 1)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(seed + i * 13);
    return bytes;
}

// Joins the payloads of the WriteSystem frames in order and skips every other frame, such as the
// erase frame, so the result is exactly the bytes sent to the system area.
QByteArray written(const TSendList& frames)
{
    QByteArray bytes;
    for (const Tsenddata& f : frames)
        if (f.command() == WriteSystem)
            bytes += f.data();
    return bytes;
}

class SystemProgramTest : public testing::Test
{
protected:
    QString store(const TestContainer& container) const { return store(container.bytes()); }
    // Writes the bytes to lib/sysbin.dll inside the temporary folder and returns DefaultPath; the
    // tests rely on that path naming the file just written, so calls without a path read it.
    QString store(const QByteArray& bytes) const
    {
        folder.write(QStringLiteral("lib/sysbin.dll"), bytes);
        return TSystemContainer::DefaultPath();
    }
    // Two entries in id order: 3 with 700 bytes and 17 with 100. Asking for 17 therefore means
    // stepping over the whole first entry.
    static TestContainer twoModels()
    {
        TestContainer c;
        c.entries.push_back(TestContainer::make(3, program(700, 3), "fx.bin"));
        c.entries.push_back(TestContainer::make(17, program(100, 17), "s7.bin"));
        return c;
    }

    // A new temporary program folder for each test; it holds the stored container and the debug
    // log.
    TempProgramFolder folder;
};

TEST_F(SystemProgramTest, ProgramOfTheAskedIdBecomesSystemAreaFrames)
{
    const QString path = store(twoModels());
    // No path is passed, so the default container written just above is read.
    const auto frames = BuildSystemFrames(17);
    ASSERT_TRUE(frames.ok()) << frames.error().message(0).toStdString();
    // 100 bytes fit in one write frame, so the list is a single erase of the block at 0x0000
    // followed by one write.
    ASSERT_EQ(frames.value().size(), 2u);
    EXPECT_EQ(frames.value()[0].command(), EraseSystemBlock);
    EXPECT_EQ(frames.value()[0].address(), 0x0000);
    EXPECT_EQ(frames.value()[1].command(), WriteSystem);
    EXPECT_EQ(frames.value()[1].dataCount(), 100);
    EXPECT_EQ(written(frames.value()), program(100, 17));

    // The path can also be passed explicitly; id 3 is the first entry, and all 700 of its bytes
    // come out.
    const auto first = BuildSystemFrames(3, path);
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(written(first.value()), program(700, 3));
}

TEST_F(SystemProgramTest, VersionIsTakenFromTheHead)
{
    TestContainer c = twoModels();
    // Only the version in the head changes; both entries stay as in twoModels.
    c.version = 2.35;
    store(c);
    const auto version = SystemProgramVersion();
    ASSERT_TRUE(version.ok());
    EXPECT_EQ(version.value(), 24);
}

TEST_F(SystemProgramTest, MissingContainerOrIdIsReportedWithThePath)
{
    // Nothing has been stored yet, so the default path names no file.
    const QString path = TSystemContainer::DefaultPath();
    const auto missing = BuildSystemFrames(3);
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().captionKey, 389);
    EXPECT_EQ(missing.error().textKey, 390);
    EXPECT_TRUE(missing.error().message(0).contains(QStringLiteral("\n\n\n") + path));
    EXPECT_EQ(missing.error().reason, QStringLiteral("not found file: ") + path);
    EXPECT_FALSE(SystemProgramVersion().ok());

    store(twoModels());
    // With the container present, an id that no entry carries still fails.
    EXPECT_FALSE(BuildSystemFrames(4).ok());
    // Refused before the container is looked at.
    const auto outOfRange = BuildSystemFrames(10000, folder.path(QStringLiteral("no-such-file")));
    // The reason names the id and not the missing file, which shows the id is checked before the
    // file is opened.
    ASSERT_FALSE(outOfRange.ok());
    EXPECT_TRUE(outOfRange.error().reason.contains(QStringLiteral("10000")));
}

TEST_F(SystemProgramTest, DamagedContainersAreRefused)
{
    struct Case
    {
        const char* name;
        TestContainer container;
    };
    std::vector<Case> cases;
    // Each case starts from the sound two-entry container and changes one stored field through its
    // override.
    auto damaged = [&](const char* name, auto change) {
        TestContainer c = twoModels();
        change(c);
        cases.push_back({name, c});
    };
    damaged("more entries than stored", [](TestContainer& c) { c.count = 3; });
    // Entry 17's stored size says 1 MiB while the stream ends long before that.
    damaged("program size past the end", [](TestContainer& c) { c.entries[1].size = 1 << 20; });
    damaged("negative program size", [](TestContainer& c) { c.entries[0].size = -5; });
    // INT64_MAX overflows a signed 64-bit sum with any positive offset; the container must still
    // be refused.
    damaged("program size far past the end", [](TestContainer& c) { c.entries[0].size = INT64_MAX; });
    damaged("negative filler", [](TestContainer& c) { c.fillerLength = -1; });
    damaged("filler past the end", [](TestContainer& c) { c.fillerLength = 0x7FFFFFFF; });
    damaged("bad marker of the asked entry", [](TestContainer& c) { c.entries[1].marker = 0x4321; });
    // When 17 is asked for, entry 0 is only stepped over, yet its marker is still checked.
    damaged("bad marker before it", [](TestContainer& c) { c.entries[0].marker = 0; });
    // The sound total is the stream length before the total field; 12 matches no real length.
    damaged("wrong total", [](TestContainer& c) { c.total = 12; });
    damaged("version not a number", [](TestContainer& c) { c.version = std::nan(""); });
    // Each case asks for id 17 from the default path and must fail with caption key 389 and a
    // non-empty reason.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store(c.container);
        const auto frames = BuildSystemFrames(17);
        ASSERT_FALSE(frames.ok());
        EXPECT_EQ(frames.error().captionKey, 389);
        EXPECT_FALSE(frames.error().reason.isEmpty());
    }
}

TEST_F(SystemProgramTest, EveryTruncationIsRefused)
{
    const QByteArray whole = twoModels().bytes();
    // Every proper prefix, from empty to one byte short, is refused for id 3. This includes
    // prefixes that hold all of entry 3, so the tail and the stored total are checked too.
    for (qsizetype size = 0; size < whole.size(); ++size) {
        SCOPED_TRACE(size);
        store(whole.left(size));
        ASSERT_FALSE(BuildSystemFrames(3).ok());
    }
    // The head is 234 filler bytes plus an 8-byte version, 242 bytes in all. One byte less fails
    // the version read; exactly 242 succeeds even though the rest is missing.
    store(whole.left(241));
    EXPECT_FALSE(SystemProgramVersion().ok());
    store(whole.left(242));
    EXPECT_TRUE(SystemProgramVersion().ok());
}

TEST_F(SystemProgramTest, ProgramLongerThanTheSystemAreaIsRefusedNotCut)
{
    TestContainer c;
    // Entry 5 is one byte larger than the system area, and entry 6 fills it exactly.
    c.entries.push_back(TestContainer::make(5, program(SystemAreaBytes + 1)));
    c.entries.push_back(TestContainer::make(6, program(SystemAreaBytes)));
    store(c);
    const auto oversize = BuildSystemFrames(5);
    ASSERT_FALSE(oversize.ok());
    // The oversize program is refused with its length in the reason, not cut down to fit.
    EXPECT_TRUE(oversize.error().reason.contains(QString::number(SystemAreaBytes + 1)));

    const auto fits = BuildSystemFrames(6);
    ASSERT_TRUE(fits.ok());
    // A program that fills the whole area gives 122·7 frames, and their write frames together
    // carry every byte unchanged.
    EXPECT_EQ(fits.value().size(), 122u * 7);
    EXPECT_EQ(written(fits.value()), program(SystemAreaBytes));
}

TEST_F(SystemProgramTest, StoredNamesNeverLeaveTheScratchFolder)
{
    QTemporaryDir outside;
    const QByteArray absolute = QDir(outside.path()).filePath(QStringLiteral("abs.bin")).toUtf8();
    struct Case
    {
        QByteArray stored;
        QString kept;
    };
    // Each stored name with the file name kept for it. Directory parts are dropped whichever
    // separator they use, and names that leave nothing usable (.. or empty) fall back to
    // sysprogram.bin.
    const Case cases[] = {
        {"fx.bin", QStringLiteral("fx.bin")},           {"../../up.bin", QStringLiteral("up.bin")},
        {"..\\..\\win.bin", QStringLiteral("win.bin")}, {absolute, QStringLiteral("abs.bin")},
        {"..", QStringLiteral("sysprogram.bin")},       {"", QStringLiteral("sysprogram.bin")},
    };
    // The debug log stays on for the rest of the test; its output is checked after the loop.
    MarkerFiles::setFlags({.debugLog = true});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        TestContainer container;
        container.entries.push_back(TestContainer::make(9, program(50), c.stored));
        store(container);
        // The scratch folder is emptied before each case, so the file found afterwards was written
        // by this build.
        AppPaths::emptyScratchFolder();
        ASSERT_TRUE(BuildSystemFrames(9).ok());
        EXPECT_EQ(ScratchFileName(c.stored), c.kept);
        QFile kept(AppPaths::scratchFolder() + c.kept);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), program(50));
    }
    // No stored path was followed: there is no file at the absolute path, and no up.bin in the
    // program folder or beside it.
    EXPECT_FALSE(QFileInfo::exists(QString::fromUtf8(absolute)));
    EXPECT_FALSE(QFileInfo::exists(folder.path(QStringLiteral("up.bin"))));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(folder.path()).dir().filePath(QStringLiteral("up.bin"))));
    // The debug log tells which program went out.
    EXPECT_TRUE(folder.read(QStringLiteral("debug.txt")).size() > 0);
}

// The second argument is used when it is positive; zero or a negative value falls back to the
// first.
TEST(SystemId, CatalogueIdWinsOverThePlcCode)
{
    EXPECT_EQ(SystemIdFor(17, 203), 203);
    EXPECT_EQ(SystemIdFor(17, 0), 17);
    EXPECT_EQ(SystemIdFor(17, -1), 17);
}

} // namespace

// A FIFO or a folder in the container's place: named for what it is, and the
// FIFO never waited on.
TEST_F(SystemProgramTest, AFifoOrAFolderInTheContainersPlaceIsRefusedWithWhatItIs)
{
    Watchdog watchdog;
    const QString path = TSystemContainer::DefaultPath();
    // The parent folder is created so that mkfifo and mkpath can create the container path itself.
    QDir().mkpath(QFileInfo(path).absolutePath());
    for (const char* kind : {"FIFO", "folder"}) {
        // Both a file and a folder are removed, so each kind starts from an empty path whichever
        // kind ran before.
        QFile::remove(path);
        QDir().rmdir(path);
        if (QByteArray(kind) == "FIFO")
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else
            ASSERT_TRUE(QDir().mkpath(path));
        const auto frames = BuildSystemFrames(3);
        ASSERT_FALSE(frames.ok()) << kind;
        const QString says = QByteArray(kind) == "FIFO" ? QStringLiteral("is not a regular file (a FIFO)")
                                                        : QStringLiteral("is a folder");
        // The reason says what sits at the path, and the version read refuses it as well.
        EXPECT_EQ(frames.error().reason, "The system program container " + says + ".") << kind;
        EXPECT_FALSE(SystemProgramVersion().ok()) << kind;
    }
}
