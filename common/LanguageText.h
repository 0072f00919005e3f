#pragma once

#include <QString>

// The texts of the language files lang/Lang%03d.dat ([CAPTION] CAPTIONM<key>).

// The file of language number n: three digits at least ("Lang001.dat").
QString LanguageFilePath(int language);

// The text of key k: "unknown" when the file exists but lacks the key, empty
// when the file does not exist.
QString LanguageText(int language, int key);

// The text of key k, or fallback when the file or the key is missing: for
// messages that carry a default of their own.
QString LanguageText(int language, int key, const QString& fallback);
