#pragma once

#include <QFile>
#include <QString>

// One line per frame the panel received, to a file and optionally to the
// error output: "command C address 0xAAAA n N: what the panel did".
class FrameLog
{
public:
    bool open(const QString& path, bool toStderr, QString* error);
    void frame(int command, quint16 address, int count, const QString& note);
    // A line about the panel itself (start, memory files, end).
    void message(const QString& text);

private:
    void line(const QString& text);

    QFile file_;
    bool toStderr_ = false;
};
