// mksysbin end to end: containers are checked with a reader written here
// from the container layout, independent of the tool's own.

#include "PanelProcess.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>

namespace {

struct Entry
{
    int id;
    QByteArray name, second, program;
};

struct Container
{
    double version = 0;
    QList<Entry> entries;
};

// Walks the layout field by field; nothing when a field runs past the end,
// a marker is wrong, the length field does not match or bytes are left over.
std::optional<Container> readContainer(const QByteArray& bytes)
{
    // Reading starts at offset 234; the bytes before it are not checked. The fields are, in order:
    // version, filler, entry count, the entries, filler, and the 8-byte total length.
    qsizetype at = 234;
    bool ok = true;
    // Returns the next count bytes. After the first short or negative read, ok stays false, at
    // stops moving, and each later read returns zeros, at least 8 bytes, so the fixed-width reads
    // below never go past the buffer.
    auto take = [&](qsizetype count) {
        ok = ok && count >= 0 && at + count <= bytes.size();
        const QByteArray part = ok ? bytes.mid(at, count) : QByteArray(qMax<qsizetype>(count, 8), '\0');
        at += ok ? count : 0;
        return part;
    };
    // A filler is a 4-byte little-endian length followed by that many bytes, which are skipped
    // unchecked.
    auto skipFiller = [&] {
        take(qFromLittleEndian<qint32>(take(4).constData()));
    };
    // A name is a 2-byte length and then length + 1 bytes, of which the last is dropped. Each kept
    // byte is shifted down by 76.
    auto name = [&] {
        const quint16 length = qFromLittleEndian<quint16>(take(2).constData());
        QByteArray text = take(length + 1).left(length);
        for (char& c : text)
            c = char(quint8(c) - 76);
        return text;
    };
    Container container;
    // The version is copied as a raw host-order double.
    std::memcpy(&container.version, take(8).constData(), 8);
    skipFiller();
    const int count = qFromLittleEndian<quint16>(take(2).constData());
    for (int i = 0; ok && i < count; ++i) {
        Entry entry;
        entry.id = qFromLittleEndian<qint16>(take(2).constData());
        entry.name = name();
        entry.second = name();
        // The program is an 8-byte length followed by that many bytes.
        entry.program = take(qFromLittleEndian<qint64>(take(8).constData()));
        // Each entry ends in 0x1234, stored little-endian as the bytes 0x34 0x12.
        ok = ok && qFromLittleEndian<quint16>(take(2).constData()) == 0x1234;
        skipFiller();
        container.entries << entry;
    }
    skipFiller();
    const qint64 total = qFromLittleEndian<qint64>(take(8).constData());
    // The total must equal the file size minus its own 8 bytes, and the last field must end
    // exactly at the end of the file.
    if (!ok || total != bytes.size() - 8 || at != bytes.size())
        return std::nullopt;
    return container;
}

class MksysbinTest : public ::testing::Test
{
protected:
    // b.bin repeats every 251 bytes, so a shifted or truncated copy of its 1500 bytes differs from
    // the original.
    void SetUp() override
    {
        writeFile("a.bin", "first program");
        QByteArray big(1500, '\0');
        for (int i = 0; i < big.size(); ++i)
            big[i] = char(i % 251);
        writeFile("b.bin", big);
    }

    QString path(const QString& name) const { return dir_.filePath(name); }

    void writeFile(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray fileBytes(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // A wrong exit code is recorded with EXPECT, so the test goes on and the output is still
    // returned for further checks.
    QByteArray mksysbin(const QStringList& args, int expectedCode = 0) const
    {
        int code = 0;
        const QByteArray output = PanelProcess::runTool(QStringLiteral(MKSYSBIN_EXE), args, &code);
        EXPECT_EQ(code, expectedCode) << qPrintable(args.join(' ')) << "\n" << output.constData();
        return output;
    }

    // Two programs, one with its own names.
    void writeSample() const
    {
        // The first program takes its name from the file, a.bin. The second has ids up to 9999 and
        // both names given.
        mksysbin({"write", path("sysbin.dll"), "--version", "2.3", "--program", "5", path("a.bin"),
                  "--program", "9999", path("b.bin"), "--name", "S7-200.BIN", "--note", "second name"});
    }

    QTemporaryDir dir_;
};

TEST_F(MksysbinTest, WrittenContainerHasTheLayoutDesignerReads)
{
    writeSample();
    const std::optional<Container> container = readContainer(fileBytes("sysbin.dll"));
    ASSERT_TRUE(container);
    // 2.3 is compared as lround(version × 10) = 23, which avoids exact floating-point equality.
    EXPECT_EQ(std::lround(container->version * 10), 23);
    ASSERT_EQ(container->entries.size(), 2);
    EXPECT_EQ(container->entries[0].id, 5);
    EXPECT_EQ(container->entries[0].name, "a.bin");
    EXPECT_EQ(container->entries[0].program, fileBytes("a.bin"));
    EXPECT_EQ(container->entries[1].id, 9999);
    EXPECT_EQ(container->entries[1].name, "S7-200.BIN");
    EXPECT_EQ(container->entries[1].second, "second name");
    EXPECT_EQ(container->entries[1].program, fileBytes("b.bin"));
}

TEST_F(MksysbinTest, ListAndExtractGiveBackWhatWasWritten)
{
    writeSample();
    const QByteArray listing = mksysbin({"list", path("sysbin.dll")});
    EXPECT_TRUE(listing.contains("version 2.3 (system program version 23)")) << listing.constData();
    EXPECT_TRUE(listing.contains("entries 2"));
    EXPECT_TRUE(listing.contains("id 5 size 13 "));
    EXPECT_TRUE(listing.contains("id 9999 size 1500 "));
    EXPECT_TRUE(listing.contains("name \"S7-200.BIN\" second \"second name\""));

    mksysbin({"extract", path("sysbin.dll"), "9999", path("out.bin")});
    EXPECT_EQ(fileBytes("out.bin"), fileBytes("b.bin"));
    // Id 6 is not in the container, so extract must exit 1.
    mksysbin({"extract", path("sysbin.dll"), "6", path("none.bin")}, 1);
}

TEST_F(MksysbinTest, DamagedContainersAreListedAsErrors)
{
    writeSample();
    const QByteArray good = fileBytes("sysbin.dll");
    QByteArray badMarker = good;
    // a.bin's 13 bytes come right before its end marker, so the next byte is the marker's low byte
    // 0x34. Changing it to 0x35 makes the marker 0x1235.
    const qsizetype marker = good.indexOf("first program") + 13;
    ASSERT_EQ(quint8(good[marker]), 0x34);
    badMarker[marker] = 0x35;
    QByteArray extra = good;
    extra.append('\0');

    // Each case breaks a different rule of the layout, from a missing head to a single trailing
    // byte, and every one must make list exit 1 with a "mksysbin: " message.
    const std::pair<const char*, QByteArray> cases[] = {
        {"empty", {}},
        {"cut in the head", good.left(100)},
        {"cut in a program", good.left(good.indexOf("first program") + 5)},
        {"cut before the length", good.left(good.size() - 8)},
        {"one byte short", good.left(good.size() - 1)},
        {"byte added", extra},
        {"wrong marker", badMarker},
    };
    for (const auto& [name, bytes] : cases) {
        writeFile("damaged.dll", bytes);
        const QByteArray output = mksysbin({"list", path("damaged.dll")}, 1);
        EXPECT_TRUE(output.startsWith("mksysbin: ")) << name << ": " << output.constData();
    }
}

TEST_F(MksysbinTest, UnusableProgramListsAreRefused)
{
    // Exit 2 for unusable arguments: id 10000, a duplicate id, no program, and a version that is
    // not a number.
    const QStringList mistakes[] = {
        {"write", path("x.dll"), "--version", "1.0", "--program", "10000", path("a.bin")},
        {"write", path("x.dll"), "--version", "1.0", "--program", "3", path("a.bin"), "--program", "3",
         path("b.bin")},
        {"write", path("x.dll"), "--version", "1.0"},
        {"write", path("x.dll"), "--version", "soon", "--program", "3", path("a.bin")},
    };
    for (const QStringList& args : mistakes)
        mksysbin(args, 2);
    // A missing input file gives exit 1. The check below shows that none of these runs left x.dll
    // behind.
    mksysbin({"write", path("x.dll"), "--version", "1.0", "--program", "3", path("missing.bin")}, 1);
    EXPECT_FALSE(QFile::exists(path("x.dll")));
}

TEST_F(MksysbinTest, BundledContainerHoldsTheEmulatorsPrograms)
{
    QFile file(QStringLiteral(SYSBIN_FILE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::optional<Container> container = readContainer(file.readAll());
    ASSERT_TRUE(container);
    QList<int> ids;
    for (const Entry& entry : container->entries) {
        ids << entry.id;
        ASSERT_GE(entry.program.size(), 64);
        EXPECT_TRUE(entry.program.startsWith("ZD740-PANEL-SYS")) << entry.id;
        // Bytes 16–17 of each program hold its id little-endian, and byte 18 holds the container
        // version × 10.
        EXPECT_EQ(qFromLittleEndian<quint16>(entry.program.constData() + 16), entry.id);
        EXPECT_EQ(quint8(entry.program[18]), std::lround(container->version * 10)) << entry.id;
        // Programs are limited to 0xF400 bytes.
        EXPECT_LE(entry.program.size(), 0xF400);
    }
    // Every built-in PLC code is a system ID Designer may ask for.
    for (int code = 0; code <= 20; ++code)
        EXPECT_TRUE(ids.contains(code)) << code;
    EXPECT_TRUE(ids.contains(125));
}

} // namespace
