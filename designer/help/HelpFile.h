#pragma once

#include <QString>

// Where the manual of a language lies: help<N>/ in the program folder, one
// HTML page per topic, index.html the contents. A language without its own
// manual takes the English one (help3/), which is not checked again: when it
// is missing too, the viewer says so.
class HelpFile
{
public:
    static constexpr int FallbackLanguage = 3;
    static inline const QString ContentsTopic = QStringLiteral("index");

    // The folder of the manual for a language number, ending with "/".
    static QString Folder(int language);
    // The page of a topic ("object-register"); an empty topic is the contents.
    static QString Page(int language, const QString& topic);
};
