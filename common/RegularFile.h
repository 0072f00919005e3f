#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class QFile;

// Every file of ours (options, language files, projects, the clipboard,
// catalogue files, picture packs, containers) is opened through here, so
// that a path which is not a plain file is refused with a plain reason
// instead of being read: opening a FIFO for reading waits for a writer that
// never comes, a device may never end, a folder reads as nothing.
class RegularFile
{
public:
    enum class Problem
    {
        None,       // a regular file (or a link to one) that could be opened
        Missing,    // nothing at the path, or a part of it is not a folder
        Folder,     // a folder
        NotRegular, // a FIFO, a device or a socket
        Unreadable, // there, but the system refuses it (rights, link loop, ...)
        TooLarge,   // larger than the reader accepts
    };

    struct Check
    {
        Problem problem = Problem::None;
        QString kind;   // NotRegular: "a FIFO", "a device", "a socket"
        QString reason; // Unreadable: the system's words
        qint64 size = 0;

        bool ok() const { return problem == Problem::None; }
        // The plain English words after the path: "is a folder", "is not a
        // regular file (a FIFO)", "cannot be read: Permission denied", ...
        QString describe() const;
        // The path and the words: "/x/a.lzd is a folder".
        QString describe(const QString& path) const;
    };

    // Looks at the path without opening it.
    static Check check(const QString& path);

    // Opens path read-only into file, but only when it is a regular file; a
    // FIFO or a device is never opened for reading, so this never blocks.
    static Check open(QFile& file, const QString& path, qint64 maxBytes = -1);

    // The whole file, or nothing with the reason in *why. maxBytes < 0: no limit.
    static std::optional<QByteArray> readAll(const QString& path, Check* why = nullptr, qint64 maxBytes = -1);

private:
    // The open read-only descriptor in fd when the path is a regular file.
    static Check openDescriptor(const QString& path, int& fd, qint64 maxBytes);
};
