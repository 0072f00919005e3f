/*
 * Starts the panel emulator as a child process, reads the terminal path it prints as its first
 * output line, and opens that terminal raw so tests can trade bytes with it as over a serial line.
 * ready() must hold before send and read are useful; once the descriptor is closed or never
 * opened, each of them returns without doing anything. stop and waitForExit end the emulator,
 * falling back to kill when it does not exit in time, and the destructor stops a still-running
 * emulator before closing the terminal.
 */
#include "PanelProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

// argc and argv are static because QCoreApplication keeps referring to them while it lives; the
// instance created here is never deleted.
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "panel_emulator_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

int openRaw(const QString& path)
{
    // O_NOCTTY keeps the opened terminal from becoming the controlling terminal of the test
    // process.
    const int fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    if (fd < 0)
        return -1;
    // cfmakeraw turns off echo, line editing and byte translation so frames pass unchanged;
    // tcflush drops anything queued before the test begins. The terminal-setting calls are not
    // checked.
    termios settings{};
    ::tcgetattr(fd, &settings);
    ::cfmakeraw(&settings);
    ::tcsetattr(fd, TCSANOW, &settings);
    ::tcflush(fd, TCIOFLUSH);
    return fd;
}

} // namespace

PanelProcess::PanelProcess(const QStringList& args)
{
    ensureApplication();
    process_.start(QStringLiteral(ZD740_PANEL_EXE), args);
    QElapsedTimer waited;
    waited.start();
    // Waits in 200 ms steps until a whole line has arrived, the emulator has ended, or LongWait
    // has passed.
    while (!process_.canReadLine() && process_.state() != QProcess::NotRunning && waited.elapsed() < LongWait)
        process_.waitForReadyRead(200);
    // The emulator may still be running here, so waiting for it first lets the captured stderr be
    // complete.
    if (!process_.canReadLine()) {
        process_.waitForFinished(LongWait);
        failure_ =
            QStringLiteral("no terminal path; stderr: ") + QString::fromUtf8(process_.readAllStandardError());
        return;
    }
    const QString path = QString::fromUtf8(process_.readLine()).trimmed();
    fd_ = openRaw(path);
    if (fd_ < 0)
        failure_ = QStringLiteral("cannot open ") + path;
}

PanelProcess::~PanelProcess()
{
    if (process_.state() != QProcess::NotRunning)
        stop();
    closeTerminal();
}

void PanelProcess::closeTerminal()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

void PanelProcess::send(const QByteArray& bytes)
{
    // write may take fewer bytes than offered, so the loop resumes at done; an error or a
    // zero-byte write ends sending without any report.
    qsizetype done = 0;
    while (fd_ >= 0 && done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0)
            return;
        done += n;
    }
}

void PanelProcess::sendInPieces(const QByteArray& bytes, int chunk)
{
    // chunk must be positive. For example, 250 bytes with chunk 100 go as 100, 100 and 50, with a
    // 3 ms pause after each piece.
    for (qsizetype offset = 0; offset < bytes.size(); offset += chunk) {
        send(bytes.mid(offset, chunk));
        QThread::msleep(3);
    }
}

QByteArray PanelProcess::read(int count, int waitMs)
{
    QByteArray got;
    QElapsedTimer waited;
    waited.start();
    // Each poll waits up to 50 ms, so a call can overrun waitMs by about that much. A read never
    // asks for more than is still missing, so bytes of a later reply stay queued. On timeout the
    // result is shorter than count.
    while (fd_ >= 0 && got.size() < count && waited.elapsed() < waitMs) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0 || !(p.revents & POLLIN))
            continue;
        char buffer[512];
        const ssize_t n = ::read(fd_, buffer, qMin<qsizetype>(sizeof buffer, count - got.size()));
        if (n > 0)
            got.append(buffer, n);
    }
    return got;
}

QByteArray PanelProcess::readFor(int waitMs)
{
    // 1 << 20 is 1048576, a count no reply reaches, so this always reads for the full waitMs.
    return read(1 << 20, waitMs);
}

QByteArray PanelProcess::exchange(const QByteArray& frame, int replyLength)
{
    send(frame);
    return read(replyLength);
}

int PanelProcess::stop()
{
    // On Unix, terminate sends SIGTERM.
    process_.terminate();
    return waitForExit();
}

int PanelProcess::waitForExit(int waitMs)
{
    // A timeout leads to kill and -1; an emulator that crashed also gives -1, not its exit code.
    if (process_.state() != QProcess::NotRunning && !process_.waitForFinished(waitMs)) {
        process_.kill();
        process_.waitForFinished(waitMs);
        return -1;
    }
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
}

QByteArray PanelProcess::runTool(const QString& program, const QStringList& args, int* exitCode)
{
    ensureApplication();
    QProcess tool;
    tool.start(program, args);
    // exitCode must not be null. The result is all of stdout followed by all of stderr, not
    // interleaved.
    if (!tool.waitForFinished(LongWait)) {
        tool.kill();
        tool.waitForFinished();
        *exitCode = -1;
        return {};
    }
    *exitCode = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    return tool.readAllStandardOutput() + tool.readAllStandardError();
}
