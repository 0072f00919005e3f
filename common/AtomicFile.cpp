#include "AtomicFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QLatin1String Mark(".zd740-save-");
constexpr int RandomChars = 6;
// Longest file name most file systems take, in bytes.
constexpr int MaxNameBytes = 255;
// A temporary file of another name is left alone while this young: it may
// belong to a save that is running right now in another process.
constexpr qint64 StaleAfterSeconds = 600;

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString randomChars()
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString text;
    for (int i = 0; i < RandomChars; ++i)
        text += QLatin1Char(alphabet[QRandomGenerator::global()->bounded(int(sizeof alphabet - 1))]);
    return text;
}

// Removes what earlier saves into this folder left behind: every temporary
// file of this name, and old ones of other names.
void removeStaleTemps(const QDir& folder, const QString& prefix)
{
    const QDateTime old = QDateTime::currentDateTime().addSecs(-StaleAfterSeconds);
    const QFileInfoList entries = folder.entryInfoList({QStringLiteral(".*") + Mark + QLatin1Char('*')},
                                                       QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        if (!IsAtomicSaveTempName(entry.fileName()) || entry.isSymLink())
            continue;
        if (entry.fileName().startsWith(prefix) || entry.lastModified() < old)
            QFile::remove(entry.absoluteFilePath());
    }
}

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        at += written;
        left -= written;
    }
    return true;
}

} // namespace

QString AtomicSaveTempPrefix(const QString& fileName)
{
    QString name = fileName;
    // Keep the whole temporary name within what the file system takes.
    const int room = MaxNameBytes - 1 - int(Mark.size()) - RandomChars;
    while (!name.isEmpty() && QFile::encodeName(name).size() > room)
        name.chop(1);
    return QLatin1Char('.') + name + Mark;
}

bool IsAtomicSaveTempName(const QString& fileName)
{
    static const QRegularExpression form(
        QStringLiteral("^\\..*\\.zd740-save-[A-Za-z0-9]{%1}$").arg(RandomChars),
        QRegularExpression::DotMatchesEverythingOption);
    return form.match(fileName).hasMatch();
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // A link is followed: the file it names is replaced, the link stays.
    QFileInfo target(path);
    if (target.isSymLink() && !target.symLinkTarget().isEmpty())
        target = QFileInfo(target.symLinkTarget());
    if (target.isDir())
        return fail(QStringLiteral("it is a folder"));
    const QDir folder = target.absoluteDir();
    if (!folder.exists())
        return fail(QStringLiteral("the folder %1 does not exist").arg(folder.path()));

    const QString prefix = AtomicSaveTempPrefix(target.fileName());
    removeStaleTemps(folder, prefix);

    // The old file's permissions carry over; a new file gets the usual ones.
    mode_t mode = 0666;
    struct stat old = {};
    const bool replacing = ::stat(QFile::encodeName(target.absoluteFilePath()).constData(), &old) == 0;
    QString temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = folder.filePath(prefix + randomChars());
        fd = ::open(QFile::encodeName(temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST)
            return fail(systemText(errno));
    }
    if (fd < 0)
        return fail(systemText(EEXIST));
    const QByteArray tempName = QFile::encodeName(temp);
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    if (ok && replacing)
        ok = ::fchmod(fd, old.st_mode & 07777) == 0 || errno == EPERM;
    int savedErrno = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (ok && ::rename(tempName.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        ::unlink(tempName.constData());
        return fail(systemText(savedErrno));
    }
    // The rename itself is on disk only when the folder is.
    const int dir =
        ::open(QFile::encodeName(folder.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}
