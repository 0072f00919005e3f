#pragma once

#include <QString>
#include <span>

// Every language-file key the editor uses, with the Chinese text the
// Simplified Chinese file gives it. Keys whose text the program also carries
// as its own default (used when a language file lacks the key) say so; the
// others are messages that exist only in the language files.
struct TLanguageKey
{
    int key = 0;
    // The program's own default (UTF-8), or null when the key has none.
    const char* programDefault = nullptr;
    // The text of Lang001 when it differs from the default (UTF-8).
    const char* chinese = nullptr;

    QString defaultText() const { return programDefault ? QString::fromUtf8(programDefault) : QString(); }
    QString chineseText() const { return QString::fromUtf8(chinese ? chinese : programDefault); }
};

class LanguageKeys
{
public:
    static std::span<const TLanguageKey> all();
    // The entry of a key, or null when the editor does not use it.
    static const TLanguageKey* find(int key);
    // The program's default text of a key (empty when it has none).
    static QString defaultText(int key);

    // The key that says a command is not offered yet.
    static constexpr int NotAvailable = 900;
    // Name of a built-in PLC model: this base plus the PLC code.
    static constexpr int PlcNameBase = 500;
    // Caption of language menu entry n: this base plus n.
    static constexpr int LanguageNameBase = 599;
};
