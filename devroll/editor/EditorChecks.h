#pragma once

#include <QString>
#include <optional>

// The checks the editor's pages run before a text reaches a record. Each
// answers why a text is refused, or an empty text when it may be taken.
class EditorChecks
{
public:
    // Catalogue texts are stored as GBK: a character GBK cannot hold would
    // come back as "?", so such a text is refused, naming the field.
    static QString GbkRefusal(const QString& field, const QString& text);
    // The driver file name becomes the catalogue file's name inside the
    // catalogue folder: only a plain file name is taken (no folder
    // separators, no "..", no leading dot, no control characters).
    static QString DriveFileRefusal(const QString& name);
    // A decimal number as the user wrote it ("1.5", "2"); blanks around it are
    // ignored. Nothing when it is not a number.
    static std::optional<double> ReadDouble(const QString& text);
    static std::optional<int> ReadInt(const QString& text);
    // The conversion error shown for a field that is not a number.
    static QString NotANumber(const QString& text);
};
