// The file password's scrambled form and what opens a protected file.

#include "FilePassword.h"

#include <gtest/gtest.h>

TEST(FilePassword, TheScrambledFormIsComplementedAndReversed)
{
    struct Case
    {
        const char* typed;
        QByteArray scrambled;
    };
    const Case cases[] = {
        {"abc", QByteArray::fromHex("9c9d9e")},
        {"", QByteArray()},
        {"5301", QByteArray::fromHex("cecfccca")},
        {"A", QByteArray::fromHex("be")},
    };
    for (const Case& c : cases) {
        const QString typed = QString::fromLatin1(c.typed);
        EXPECT_EQ(FilePassword::FromTyped(typed), c.scrambled) << c.typed;
        // The same operation turns it back.
        EXPECT_EQ(FilePassword::ToTyped(c.scrambled), typed) << c.typed;
        EXPECT_EQ(FilePassword::Scramble(FilePassword::Scramble(c.scrambled)), c.scrambled);
    }
}

TEST(FilePassword, OnlyThePasswordItselfOrTheRecoveryCodeOpens)
{
    const QByteArray stored = FilePassword::FromTyped(QStringLiteral("Secret1"));
    struct Case
    {
        const char* typed;
        bool opens;
    };
    const Case cases[] = {
        {"Secret1", true}, {"secret1", false}, // one letter in the other case
        {"Secret", false}, {"Secret12", false},
        {"", false},       {"5301", true}, // the recovery code opens every file
        {"5302", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilePassword::Opens(QString::fromLatin1(c.typed), stored), c.opens) << c.typed;
}
