#include "TSerialPort.h"

#include "LogWriters.h"
#include "MarkerFiles.h"
#include "PanelCommands.h"
#include "Tsenddata.h"

#include <QThread>
#include <algorithm>

namespace {

constexpr int ModemLineSettleMs = 50;

QSerialPort::Parity parityOf(int parity)
{
    if (parity == 0)
        return QSerialPort::NoParity;
    return parity == 1 ? QSerialPort::OddParity : QSerialPort::EvenParity;
}

QSerialPort::DataBits dataBitsOf(int dataBits)
{
    switch (dataBits) {
    case 5:
        return QSerialPort::Data5;
    case 6:
        return QSerialPort::Data6;
    case 7:
        return QSerialPort::Data7;
    default:
        return QSerialPort::Data8;
    }
}

} // namespace

TSerialPort::TSerialPort(int language, QObject* parent) : QObject(parent), language_(language)
{
    connect(&port_, &QSerialPort::readyRead, this, &TSerialPort::readWaiting);
    connect(&port_, &QSerialPort::errorOccurred, this, &TSerialPort::lineError);
}

TSerialPort::~TSerialPort()
{
    quiet_ = true;
    port_.close();
}

TLinkResult<> TSerialPort::OpenPort(const QString& device, int baud, int stopBits, int parity, int dataBits)
{
    ClosePort();
    if (device.isEmpty())
        return TLinkError::PortNotOpened(device, QStringLiteral("No serial port is chosen."));
    quiet_ = true;
    port_.setPortName(device);
    port_.setBaudRate(baud);
    port_.setDataBits(dataBitsOf(dataBits));
    port_.setParity(parityOf(parity));
    port_.setStopBits(stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    port_.setReadBufferSize(BufferBytes);
    const bool opened = port_.open(QIODevice::ReadWrite);
    const QString reason = port_.errorString();
    if (opened) {
        port_.clear(QSerialPort::AllDirections);
        setModemLines();
    }
    port_.clearError();
    quiet_ = false;
    threshold_ = 1;
    if (!opened) {
        Trace(QStringLiteral("<Error> ") + reason);
        return TLinkError::PortNotOpened(device, reason);
    }
    return {};
}

TLinkResult<> TSerialPort::OpenDownloadPort(const QString& device)
{
    return OpenPort(device, DownloadBaud, 1, 0, 8);
}

void TSerialPort::ClosePort()
{
    if (!port_.isOpen())
        return;
    quiet_ = true;
    port_.close();
    port_.clearError();
    quiet_ = false;
}

bool TSerialPort::SendFrame(const QByteArray& frame, int replyLength)
{
    if (!port_.isOpen() || frame.isEmpty())
        return false;
    quiet_ = true;
    port_.clear(QSerialPort::AllDirections);
    threshold_ = std::clamp(replyLength, 1, BufferBytes);
    if (MarkerFiles::flags().packTraces) {
        const auto command = static_cast<std::uint8_t>(
            frame.size() > Tsenddata::CommandOffset ? frame.at(Tsenddata::CommandOffset) : 0);
        Trace(CommandTraceName(command) + QStringLiteral("发送：") +
              HexBytesText(frame, QString(), QStringLiteral(" ")));
    }
    port_.clearError();
    // One write: the panel sees the same bytes back to back as with a write
    // per byte, and the port reports one result for the whole frame.
    const bool written = port_.write(frame) == frame.size() && port_.error() == QSerialPort::NoError;
    if (written)
        port_.flush();
    const bool failed = !written || port_.error() == QSerialPort::WriteError;
    quiet_ = false;
    if (failed) {
        Trace(QStringLiteral("<Error> Failed to write data to port !"));
        ClosePort();
        return false;
    }
    emit frameWritten(frame);
    return true;
}

void TSerialPort::Trace(const QString& line)
{
    if (trace_.size() > MaxTraceLines)
        trace_.clear();
    trace_.append(line);
    if (MarkerFiles::flags().packTraces)
        AppendTrace(0, line);
}

void TSerialPort::readWaiting()
{
    const qint64 waiting = port_.bytesAvailable();
    if (waiting < threshold_)
        return;
    const QByteArray bytes = port_.readAll();
    if (bytes.size() > BufferBytes) {
        Trace(QStringLiteral("<Message> 接收缓冲区溢出"));
        return;
    }
    if (bytes.isEmpty())
        return;
    Trace(QStringLiteral("收到：") + HexBytesText(bytes));
    emit bytesReceived(bytes);
}

void TSerialPort::lineError(QSerialPort::SerialPortError error)
{
    if (quiet_ || error == QSerialPort::NoError)
        return;
    const QString text = port_.errorString();
    switch (error) {
    case QSerialPort::WriteError:
        Trace(QStringLiteral("<Error> Failed to write data to port !"));
        break;
    case QSerialPort::ResourceError:
        Trace(QStringLiteral("<Error> ") + text);
        break;
    default:
        Trace(QStringLiteral("<Message> ") + text);
        port_.clearError();
        return;
    }
    // The port is gone or cannot write: the protocol's time-outs end the
    // download. Closed later, as the port is still inside its own handler.
    QMetaObject::invokeMethod(this, &TSerialPort::ClosePort, Qt::QueuedConnection);
}

void TSerialPort::setModemLines()
{
    // A pseudo-terminal or an adapter without modem lines refuses these: not
    // an error for the download, which needs neither.
    port_.setDataTerminalReady(true);
    port_.setRequestToSend(true);
    QThread::msleep(ModemLineSettleMs);
    port_.setRequestToSend(false);
    QThread::msleep(ModemLineSettleMs);
}
