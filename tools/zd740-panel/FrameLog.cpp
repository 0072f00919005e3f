/*
 * Writes log lines to an optional file and optionally to standard error. open must run first: it
 * sets the stderr flag and, for a non-empty path, truncates the file.
 */
#include "FrameLog.h"

#include <cstdio>

bool FrameLog::open(const QString& path, bool toStderr, QString* error)
{
    toStderr_ = toStderr;
    // An empty path means no file, so lines go only to stderr, or nowhere when that is off.
    if (path.isEmpty())
        return true;
    file_.setFileName(path);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        *error = QStringLiteral("%1: %2").arg(path, file_.errorString());
        return false;
    }
    return true;
}

void FrameLog::frame(int command, quint16 address, int count, const QString& note)
{
    line(QStringLiteral("command %1 address 0x%2 n %3: %4")
             .arg(command)
             .arg(address, 4, 16, QLatin1Char('0'))
             .arg(count)
             .arg(note));
}

void FrameLog::message(const QString& text)
{
    line(QStringLiteral("# ") + text);
}

void FrameLog::line(const QString& text)
{
    // Flushed line by line: tests and users read the log while the panel runs.
    if (file_.isOpen()) {
        file_.write(text.toUtf8() + '\n');
        file_.flush();
    }
    if (toStderr_) {
        std::fprintf(stderr, "%s\n", qPrintable(text));
        std::fflush(stderr);
    }
}
