#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>

// A running zd740-panel and the PC end of its pseudo-terminal, opened raw as
// a serial port would be. Waits are generous: the tests must hold on a
// loaded machine.
class PanelProcess
{
public:
    static constexpr int LongWait = 15000;

    explicit PanelProcess(const QStringList& args);
    ~PanelProcess();
    PanelProcess(const PanelProcess&) = delete;
    PanelProcess& operator=(const PanelProcess&) = delete;

    // Whether the emulator printed its terminal path and the path opened.
    bool ready() const { return fd_ >= 0; }
    QString failure() const { return failure_; }

    void send(const QByteArray& bytes);
    // Sends bytes in pieces of chunk bytes with a short pause between them.
    void sendInPieces(const QByteArray& bytes, int chunk);
    // Reads until count bytes have come or the wait is over.
    QByteArray read(int count, int waitMs = LongWait);
    // Whatever arrives within waitMs (for replies that must not come).
    QByteArray readFor(int waitMs);
    // Sends a frame and reads a reply of replyLength bytes.
    QByteArray exchange(const QByteArray& frame, int replyLength);

    // Ends the emulator with SIGTERM, as a user's Ctrl+C would; its exit code.
    int stop();
    // Waits for the emulator to end by itself; its exit code, or -1.
    int waitForExit(int waitMs = LongWait);

    static QByteArray runTool(const QString& program, const QStringList& args, int* exitCode);

private:
    void closeTerminal();

    QProcess process_;
    int fd_ = -1;
    QString failure_;
};
