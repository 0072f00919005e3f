/*
 * Returns fixed strings for the contents command; the hint holds its short and long parts in one
 * string, split at the bar by the caller.
 */
#include "HelpTexts.h"

namespace {

bool Chinese(int language)
{
    return language == 1 || language == 2;
}

} // namespace

QString HelpTexts::ContentsCaption(int language)
{
    return Chinese(language) ? QStringLiteral("帮助主题(&H)") : QStringLiteral("&Contents");
}

QString HelpTexts::ContentsHint(int language)
{
    return Chinese(language) ? QStringLiteral("帮助|打开用户手册")
                             : QStringLiteral("Help|Opens the user manual");
}
