#pragma once

#include "IFramePort.h"
#include "TLinkResult.h"

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QStringList>

// The serial port of the download. Frames go out whole; received bytes are
// passed on (bytesReceived) once the reply length of the last command is in,
// as the panel always answers a command in one piece. Everything that happens
// on the line is kept in the serial trace.
class TSerialPort : public QObject, public IFramePort
{
    Q_OBJECT

public:
    static constexpr int BufferBytes = 1024;
    static constexpr int MaxTraceLines = 10000;
    static constexpr int DownloadBaud = 115200;

    explicit TSerialPort(int language = 0, QObject* parent = nullptr);
    ~TSerialPort() override;

    void setLanguage(int language) { language_ = language; }

    // Opens device (a serial adapter, a pseudo-terminal: any path; a bare
    // name such as ttyUSB0 is one under /dev) with the given settings and no
    // flow control; parity 0 none, 1 odd, other even. The failure carries the
    // text of key 376, the device and, as its reason, why it failed when
    // that is known (no such port, no permission, in use).
    TLinkResult<> OpenPort(const QString& device, int baud, int stopBits, int parity, int dataBits);
    // The settings of every download, whatever the project's PLC link uses.
    TLinkResult<> OpenDownloadPort(const QString& device);
    void ClosePort();
    bool isOpen() const { return port_.isOpen(); }
    QString device() const { return port_.portName(); }

    // Empties both buffers and writes the frame; replies shorter than
    // replyLength are held back until complete. False when the port is closed
    // or the write failed (the port is then closed).
    bool SendFrame(const QByteArray& frame, int replyLength);

    bool writeFrame(const QByteArray& frame, int replyLength) override
    {
        return SendFrame(frame, replyLength);
    }
    void close() override { ClosePort(); }

    // One line of the serial trace: kept in memory (the last up to 10000
    // lines) and, while pack traces are on, appended to the trace file.
    void Trace(const QString& line);

    // Why a port did not open, as a language key (0: only the system's own
    // words say it): the port is missing (1238), the user may not open it
    // (1237; on Linux the dialout group) or another program holds it (1239).
    // mayOpen tells whether the user has read and write permission on it.
    static int OpenFailureKey(QSerialPort::SerialPortError error, bool exists, bool mayOpen);
    const QStringList& traceLines() const { return trace_; }

signals:
    void bytesReceived(const QByteArray& chunk);
    // A frame went out whole (a resent frame again).
    void frameWritten(const QByteArray& frame);

private:
    void readWaiting();
    void lineError(QSerialPort::SerialPortError error);
    void setModemLines();

    QSerialPort port_;
    int language_ = 0;
    int threshold_ = 1;
    bool quiet_ = false; // errors are reported by the caller, or are not errors
    QStringList trace_;
};
