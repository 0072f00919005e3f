#pragma once

#include <QString>

// The texts of the screen commands and screen dialogs, from the language
// file by key. Without a language file (or when the file lacks a key that has
// no default of its own) the English text given here is shown, so that no
// question or warning ever appears empty.
class ScreenCommandsTexts
{
public:
    struct Message
    {
        QString caption;
        QString text;
    };

    // Keys the editor adds for the screen-number range.
    static constexpr int NumberOutOfRangeKey = 940;
    static constexpr int NoFreeNumberKey = 941;

    // The text of a key: the file's, the key's default, or builtIn.
    static QString text(int key, const QString& builtIn);
    // A menu caption as plain words (no "&", no "(&N)", no trailing dots),
    // for undo steps.
    static QString plain(const QString& caption);

    static Message newScreenNumberUsed(int screenNo);
    static Message deleteQuestion(int screenNo);
    static QString copyLabel(int source);
    static Message copySameNumber();
    static Message copyOverwrite(int target);
    static Message setNumberUsed(int screenNo);
    static Message numberOutOfRange();
    static Message noFreeNumber();
};
