// zd740 create and zd740 build end to end on fixture projects: the bytes of
// the download image as the panel reads them.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <devroll.h>
#include <gtest/gtest.h>

namespace {

const QString Zd740 = QStringLiteral(ZD740_BIN_DIR "/zd740");
constexpr int FirstAddress = 0x0886; // 0x0800 + head + parameter block
constexpr int Params = 34;
constexpr int MaxImage = 45056;

struct ToolRun
{
    int exitCode = -1;
    QString output;
};

ToolRun zd740(const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(Zd740, args);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit)
        return {};
    return {p.exitCode(), QString::fromUtf8(p.readAll())};
}

int u8(const QByteArray& b, int at)
{
    return std::uint8_t(b[at]);
}

int u16(const QByteArray& b, int at)
{
    return u8(b, at) << 8 | u8(b, at + 1);
}

// The sum of every byte but the last, with the checksum's own bytes as 0.
int checksumOf(QByteArray image)
{
    image[32] = image[33] = 0;
    int sum = 0;
    for (qsizetype i = 0; i + 1 < image.size(); ++i)
        sum += std::uint8_t(image[i]);
    return sum & 0xFFFF;
}

QJsonObject screen(int number, const QString& description = {}, const QJsonArray& objects = {})
{
    return QJsonObject{{"ScreenNo", number},
                       {"UpScreen", 0},
                       {"DownScreen", 0},
                       {"Description", description},
                       {"Objects", objects}};
}

// A project with the settings the image carries spelled out.
QJsonObject project(const QJsonArray& screens)
{
    return QJsonObject{
        {"PlcCode", 2},
        {"InitialScreen", 1},
        {"PanelPassword", 0},
        {"SaverWait", 255},
        {"SaverShowsScreen", true},
        {"SaverScreen", 1},
        {"WaitTime", 300},
        {"Link",
         QJsonObject{{"BaudRate", 9600}, {"DataBits", 8}, {"Parity", 0}, {"StopBits", 1}, {"LinkOption", 3}}},
        {"Screens", screens}};
}

class BuildFixtures : public ::testing::Test
{
protected:
    // Creates the project file from json and builds it; image holds the bytes
    // when the build wrote a file.
    ToolRun build(const QJsonObject& json, const QStringList& extra = {})
    {
        const QString source = dir.filePath("fixture.json"), lzd = dir.filePath("fixture.lzd");
        QFile::remove(imagePath());
        QFile f(source);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QJsonDocument(json).toJson());
        f.close();
        const ToolRun created = zd740({"create", source, "-o", lzd});
        EXPECT_EQ(created.exitCode, 0) << created.output.toStdString();
        const ToolRun built = zd740(QStringList{"build", lzd, "-o", imagePath(), "--lang", "1"} + extra);
        QFile out(imagePath());
        image = out.open(QIODevice::ReadOnly) ? out.readAll() : QByteArray();
        return built;
    }
    QString imagePath() const { return dir.filePath("image.bin"); }

    QTemporaryDir dir;
    QByteArray image;
};

TEST_F(BuildFixtures, OneEmptyScreenIsTheSmallestImage)
{
    ASSERT_EQ(build(project({screen(1)})).exitCode, 0);
    ASSERT_EQ(image.size(), 148);
    QByteArray expected = QByteArray::fromHex("FFFF") + QByteArray(32, '\0');
    QByteArray params =
        QByteArray::fromHex("0000 01 0886 00000000 FF 00 01 0886 02 03 01 00 00 03 00 012C 0000 0000");
    params.append(QByteArray(100 - params.size(), '\0'));
    expected += params;
    expected += QByteArray::fromHex("0000 0D 01 01 0886 00 01 0886 01 00 FF");
    expected[32] = char(checksumOf(expected) >> 8);
    expected[33] = char(checksumOf(expected));
    EXPECT_EQ(image.toHex(' '), expected.toHex(' '));
}

TEST_F(BuildFixtures, DescriptionsTakeAtMostThirtyTwoBytes)
{
    for (const int length : {31, 32, 33}) {
        SCOPED_TRACE(length);
        ASSERT_EQ(build(project({screen(1, QString(length, u'd'))})).exitCode, 0);
        const int stored = std::min(length, 32);
        ASSERT_EQ(image.size(), 148 + stored);
        EXPECT_EQ(u8(image, FirstAddress - 0x0800 + 2), 13 + stored);
        EXPECT_EQ(u8(image, FirstAddress - 0x0800 + 12), stored);
        EXPECT_EQ(image.mid(FirstAddress - 0x0800 + 13, stored + 1), QByteArray(stored, 'd') + '\xFF');
        EXPECT_EQ(u16(image, 32), checksumOf(image));
    }
}

// A copy of the program folder's data without the jump-support markers.
QString folderWithoutMarkers(const QTemporaryDir& dir)
{
    const QString root = dir.filePath("program/");
    for (const QString sub : {"lib", "lang"}) {
        QDir().mkpath(root + sub);
        const QDir from(QStringLiteral(ZD740_BIN_DIR "/") + sub);
        for (const QString& name : from.entryList(QDir::Files))
            if (!name.startsWith(QLatin1String("jumptopage")))
                QFile::copy(from.filePath(name), root + sub + u'/' + name);
    }
    return root;
}

TEST_F(BuildFixtures, AlarmListAndJumpTableBlocks)
{
    QJsonObject json = project({screen(1), screen(2)});
    json["Alarms"] = QJsonArray{
        QJsonObject{{"AlarmRow", 1}, {"AlarmStation", 1}, {"AlarmAddr1", 100}, {"AlarmText", "Hot"}}};
    json["JumpAddr1"] = 50;
    json["Jumps"] = QJsonArray{QJsonObject{{"JumpValue", 1}, {"JumpTarget", 1}},
                               QJsonObject{{"JumpValue", 2}, {"JumpTarget", 2}}};

    ASSERT_EQ(build(json).exitCode, 0);
    const QByteArray withMarker = image;
    const int alarms = u16(withMarker, Params) - 0x0800;
    const int jumps = u16(withMarker, Params + 23) - 0x0800;
    ASSERT_EQ(alarms, 134 + 2 * 14); // right after the two screens
    EXPECT_EQ(u8(withMarker, alarms), 32);
    ASSERT_GT(jumps, alarms);
    ASSERT_LT(jumps, withMarker.size());
    EXPECT_EQ(u8(withMarker, jumps), 33);
    EXPECT_EQ(u16(withMarker, Params + 25), 0); // no alarm page entries
    EXPECT_EQ(u16(withMarker, 32), checksumOf(withMarker));

    // Without the marker the panel gets no jump table; the rest is the same.
    const QString program = folderWithoutMarkers(dir);
    ASSERT_EQ(build(json, {"--program-folder", program}).exitCode, 0);
    EXPECT_EQ(u16(image, Params + 23), 0);
    ASSERT_EQ(image.size(), jumps);
    EXPECT_EQ(image.mid(34, 23), withMarker.mid(34, 23));
    EXPECT_EQ(image.mid(134, jumps - 134), withMarker.mid(134, jumps - 134));
    EXPECT_EQ(u16(image, 32), checksumOf(image));
}

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

QByteArray be16(int v)
{
    return QByteArray(1, char(v >> 8)) + char(v);
}

// The dot image of an unlit text cell: no runs, only the terminator at the origin.
const QByteArray NoDots = hex("0007 01 00000000");

// The blocks after the screens, worked out from the block tables. Only the
// address type codes and the bit address word come from the real devroll
// (built-in model 2, which devroll's catalogue does not override).
TEST_F(BuildFixtures, AlarmJumpAndAlarmPageBlocksByteForByte)
{
    QJsonObject json = project({screen(1), screen(2)});
    const auto alarm = [](int station, int addr1, const char* text) {
        // Each entry in the row of its own bit, as the dialogs write them.
        return QJsonObject{{"AlarmRow", addr1 % 10 + 1}, {"AlarmStation", station}, {"AlarmAddrType", 0},
                           {"AlarmAddr1", addr1},        {"AlarmAddr2", 0},         {"AlarmAddr3", 0},
                           {"AlarmText", text}};
    };
    json["Alarms"] = QJsonArray{alarm(1, 100, " "), alarm(1, 101, " ")};
    json["JumpDelay"] = 6;
    json["JumpStation"] = 2;
    json["JumpAddrType"] = 0;
    json["JumpAddr1"] = 50;
    json["JumpDataFormat"] = 1;
    json["Jumps"] = QJsonArray{QJsonObject{{"JumpValue", 1}, {"JumpTarget", 1}},
                               QJsonObject{{"JumpValue", 2}, {"JumpTarget", 2}},
                               QJsonObject{{"JumpValue", 7}, {"JumpTarget", 99}}}; // 99: the start screen
    json["BitJumps"] = QJsonArray{alarm(3, 20, " 2 "), alarm(3, 21, "x"), alarm(3, 22, "9")};

    const ToolRun run = build(json);
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("warning: data is not integer value!")) << run.output.toStdString();
    const int screen1 = 0x0886, screen2 = 0x0894;
    const int alarms = 162, jumps = alarms + 41, pages = jumps + 33;
    ASSERT_EQ(image.size(), pages + 27);
    EXPECT_EQ(u16(image, Params), 0x0800 + alarms);
    EXPECT_EQ(u16(image, Params + 23), 0x0800 + jumps);
    EXPECT_EQ(u16(image, Params + 25), 0x0800 + pages);
    EXPECT_EQ(u16(image, 32), checksumOf(image));

    const QByteArray bitType(1, char(Alarm_Getcode_Mtype(2, 419, 0)));
    const QByteArray wordType(1, char(Pack_numeric_code(2, 414, 0)));
    const auto bitWord = [](int address) {
        return be16(GetMaddress1code(2, 419, 0, address));
    };

    // Alarm list: buzzer and backlight off, the first entry's address, then
    // each entry's number and length (0xFFFF for the last) and its dots.
    const QByteArray alarmList = hex("20 0029 00 00 FF 01") + bitType + bitWord(100) + hex("0000 0000 02") +
                                 hex("0000 0008") + NoDots + hex("0001 FFFF") + NoDots + hex("FFFFFFFF");
    EXPECT_EQ(image.mid(alarms, 41).toHex(' '), alarmList.toHex(' '));

    // Screen jump table: delay, the word address, format, then value and screen address per entry.
    const QByteArray jumpTable = hex("21 0021 06 FFFFFF 02") + wordType + hex("0032 0000 0000 01 03") +
                                 hex("0001") + be16(screen1) + hex("0002") + be16(screen2) + hex("0007") +
                                 be16(screen1) + hex("FFFFFFFF");
    EXPECT_EQ(image.mid(jumps, 33).toHex(' '), jumpTable.toHex(' '));

    // Alarm page table: the entries whose text is a whole number, "x" left out.
    const QByteArray pageTable = hex("22 001B 06 00 FF 03") + bitType + bitWord(20) + hex("0000 0000 02") +
                                 hex("0002") + be16(screen2) + hex("0009") + be16(screen1) + hex("FFFFFFFF");
    EXPECT_EQ(image.mid(pages).toHex(' '), pageTable.toHex(' '));
}

// An empty row between two alarm texts: the panel takes the k-th text for
// the first bit + k, so the gap is written as a blank text and the text
// after it stays with its own bit.
TEST_F(BuildFixtures, AlarmListKeepsAnEmptyRowAsABlankText)
{
    QJsonObject json = project({screen(1), screen(2)});
    const auto alarm = [](int row, int addr1, const char* text) {
        return QJsonObject{{"AlarmRow", row},     {"AlarmStation", 1}, {"AlarmAddrType", 0},
                           {"AlarmAddr1", addr1}, {"AlarmAddr2", 0},   {"AlarmAddr3", 0},
                           {"AlarmText", text}};
    };
    // What the alarm list dialog writes for rows 2 and 4 with row 3 left empty.
    json["Alarms"] = QJsonArray{alarm(2, 101, " "), alarm(4, 103, " ")};

    const ToolRun run = build(json);
    ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
    const int alarms = 162;
    EXPECT_EQ(u16(image, Params), 0x0800 + alarms);
    const QByteArray bitType(1, char(Alarm_Getcode_Mtype(2, 419, 0)));
    // The first bit is that of the lowest row; a blank text draws no dots.
    const QByteArray alarmList =
        hex("20 0034 00 00 FF 01") + bitType + be16(GetMaddress1code(2, 419, 0, 101)) + hex("0000 0000 03") +
        hex("0000 0008") + NoDots + hex("0001 0008") + NoDots + hex("0002 FFFF") + NoDots + hex("FFFFFFFF");
    EXPECT_EQ(image.mid(alarms).toHex(' '), alarmList.toHex(' '));
    EXPECT_EQ(u16(image, 32), checksumOf(image));
}

// A w x h bitmap with every dot lit, as its record: one run per band of
// eight rows over all columns, the terminator on the last band's row.
QByteArray litRecord(int width, int height)
{
    QByteArray dots;
    const int bands = (height + 7) / 8;
    for (int band = 0; band < bands; ++band) {
        const int rows = std::min(8, height - band * 8);
        dots += QByteArray(1, char(band * 8)) + '\0' + char(rows) + char(width);
        dots += QByteArray(width, char((1 << rows) - 1));
    }
    dots += QByteArray(1, char((bands - 1) * 8)) + QByteArray(3, '\0');
    dots.prepend(char(bands + 1));
    dots.prepend(be16(int(dots.size()) + 2));
    return QByteArray(1, '\x03') + be16(int(dots.size()) + 5) + QByteArray(2, '\0') + dots;
}

QString litBitmap(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    return QString::fromLatin1(bmp.toBase64());
}

// Two lit pictures whose records take 1603 bytes stay two records; at 1604
// bytes they become one record of their bounding box.
TEST_F(BuildFixtures, PicturesMergeFromTheirSixteenHundredAndFourthByte)
{
    const auto bitmap = [](int width, int height) {
        return QJsonObject{{"TypeCode", 418}, {"X", 0},           {"Y", 0},
                           {"Width", width},  {"Height", height}, {"Picture", litBitmap(width, height)}};
    };
    EXPECT_EQ(litRecord(180, 64).size() + litRecord(103, 8).size(), 1603);
    for (const int width : {103, 104}) {
        SCOPED_TRACE(width);
        const ToolRun run = build(project({screen(1, {}, {bitmap(180, 64), bitmap(width, 8)})}));
        ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
        // The records between the 13-byte header and the end record.
        const QByteArray records = image.mid(147, image.size() - 148);
        EXPECT_EQ(image.right(1), QByteArray(1, '\xFF'));
        // The first picture covers the second, so the merged box is the first's.
        const QByteArray expected =
            width == 103 ? litRecord(180, 64) + litRecord(103, 8) : litRecord(180, 64);
        EXPECT_EQ(records.toHex(' '), expected.toHex(' '));
        EXPECT_EQ(u16(image, 32), checksumOf(image));
    }
}

// Without --lang the language is the program folder's [LANGUAGE] INDEX, as
// Designer reads it; each screen header carries it (byte 11).
TEST_F(BuildFixtures, TheLanguageComesFromTheOptionsFileUnlessGiven)
{
    ASSERT_EQ(build(project({screen(1)})).exitCode, 0);
    const QString program = folderWithoutMarkers(dir);
    const QString lzd = dir.filePath("fixture.lzd");
    struct Case
    {
        const char* config; // nothing: no config.ini
        QStringList extra;
        int language;
    };
    const Case cases[] = {
        {nullptr, {}, 0},
        {"[LANGUAGE]\r\nINDEX=3\r\n", {}, 3},
        {"[LANGUAGE]\r\nINDEX=3\r\n", {"--lang", "1"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        QFile::remove(program + "config.ini");
        if (c.config) {
            QFile config(program + "config.ini");
            ASSERT_TRUE(config.open(QIODevice::WriteOnly));
            config.write(c.config);
        }
        QFile::remove(imagePath());
        const ToolRun run =
            zd740(QStringList{"build", lzd, "-o", imagePath(), "--program-folder", program} + c.extra);
        ASSERT_EQ(run.exitCode, 0) << run.output.toStdString();
        QFile out(imagePath());
        ASSERT_TRUE(out.open(QIODevice::ReadOnly));
        EXPECT_EQ(u8(out.readAll(), FirstAddress - 0x0800 + 11), c.language);
    }
}

QString noiseBitmap(quint32 seed)
{
    QImage picture(192, 64, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 192; ++x)
            picture.setPixel(x, y, random.bounded(2) ? 0xFFFFFFFFu : 0xFF000000u);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "BMP");
    return QString::fromLatin1(bmp.toBase64());
}

int reportedSize(const ToolRun& run)
{
    const auto match = QRegularExpression(QStringLiteral("image: (\\d+) of 45056 bytes")).match(run.output);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// Screens full of noise, then small screens whose descriptions bring the
// image to exactly `size` bytes.
QJsonObject projectOfSize(int baseSize, int baseScreens, const QJsonArray& base, int size)
{
    QJsonArray screens = base;
    int gap = size - baseSize;
    const int extra = (gap + 45) / 46;
    for (int i = 0; i < extra; ++i) {
        const int description = std::min(32, gap - 14 * (extra - i));
        screens.append(screen(baseScreens + 1 + i, QString(description, u'x')));
        gap -= 14 + description;
    }
    return project(screens);
}

TEST_F(BuildFixtures, TheImageMayFillThePanelToTheLastByte)
{
    QJsonArray base;
    const int baseScreens = 26;
    for (int n = 1; n <= baseScreens; ++n)
        base.append(screen(n, {},
                           {QJsonObject{{"TypeCode", 418},
                                        {"X", 0},
                                        {"Y", 0},
                                        {"Width", 192},
                                        {"Height", 64},
                                        {"Picture", noiseBitmap(quint32(n))}}}));
    const ToolRun measured = build(project(base));
    const int baseSize = reportedSize(measured);
    ASSERT_EQ(measured.exitCode, 0) << measured.output.toStdString();
    ASSERT_GT(baseSize, 0);
    ASSERT_GE(MaxImage - baseSize, 46) << "the noise screens leave too little room to fill";

    const ToolRun full = build(projectOfSize(baseSize, baseScreens, base, MaxImage));
    EXPECT_EQ(full.exitCode, 0) << full.output.toStdString();
    EXPECT_EQ(reportedSize(full), MaxImage);
    EXPECT_EQ(image.size(), MaxImage);

    const ToolRun over = build(projectOfSize(baseSize, baseScreens, base, MaxImage + 1));
    EXPECT_EQ(reportedSize(over), MaxImage + 1);
    EXPECT_NE(over.exitCode, 0);
    EXPECT_TRUE(over.output.contains(QStringLiteral("内存空间不够！"))) << over.output.toStdString();
    EXPECT_FALSE(QFile::exists(imagePath()));
}

} // namespace
