/*
 * Serves the panel's side of a pseudo-terminal. open creates the master, opens the slave itself
 * and makes it raw, then watches the non-blocking master with socket notifiers. Incoming bytes are
 * read until the master would block and are passed on through received. Outgoing bytes collect in
 * pending_ and are written as far as the master takes them, with the write notifier retrying the
 * rest. Errors other than would-block or an interrupt end in failed.
 */
#include "PtyLine.h"

#include <QSocketNotifier>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

QString systemError(const char* what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

PtyLine::~PtyLine()
{
    // Descriptors left open by an open that failed partway are closed here as well.
    if (master_ >= 0)
        ::close(master_);
    if (slaveHold_ >= 0)
        ::close(slaveHold_);
}

bool PtyLine::open(QString* error)
{
    // grantpt and unlockpt must both succeed before the slave path can be opened.
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
        *error = systemError("cannot create a pseudo-terminal");
        return false;
    }
    const char* name = ::ptsname(master_);
    if (!name) {
        *error = systemError("cannot name the pseudo-terminal");
        return false;
    }
    slavePath_ = QString::fromLocal8Bit(name);
    slaveHold_ = ::open(name, O_RDWR | O_NOCTTY);
    termios settings{};
    if (slaveHold_ < 0 || ::tcgetattr(slaveHold_, &settings) != 0) {
        *error = systemError("cannot open the pseudo-terminal");
        return false;
    }
    ::cfmakeraw(&settings);
    ::tcsetattr(slaveHold_, TCSANOW, &settings);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);

    readNotifier_ = new QSocketNotifier(master_, QSocketNotifier::Read, this);
    connect(readNotifier_, &QSocketNotifier::activated, this, &PtyLine::readAvailable);
    writeNotifier_ = new QSocketNotifier(master_, QSocketNotifier::Write, this);
    // The write notifier stays off until a write leaves bytes behind; on a terminal with room it
    // would otherwise fire continually.
    writeNotifier_->setEnabled(false);
    connect(writeNotifier_, &QSocketNotifier::activated, this, &PtyLine::flushPending);
    return true;
}

void PtyLine::readAvailable()
{
    char buffer[4096];
    // Reading goes on until the master has nothing more, so one activation delivers everything
    // queued. A read of 0 returns without reporting a failure.
    for (;;) {
        const ssize_t got = ::read(master_, buffer, sizeof buffer);
        if (got > 0) {
            emit received(QByteArray(buffer, got));
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            // The notifier is switched off so it does not keep firing on the same error.
            readNotifier_->setEnabled(false);
            emit failed(systemError("reading the pseudo-terminal failed"));
        }
        return;
    }
}

void PtyLine::write(const QByteArray& bytes)
{
    pending_.append(bytes);
    flushPending();
}

void PtyLine::flushPending()
{
    while (!pending_.isEmpty()) {
        const ssize_t done = ::write(master_, pending_.constData(), size_t(pending_.size()));
        if (done > 0) {
            // A partial write drops only the bytes that were taken, so the rest keep their order.
            pending_.remove(0, done);
            continue;
        }
        if (done < 0 && errno == EINTR)
            continue;
        if (done < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
            // After a hard error the queued bytes are dropped, so unsent falls back to what the
            // terminal itself still holds.
            pending_.clear();
            emit failed(systemError("writing the pseudo-terminal failed"));
        }
        break;
    }
    // Wait for room only while something is left; a full terminal buffer
    // means the PC side is not reading yet.
    writeNotifier_->setEnabled(!pending_.isEmpty());
}

qint64 PtyLine::unsent() const
{
    // Bytes in the terminal's input queue have left the panel but the PC side
    // has not read them yet.
    int queued = 0;
    // TIOCINQ on the slave counts bytes the master has written that the slave side has not read
    // yet. If the query fails, they count as 0.
    if (slaveHold_ >= 0 && ::ioctl(slaveHold_, TIOCINQ, &queued) != 0)
        queued = 0;
    return pending_.size() + queued;
}
