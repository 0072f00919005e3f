#pragma once

#include <QString>

// The texts of the language files lang/Lang%03d.dat ([CAPTION] CAPTIONM<key>).

// The file of language number n: three digits at least ("Lang001.dat").
QString LanguageFilePath(int language);

// The longest text a key gives, in characters; the rest of a longer value is
// dropped as it is read, so that a damaged file cannot push menus and
// dialogs off the screen. The longest real text is far shorter.
constexpr int MaxLanguageTextChars = 200;

// True when the language file is a regular file that can be read; a FIFO, a
// device or a folder in its place counts as no file.
bool LanguageFileExists(int language);

// The text of key k: "unknown" when the file exists but lacks the key, empty
// when the file does not exist.
QString LanguageText(int language, int key);

// The text of key k, or fallback when the file or the key is missing: for
// messages that carry a default of their own.
QString LanguageText(int language, int key, const QString& fallback);
