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
