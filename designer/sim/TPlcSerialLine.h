#pragma once

#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>
#include <QTimer>

// The serial line of the PC that stands in for a free-protocol PLC. The
// panel sends a request in one go, but the line may deliver it in pieces:
// once bytes arrive the line waits a moment for the rest and then hands on
// everything that came as one chunk. Nothing received is ever thrown away
// here; what a chunk means is the protocol's business.
class TPlcSerialLine : public QObject
{
    Q_OBJECT

public:
    static constexpr int SettleMs = 50;
    static constexpr int BufferBytes = 1024;

    struct Settings
    {
        QString device;
        int baud = 9600;
        int dataBits = 8;
        int stopBits = 1;
        int parity = 0; // 0 none, 1 odd, other even
    };

    explicit TPlcSerialLine(QObject* parent = nullptr);
    ~TPlcSerialLine() override;

    // Opens the device with no flow control, DTR on and RTS off. False, with
    // the reason, when it cannot be opened or does not take the settings
    // (a pseudo-terminal refuses parity, for one).
    bool Open(const Settings& settings, QString* why = nullptr);
    void Close();
    bool isOpen() const { return port_.isOpen(); }

    // Writes an answer whole. False when the port is closed or the write
    // failed; a failed write closes the port.
    bool Write(const QByteArray& bytes);

signals:
    // Everything that arrived, 1 to 1024 bytes; larger heaps are dropped.
    void chunkReceived(const QByteArray& chunk);
    // A line for the log about trouble on the line ("<Error> ...").
    void lineMessage(const QString& line);
    // The port closed itself: a write failed or the device went away.
    void lost();

private:
    void bytesArrived();
    void takeChunk();
    void lineError(QSerialPort::SerialPortError error);
    bool settingsTaken(const Settings& settings) const;
    void closeLost();

    QSerialPort port_;
    QTimer settle_;
};
