/*
 * Builds paths into the manual: a language's own help folder is chosen only when its contents page
 * exists, otherwise the fallback language's folder, which is not checked.
 */
#include "HelpFile.h"

#include "AppPaths.h"

#include <QFileInfo>

namespace {

QString FolderName(int language)
{
    return QStringLiteral("help%1/").arg(language);
}

} // namespace

QString HelpFile::Folder(int language)
{
    const QString own = AppPaths::programFolder() + FolderName(language);
    if (QFileInfo::exists(own + ContentsTopic + QStringLiteral(".html")))
        return own;
    return AppPaths::programFolder() + FolderName(FallbackLanguage);
}

QString HelpFile::Page(int language, const QString& topic)
{
    return Folder(language) + (topic.isEmpty() ? ContentsTopic : topic) + QStringLiteral(".html");
}
