/*
 * Looks at what stands at a path and opens it for reading only when it is a regular file; anything
 * else is reported as a Check holding a Problem and plain words. check() only stats the path.
 * openDescriptor() stats the path, opens it without blocking and checks the open descriptor again.
 * open() hands that descriptor to a QFile, and readAll() reads it into memory within an optional
 * byte limit. A descriptor opened here is closed on each failure, and otherwise by QFile or
 * readAll.
 */
#include "RegularFile.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

RegularFile::Check failed(RegularFile::Problem problem, QString kind = {}, QString reason = {})
{
    RegularFile::Check check;
    check.problem = problem;
    check.kind = std::move(kind);
    check.reason = std::move(reason);
    return check;
}

RegularFile::Check fromErrno(int error)
{
    // ENOTDIR arises when part of the path is a file rather than a folder; it reads as missing
    // like ENOENT, since no file can be there.
    if (error == ENOENT || error == ENOTDIR)
        return failed(RegularFile::Problem::Missing);
    return failed(RegularFile::Problem::Unreadable, {}, QString::fromLocal8Bit(std::strerror(error)));
}

RegularFile::Check fromMode(mode_t mode, qint64 size, qint64 maxBytes)
{
    if (S_ISDIR(mode))
        return failed(RegularFile::Problem::Folder);
    if (S_ISFIFO(mode))
        return failed(RegularFile::Problem::NotRegular, QStringLiteral("a FIFO"));
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return failed(RegularFile::Problem::NotRegular, QStringLiteral("a device"));
    if (S_ISSOCK(mode))
        return failed(RegularFile::Problem::NotRegular, QStringLiteral("a socket"));
    if (!S_ISREG(mode))
        return failed(RegularFile::Problem::NotRegular);
    RegularFile::Check check;
    check.size = size;
    // A maxBytes of -1 sets no limit; the size is kept in the check either way, for describe() and
    // for readAll.
    if (maxBytes >= 0 && size > maxBytes)
        check.problem = RegularFile::Problem::TooLarge;
    return check;
}

} // namespace

QString RegularFile::Check::describe() const
{
    switch (problem) {
    case Problem::None:
        return {};
    case Problem::Missing:
        return QStringLiteral("does not exist");
    case Problem::Folder:
        return QStringLiteral("is a folder");
    case Problem::NotRegular:
        return kind.isEmpty() ? QStringLiteral("is not a regular file")
                              : QStringLiteral("is not a regular file (%1)").arg(kind);
    case Problem::Unreadable:
        return QStringLiteral("cannot be read: ") + reason;
    case Problem::TooLarge:
        return QStringLiteral("is far too large (%1 bytes)").arg(size);
    }
    return {};
}

QString RegularFile::Check::describe(const QString& path) const
{
    return path + QLatin1Char(' ') + describe();
}

RegularFile::Check RegularFile::check(const QString& path)
{
    // An empty path counts as missing without reaching stat.
    if (path.isEmpty())
        return failed(Problem::Missing);
    struct stat st = {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return fromErrno(errno);
    return fromMode(st.st_mode, qint64(st.st_size), -1);
}

RegularFile::Check RegularFile::openDescriptor(const QString& path, int& fd, qint64 maxBytes)
{
    fd = -1;
    // A look first, so that a device is never opened at all (opening one can
    // have effects of its own); the check on the open descriptor then covers
    // a path that changed in between.
    Check seen = check(path);
    if (!seen.ok())
        return seen;
    // O_NONBLOCK keeps the open of a FIFO that took the file's place from waiting for a writer.
    const int opened = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (opened < 0)
        return fromErrno(errno);
    struct stat st = {};
    if (::fstat(opened, &st) != 0) {
        const int error = errno;
        ::close(opened);
        return fromErrno(error);
    }
    // This applies the same judgement as check(), but to the descriptor, so a file swapped in
    // after the first look is caught; only here is maxBytes applied.
    Check result = fromMode(st.st_mode, qint64(st.st_size), maxBytes);
    if (!result.ok()) {
        ::close(opened);
        return result;
    }
    // Reads of a regular file never wait; the flag only mattered for the open.
    ::fcntl(opened, F_SETFL, ::fcntl(opened, F_GETFL) & ~O_NONBLOCK);
    fd = opened;
    return result;
}

RegularFile::Check RegularFile::open(QFile& file, const QString& path, qint64 maxBytes)
{
    int fd = -1;
    const Check result = openDescriptor(path, fd, maxBytes);
    if (!result.ok())
        return result;
    // On success QFile owns the descriptor and closes it; on failure QFile has not taken it, so it
    // is closed here.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return failed(Problem::Unreadable, {}, file.errorString());
    }
    return result;
}

std::optional<QByteArray> RegularFile::readAll(const QString& path, Check* why, qint64 maxBytes)
{
    int fd = -1;
    Check result = openDescriptor(path, fd, maxBytes);
    QByteArray bytes;
    if (result.ok()) {
        // Read straight into one buffer of the size seen; the file may still
        // grow or shrink meanwhile, so the read goes on to the real end, but
        // never past the limit.
        const qint64 limit = maxBytes < 0 ? std::numeric_limits<qint64>::max() : maxBytes;
        // The buffer is one byte beyond the size seen, so growth shows as an extra byte. For size
        // 100, the buffer holds 101 bytes, a read gives 100, and the next read of 0 ends the loop
        // with have at 100.
        bytes.resize(qsizetype(std::min(result.size, limit)) + 1);
        qint64 have = 0;
        for (;;) {
            // When the buffer is full and already holds limit + 1 bytes, the file is past the
            // limit and reading stops. Otherwise the buffer grows to twice plus 4096, but never
            // beyond limit + 1.
            if (have == bytes.size()) {
                if (have > limit)
                    break;
                bytes.resize(qsizetype(std::min<qint64>(have * 2 + 4096, limit + 1)));
            }
            const ssize_t got = ::read(fd, bytes.data() + have, size_t(bytes.size() - have));
            // A read interrupted by a signal is retried, not counted as a failure.
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                result = failed(Problem::Unreadable, {}, QString::fromLocal8Bit(std::strerror(errno)));
                break;
            }
            if (got == 0)
                break;
            have += got;
        }
        ::close(fd);
        bytes.truncate(qsizetype(have));
        // Holding limit + 1 bytes means the file outgrew the limit; the size reported is then what
        // was read, not the true size.
        if (result.ok() && have > limit) {
            result.problem = Problem::TooLarge;
            result.size = have;
        }
    }
    // why receives the check even on success, carrying the size seen when the file was opened.
    if (why)
        *why = result;
    if (!result.ok())
        return std::nullopt;
    return bytes;
}
