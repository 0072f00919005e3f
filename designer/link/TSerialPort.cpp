/*
 * Runs the serial line of a download over QSerialPort. It opens the port with given settings or
 * the download settings, writes one frame at a time, and passes replies on once the expected
 * length has arrived. SendFrame sets the byte threshold that readWaiting waits for, so each write
 * decides how much the next read gathers. quiet_ is raised around opening, closing and writing, so
 * lineError does not report the errors these steps cause. Line errors that leave the port unusable
 * close it later through the event loop.
 */
#include "TSerialPort.h"

#include "LanguageText.h"
#include "LogWriters.h"
#include "MarkerFiles.h"
#include "PanelCommands.h"
#include "SerialPortList.h"
#include "Tsenddata.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <unistd.h>

namespace {

constexpr int ModemLineSettleMs = 50;

QSerialPort::Parity parityOf(int parity)
{
    // Any value other than 0 and 1 gives even parity, for example 2 or -1.
    if (parity == 0)
        return QSerialPort::NoParity;
    return parity == 1 ? QSerialPort::OddParity : QSerialPort::EvenParity;
}

QSerialPort::DataBits dataBitsOf(int dataBits)
{
    // Sizes other than 5, 6 and 7 fall back to 8 data bits, for example 9 or 0.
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

// The user's words for a port that did not open; the system's own words
// when there is no better explanation.
QString openFailureReason(const QString& path, QSerialPort::SerialPortError error, const QString& system,
                          int language)
{
    const QByteArray local = QFile::encodeName(path);
    const bool exists = QFileInfo::exists(path);
    // Read and write rights are checked only on an existing path; a missing path counts as not
    // openable.
    const bool mayOpen = exists && ::access(local.constData(), R_OK | W_OK) == 0;
    switch (TSerialPort::OpenFailureKey(error, exists, mayOpen)) {
    case 1237:
        return LanguageText(language, 1237,
                            QStringLiteral("没有权限打开此通信口。在 Linux 上请把用户加入 dialout 组"
                                           "（sudo usermod -aG dialout $USER），然后重新登录。"));
    case 1238:
        return LanguageText(language, 1238, QStringLiteral("此通信口不存在。"));
    case 1239:
        return LanguageText(language, 1239, QStringLiteral("此通信口正被其他程序使用。"));
    default:
        return system;
    }
}

} // namespace

int TSerialPort::OpenFailureKey(QSerialPort::SerialPortError error, bool exists, bool mayOpen)
{
    // A missing path wins over any error code, and only a permission error is explained further.
    // For example, an existing device the user has rights on, reported as PermissionError, gives
    // 1239.
    if (!exists || error == QSerialPort::DeviceNotFoundError)
        return 1238;
    if (error != QSerialPort::PermissionError)
        return 0;
    // The serial layer says "permission" also for a port another program has
    // locked: only missing rights on the device are the user's permission.
    return mayOpen ? 1239 : 1237;
}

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
    // Any port still open is closed first, so a second OpenPort replaces the first.
    ClosePort();
    if (device.isEmpty())
        return TLinkError::PortNotOpened(device, QStringLiteral("No serial port is chosen."));
    // Opening can emit errorOccurred; quiet_ keeps lineError from tracing it or queuing a close,
    // since the failure is returned here instead.
    quiet_ = true;
    const QString path = PortSystemPath(device);
    port_.setPortName(path);
    port_.setBaudRate(baud);
    port_.setDataBits(dataBitsOf(dataBits));
    port_.setParity(parityOf(parity));
    port_.setStopBits(stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    port_.setReadBufferSize(BufferBytes);
    const bool opened = port_.open(QIODevice::ReadWrite);
    // The error code is read before clearError resets it.
    const QString reason = port_.errorString();
    const QSerialPort::SerialPortError error = port_.error();
    if (opened) {
        port_.clear(QSerialPort::AllDirections);
        setModemLines();
    }
    port_.clearError();
    quiet_ = false;
    // Until the first SendFrame, any single byte is passed on.
    threshold_ = 1;
    if (!opened) {
        Trace(QStringLiteral("<Error> ") + path + QStringLiteral(": ") + reason);
        return TLinkError::PortNotOpened(path, openFailureReason(path, error, reason, language_));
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
    // Emptying both buffers keeps bytes left over from an earlier reply out of this one.
    port_.clear(QSerialPort::AllDirections);
    // A replyLength of 0 becomes 1, and 2000 becomes 1024, the read buffer's size.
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
    // A write error raised during flush also counts, even after write returned the whole size.
    const bool failed = !written || port_.error() == QSerialPort::WriteError;
    quiet_ = false;
    if (failed) {
        Trace(QStringLiteral("<Error> Failed to write data to port !"));
        // After a failed write the port is closed, so later writes return false at once until it
        // is opened again.
        ClosePort();
        return false;
    }
    emit frameWritten(frame);
    return true;
}

void TSerialPort::Trace(const QString& line)
{
    // Once the list holds more than MaxTraceLines it is emptied whole, not trimmed: 10001 lines
    // become 1 with this call.
    if (trace_.size() > MaxTraceLines)
        trace_.clear();
    trace_.append(line);
    if (MarkerFiles::flags().packTraces)
        AppendTrace(0, line);
}

void TSerialPort::readWaiting()
{
    const qint64 waiting = port_.bytesAvailable();
    // Below the threshold the bytes stay in the port, and the next readyRead checks again with the
    // larger count.
    if (waiting < threshold_)
        return;
    const QByteArray bytes = port_.readAll();
    // A read above BufferBytes is traced and dropped whole, so the protocol gets no bytes and its
    // time-out takes over.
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
    // Each settle sleep blocks the calling thread for 50 ms, 100 ms in all per open.
    QThread::msleep(ModemLineSettleMs);
    port_.setRequestToSend(false);
    QThread::msleep(ModemLineSettleMs);
}
