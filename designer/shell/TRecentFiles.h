#pragma once

#include <QString>
#include <QStringList>

// The recent-files log filerecordlist.rec in the data folder: one dated line
// per project opened or saved under a chosen name, oldest first, in GBK.
class TRecentFiles
{
public:
    // A log longer than this is cut to its last KeptLines lines before the
    // next line is appended.
    static constexpr int MaxLines = 300;
    static constexpr int KeptLines = 4;
    // Entries of the Recent Files menu.
    static constexpr int MenuEntries = 6;

    // Appends "[date time]  path".
    static void Append(const QString& path);
    // The newest distinct paths (letter case ignored), newest first, at most max.
    static QStringList Paths(int max = MenuEntries);
};
