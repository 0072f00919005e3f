// The language files the build writes against the table of keys the editor
// uses: every key in all three files, the Chinese file saying what the table
// says, hints keeping their "short|long" shape in every language.

#include "GbkCodec.h"
#include "IniFile.h"
#include "LanguageKeys.h"
#include "MainCommands.h"

#include <QFile>
#include <gtest/gtest.h>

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

} // namespace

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
