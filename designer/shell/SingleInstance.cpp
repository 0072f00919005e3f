/*
 * Lets copies run by one user find each other through one local socket name. start first connects
 * as a client and sends a raise line; the copy that listens brings its window forward. When nobody
 * answers, this copy listens itself. A client keeps its socket as link_, and when the listening
 * copy ends, the queued disconnect runs takeOver, so one remaining copy takes the name. closing_
 * stops that during shutdown.
 */
#include "SingleInstance.h"

#include "TFormmatinLCDNEW.h"

#include <QApplication>
#include <QDir>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QWidget>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcInstance, "zd740.instance", QtWarningMsg)

namespace {

// Whole lines with their newline, because readRequests compares each line it reads against them
// exactly.
const QByteArray RaiseRequest = "raise\n";
const QByteArray WatchRequest = "watch\n";
// Used both for connecting and for writing the request.
constexpr int ConnectWaitMs = 3000;

} // namespace

QString SingleInstance::userServerName()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // The runtime folder belongs to one user; elsewhere the user id in the name keeps users apart,
    // e.g. BaseName-1000 for uid 1000.
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return QDir(runtime).filePath(BaseName);
    return QDir(QDir::tempPath()).filePath(BaseName + u'-' + QString::number(::getuid()));
}

SingleInstance::SingleInstance(const QString& serverName, QObject* parent)
    : QObject(parent), name_(serverName)
{
    // Only the same user may connect to the socket.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
}

SingleInstance::~SingleInstance()
{
    close();
}

bool SingleInstance::start()
{
    if (contact(RaiseRequest)) {
        qCInfo(lcInstance, "another copy answers %s: asked it to bring its window forward",
               qPrintable(name_));
        return true;
    }
    listen();
    return false;
}

void SingleInstance::close()
{
    closing_ = true;
    server_.close();
    if (link_) {
        // Drops the takeOver connection before abort, so aborting does not start a takeover while
        // the program ends.
        link_->disconnect(this);
        link_->abort();
        delete link_;
    }
}

bool SingleInstance::raiseWindow(const QString& caption)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->windowTitle() != caption)
            continue;
        if (window->isMinimized()) {
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        } else {
            window->raise();
            window->activateWindow();
        }
        return true;
    }
    return false;
}

bool SingleInstance::contact(const QByteArray& request)
{
    // Parented to this; when no copy answers it is deleted at once.
    auto* socket = new QLocalSocket(this);
    socket->connectToServer(name_);
    if (!socket->waitForConnected(ConnectWaitMs)) {
        delete socket;
        return false;
    }
    socket->write(request);
    socket->waitForBytesWritten(ConnectWaitMs);
    // Nothing ever comes back; the link only tells when that copy ends.
    connect(socket, &QLocalSocket::disconnected, this, &SingleInstance::takeOver, Qt::QueuedConnection);
    link_ = socket;
    return true;
}

void SingleInstance::listen()
{
    if (server_.listen(name_)) {
        qCInfo(lcInstance, "answering %s", qPrintable(name_));
        return;
    }
    // Only a name that is taken is worth a second try; any other error leaves this copy without
    // the name.
    if (server_.serverError() != QAbstractSocket::AddressInUseError) {
        qCWarning(lcInstance, "cannot answer %s: %s", qPrintable(name_), qPrintable(server_.errorString()));
        return;
    }
    // Somebody answers already (another copy was quicker), or the name is a
    // socket left behind by a copy that crashed.
    if (contact(WatchRequest))
        return;
    // contact failed, so nobody is behind the name: the stale socket file is removed and listening
    // is tried once more. A watch line only connects; readRequests ignores it and raises nothing.
    QLocalServer::removeServer(name_);
    if (server_.listen(name_))
        qCInfo(lcInstance, "answering %s after a copy that ended without closing it", qPrintable(name_));
    else
        qCWarning(lcInstance, "cannot answer %s: %s", qPrintable(name_), qPrintable(server_.errorString()));
}

void SingleInstance::acceptConnections()
{
    // Drains every pending connection, since one signal can stand for several.
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readRequests(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // Reads at once, because data may have arrived before readyRead was connected.
        readRequests(socket);
    }
}

void SingleInstance::readRequests(QLocalSocket* socket)
{
    // A copy says one short line; anything longer is not one of ours.
    if (!socket->canReadLine() && socket->bytesAvailable() > 64) {
        socket->abort();
        return;
    }
    while (socket->canReadLine()) {
        // Watch lines and any other line are skipped; each raise line raises the window and emits
        // once.
        if (socket->readLine() != RaiseRequest)
            continue;
        const bool found = raiseWindow(TFormmatinLCDNEW::Caption);
        qCInfo(lcInstance, "another copy started: %s",
               found ? "brought the window forward" : "no window to bring forward");
        emit raiseRequested();
    }
}

void SingleInstance::takeOver()
{
    if (link_)
        link_->deleteLater();
    // Cleared so a later contact can store a new link and close does not touch this one.
    link_ = nullptr;
    if (closing_)
        return;
    // listen may find that another copy took the name first and connect to it as a client; then
    // this copy is not listening and tookOver is not emitted.
    listen();
    if (server_.isListening()) {
        qCInfo(lcInstance, "the copy that answered %s has ended; this one answers now", qPrintable(name_));
        emit tookOver();
    }
}
