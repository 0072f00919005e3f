/*
 * Pins down the byte layout PackDotImage builds from a picture. Rows are cut into bands of eight,
 * each band into runs of lit columns, and a zero-height terminator closes the list, all behind a
 * big-endian length and a one-byte run count. The cases cover the band split and how gaps of dark
 * columns split runs or stay inside them. They also cover the whole-band mode that keeps every
 * column, the brightness threshold, clipping to the panel, the fallback when runs overflow, and
 * bitmap dumps in maintenance mode.
 */
#include "PackDotImage.h"

#include "TempProgramFolder.h"

#include <QDir>
#include <QSet>
#include <gtest/gtest.h>

namespace {

QImage black(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

QByteArray bytes(std::initializer_list<int> list)
{
    // Each value becomes one byte, so expected layouts can be written as plain numbers.
    QByteArray b;
    for (int v : list)
        b.append(char(v));
    return b;
}

} // namespace

TEST(PackDotImage, AnAllBlackPictureIsJustTheTerminator)
{
    const TDotImage image = PackDotImage(black(16, 16), 16, 16, 0, 0, false);
    // Header bytes 0, 7 are the length and 1 is the run count; no band has lit dots, so only the
    // four-zero terminator follows.
    EXPECT_EQ(image.bytes, bytes({0, 7, 1, 0, 0, 0, 0}));
    EXPECT_EQ(image.runCount, 1);
}

TEST(PackDotImage, BandsOfEightRowsAndALastShortBand)
{
    QImage image = black(2, 10);
    image.setPixelColor(0, 0, Qt::white);
    image.setPixelColor(0, 9, Qt::white);
    image.setPixelColor(1, 8, Qt::white);
    const TDotImage packed = PackDotImage(image, 2, 10, 0, 0, false);
    // run 1: row 0, col 0, height 8, width 1, byte 0x01; run 2: row 8, col 0, height 2, width 2.
    EXPECT_EQ(packed.bytes, bytes({0, 18, 3, 0, 0, 8, 1, 0x01, 8, 0, 2, 2, 0x02, 0x01, 8, 0, 0, 0}));
    // Two runs plus the terminator.
    EXPECT_EQ(packed.runCount, 3);
}

TEST(PackDotImage, GapsOfFourZeroColumnsSplitRuns)
{
    const struct
    {
        std::vector<int> litColumns;
        std::vector<std::pair<int, int>> runs;
    } cases[] = {
        {{0, 4}, {{0, 5}}},         // three zero columns stay inside
        {{0, 5}, {{0, 1}, {5, 1}}}, // four split
        {{2, 3}, {{0, 4}}},         // two leading zeros stay
        {{4, 6}, {{4, 3}}},         // four leading zeros are skipped
        {{0, 1, 9}, {{0, 2}, {9, 1}}},
    };
    for (const auto& c : cases) {
        QImage image = black(16, 8);
        for (int x : c.litColumns)
            image.setPixelColor(x, 0, Qt::white);
        const QByteArray packed = PackDotImage(image, 16, 8, 0, 0, false).bytes;
        std::vector<std::pair<int, int>> runs;
        // Walks every run, terminator included. Its zero height keeps it out of the list, and its
        // zero width ends the walk.
        for (int at = 3; at < packed.size();) {
            const int width = static_cast<unsigned char>(packed[at + 3]);
            if (packed[at + 2] != 0)
                runs.push_back({static_cast<unsigned char>(packed[at + 1]), width});
            at += 4 + width;
        }
        EXPECT_EQ(runs, c.runs) << c.litColumns.front();
    }
}

TEST(PackDotImage, WholeBandsKeepEveryColumn)
{
    // In whole-band mode an all-dark 5 × 8 picture still yields one run of five zero columns: 3 +
    // 4 + 5 + 4 = 16 bytes.
    const TDotImage packed = PackDotImage(black(5, 8), 5, 8, 0, 0, true);
    EXPECT_EQ(packed.bytes, bytes({0, 16, 2, 0, 0, 8, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(PackDotImage, ThresholdAndTerminator)
{
    // A grey of 129 counts as lit and 128 does not, so the cut lies between them.
    QImage image = black(3, 16);
    image.setPixelColor(0, 0, QColor(129, 129, 129)); // lit
    image.setPixelColor(1, 0, QColor(128, 128, 128)); // not lit
    image.setPixelColor(2, 9, Qt::white);
    const QByteArray packed = PackDotImage(image, 3, 16, 0, 0, false).bytes;
    // Band 0 holds only column 0: column 1 is under the threshold, and column 2 is lit only in
    // band 1.
    EXPECT_EQ(packed.mid(3, 5), bytes({0, 0, 8, 1, 0x01}));
    // The terminator repeats the last run's row and column (two leading zero
    // columns stay inside that run, so it starts at column 0).
    EXPECT_EQ(packed.right(4), bytes({8, 0, 0, 0}));
}

TEST(PackDotImage, LargePicturesAreClippedToThePanel)
{
    QImage image(300, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    // A white 300 × 100 picture keeps only 192 × 64: eight full bands of 192 columns plus the
    // terminator, 3 + 8·196 + 4 = 1575 bytes.
    const TDotImage packed = PackDotImage(image, 300, 100, 0, 0, true);
    EXPECT_EQ(packed.runCount, 9);
    EXPECT_EQ(packed.bytes.size(), 3 + 8 * (4 + 192) + 4);
}

TEST(PackDotImage, TooManyRunsFallBackToWholeBands)
{
    // A lit column every fifth column in every band: 39 runs per band, 312 in all.
    QImage image = black(192, 64);
    for (int x = 0; x < 192; x += 5)
        for (int y = 0; y < 64; ++y)
            image.setPixelColor(x, y, Qt::white);
    // 39 runs per band over eight bands makes 312, more than the single count byte holds. The
    // packer therefore falls back to whole bands: eight runs plus the terminator.
    const TDotImage packed = PackDotImage(image, 192, 64, 0, 0, false);
    EXPECT_EQ(packed.runCount, 9);
    EXPECT_EQ(static_cast<unsigned char>(packed.bytes[2]), 9);
    // After the fallback the header length still matches the real size.
    EXPECT_EQ(packed.bytes.size(), (static_cast<unsigned char>(packed.bytes[0]) << 8) |
                                       static_cast<unsigned char>(packed.bytes[1]));
}

TEST(PackDotImage, BitmapsAreDumpedOnlyInMaintenanceMode)
{
    TempProgramFolder folder;
    const QDir scratch(AppPaths::scratchFolder());
    // Outside maintenance mode, packing writes no bitmap to the scratch folder.
    PackDotImage(black(40, 20), 30, 10, 0, 0, false);
    EXPECT_TRUE(scratch.entryList({"*.bmp"}, QDir::Files).isEmpty());

    MarkerFiles::Flags flags;
    flags.maintenance = true;
    MarkerFiles::setFlags(flags);
    PackDotImage(black(40, 20), 30, 10, 0, 0, false);
    PackDotImage(black(8, 8), 8, 8, 0, 0, true);
    // Sorted oldest first; the set comparisons below do not depend on that order.
    const QStringList sources = scratch.entryList({"tempbmp*.bmp"}, QDir::Files, QDir::Time | QDir::Reversed);
    const QStringList packed = scratch.entryList({"bmp*.bmp"}, QDir::Files);
    ASSERT_EQ(sources.size(), 2);
    ASSERT_EQ(packed.size(), 2);
    // Each pack has its own number; the packed part is what was packed.
    QImage first(scratch.filePath(QString(sources[0]).remove("temp")));
    QImage second(scratch.filePath(QString(sources[1]).remove("temp")));
    EXPECT_EQ(QSet<QSize>({first.size(), second.size()}), QSet<QSize>({QSize(30, 10), QSize(8, 8)}));
    EXPECT_EQ(QSet<QSize>(
                  {QImage(scratch.filePath(sources[0])).size(), QImage(scratch.filePath(sources[1])).size()}),
              QSet<QSize>({QSize(40, 20), QSize(8, 8)}));
}
