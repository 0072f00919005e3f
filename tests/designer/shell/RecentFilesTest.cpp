// The recent-files log and the paths the Recent Files menu shows.

#include "GbkCodec.h"
#include "TRecentFiles.h"
#include "TempProgramFolder.h"

#include <gtest/gtest.h>

// The log starts with 301 entries, and a single Append leaves five lines: the last four old
// entries (298 to 301) followed by the new one. The log is therefore cut before the new line is
// written, and Paths reads the result newest first.
TEST(RecentFiles, ALongLogIsCutToItsLastLinesBeforeTheNextAppend)
{
    TempProgramFolder folder;
    QByteArray log;
    for (int i = 1; i <= 301; ++i)
        log += QStringLiteral("[2024-01-01 10:00:00]  /p/file%1.lzd\r\n").arg(i).toLatin1();
    folder.write("filerecordlist.rec", log);

    TRecentFiles::Append("/p/new.lzd");

    const QStringList lines =
        GbkCodec::toUnicode(folder.read("filerecordlist.rec")).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[0].endsWith("]  /p/file298.lzd"));
    EXPECT_TRUE(lines[4].startsWith(u'['));
    EXPECT_TRUE(lines[4].endsWith("]  /p/new.lzd"));
    EXPECT_EQ(TRecentFiles::Paths(), QStringList({"/p/new.lzd", "/p/file301.lzd", "/p/file300.lzd",
                                                  "/p/file299.lzd", "/p/file298.lzd"}));
}

// Eight appends return only the six newest paths. "/A.LZD" stays an entry of its own next to
// "/a.lzd", and a later duplicate would appear once only.
TEST(RecentFiles, PathsAreNewestFirstEachOnceAtMostSix)
{
    TempProgramFolder folder;
    EXPECT_TRUE(TRecentFiles::Paths().isEmpty()); // no log yet
    for (const char* path : {"/a.lzd", "/b.lzd", "/c.lzd", "/A.LZD", "/d.lzd", "/e.lzd", "/f.lzd", "/g.lzd"})
        TRecentFiles::Append(path);
    // A line whose path after the bracket is blank must be skipped by Paths, not listed as an
    // empty entry.
    folder.write("filerecordlist.rec", folder.read("filerecordlist.rec") + "[x]   \r\n"); // an empty path

    EXPECT_EQ(TRecentFiles::Paths(),
              QStringList({"/g.lzd", "/f.lzd", "/e.lzd", "/d.lzd", "/A.LZD", "/c.lzd"}));
    // The argument lowers the cap of six, here to the two newest paths.
    EXPECT_EQ(TRecentFiles::Paths(2), QStringList({"/g.lzd", "/f.lzd"}));
}

TEST(RecentFiles, PathsDifferingInLetterCaseAreTwoFiles)
{
    TempProgramFolder folder;
    TRecentFiles::Append("/p/Plant.lzd");
    TRecentFiles::Append("/p/plant.lzd");
    EXPECT_EQ(TRecentFiles::Paths(), QStringList({"/p/plant.lzd", "/p/Plant.lzd"}));
}
