/*
 * Tests the editor's input checks on their own. Driver file names must be one plain name. Texts
 * must fit GBK, and a refusal names the field and the offending character. Numbers are read only
 * when the whole trimmed text is a number. Each check returns a refusal message, and an empty
 * message means the input is accepted.
 */
#include "EditorChecks.h"

#include <gtest/gtest.h>

TEST(EditorChecks, OnlyAPlainFileNameIsADriverFileName)
{
    const struct
    {
        const char* name;
        bool taken;
    } cases[] = {
        {"m25", true},       {"新机型_2", true},  {"a.b", true},      {"", false},
        {"../m25", false},   {"..", false},       {"a..b", false},    {"sub/m25", false},
        {"sub\\m25", false}, {"/tmp/m25", false}, {".hidden", false}, {"a\tb", false},
    };
    // Acceptance is checked as an empty refusal, and the case name is streamed so a failure shows
    // which entry broke.
    for (const auto& c : cases)
        EXPECT_EQ(EditorChecks::DriveFileRefusal(QString::fromUtf8(c.name)).isEmpty(), c.taken) << c.name;
}

TEST(EditorChecks, TextsGbkCannotHoldAreRefusedNamingTheField)
{
    EXPECT_TRUE(EditorChecks::GbkRefusal("名称", QString::fromUtf8("三菱 FX-2N 測試")).isEmpty());
    const QString why = EditorChecks::GbkRefusal("备注说明", QString::fromUtf8("ok 😀"));
    EXPECT_TRUE(why.contains("备注说明")) << why.toStdString();
    EXPECT_TRUE(why.contains(QString::fromUtf8("😀")));
    // A file name with a character GBK cannot hold is refused, so driver file names go through the
    // GBK check as well.
    EXPECT_FALSE(EditorChecks::DriveFileRefusal(QString::fromUtf8("m😀")).isEmpty());
}

TEST(EditorChecks, NumbersAreReadAsWritten)
{
    EXPECT_EQ(EditorChecks::ReadDouble(" 1.5 "), 1.5);
    EXPECT_EQ(EditorChecks::ReadDouble("2"), 2.0);
    EXPECT_FALSE(EditorChecks::ReadDouble("1.0x").has_value());
    EXPECT_FALSE(EditorChecks::ReadDouble("").has_value());
    EXPECT_EQ(EditorChecks::ReadInt("-3"), -3);
    EXPECT_FALSE(EditorChecks::ReadInt("1.5").has_value());
}
