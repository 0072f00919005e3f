// The language files the build writes against the table of keys the editor
// uses: every key in all three files, the Chinese file saying what the table
// says, hints keeping their "short|long" shape in every language.

#include "GbkCodec.h"
#include "IniFile.h"
#include "LanguageKeys.h"
#include "MainCommands.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>

namespace {

QString langFile(const char* name)
{
    return QStringLiteral(ZD740_BIN_DIR "/lang/") + QString::fromLatin1(name);
}

std::optional<QString> value(const IniFile& file, int key)
{
    const auto bytes = file.readBytes(QStringLiteral("CAPTION"), QStringLiteral("CAPTIONM%1").arg(key));
    if (!bytes)
        return std::nullopt;
    return GbkCodec::toUnicode(*bytes);
}

// Where the sources name a language key, by the shapes of its call sites:
// a text function called with the key (text(383, ...), caption(165, ...),
// LanguageText(language, 377, ...), a dialog's text("PLCTYPE", 151, ...)),
// a table row pairing a key with its Chinese text ({36, "左对齐(&L)"}), a
// key beside its default in a brace list ({389, QStringLiteral(...), 390,
// ...}) and a named key constant (NumberOutOfRangeKey = 940).
std::map<int, QString> keysTheSourcesUse()
{
    static const QRegularExpression shapes[] = {
        QRegularExpression(QStringLiteral(R"(\b(?:text|caption|message|commandText|lang|get|LanguageText)\s*)"
                                          R"(\(\s*(?:"[^"]*"\s*,\s*|[A-Za-z_][\w.:]*\s*,\s*)?(\d+)\s*[,)])")),
        QRegularExpression(QStringLiteral(R"(\{\s*(\d+)\s*,\s*(?:u8)?"[^"\n]*[^\x{0}-\x{7f}])")),
        QRegularExpression(QStringLiteral(R"([{,]\s*(\d+)\s*,\s*QStringLiteral\s*\()")),
        QRegularExpression(QStringLiteral(R"(\b\w*Key\s*=\s*(\d+)\b)")),
    };
    static const QRegularExpression comments(QStringLiteral(R"(//[^\n]*|/\*.*?\*/)"),
                                             QRegularExpression::DotMatchesEverythingOption);
    std::map<int, QString> uses;
    for (const char* folder : {"designer", "tools"}) {
        QDirIterator files(QStringLiteral(ZD740_SOURCE_DIR "/") + QLatin1String(folder),
                           {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            if (path.endsWith(u"/LanguageKeys.cpp"))
                continue;
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString source = QString::fromUtf8(file.readAll()).remove(comments);
            for (const QRegularExpression& shape : shapes) {
                for (auto it = shape.globalMatch(source); it.hasNext();) {
                    const int key = it.next().captured(1).toInt();
                    if (key > 0) // 0 stands for "no key"
                        uses.emplace(key, path.mid(int(qstrlen(ZD740_SOURCE_DIR)) + 1));
                }
            }
        }
    }
    return uses;
}

} // namespace

TEST(LanguageFiles, TheTableHoldsEveryKeyTheSourcesUse)
{
    const std::map<int, QString> uses = keysTheSourcesUse();
    // The scan sees every shape of call site, in the editor and in the tools.
    for (const int seen : {291, 336, 377, 389, 940, 151, 36, 410})
        EXPECT_TRUE(uses.count(seen)) << "the scan misses key " << seen;
    for (const auto& [key, file] : uses)
        EXPECT_NE(LanguageKeys::find(key), nullptr) << file.toStdString() << " uses CAPTIONM" << key;
}

TEST(LanguageFiles, EveryFileHoldsEveryKeyTheEditorUses)
{
    for (const char* name : {"Lang001.dat", "Lang003.dat", "defaultenglist.dat"}) {
        const IniFile file(langFile(name));
        ASSERT_TRUE(file.exists()) << name;
        for (const TLanguageKey& key : LanguageKeys::all()) {
            const auto text = value(file, key.key);
            ASSERT_TRUE(text.has_value()) << name << " lacks CAPTIONM" << key.key;
            EXPECT_FALSE(text->trimmed().isEmpty()) << name << " CAPTIONM" << key.key;
        }
    }
}

TEST(LanguageFiles, TheChineseFileSaysWhatTheTableSays)
{
    const IniFile file(langFile("Lang001.dat"));
    for (const TLanguageKey& key : LanguageKeys::all())
        EXPECT_EQ(value(file, key.key).value_or(QString()), key.chineseText()) << "CAPTIONM" << key.key;
}

TEST(LanguageFiles, EnglishHintsKeepTheShortAndLongParts)
{
    const IniFile chinese(langFile("Lang001.dat"));
    const IniFile english(langFile("Lang003.dat"));
    for (const TCommandSpec& spec : MainCommands::all()) {
        // A hint that is its own caption (868) has one part only.
        if (!spec.hintKey || spec.hintKey == spec.captionKey)
            continue;
        const QString en = value(english, spec.hintKey).value_or(QString());
        EXPECT_TRUE(en.contains(u'|')) << "CAPTIONM" << spec.hintKey << ": " << en.toStdString();
        // English texts are our own: none may be left in Chinese.
        for (const QChar c : en)
            EXPECT_LT(c.unicode(), 0x2E80) << "CAPTIONM" << spec.hintKey;
        if (value(chinese, spec.hintKey).value_or(QString()).contains(u'|')) {
            EXPECT_TRUE(en.contains(u'|'));
        }
    }
}

TEST(LanguageFiles, TheTemplateIsTheEnglishFile)
{
    QFile english(langFile("Lang003.dat"));
    QFile templ(langFile("defaultenglist.dat"));
    ASSERT_TRUE(english.open(QIODevice::ReadOnly));
    ASSERT_TRUE(templ.open(QIODevice::ReadOnly));
    EXPECT_EQ(english.readAll(), templ.readAll());
}

TEST(LanguageFiles, TheTableCoversEveryKeyOfTheMenus)
{
    for (const TCommandSpec& spec : MainCommands::all()) {
        for (const int key : {spec.captionKey, spec.hintKey}) {
            if (key) {
                EXPECT_NE(LanguageKeys::find(key), nullptr) << spec.name << " uses CAPTIONM" << key;
            }
        }
    }
    for (const TLanguageEntry& entry : MainCommands::languages()) {
        if (entry.number > 0) {
            EXPECT_NE(LanguageKeys::find(LanguageKeys::LanguageNameBase + entry.number), nullptr)
                << entry.name;
        }
    }
    for (const int key :
         {139, 147, 148, 145, 146, 280, 281, 282, 372, 376, 379, 380, 381, 296, LanguageKeys::NotAvailable})
        EXPECT_NE(LanguageKeys::find(key), nullptr) << key;
    // The PLC names of the built-in models.
    for (int code = 0; code <= 20; ++code)
        EXPECT_NE(LanguageKeys::find(LanguageKeys::PlcNameBase + code), nullptr) << code;
    EXPECT_NE(LanguageKeys::find(LanguageKeys::PlcNameBase + 125), nullptr);
}

TEST(LanguageFiles, TheTableIsSortedSoEveryKeyIsFound)
{
    int previous = 0;
    for (const TLanguageKey& key : LanguageKeys::all()) {
        EXPECT_GT(key.key, previous);
        previous = key.key;
        EXPECT_EQ(LanguageKeys::find(key.key), &key);
    }
    EXPECT_EQ(LanguageKeys::defaultText(5), "新建工程(&N)");
    EXPECT_TRUE(LanguageKeys::defaultText(295).isEmpty()); // a message only the files carry
}

// A model has one name in every language: the Chinese name may put the
// maker in Chinese, but every Latin word of it ("Modbus", "RTU", "S7-200")
// is a word of the English name, spelled the same.
TEST(LanguageFiles, EachBuiltInModelHasOneNameInBothLanguages)
{
    const IniFile chinese(langFile("Lang001.dat"));
    const IniFile english(langFile("Lang003.dat"));
    static const QRegularExpression latinWord(QStringLiteral("[\\x{21}-\\x{7e}]+"));
    QList<int> codes;
    for (int code = 0; code <= 20; ++code)
        codes << code;
    codes << 125;
    for (const int code : codes) {
        const int key = LanguageKeys::PlcNameBase + code;
        const QString zh = value(chinese, key).value_or(QString());
        const QString en = value(english, key).value_or(QString());
        ASSERT_FALSE(zh.isEmpty() || en.isEmpty()) << key;
        const QStringList englishWords = en.split(u' ', Qt::SkipEmptyParts);
        for (auto it = latinWord.globalMatch(zh); it.hasNext();) {
            const QString word = it.next().captured();
            EXPECT_TRUE(englishWords.contains(word))
                << "CAPTIONM" << key << ": \"" << word.toStdString() << "\" of " << zh.toStdString()
                << " is not in " << en.toStdString();
        }
        for (const QChar c : en)
            EXPECT_LT(c.unicode(), 0x80) << "CAPTIONM" << key;
    }
}
