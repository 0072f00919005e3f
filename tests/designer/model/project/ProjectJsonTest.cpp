// The JSON form of a project: exact round trips, defaults and errors.

#include "ProjectJson.h"

#include "EReadError.h"
#include "ProjectFile.h"
#include "ProjectFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// An invalid document gives an empty object, so a typo in a test string shows up as defaults
// rather than as a parse error.
QJsonObject parse(const char* json)
{
    return QJsonDocument::fromJson(json).object();
}

// Returns the text of an EReadError, or an empty string when fromJson throws nothing. Any other
// exception leaves the test.
QString errorOf(const char* json)
{
    try {
        ProjectJson::fromJson(parse(json));
    } catch (const EReadError& e) {
        return QString::fromStdString(e.what());
    }
    return {};
}

TEST(ProjectJson, TheJsonFormGivesBackTheSameFile)
{
    auto project = FullProject();
    // The bytes are not clean GBK, so the JSON must store them as an object with a Hex key rather
    // than as a string.
    project->FindScreen(2)->Description = QByteArray::fromHex("b0a1ff00"); // not clean GBK
    // An explicit prefix checks that every prefix field survives JSON and is not rebuilt by
    // makePrefix. Language is read back as 2.
    const QByteArray prefix = QByteArray::fromHex("022c1e0a02000000");
    const QByteArray bytes = ProjectFile::encode(*project, prefix);

    const ProjectFile::Result opened = ProjectFile::parse(bytes, QStringLiteral("p.lzd"));
    ASSERT_TRUE(opened.ok()) << opened.message().toStdString();
    const QJsonObject json = ProjectJson::toJson(*opened.project, opened.prefix);
    // Through text, as zd740 info --json and create pass it.
    const QJsonObject reread = QJsonDocument::fromJson(QJsonDocument(json).toJson()).object();
    ProjectJson::Made made = ProjectJson::fromJson(reread);
    EXPECT_EQ(made.prefix, prefix);
    // Re-encoding the project built from JSON must give back the original file byte for byte.
    EXPECT_EQ(ProjectFile::encode(*made.project, made.prefix), bytes);

    const QJsonObject first = json[u"Screens"].toArray()[0].toObject();
    EXPECT_EQ(first[u"Description"].toString(), QStringLiteral("主画面"));
    EXPECT_EQ(first[u"Objects"].toArray()[0].toObject()[u"TypeCode"].toInt(), 411);
    EXPECT_EQ(json[u"Screens"].toArray()[1].toObject()[u"Description"].toObject()[u"Hex"].toString(),
              QStringLiteral("b0a1ff00"));
    EXPECT_EQ(json[u"Alarms"].toArray()[0].toObject()[u"AlarmText"].toString(), QStringLiteral("温度过高"));
    EXPECT_EQ(json[u"Link"].toObject()[u"Spare8"].toString(), QStringLiteral("0102030405060708090a"));
    EXPECT_EQ(json[u"FilePrefix"].toObject()[u"Language"].toInt(), 2);
}

// Old files carry texts that are not clean GBK: a lead byte cut off at the
// end (a text shortened by bytes), bytes no GBK character uses. Every text
// field of every object keeps them through JSON.
TEST(ProjectJson, ObjectTextsThatAreNotGbkComeBackByteForByte)
{
    // The GBK text plus a single trailing lead byte, and a run of bytes GBK cannot decode.
    const QByteArray halfAtEnd = GbkCodec::fromUnicode(QStringLiteral("温度")) + '\xce';
    const QByteArray noGbk = QByteArray::fromHex("41ff80b020");
    auto project = FullProject();
    Tpageobj& main = *project->FirstScreen();
    // Returns the first object with the given type code. It throws when there is none, so a
    // changed fixture fails the test.
    const auto first = [&main](int typeCode) -> TLCDBlockObj& {
        for (const auto& o : main.Objects)
            if (o->TypeCode == typeCode)
                return *o;
        throw std::logic_error("no such object");
    };
    dynamic_cast<TLcdText&>(first(413)).Text = halfAtEnd;
    dynamic_cast<TLcdText&>(first(413)).Font.Name = noGbk;
    first(413).ObjectId = noGbk;
    auto& state = dynamic_cast<TLcdDText&>(first(414));
    state.States[0].Caption = halfAtEnd;
    state.States[2] = {noGbk, noGbk};
    dynamic_cast<TLcdFText&>(first(415)).UnitTexts = {halfAtEnd, noGbk, "s"};
    dynamic_cast<TLcdLightDtext&>(first(420)).OnCaption = halfAtEnd;
    dynamic_cast<TLcdLightDtext&>(first(420)).OffCaption = noGbk;
    project->Alarms[0].AlarmText = halfAtEnd;
    const QByteArray bytes = ProjectFile::encode(*project, ProjectFile::makePrefix(1));

    const ProjectFile::Result opened = ProjectFile::parse(bytes, QStringLiteral("p.lzd"));
    ASSERT_TRUE(opened.ok()) << opened.message().toStdString();
    const QByteArray text = QJsonDocument(ProjectJson::toJson(*opened.project, opened.prefix)).toJson();
    // No replacement character means no text was decoded with loss on its way into JSON.
    EXPECT_FALSE(QString::fromUtf8(text).contains(QChar::ReplacementCharacter));
    ProjectJson::Made made = ProjectJson::fromJson(QJsonDocument::fromJson(text).object());
    EXPECT_EQ(ProjectFile::encode(*made.project, made.prefix), bytes);

    // Objects[2] is the fixture's first static text, type 413, whose Text was set to halfAtEnd.
    const QJsonObject staticText = QJsonDocument::fromJson(text)
                                       .object()[u"Screens"]
                                       .toArray()[0]
                                       .toObject()[u"Objects"]
                                       .toArray()[2]
                                       .toObject();
    EXPECT_EQ(staticText[u"Text"].toObject()[u"Hex"].toString(), QString::fromLatin1(halfAtEnd.toHex()));
}

TEST(ProjectJson, MissingFieldsTakeTheDefaultsOfThePlcModel)
{
    // A PlcCode of 3 picks that model's defaults for the missing fields, which
    // expected.ApplyPlcDefaults(3) supplies. WaitTime and SaverWait are checked as literals.
    ProjectJson::Made made = ProjectJson::fromJson(parse(R"({"PlcCode": 3, "Screens": [{"ScreenNo": 4}]})"));
    TProgramObj expected;
    expected.ApplyPlcDefaults(3);
    const TProgramObj& p = *made.project;
    EXPECT_EQ(p.PlcCode, 3);
    EXPECT_EQ(p.WaitTime, 100);
    EXPECT_EQ(p.JumpStation, expected.JumpStation);
    EXPECT_EQ(p.JumpAddr1, expected.JumpAddr1);
    EXPECT_EQ(p.Link, expected.Link);
    EXPECT_EQ(p.SaverWait, 3);
    ASSERT_EQ(p.ScreenCount(), 1);
    EXPECT_EQ(p.FirstScreen()->Properties(), (Tpageobjpty{{}, 4, 0, 2}));
    // A missing FilePrefix gives the same prefix as makePrefix(1).
    EXPECT_EQ(made.prefix, ProjectFile::makePrefix(1));

    // An object needs only its TypeCode. The remaining fields take their defaults.
    made = ProjectJson::fromJson(parse(R"({"Screens": [{"Objects": [{"TypeCode": 415, "X": 20}]}]})"));
    const TLCDBlockObj& reg = *made.project->FirstScreen()->Objects.at(0);
    EXPECT_EQ(reg.TypeCode, 415);
    EXPECT_EQ(reg.X, 20);
}

TEST(ProjectJson, ErrorsNameTheField)
{
    struct Case
    {
        const char* json;
        const char* error;
    };
    // Each message starts with the path of the field, such as Screens[0].Objects[0]. Matching uses
    // contains, so for "X": "left" only the path is checked.
    const Case cases[] = {
        {R"({"PlcCode": "3"})", "PlcCode: expected a whole number, found a text"},
        {R"({"SaverWait": 256})", "SaverWait: 256 is outside 0 to 255"},
        {R"({"InitialScreen": 1.5})", "InitialScreen: 1.5 is not a whole number"},
        {R"({"ReservedBlock": "ff"})", "ReservedBlock: holds 1 bytes instead of 100"},
        {R"({"Link": {"Spare0": "zz000000"}})", "Link.Spare0: \"zz000000\" is not a run of hex byte pairs"},
        {R"({"Alarms": [{"AlarmText": "\u20ac\u0e01"}]})", "Alarms[0].AlarmText: GBK cannot hold"},
        {R"({"Jumps": [{"JumpValue": 1, "Target": 2}]})", "Jumps[0].Target: no such field"},
        {R"({"Screen": []})", "Screen: no such field"},
        {R"({"Screens": [{"ScreenNo": 2}, {"ScreenNo": 2}]})",
         "Screens[1].ScreenNo: screen number 2 appears twice"},
        {R"({"Screens": [{"Objects": [{"X": 1}]}]})", "Screens[0].Objects[0].TypeCode: missing"},
        {R"({"Screens": [{"Objects": [{"TypeCode": 419}]}]})",
         "Screens[0].Objects[0].TypeCode: 419 makes no display object"},
        {R"({"Screens": [{"Objects": [{"TypeCode": 411, "X": "left"}]}]})", "Screens[0].Objects[0]: "},
        {R"({"Screens": [{"Objects": [7]}]})", "Screens[0].Objects[0]: expected an object, found a number"},
    };
    // errorOf runs a second time only to print the actual message when a case fails.
    for (const Case& c : cases)
        EXPECT_TRUE(errorOf(c.json).contains(QLatin1String(c.error)))
            << c.json << " gave " << errorOf(c.json).toStdString();
}

} // namespace
