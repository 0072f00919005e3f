#pragma once

#include <QString>
#include <cstdint>

// Opens the catalogue editor of libdevroll_editor.so, which sits beside
// libdevroll.so and is loaded on the first call only. A host without a
// widget application (a command-line tool, a server) never loads it.
class EditorLoader
{
public:
    // Whether the editor was shown (the access code matched).
    static bool Run(std::int32_t lang, intptr_t owner, const QString& folder);
};
