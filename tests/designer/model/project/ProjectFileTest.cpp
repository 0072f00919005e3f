// The project file: exact round trips, older formats, damaged files and the
// open and save sequences.

#include "ProjectFile.h"

#include "ProjectFixture.h"
#include "ScopedEnvironment.h"
#include "TBinaryWriter.h"
#include "TLcdLight.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

// Known-good bytes that the damage, cut and version tests copy and then alter. The prefix comes
// from makePrefix(1).
QByteArray fullFile()
{
    return ProjectFile::encode(*FullProject(), ProjectFile::makePrefix(1));
}

// Returns an empty array when the file cannot be opened, so a missing file compares unequal to any
// nonempty expected bytes instead of stopping the test.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Reads the little-endian int64 in the last 8 bytes. oldFormatFile writes it as w.pos() after the
// closing magic, so it equals the size minus 8. Needs at least 8 bytes.
std::int64_t trailerLength(const QByteArray& bytes)
{
    return qFromLittleEndian<std::int64_t>(bytes.constData() + bytes.size() - 8);
}

TEST(ProjectFile, SaveOpenSaveGivesTheSameBytes)
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("First.lzd"));
    auto project = FullProject();
    const ProjectFile::Result saved = ProjectFile::save(*project, first, 3);
    ASSERT_TRUE(saved.ok()) << saved.message().toStdString();
    EXPECT_FALSE(project->Modified);
    EXPECT_EQ(project->FileName, first.toLower());

    const QByteArray bytes = readFile(first);
    // The 8-byte prefix written for prefix argument 3 is compared as exact hex, and the trailer
    // must count every byte before it.
    EXPECT_EQ(bytes.left(8), QByteArray::fromHex("022c000003000000"));
    EXPECT_EQ(trailerLength(bytes), bytes.size() - 8);

    const ProjectFile::Result opened = ProjectFile::open(first);
    ASSERT_TRUE(opened.ok()) << opened.message().toStdString();
    const TProgramObj& again = *opened.project;
    EXPECT_FALSE(again.Modified);
    EXPECT_EQ(again.FilePath, first);
    EXPECT_EQ(again.ScreenCount(), 3);
    // The first screen holds 10 loop objects, the font text and the bitmap, which makes 12. Screen
    // 2 adds 1 and screen 300 adds none, for 13 in all.
    EXPECT_EQ(again.TotalObjectCount(), 13);
    EXPECT_EQ(again.Alarms, project->Alarms);
    EXPECT_EQ(again.BitJumps, project->BitJumps);
    EXPECT_EQ(again.Jumps, project->Jumps);
    EXPECT_EQ(again.Link, project->Link);
    EXPECT_EQ(again.FilePassword, project->FilePassword);
    const auto& font = dynamic_cast<const TLcdText&>(*again.FirstScreen()->Objects[10]);
    EXPECT_TRUE(font.UseWinFont);
    EXPECT_EQ(font.Font, dynamic_cast<const TLcdText&>(*project->FirstScreen()->Objects[10]).Font);
    const auto& bitmap = dynamic_cast<const TLcdBitmap&>(*again.FirstScreen()->Objects[11]);
    EXPECT_EQ(bitmap.Picture.size(), QSize(24, 10));

    const QString second = dir.filePath(QStringLiteral("second.lzd"));
    // Saving with opened.prefix carries the prefix read from the file, which the byte-for-byte
    // comparison needs. makePrefix(3) is not reused.
    ASSERT_TRUE(ProjectFile::save(*opened.project, second, opened.prefix).ok());
    EXPECT_EQ(readFile(second), bytes);
}

TEST(ProjectFile, EmptyListsWriteThreeZeroCountsInARow)
{
    TProgramObj p;
    const QByteArray bytes = ProjectFile::encode(p, ProjectFile::makePrefix(1));
    // prefix, magic, reserved, version, empty password, link block, the
    // settings through WaitTime, the jump word: then the three counts.
    const qsizetype counts = 8 + 15 + 100 + 8 + 3 + 36 + 37 + 25;
    TBinaryWriter expected;
    // A fresh TProgramObj already has one screen, so the fourth count is 1 and not 0.
    for (int count : {0, 0, 0, 1, 1}) // jumps, bit jumps, alarms, screens, the constant 1
        expected.i32(count);
    EXPECT_EQ(bytes.mid(counts, 20), expected.data());
}

// ---- older formats, written here from the field order of each format ----

struct OldFormat
{
    double version;
    std::uint8_t saverWait;
};

// The file is written by hand in field order, so the loader is tested against a layout that encode
// never produces. From 1.6 a WaitTime of 250 is added. From 1.7 a jump block follows, with station
// 5, six int32 values, a count of 1 and the entry {7, 2}. From 1.8 one bit jump comes before the
// alarms. Every version then has one alarm, a screen count of 2, a 1 and two screens. The file
// ends with the magic and the int64 length.
QByteArray oldFormatFile(const OldFormat& f)
{
    TBinaryWriter w;
    w.bytes(ProjectFile::makePrefix(1));
    w.string("HMIVANTOFILE");
    w.fixed(QByteArray(100, '\xFF'), 100);
    w.f64(f.version);
    w.string({});
    TLinkBlock{}.SaveToStream(w);
    for (int v : {0, 2, 1234}) // PlcCode, InitialScreen, PanelPassword
        w.i32(v);
    w.u8(f.saverWait);
    w.u8(1);
    for (int v : {3, 0, 100, 2}) // SaverScreen, CtrlRegType, CtrlRegAddr, CtrlRegStation
        w.i32(v);
    w.u8(1);
    w.u8(0);
    w.u8(1);
    if (f.version >= 1.6)
        w.i32(250);
    if (f.version >= 1.7) {
        w.u8(5);
        for (int v : {10, 0, 0, 0, 1, 2}) // parts, type, data format, delay
            w.i32(v);
        w.i32(1);
        w.i32(7);
        w.i32(2);
    }
    const TParameterALM alarm{1, 1, 100, 0, 0, 0, "alarm", 1};
    // The alarm record is reused as the single bit jump, so BitJumps has one entry from 1.8 and
    // none before.
    if (f.version >= 1.8) {
        w.i32(1);
        alarm.SaveToStream(w);
    }
    w.i32(1);
    alarm.SaveToStream(w);
    w.i32(2);
    w.i32(1);
    for (int n : {1, 2}) {
        Tpageobj screen(std::make_shared<TObjectContext>(), n, n - 1, n + 1);
        screen.AddObject(411, 4 * n, 0);
        screen.SaveToStream(w);
    }
    w.string("HMIVANTOFILE");
    // The trailer length is the write position after the closing magic, the same value
    // trailerLength reads back.
    w.i64(w.pos());
    return w.data();
}

class OlderFormats : public testing::TestWithParam<double>
{};

TEST_P(OlderFormats, LoadWithTheDefaultsOfWhatTheyLack)
{
    const double version = GetParam();
    const ProjectFile::Result opened =
        ProjectFile::parse(oldFormatFile({version, 5}), QStringLiteral("old.lzd"));
    ASSERT_TRUE(opened.ok()) << opened.message().toStdString();
    const TProgramObj& p = *opened.project;
    TProgramObj fresh;
    // For versions without a jump block, the expected JumpStation and JumpAddr1 come from PLC
    // model 0's defaults. JumpDelay is checked against the literal 4.
    fresh.ApplyPlcDefaults(0);

    EXPECT_EQ(p.FormatVersion, version);
    EXPECT_EQ(p.InitialScreen, 2);
    EXPECT_EQ(p.PanelPassword, 1234);
    EXPECT_EQ(p.SaverWait, 5);
    EXPECT_TRUE(p.SaverShowsScreen);
    EXPECT_EQ(p.CtrlRegAddr, 100);
    EXPECT_TRUE(p.UseRtc);
    EXPECT_EQ(p.WaitTime, version >= 1.6 ? 250 : 0);
    if (version >= 1.7) {
        EXPECT_EQ(p.JumpStation, 5);
        EXPECT_EQ(p.JumpAddr1, 10);
        EXPECT_EQ(p.JumpDelay, 2);
        EXPECT_EQ(p.Jumps, (std::vector<TJumpEntry>{{7, 2}}));
    } else {
        EXPECT_EQ(p.JumpStation, fresh.JumpStation);
        EXPECT_EQ(p.JumpAddr1, fresh.JumpAddr1);
        EXPECT_EQ(p.JumpDelay, 4);
        EXPECT_TRUE(p.Jumps.empty());
    }
    EXPECT_EQ(p.BitJumps.size(), version >= 1.8 ? 1u : 0u);
    ASSERT_EQ(p.Alarms.size(), 1u);
    EXPECT_EQ(p.Alarms[0].AlarmText, "alarm");
    ASSERT_EQ(p.ScreenCount(), 2);
    EXPECT_EQ(p.FindScreen(2)->Objects[0]->X, 8);
}

// 1.5 tests the layout with none of the gated blocks, and each later value adds one block.
INSTANTIATE_TEST_SUITE_P(Versions, OlderFormats, testing::Values(1.5, 1.6, 1.7, 1.8));

TEST(ProjectFile, SaverWaitZeroMeansNever)
{
    const ProjectFile::Result opened = ProjectFile::parse(oldFormatFile({1.8, 0}), QStringLiteral("old.lzd"));
    ASSERT_TRUE(opened.ok());
    // A stored SaverWait of 0 is loaded as 255.
    EXPECT_EQ(opened.project->SaverWait, 255);
}

// ---- damaged files ----

// The offset of the object count of the screen whose description is text.
qsizetype objectCountAt(const QByteArray& bytes, const QByteArray& description)
{
    // Skips the description, its NUL and four int32 values to reach the object count. For "S2"
    // found at offset t, that is t + 2 + 1 + 16 = t + 19. Returns -1 when the text is absent.
    const qsizetype text = bytes.indexOf(description + '\0');
    return text < 0 ? -1 : text + description.size() + 1 + 4 * 4;
}

void putI32(QByteArray& bytes, qsizetype at, std::int32_t v)
{
    // ASSERT_GE inside a void helper returns only from putI32, so a missing target leaves the
    // bytes unchanged. The case then fails on its own expectations.
    ASSERT_GE(at, 0);
    qToLittleEndian(v, bytes.data() + at);
}

// The picture end of the first bitmap: the int32 just before its BMP image.
qsizetype pictureEndAt(const QByteArray& bytes)
{
    // Accepts the first "BM" that has a byte of 1 five bytes before it and an int32 just before it
    // that points past the "BM" offset. The forward check skips "BM" pairs that occur by chance
    // inside other data.
    for (qsizetype at = bytes.indexOf("BM"); at >= 0; at = bytes.indexOf("BM", at + 1)) {
        if (at >= 5 && bytes[at - 5] == 1 && qFromLittleEndian<std::int32_t>(bytes.constData() + at - 4) > at)
            return at - 4;
    }
    return -1;
}

struct DamageCase
{
    const char* name;
    std::function<void(QByteArray&)> damage;
    ProjectFile::Error error;
    const char* says;
};

TEST(ProjectFile, DamagedFilesEndInTheRightError)
{
    auto project = FullProject();
    // Unique descriptions let objectCountAt find screens 2 and 300 in the encoded bytes.
    project->FindScreen(2)->Description = "S2";
    project->FindScreen(300)->Description = "S3";
    const QByteArray good = ProjectFile::encode(*project, ProjectFile::makePrefix(1));
    // indexOf finds the start of "to 2", and adding 5 passes its four characters and the NUL.
    const qsizetype alarms = good.indexOf(QByteArray("to 2") + '\0') + 5; // after the one bit jump
    using E = ProjectFile::Error;
    // Writing at objectCountAt - 16 changes the int32 right after the description, and here that
    // gives screen 300 the number 2. Offset + 4 is the first object's type code. Setting byte 1 to
    // 45 gives a file version of 2.45, which IsFileVersionSupported rejects.
    const DamageCase cases[] = {
        {"flipped trailer", [](QByteArray& b) { b[b.size() - 3] = char(b[b.size() - 3] ^ 1); },
         E::NotAProject, "trailer"},
        {"bad magic", [](QByteArray& b) { b[10] = 'X'; }, E::NotAProject, "HMIVANTOFILE"},
        {"empty", [](QByteArray& b) { b.clear(); }, E::NotAProject, "the file is empty"},
        {"cut in the alarm list", [=](QByteArray& b) { b.truncate(alarms + 10); }, E::CutShort,
         "cut short and cannot be opened: it ends after"},
        {"cut in the trailer", [](QByteArray& b) { b.chop(3); }, E::CutShort, "cut short"},
        {"newer program", [](QByteArray& b) { b[1] = 45; }, E::NewerVersion, "2.45.*.*"},
        {"absurd alarm count", [=](QByteArray& b) { putI32(b, alarms, 0x7FFFFFFF); }, E::LoadFailed,
         "alarm count"},
        {"negative alarm count", [=](QByteArray& b) { putI32(b, alarms, -1); }, E::LoadFailed,
         "negative count"},
        {"absurd object count", [](QByteArray& b) { putI32(b, objectCountAt(b, "S2"), 50000000); },
         E::LoadFailed, "screen object count"},
        {"bad type code", [](QByteArray& b) { putI32(b, objectCountAt(b, "S2") + 4, 999); }, E::LoadFailed,
         "unknown type code 999"},
        {"alarm list type code", [](QByteArray& b) { putI32(b, objectCountAt(b, "S2") + 4, 419); },
         E::LoadFailed, "unknown type code 419"},
        {"backward picture end", [](QByteArray& b) { putI32(b, pictureEndAt(b), 200); }, E::LoadFailed,
         "PictureEnd"},
        {"picture end past the file", [](QByteArray& b) { putI32(b, pictureEndAt(b), 0x7FFFFFF0); },
         E::LoadFailed, "PictureEnd"},
        {"duplicate screen numbers", [](QByteArray& b) { putI32(b, objectCountAt(b, "S3") - 16, 2); },
         E::LoadFailed, "screen number 2 appears twice"},
        {"long description", [](QByteArray& b) { b[b.indexOf("S2") - 1] = char(0xFF); }, E::LoadFailed,
         "does not fit"},
    };
    // Each case damages a fresh copy of good, so damages never stack. Each failure must leave no
    // project and begin its message with the file name.
    for (const DamageCase& c : cases) {
        QByteArray bytes = good;
        c.damage(bytes);
        const ProjectFile::Result r = ProjectFile::parse(bytes, QStringLiteral("damaged.lzd"));
        EXPECT_EQ(r.error, c.error) << c.name << ": " << r.message().toStdString();
        EXPECT_EQ(r.project, nullptr) << c.name;
        EXPECT_TRUE(r.message().startsWith(QLatin1String("damaged.lzd: "))) << c.name;
        EXPECT_TRUE(r.message().contains(QLatin1String(c.says)))
            << c.name << ": " << r.message().toStdString();
        // The first line is plain words; offsets and fields come after it.
        const QString first = r.message().section(QLatin1Char('\n'), 0, 0);
        // Offsets and field names may appear only after the first line, so a "byte " or "(" on the
        // first line fails.
        EXPECT_FALSE(first.contains(QLatin1String("byte ")) || first.contains(QLatin1Char('(')))
            << c.name << ": " << first.toStdString();
    }
}

TEST(ProjectFile, ATruncatedFileNeverLoads)
{
    const QByteArray good = fullFile();
    // Leaves out the closing magic (15 bytes, the same size as at the start) and the 8-byte
    // trailer, so every cut lands inside the body.
    const qsizetype body = good.size() - 15 - 8;
    for (qsizetype cut = 0; cut < body; ++cut) {
        // Cut bare, and cut with a trailer that fits the cut length.
        TBinaryWriter patched;
        patched.bytes(good.left(cut));
        patched.string("HMIVANTOFILE");
        patched.i64(patched.pos());
        // The patched copy adds a closing magic and a trailer that fit the cut length. It gets
        // past the trailer check and tests the body reader, while the bare copy tests the trailer
        // check itself. A cut of 0 is the empty file.
        for (const QByteArray& bytes : {good.left(cut), patched.data()}) {
            const ProjectFile::Result r = ProjectFile::parse(bytes, QStringLiteral("cut.lzd"));
            ASSERT_FALSE(r.ok()) << "cut at " << cut << " of " << good.size() << ": "
                                 << good.mid(cut - 40, 80).toHex().toStdString();
            ASSERT_TRUE(r.error == ProjectFile::Error::NotAProject ||
                        r.error == ProjectFile::Error::LoadFailed || r.error == ProjectFile::Error::CutShort)
                << "cut at " << cut;
        }
        // Bare, past the file prefix: said to be cut short, and where reading
        // stopped, which is never past the cut.
        const ProjectFile::Result bare = ProjectFile::parse(good.left(cut), QStringLiteral("cut.lzd"));
        // Cuts inside the prefix may fail as NotAProject. Past it, a bare cut must say CutShort
        // and give the cut length in the message.
        if (cut > ProjectFile::PrefixBytes) {
            ASSERT_EQ(bare.error, ProjectFile::Error::CutShort) << "cut at " << cut;
            ASSERT_TRUE(bare.message().startsWith(
                QStringLiteral(
                    "cut.lzd: the project file is cut short and cannot be opened: it ends after %1 bytes\n")
                    .arg(cut)))
                << bare.message().toStdString();
            // The reported offset must lie between the end of the prefix and the cut, so it never
            // points past the data that was read.
            ASSERT_GE(bare.offset, ProjectFile::PrefixBytes) << "cut at " << cut;
            ASSERT_LE(bare.offset, cut) << "cut at " << cut;
            ASSERT_FALSE(bare.field.isEmpty()) << "cut at " << cut;
        }
    }
}

TEST(ProjectFile, VersionCheckComparesMajorFirst)
{
    struct Case
    {
        int fileMajor, fileMinor;
        bool supported;
    };
    // The major version is compared first. 1.99 passes although 99 is above the limit of 44 for
    // major 2, while 2.45 and 3.0 fail.
    for (const Case& c : {Case{2, 44, true}, Case{2, 45, false}, Case{1, 99, true}, Case{3, 0, false},
                          Case{2, 0, true}, Case{0, 255, true}})
        EXPECT_EQ(ProjectFile::IsFileVersionSupported(c.fileMajor, c.fileMinor), c.supported)
            << c.fileMajor << "." << c.fileMinor;

    QByteArray bytes = fullFile();
    // Bytes 0 and 1 hold the major and minor version, so a 1.99 file loads.
    bytes[0] = 1;
    bytes[1] = 99;
    EXPECT_TRUE(ProjectFile::parse(bytes, QStringLiteral("old.lzd")).ok());
}

TEST(ProjectFile, MessagesUseTheLanguageTextsWhenThereAreAny)
{
    // Each key is wrapped in angle brackets, so the expected strings show which text each message
    // uses and where the path goes. Key 295 is followed directly by the path.
    const auto texts = [](int key) {
        return QStringLiteral("<%1>").arg(key);
    };
    const ProjectFile::Result missing = ProjectFile::open(QStringLiteral("/nonexistent/p.lzd"));
    EXPECT_EQ(missing.error, ProjectFile::Error::MissingFile);
    EXPECT_EQ(missing.message(), QStringLiteral("/nonexistent/p.lzd: the file does not exist"));
    EXPECT_EQ(missing.message(texts), QStringLiteral("<295>/nonexistent/p.lzd"));

    QByteArray bytes = fullFile();
    bytes[1] = 45;
    const ProjectFile::Result newer = ProjectFile::parse(bytes, QStringLiteral("n.lzd"));
    // The newer-version message puts the version between keys 392 and 393. The trailing spaces are
    // part of the expected output.
    EXPECT_EQ(newer.message(texts), QStringLiteral("<392> 2.45.*.* <393>   "));

    bytes = fullFile();
    bytes[10] = 'X';
    const ProjectFile::Result bad = ProjectFile::parse(bytes, QStringLiteral("b.lzd"));
    EXPECT_TRUE(bad.message(texts).startsWith(QLatin1String("<285>: b.lzd\n")))
        << bad.message(texts).toStdString();
}

// The texts of the damaged-file messages put the file and the place in
// their own words; a language file without the keys (a lookup says
// "unknown") leaves the plain English sentence.
TEST(ProjectFile, DamagedAndCutFilesNameTheFileAndThePlace)
{
    const auto texts = [](int key) {
        switch (key) {
        case 1203:
            return QStringLiteral("[damaged %1]");
        case 1204:
            return QStringLiteral("[cut %1 after %2]");
        case 1205:
            return QStringLiteral("[at %1 in %2]");
        default:
            return QStringLiteral("unknown");
        }
    };
    QByteArray cut = fullFile();
    // Removing 30 bytes takes off the trailer and part of the closing magic, which must come out
    // as CutShort and not NotAProject.
    cut.chop(30);
    const ProjectFile::Result shortFile = ProjectFile::parse(cut, QStringLiteral("c.lzd"));
    ASSERT_EQ(shortFile.error, ProjectFile::Error::CutShort);
    const QString field = shortFile.field;
    const QString detail =
        QStringLiteral("the file ends early at byte %1 (%2)").arg(shortFile.offset).arg(field);
    // Key 1204 takes the file and the size, and key 1205 takes the offset and the field. The last
    // line stays as untranslated detail.
    EXPECT_EQ(shortFile.message(texts), QStringLiteral("[cut c.lzd after %1]\n[at %2 in %3]\n")
                                                .arg(cut.size())
                                                .arg(shortFile.offset)
                                                .arg(field) +
                                            detail);
    // When every key looks up as "unknown", the message falls back to the plain English form, not
    // to the word "unknown".
    EXPECT_EQ(shortFile.message([](int) { return QStringLiteral("unknown"); }), shortFile.message());

    auto project = FullProject();
    project->FindScreen(2)->Description = "S2";
    QByteArray bytes = ProjectFile::encode(*project, ProjectFile::makePrefix(1));
    const qsizetype objects = objectCountAt(bytes, "S2");
    putI32(bytes, objects, -5);
    const ProjectFile::Result bad = ProjectFile::parse(bytes, QStringLiteral("d.lzd"));
    ASSERT_EQ(bad.error, ProjectFile::Error::LoadFailed) << bad.message().toStdString();
    // The offset is the count's position plus 4, just after the count was read.
    EXPECT_EQ(bad.offset, objects + 4); // just after the count read
    EXPECT_EQ(bad.field, "screen object count");
    EXPECT_EQ(bad.message(texts).section(QLatin1Char('\n'), 0, 1),
              QStringLiteral("[damaged d.lzd]\n[at %1 in screen object count]").arg(objects + 4));
    EXPECT_TRUE(
        bad.message().startsWith(QLatin1String("d.lzd: the project file is damaged and cannot be opened\n")))
        << bad.message().toStdString();
    EXPECT_FALSE(bad.message(texts).contains(QLatin1String("resource")));
}

TEST(ProjectFile, APasswordMustBeGivenBeforeLoading)
{
    const QByteArray bytes = fullFile();
    QByteArray asked;
    // The callback receives the stored password bytes before any screen is loaded. Returning false
    // ends the parse with PasswordRefused.
    const auto refuse = [&asked](const QByteArray& stored) {
        asked = stored;
        return false;
    };
    const ProjectFile::Result r = ProjectFile::parse(bytes, QStringLiteral("p.lzd"), {}, refuse);
    EXPECT_EQ(r.error, ProjectFile::Error::PasswordRefused);
    EXPECT_EQ(asked, QByteArray::fromHex("9c9d9e"));
    EXPECT_TRUE(
        ProjectFile::parse(bytes, QStringLiteral("p.lzd"), {}, [](const QByteArray&) { return true; }).ok());
}

TEST(ProjectFile, ProgressCountsScreensAndEntriesAndAlwaysEnds)
{
    using Action = ProjectProgress::Action;
    std::vector<std::pair<Action, int>> seen;
    const ProjectProgress progress([&seen](Action a, int v) { seen.emplace_back(a, v); });
    auto project = FullProject();
    const QByteArray bytes = ProjectFile::encode(*project, ProjectFile::makePrefix(1), progress);
    ASSERT_FALSE(seen.empty());
    // The start total is 3 + 2 + 1 + 1 = 7, while steps of 1 count 3 + 2 + 1 = 6.
    EXPECT_EQ(seen.front(), std::pair(Action::Start, 3 + 2 + 1 + 1));
    EXPECT_EQ(std::count(seen.begin(), seen.end(), std::pair(Action::Step, 1)), 3 + 2 + 1);
    EXPECT_EQ(seen.back().first, Action::End);

    seen.clear();
    QByteArray damaged = bytes;
    // Object count 999 on the screen described "second" makes the parse fail partway through. End
    // must still be sent.
    putI32(damaged, objectCountAt(damaged, "second"), 999);
    EXPECT_FALSE(ProjectFile::parse(damaged, QStringLiteral("d.lzd"), {}, {}, progress).ok());
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), std::pair(Action::Start, 3 + 1));
    EXPECT_EQ(seen.back().first, Action::End);
}

// A save that cannot be completed (here: the process may not write files
// that large) must leave the old file and the project's modified state.
TEST(ProjectFile, AFailedSaveLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.lzd"));
    TProgramObj small;
    ASSERT_TRUE(ProjectFile::save(small, path, 1).ok());
    const QByteArray before = readFile(path);

    auto big = FullProject();
    ScopedEnvironment limited;
    // RLIMIT_FSIZE is set just above the small file's size, so the larger project cannot be
    // written in full.
    ASSERT_TRUE(limited.limit(RLIMIT_FSIZE, rlim_t(before.size() + 10)));
    const ProjectFile::Result r = ProjectFile::save(*big, path, 1);

    EXPECT_EQ(r.error, ProjectFile::Error::WriteFailed);
    EXPECT_TRUE(r.message().startsWith(path + QStringLiteral(": the project cannot be written: ")));
    // A failed save keeps Modified set and FilePath empty, as if no save had been tried.
    EXPECT_TRUE(big->Modified);
    EXPECT_TRUE(big->FilePath.isEmpty());
    EXPECT_EQ(readFile(path), before);
    // Only p.lzd may remain, so no partial or extra file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("p.lzd")});

    // A path whose folder does not exist also fails as WriteFailed.
    const ProjectFile::Result nowhere = ProjectFile::save(*big, dir.filePath(QStringLiteral("no/p.lzd")), 1);
    EXPECT_EQ(nowhere.error, ProjectFile::Error::WriteFailed);
}

TEST(ProjectFile, ObjectsMarkedForDeletionAreLeftOutOfTheCount)
{
    TProgramObj p;
    Tpageobj& s = *p.FirstScreen();
    s.Description = "S1";
    s.AddObject(411, 0, 0);
    // The marked object is the middle one, so the reopened screen's second object must have type
    // code 415, not 413.
    s.AddObject(413, 20, 0)->DeleteMark = true;
    s.AddObject(415, 40, 0);
    const QByteArray bytes = ProjectFile::encode(p, ProjectFile::makePrefix(1));
    EXPECT_EQ(qFromLittleEndian<std::int32_t>(bytes.constData() + objectCountAt(bytes, "S1")), 2);
    const ProjectFile::Result opened = ProjectFile::parse(bytes, QStringLiteral("p.lzd"));
    ASSERT_TRUE(opened.ok()) << opened.message().toStdString();
    ASSERT_EQ(opened.project->FirstScreen()->Objects.size(), 2u);
    EXPECT_EQ(opened.project->FirstScreen()->Objects[1]->TypeCode, 415);
}

} // namespace
