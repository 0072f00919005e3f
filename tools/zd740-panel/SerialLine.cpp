/*
 * Wraps a QSerialPort in the PanelLine interface. open applies the device name, 8 data bits, no
 * parity, one stop bit and no flow control. From then on each readyRead passes everything
 * available on through received. Writes go to the port's buffer, and unsent reports what that
 * buffer still holds.
 */
#include "SerialLine.h"

#include <QSerialPort>

SerialLine::SerialLine(const QString& device, int baud, QObject* parent)
    : PanelLine(parent), device_(device), baud_(baud), port_(new QSerialPort(this))
{}

bool SerialLine::open(QString* error)
{
    port_->setPortName(device_);
    // The first step that fails stops the rest, and the port's own error text goes into error.
    if (!port_->open(QIODevice::ReadWrite) || !port_->setBaudRate(baud_) ||
        !port_->setDataBits(QSerialPort::Data8) || !port_->setParity(QSerialPort::NoParity) ||
        !port_->setStopBits(QSerialPort::OneStop) || !port_->setFlowControl(QSerialPort::NoFlowControl)) {
        *error = QStringLiteral("%1: %2").arg(device_, port_->errorString());
        return false;
    }
    connect(port_, &QSerialPort::readyRead, this, [this] { emit received(port_->readAll()); });
    connect(port_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError code) {
        // Only a resource error becomes failed; other port errors are not reported.
        if (code == QSerialPort::ResourceError)
            emit failed(QStringLiteral("%1: %2").arg(device_, port_->errorString()));
    });
    return true;
}

void SerialLine::write(const QByteArray& bytes)
{
    port_->write(bytes);
}

qint64 SerialLine::unsent() const
{
    return port_->bytesToWrite();
}
