#pragma once

#include "PanelLine.h"

class QSerialPort;

// A real serial port, for an emulator wired to a PC through a null-modem cable
// or a port pair: 8 data bits, no parity, 1 stop bit, no handshake, as the
// download uses.
class SerialLine : public PanelLine
{
    Q_OBJECT

public:
    SerialLine(const QString& device, int baud, QObject* parent = nullptr);

    bool open(QString* error) override;
    QString peerPath() const override { return device_; }
    void write(const QByteArray& bytes) override;
    qint64 unsent() const override;

private:
    QString device_;
    int baud_;
    QSerialPort* port_;
};
