#include "RegularFile.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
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
    if (path.isEmpty())
        return failed(Problem::Missing);
    struct stat st = {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return fromErrno(errno);
    return fromMode(st.st_mode, qint64(st.st_size), -1);
}

RegularFile::Check RegularFile::open(QFile& file, const QString& path, qint64 maxBytes)
{
    // A look first, so that a device is never opened at all (opening one can
    // have effects of its own); the check on the open descriptor then covers
    // a path that changed in between.
    Check seen = check(path);
    if (!seen.ok())
        return seen;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return fromErrno(errno);
    struct stat st = {};
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        ::close(fd);
        return fromErrno(error);
    }
    Check opened = fromMode(st.st_mode, qint64(st.st_size), maxBytes);
    if (!opened.ok()) {
        ::close(fd);
        return opened;
    }
    // Reads of a regular file never wait; the flag only mattered for the open.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return failed(Problem::Unreadable, {}, file.errorString());
    }
    return opened;
}

std::optional<QByteArray> RegularFile::readAll(const QString& path, Check* why, qint64 maxBytes)
{
    QFile file;
    Check result = open(file, path, maxBytes);
    if (result.ok()) {
        // The read is capped too: the file may grow after the size was seen.
        QByteArray bytes = maxBytes < 0 ? file.readAll() : file.read(maxBytes + 1);
        if (maxBytes >= 0 && bytes.size() > maxBytes) {
            result.problem = Problem::TooLarge;
            result.size = bytes.size();
        } else if (file.error() != QFileDevice::NoError) {
            result = failed(Problem::Unreadable, {}, file.errorString());
        } else {
            if (why)
                *why = result;
            return bytes;
        }
    }
    if (why)
        *why = result;
    return std::nullopt;
}
