#pragma once

#include "TObjectKind.h"

#include <QByteArray>
#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <cstdio>

// What every zd740 command shares: exit codes and message output.
namespace CommandLine {

constexpr int Ok = 0;
constexpr int Failed = 1;
constexpr int Usage = 2;

inline void printLine(FILE* to, const QString& text)
{
    std::fprintf(to, "%s\n", text.toUtf8().constData());
}

// "zd740: " and the message on stderr; returns Failed.
inline int error(const QString& text)
{
    printLine(stderr, QStringLiteral("zd740: ") + text);
    return Failed;
}

// The command's usage line on stderr; returns Usage.
inline int usage(const char* line)
{
    std::fprintf(stderr, "Usage: zd740 %s\n", line);
    return Usage;
}

// The device a --port argument names: a path with a slash as it stands,
// taken from the current folder ("./ttyPanel", "dev/pts/3" inside it); a
// bare name ("ttyUSB0", or a command's own word such as "none") is left to
// the port layer, which looks it up under /dev.
inline QString devicePath(const QString& argument)
{
    return argument.contains(u'/') ? QFileInfo(argument).absoluteFilePath() : argument;
}

// A progress bar "[####    ]" of done out of total, for a line redrawn in place.
inline QByteArray bar(int done, int total)
{
    constexpr int Width = 40;
    const int filled = total > 0 ? Width * std::clamp(done, 0, total) / total : Width;
    return '[' + QByteArray(filled, '#') + QByteArray(Width - filled, ' ') + ']';
}

} // namespace CommandLine
