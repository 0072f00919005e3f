#include "TPlcSerialLine.h"

#ifdef Q_OS_UNIX
#include <termios.h>
#endif

namespace {

QSerialPort::Parity parityOf(int parity)
{
    if (parity == 0)
        return QSerialPort::NoParity;
    return parity == 1 ? QSerialPort::OddParity : QSerialPort::EvenParity;
}

} // namespace

TPlcSerialLine::TPlcSerialLine(QObject* parent) : QObject(parent)
{
    settle_.setSingleShot(true);
    settle_.setInterval(SettleMs);
    connect(&settle_, &QTimer::timeout, this, &TPlcSerialLine::takeChunk);
    connect(&port_, &QSerialPort::readyRead, this, &TPlcSerialLine::bytesArrived);
    connect(&port_, &QSerialPort::errorOccurred, this, &TPlcSerialLine::lineError);
}

TPlcSerialLine::~TPlcSerialLine()
{
    Close();
}

bool TPlcSerialLine::Open(const Settings& settings, QString* why)
{
    Close();
    const auto fail = [&](const QString& reason) {
        if (why)
            *why = reason;
        Close();
        return false;
    };
    if (settings.device.isEmpty())
        return fail(QStringLiteral("no serial port is chosen"));
    port_.setPortName(settings.device);
    port_.setBaudRate(settings.baud);
    port_.setDataBits(settings.dataBits == 7 ? QSerialPort::Data7 : QSerialPort::Data8);
    port_.setParity(parityOf(settings.parity));
    port_.setStopBits(settings.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    port_.setReadBufferSize(BufferBytes);
    if (!port_.open(QIODevice::ReadWrite))
        return fail(port_.errorString());
    if (!settingsTaken(settings))
        return fail(QStringLiteral("the device does not take the parity or data bits asked for"));
    // Lines a pseudo-terminal or a plain adapter lacks: not needed to talk.
    port_.setDataTerminalReady(true);
    port_.setRequestToSend(false);
    port_.clearError();
    return true;
}

void TPlcSerialLine::Close()
{
    settle_.stop();
    if (port_.isOpen())
        port_.close();
    port_.clearError();
}

bool TPlcSerialLine::Write(const QByteArray& bytes)
{
    if (!port_.isOpen())
        return false;
    port_.clearError();
    const bool queued = port_.write(bytes) == bytes.size();
    if (queued)
        port_.flush();
    if (queued && port_.error() != QSerialPort::WriteError)
        return true;
    emit lineMessage(QStringLiteral("<Error> Failed to write data to port !"));
    closeLost();
    return false;
}

void TPlcSerialLine::closeLost()
{
    if (!port_.isOpen())
        return;
    Close();
    emit lost();
}

void TPlcSerialLine::bytesArrived()
{
    // The rest of a request is on its way: give it a moment. Bytes that come
    // meanwhile stay in the port and go with this chunk; those that come
    // after it start the next wait.
    if (!settle_.isActive())
        settle_.start();
}

void TPlcSerialLine::takeChunk()
{
    if (!port_.isOpen())
        return;
    const QByteArray chunk = port_.readAll();
    if (!chunk.isEmpty() && chunk.size() <= BufferBytes)
        emit chunkReceived(chunk);
    // More may have arrived while the chunk was handled.
    if (port_.bytesAvailable() > 0)
        settle_.start();
}

void TPlcSerialLine::lineError(QSerialPort::SerialPortError error)
{
    switch (error) {
    case QSerialPort::NoError:
    case QSerialPort::DeviceNotFoundError:
    case QSerialPort::PermissionError:
    case QSerialPort::OpenError:
        return; // Open reports these
    case QSerialPort::WriteError:
        emit lineMessage(QStringLiteral("<Error> Failed to write data to port !"));
        break;
    case QSerialPort::ResourceError:
        // The device went away (an adapter pulled out, the other end of a
        // pseudo-terminal closed): closed later, outside the port's handler.
        emit lineMessage(QStringLiteral("<Error> ") + port_.errorString());
        QMetaObject::invokeMethod(this, &TPlcSerialLine::closeLost, Qt::QueuedConnection);
        break;
    default:
        emit lineMessage(QStringLiteral("<Message> ") + port_.errorString());
        break;
    }
    port_.clearError();
}

bool TPlcSerialLine::settingsTaken(const Settings& settings) const
{
#ifdef Q_OS_UNIX
    // The port accepts what it cannot do and quietly keeps its own settings:
    // ask the device what it now does.
    termios now{};
    if (tcgetattr(int(port_.handle()), &now) != 0)
        return false;
    const bool parity = (now.c_cflag & PARENB) != 0;
    const bool odd = (now.c_cflag & PARODD) != 0;
    const bool sevenBits = (now.c_cflag & CSIZE) == CS7;
    if (parity != (settings.parity != 0) || (parity && odd != (settings.parity == 1)))
        return false;
    return sevenBits == (settings.dataBits == 7);
#else
    Q_UNUSED(settings);
    return true;
#endif
}
