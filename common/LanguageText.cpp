#include "LanguageText.h"

#include "AppPaths.h"
#include "IniFile.h"

#include <QFileInfo>

namespace {

const QString Section = QStringLiteral("CAPTION");

QString keyName(int key)
{
    return QStringLiteral("CAPTIONM%1").arg(key);
}

} // namespace

QString LanguageFilePath(int language)
{
    return AppPaths::langFolder() + QStringLiteral("Lang%1.dat").arg(language, 3, 10, QLatin1Char('0'));
}

QString LanguageText(int language, int key)
{
    const QString path = LanguageFilePath(language);
    if (!QFileInfo::exists(path))
        return {};
    return IniFile(path).readString(Section, keyName(key), QStringLiteral("unknown"));
}

QString LanguageText(int language, int key, const QString& fallback)
{
    const QString path = LanguageFilePath(language);
    if (!QFileInfo::exists(path))
        return fallback;
    return IniFile(path).readString(Section, keyName(key), fallback);
}
