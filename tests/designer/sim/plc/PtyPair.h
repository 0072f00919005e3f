#pragma once

// A pair of linked pseudo-terminals made by socat, and the panel's end of
// the line as the tests use it: the PC (zd740 plc or the demo window) opens
// one end, the test plays the panel on the other. Pseudo-terminals refuse
// parity, so the line runs without.

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

// Generous: a loaded machine may take its time.
constexpr int PtyWaitMs = 60000;

class PtyPair
{
public:

    static bool available() { return !QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty(); }

    ~PtyPair()
    {
        if (socat_.state() != QProcess::NotRunning) {
            socat_.terminate();
            socat_.waitForFinished(PtyWaitMs);
        }
    }
    // Makes folder/panel and folder/pc.
    bool start(const QString& folder)
    {
        panel = folder + QStringLiteral("/panel");
        pc = folder + QStringLiteral("/pc");
        socat_.start(QStringLiteral("socat"), {QStringLiteral("-d"), QStringLiteral("-d"),
                                               QStringLiteral("pty,raw,echo=0,link=") + panel,
                                               QStringLiteral("pty,raw,echo=0,link=") + pc});
        for (int i = 0; i < 1200 && !(QFile::exists(panel) && QFile::exists(pc)); ++i)
            QThread::msleep(50);
        return QFile::exists(panel) && QFile::exists(pc);
    }

    QString panel;
    QString pc;

private:
    QProcess socat_;
};

class PanelEnd
{
public:
    using Bytes = std::vector<std::uint8_t>;

    ~PanelEnd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool open(const QString& path)
    {
        fd_ = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        termios t{};
        if (fd_ < 0 || tcgetattr(fd_, &t) != 0)
            return false;
        cfmakeraw(&t);
        return tcsetattr(fd_, TCSANOW, &t) == 0;
    }
    bool send(const Bytes& bytes) const
    {
        return ::write(fd_, bytes.data(), bytes.size()) == ssize_t(bytes.size());
    }
    // count bytes, or what came until the time-out; meanwhile() runs
    // between looks (a window's events).
    Bytes receive(std::size_t count, int timeoutMs = PtyWaitMs,
                  const std::function<void()>& meanwhile = {}) const
    {
        Bytes got;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (got.size() < count && std::chrono::steady_clock::now() < deadline) {
            if (meanwhile)
                meanwhile();
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, meanwhile ? 5 : 50) <= 0)
                continue;
            std::uint8_t buffer[256];
            const ssize_t n = ::read(fd_, buffer, std::min(sizeof buffer, count - got.size()));
            if (n > 0)
                got.insert(got.end(), buffer, buffer + n);
        }
        return got;
    }

private:
    int fd_ = -1;
};
