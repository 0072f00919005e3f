/*
 * Drives a Modbus RTU server for tests over a pseudo-terminal pair and reads back its memory.
 * open() starts socat to link two pseudo-terminals in a temporary folder, and startServer() then
 * runs a Python server on the "plc" end, so open() must come first. The server's starting memory
 * goes in as init.json, and value() reads the dump.json it writes again on each call. Failures are
 * kept in why_ instead of being thrown. The destructor stops the server before socat.
 */
#include "ModbusPeer.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTest>

namespace {

constexpr int StartTimeoutMs = 20000;
// ZD740_SOURCE_DIR is pasted in as a string literal by the build.
const QString ServerScript = QStringLiteral(ZD740_SOURCE_DIR "/tests/drivers/modbus/modbus_server.py");

// Does nothing when the process is not running, so stopServer can be called twice or before any
// start. A process that ignores terminate is killed.
void stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(StartTimeoutMs)) {
        process.kill();
        process.waitForFinished(StartTimeoutMs);
    }
}

} // namespace

ModbusPeer::ModbusPeer() = default;

ModbusPeer::~ModbusPeer()
{
    stopServer();
    stop(socat_);
}

QString ModbusPeer::device() const
{
    return path(QStringLiteral("designer"));
}

bool ModbusPeer::open()
{
    // Raw, no echo: the line carries the frames as they are.
    socat_.start(QStringLiteral("socat"),
                 {QStringLiteral("pty,raw,echo=0,link=") + device(),
                  QStringLiteral("pty,raw,echo=0,link=") + path(QStringLiteral("plc"))});
    if (!socat_.waitForStarted(StartTimeoutMs)) {
        why_ = QStringLiteral("socat did not start: ") + socat_.errorString();
        return false;
    }
    // socat having started does not mean its links exist yet, so both are waited for.
    const bool linked = QTest::qWaitFor(
        [this] { return QFileInfo::exists(device()) && QFileInfo::exists(path(QStringLiteral("plc"))); },
        StartTimeoutMs);
    if (!linked)
        why_ = QStringLiteral("socat made no pseudo-terminal pair");
    return linked;
}

bool ModbusPeer::startServer(const QJsonObject& init)
{
    QFile file(path(QStringLiteral("init.json")));
    // write returns -1 on failure; a short write is not checked.
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(init).toJson()) < 0) {
        why_ = QStringLiteral("cannot write the server's memory file");
        return false;
    }
    file.close();
    // The server's errors reach the test output, while stdout stays readable for the ready line.
    server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server_.start(QStringLiteral("/usr/bin/python3"),
                  {ServerScript, QStringLiteral("--port"), path(QStringLiteral("plc")),
                   QStringLiteral("--framer"), QStringLiteral("rtu"), QStringLiteral("--unit"),
                   QString::number(Unit), QStringLiteral("--init"), path(QStringLiteral("init.json")),
                   QStringLiteral("--dump"), path(QStringLiteral("dump.json"))});
    const bool ready = QTest::qWaitFor(
        [this] {
            // Stops waiting as soon as the server exits. The check after the wait then tells an
            // exit apart from a timeout.
            return server_.state() == QProcess::NotRunning ||
                   server_.readAllStandardOutput().contains("ready");
        },
        StartTimeoutMs);
    if (!ready || server_.state() != QProcess::Running) {
        why_ = QStringLiteral("the Modbus server did not come up (python3-pymodbus installed?)");
        return false;
    }
    return true;
}

void ModbusPeer::stopServer()
{
    stop(server_);
}

int ModbusPeer::value(const QString& area, int address) const
{
    QFile file(path(QStringLiteral("dump.json")));
    // With no dump yet every value reads as 0.
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QJsonObject dump = QJsonDocument::fromJson(file.readAll()).object();
    // A missing area or address yields an undefined value, and toInt turns it into 0.
    return dump.value(area).toObject().value(QString::number(address)).toInt();
}
