/*
 * Locates the numbered language file in the application's language folder and reads caption texts
 * from its CAPTION section through IniFile. Every text returned is capped at MaxLanguageTextChars.
 */
#include "LanguageText.h"

#include "AppPaths.h"
#include "IniFile.h"
#include "RegularFile.h"

namespace {

const QString Section = QStringLiteral("CAPTION");

QString keyName(int key)
{
    return QStringLiteral("CAPTIONM%1").arg(key);
}

QString capped(QString text)
{
    if (text.size() > MaxLanguageTextChars) {
        qsizetype cut = MaxLanguageTextChars;
        // A cut between the halves of a surrogate pair would leave a lone high surrogate, so the
        // cut moves back one. For example, a pair at positions 199 and 200 gives a text of 199
        // characters.
        if (text.at(cut - 1).isHighSurrogate())
            --cut;
        text.truncate(cut);
    }
    return text;
}

} // namespace

QString LanguageFilePath(int language)
{
    return AppPaths::langFolder() + QStringLiteral("Lang%1.dat").arg(language, 3, 10, QLatin1Char('0'));
}

bool LanguageFileExists(int language)
{
    return RegularFile::check(LanguageFilePath(language)).ok();
}

QString LanguageText(int language, int key)
{
    if (!LanguageFileExists(language))
        return {};
    return capped(
        IniFile(LanguageFilePath(language)).readString(Section, keyName(key), QStringLiteral("unknown")));
}

QString LanguageText(int language, int key, const QString& fallback)
{
    if (!LanguageFileExists(language))
        return fallback;
    return capped(IniFile(LanguageFilePath(language)).readString(Section, keyName(key), fallback));
}
