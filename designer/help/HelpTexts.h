#pragma once

#include <QString>

// The Help > Contents command's caption and hint: the language files have no
// key for it. Languages 1 and 2 show Chinese, every other one English.
namespace HelpTexts {

QString ContentsCaption(int language);
QString ContentsHint(int language); // "short|long"

} // namespace HelpTexts
