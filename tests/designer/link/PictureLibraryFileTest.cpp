// The picture library file: its version, which slots become records, what
// the panel gets at 0xB800 and 0xF000, and the libraries that are refused.

#include "PictureLibraryFile.h"

#include "TempProgramFolder.h"
#include "Watchdog.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// A library file: the slot count, version 1.3, then slots holding records
// of the given lengths (0 an empty slot); each record's bytes after its
// length are its slot number. tail is added after the last slot.
QByteArray library(const std::vector<int>& lengths, int slotCount = -1, qsizetype tail = 0)
{
    const int count = slotCount < 0 ? int(lengths.size()) : slotCount;
    QByteArray bytes(TPanelPictureLibrary::HeadBytes, '\0');
    bytes[0] = char(count >> 8);
    bytes[1] = char(count);
    bytes[2] = 1;
    bytes[3] = 3;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        QByteArray slot(TPanelPictureLibrary::SlotBytes, char(i));
        slot[0] = char(lengths[i] >> 8);
        slot[1] = char(lengths[i]);
        bytes += slot;
    }
    return bytes + QByteArray(tail, '\0');
}

int word(const QByteArray& bytes, int k)
{
    return std::uint8_t(bytes[2 * k]) << 8 | std::uint8_t(bytes[2 * k + 1]);
}

} // namespace

TEST(PictureLibrary, TheVersionNumberIsWholeAndTenths)
{
    const std::tuple<int, int, int> cases[] = {{1, 3, 13}, {0, 0, 0}, {2, 0, 20}, {25, 5, 255}, {30, 0, 255}};
    for (const auto& [whole, tenths, number] : cases)
        EXPECT_EQ(LibraryVersionNumber(whole, tenths), number) << whole << "." << tenths;

    TempProgramFolder folder;
    EXPECT_FALSE(ReadLibraryVersion(folder.path("lib/tuku.lis")).has_value());
    folder.write("lib/tuku.lis", library({10}));
    EXPECT_EQ(ReadLibraryVersion(folder.path("lib/tuku.lis")), 13);
}

TEST(PictureLibrary, SlotsBecomeRecordsBackToBackFrom0xB800)
{
    // Slots of 10, 0 and 20 bytes in a file longer than its last slot.
    const auto read = ParsePictureLibrary(library({10, 0, 20}, -1, 50), QStringLiteral("tuku.lis"));
    ASSERT_TRUE(read.ok());
    const TPanelPictureLibrary& lib = read.value();
    EXPECT_EQ(lib.version, 13);
    ASSERT_EQ(lib.records.size(), 2u);
    EXPECT_EQ(lib.records[0], QByteArray::fromHex("000a") + QByteArray(8, '\0'));
    EXPECT_EQ(lib.records[1].size(), 20);
    EXPECT_TRUE(lib.warnings.isEmpty());

    const QByteArray index = lib.index(7);
    ASSERT_EQ(index.size(), 512);
    EXPECT_EQ(word(index, 0), 13 << 8 | 7); // library version, system program version
    EXPECT_EQ(word(index, 1), 0xB800);
    EXPECT_EQ(word(index, 2), 0xB80A);
    for (int k = 3; k < 256; ++k)
        ASSERT_EQ(word(index, k), 0) << k;
}

TEST(PictureLibrary, SlotsThatCannotHoldTheirRecordAreLeftOutByName)
{
    struct Case
    {
        const char* what;
        QByteArray file;
        std::size_t records;
        QString warning; // a part of the one warning, empty for none
    };
    const Case cases[] = {
        // A file that ends exactly after its last slot keeps that slot.
        {"ends at the last slot", library({10, 20, 30}), 3, {}},
        {"length 1", library({10, 1, 30}), 2, QStringLiteral("picture slot 1: a record of 1 bytes")},
        {"longer than a slot", library({201, 20}), 1,
         QStringLiteral("picture slot 0: a record of 201 bytes")},
        {"a whole slot", library({200}), 1, {}},
        {"slot count beyond the file", library({10}, 2), 1, QStringLiteral("picture slot 1: the file ends")},
        {"record beyond the file", library({10, 150}).left(100 + 200 + 100), 1,
         QStringLiteral("picture slot 1: the file ends inside its record of 150 bytes")},
    };
    for (const Case& c : cases) {
        const auto read = ParsePictureLibrary(c.file, QStringLiteral("tuku.lis"));
        ASSERT_TRUE(read.ok()) << c.what;
        EXPECT_EQ(read.value().records.size(), c.records) << c.what;
        if (c.warning.isEmpty()) {
            EXPECT_TRUE(read.value().warnings.isEmpty()) << c.what;
        } else {
            ASSERT_EQ(read.value().warnings.size(), 1) << c.what;
            EXPECT_TRUE(read.value().warnings[0].contains(c.warning))
                << c.what << ": " << read.value().warnings[0].toStdString();
        }
    }
}

TEST(PictureLibrary, ALibraryThePanelCannotIndexIsRefusedWhole)
{
    struct Case
    {
        const char* what;
        std::vector<int> lengths;
        bool ok;
        QString reason;
    };
    const Case cases[] = {
        {"255 pictures", std::vector<int>(255, 4), true, {}},
        {"256 pictures", std::vector<int>(256, 4), false, QStringLiteral("holds 256 pictures")},
        // 0xF000 - 0xB800 = 14336 bytes: 71 full slots and one of 156 bytes end exactly there.
        {"ending at 0xF000",
         [] {
             auto v = std::vector<int>(71, 200);
             v.push_back(136);
             return v;
         }(),
         true,
         {}},
        {"one byte over",
         [] {
             auto v = std::vector<int>(71, 200);
             v.push_back(137);
             return v;
         }(),
         false, QStringLiteral("take 14337 bytes")},
        {"shorter than its head", {}, false, QStringLiteral("shorter than its head")},
    };
    for (const Case& c : cases) {
        QByteArray file = library(c.lengths);
        if (c.lengths.empty())
            file = file.left(50);
        const auto read = ParsePictureLibrary(file, QStringLiteral("lib/tuku.lis"));
        EXPECT_EQ(read.ok(), c.ok) << c.what;
        if (!c.ok) {
            const QString message = read.error().message(0);
            EXPECT_TRUE(message.contains(QLatin1String("lib/tuku.lis"))) << c.what;
            EXPECT_TRUE(message.contains(c.reason)) << c.what << ": " << message.toStdString();
        }
    }
}

TEST(PictureLibrary, TheWritesAreBlocksOfTheRecordsThenTheIndex)
{
    TempProgramFolder folder;
    // 600 bytes of pictures: a block of 512 at 0xB800 and one of 88 at 0xBA00.
    folder.write("lib/tuku.lis", library({200, 200, 200}));
    const auto writes = BuildLibraryWrites(false, 9, folder.path("lib/tuku.lis"));
    ASSERT_TRUE(writes.ok());
    QStringList frames;
    for (const Tsenddata& f : writes.value().frames)
        frames << QStringLiteral("%1 %2 %3").arg(f.command()).arg(f.address(), 4, 16).arg(f.dataCount());
    EXPECT_EQ(frames,
              (QStringList{"3 b800 0", "4 b800 100", "4 b864 100", "4 b8c8 100", "4 b92c 100", "4 b990 100",
                           "4 b9f4 12", "3 ba00 0", "4 ba00 88", "3 f000 0", "4 f000 100", "4 f064 100",
                           "4 f0c8 100", "4 f12c 100", "4 f190 100", "4 f1f4 12"}));
    EXPECT_EQ(writes.value().frames[9 + 1].data().left(6), QByteArray::fromHex("0d09b800b8c8"));

    // With the mark: the application is marked invalid first, valid and ended last.
    const auto marked = BuildLibraryWrites(true, 9, folder.path("lib/tuku.lis"));
    ASSERT_TRUE(marked.ok());
    const TSendList& list = marked.value().frames;
    ASSERT_EQ(list.size(), 16u + 4u);
    EXPECT_EQ(list[1].data(), QByteArray::fromHex("ffff"));
    EXPECT_EQ(list[1].address(), 0x0800);
    EXPECT_EQ(list[18].data(), QByteArray::fromHex("55aa"));
    EXPECT_EQ(list[19].command(), 6);

    const auto missing = BuildLibraryWrites(false, 9, folder.path("lib/none.lis"));
    ASSERT_FALSE(missing.ok());
    EXPECT_TRUE(missing.error().message(0).contains(folder.path("lib/none.lis")));
}

// A FIFO or a folder in the library's place: named for what it is, and the
// FIFO never waited on.
TEST(PictureLibrary, AFifoOrAFolderInItsPlaceIsRefusedWithWhatItIs)
{
    TempProgramFolder folder;
    Watchdog watchdog;
    QDir().mkpath(folder.path("lib"));
    const QString path = folder.path("lib/tuku.lis");
    for (const char* kind : {"FIFO", "folder"}) {
        QFile::remove(path);
        QDir().rmdir(path);
        if (QByteArray(kind) == "FIFO")
            ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else
            ASSERT_TRUE(QDir().mkpath(path));
        EXPECT_FALSE(ReadLibraryVersion(path).has_value()) << kind;
        const auto read = ReadPictureLibrary(path);
        ASSERT_FALSE(read.ok()) << kind;
        const QString says = QByteArray(kind) == "FIFO" ? QStringLiteral("is not a regular file (a FIFO)")
                                                        : QStringLiteral("is a folder");
        EXPECT_EQ(read.error().reason, "The picture library " + says + ".") << kind;
    }
}
