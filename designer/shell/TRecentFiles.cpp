/*
 * Keeps the recent-files log as whole lines: Append reads it, cuts it when long, adds one dated
 * line and writes it back in one piece.
 */
#include "TRecentFiles.h"

#include "AppPaths.h"
#include "AtomicFile.h"
#include "GbkCodec.h"
#include "LogWriters.h"
#include "RegularFile.h"

#include <QFile>

namespace {

QList<QByteArray> readLines()
{
    QFile file;
    if (!RegularFile::open(file, AppPaths::recentFilesFile()).ok())
        return {};
    // CRs before each LF are dropped, and so is the empty piece after the final newline; an
    // unopenable file reads as no lines.
    QList<QByteArray> lines = file.readAll().split('\n');
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

void TRecentFiles::Append(const QString& path)
{
    QList<QByteArray> lines = readLines();
    // Example: 301 lines are cut to the last 4, and the new line makes 5.
    if (lines.size() > MaxLines)
        lines = lines.mid(lines.size() - KeptLines);
    lines.append(GbkCodec::fromUnicode(DatedLogLine(path)));
    WriteFileAtomically(AppPaths::recentFilesFile(), lines.join("\r\n") + "\r\n");
}

QStringList TRecentFiles::Paths(int max)
{
    const QList<QByteArray> lines = readLines();
    QStringList paths;
    for (auto it = lines.rbegin(); it != lines.rend() && paths.size() < max; ++it) {
        const QString line = GbkCodec::toUnicode(*it);
        const int close = line.indexOf(u']');
        // The path is what follows the first ']', trimmed; a line without one is taken whole.
        // Repeats are compared with letter case.
        const QString path = line.mid(close + 1).trimmed();
        if (!path.isEmpty() && !paths.contains(path, Qt::CaseSensitive))
            paths << path;
    }
    return paths;
}
