#include "AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::mutex guard;
QString programOverride;
QString dataOverride;

QString withSlash(QString dir)
{
    if (!dir.endsWith(u'/'))
        dir += u'/';
    return dir;
}

QString executableFolder()
{
    // The host executable's folder, also when asked from inside a shared library.
    const QFileInfo exe(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
    return withSlash(exe.absolutePath());
}

bool isWritableFolder(const QString& dir)
{
    return ::access(QFile::encodeName(dir).constData(), W_OK | X_OK) == 0;
}

// --- The scratch folder of each running program ---------------------------

const QString LocksFolder = QStringLiteral(".instances");
const QString SharedLock = QStringLiteral("main.lock");
const QString InstancePrefix = QStringLiteral("instance-");
const QString LockSuffix = QStringLiteral(".lock");
const QString ClipboardName = QStringLiteral("Clipboard.dat");

// A lock file held with flock() for as long as a program runs. The system
// frees it when the process ends, however it ends, so a lock that can be
// taken belongs to nobody. The file carries the pid for people looking.
class HeldLock
{
public:
    // Null when another program holds the lock.
    static std::unique_ptr<HeldLock> take(const QString& path)
    {
        const QByteArray name = QFile::encodeName(path);
        for (int attempt = 0; attempt < 3; ++attempt) {
            const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
            if (fd < 0)
                return nullptr;
            if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
                ::close(fd);
                return nullptr;
            }
            auto lock = std::unique_ptr<HeldLock>(new HeldLock(fd, name));
            // The program that held it may have removed it between our open and our flock.
            if (lock->stillNamed()) {
                const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid()) + '\n';
                const bool noted = ::ftruncate(fd, 0) == 0 && ::write(fd, pid.constData(), pid.size()) > 0;
                Q_UNUSED(noted); // only for people looking
                return lock;
            }
        }
        return nullptr;
    }

    ~HeldLock()
    {
        // Removed while still held, so nobody takes a file on its way out.
        if (stillNamed())
            ::unlink(name_.constData());
        ::close(fd_);
    }

    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    // Whether the name still leads to the file we hold: the folder may have
    // been deleted, or the file removed and made anew by another program.
    bool stillNamed() const
    {
        struct stat held = {};
        struct stat named = {};
        return ::fstat(fd_, &held) == 0 && ::stat(name_.constData(), &named) == 0 &&
               held.st_dev == named.st_dev && held.st_ino == named.st_ino;
    }

private:
    HeldLock(int fd, QByteArray name) : fd_(fd), name_(std::move(name)) {}

    int fd_;
    QByteArray name_;
};

struct ScratchClaim
{
    QString folder;   // ends with "/"
    QString lockName; // in the locks folder; empty when no lock could be had
    std::unique_ptr<HeldLock> lock;
};

std::mutex scratchGuard;
std::map<QString, ScratchClaim> scratchClaims; // by shared scratch folder

QString locksFolder(const QString& root)
{
    return root + LocksFolder + u'/';
}

bool isInstanceFolderName(const QString& name)
{
    if (!name.startsWith(InstancePrefix) || name.size() == InstancePrefix.size())
        return false;
    for (QChar c : QStringView(name).mid(InstancePrefix.size()))
        if (!c.isDigit() && c != u'-')
            return false;
    return true;
}

ScratchClaim claimScratch(const QString& root)
{
    const QString locks = locksFolder(root);
    QDir().mkpath(locks);
    if (auto lock = HeldLock::take(locks + SharedLock))
        return {root, SharedLock, std::move(lock)};
    const QString base = InstancePrefix + QString::number(QCoreApplication::applicationPid());
    for (int n = 1; n <= 64; ++n) {
        const QString name = n == 1 ? base : base + u'-' + QString::number(n);
        // The lock comes first, so nobody takes the folder for a leftover while it is made.
        if (auto lock = HeldLock::take(locks + name + LockSuffix)) {
            const QString folder = root + name + u'/';
            QDir().mkpath(folder);
            return {folder, name + LockSuffix, std::move(lock)};
        }
    }
    return {root, QString(), nullptr}; // no lock to be had: work as if alone
}

// Frees the locks of programs that ended and removes their instance folders.
// Tells whether any other program still runs on this scratch folder.
bool releaseAbandoned(const QString& root, const QString& myLock)
{
    const QString locks = locksFolder(root);
    bool othersRun = false;
    const QStringList lockFiles = QDir(locks).entryList({u'*' + LockSuffix}, QDir::Files | QDir::Hidden);
    for (const QString& name : lockFiles) {
        if (name == myLock)
            continue;
        if (!HeldLock::take(locks + name)) // taken and at once given back: that program has ended
            othersRun = true;
    }
    const QStringList folders = QDir(root).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& name : folders) {
        if (!isInstanceFolderName(name) || name + LockSuffix == myLock)
            continue;
        if (HeldLock::take(locks + name + LockSuffix))
            QDir(root + name).removeRecursively();
    }
    return othersRun;
}

void deleteFilesBelow(const QString& dir)
{
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        QFile::remove(it.next());
}

// The shared scratch folder without the locks, the other programs' folders
// and, while another program runs, the clipboard they share.
void emptySharedScratch(const QString& root, bool othersRun)
{
    const QFileInfoList entries =
        QDir(root).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QString name = entry.fileName();
        if (entry.isDir()) {
            if (!entry.isSymLink() && name != LocksFolder && !isInstanceFolderName(name))
                deleteFilesBelow(entry.filePath());
        } else if (!(othersRun && name.compare(ClipboardName, Qt::CaseInsensitive) == 0)) {
            QFile::remove(entry.filePath());
        }
    }
}

} // namespace

QString AppPaths::programFolder()
{
    std::lock_guard lock(guard);
    if (!programOverride.isEmpty())
        return programOverride;
    const QString fromEnvironment = qEnvironmentVariable("ZD740_PROGRAM_FOLDER");
    if (!fromEnvironment.isEmpty())
        return withSlash(QDir(fromEnvironment).absolutePath());
    static const QString folder = executableFolder();
    return folder;
}

void AppPaths::setProgramFolder(const QString& dir)
{
    std::lock_guard lock(guard);
    programOverride = dir.isEmpty() ? QString() : withSlash(QDir(dir).absolutePath());
    dataOverride.clear();
}

QString AppPaths::dataFolder()
{
    {
        std::lock_guard lock(guard);
        if (!dataOverride.isEmpty())
            return dataOverride;
    }
    const QString program = programFolder();
    if (isWritableFolder(program))
        return program;
    const QString user = withSlash(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)) +
                         "zd740-designer/";
    QDir().mkpath(user);
    return user;
}

void AppPaths::setDataFolder(const QString& dir)
{
    std::lock_guard lock(guard);
    dataOverride = dir.isEmpty() ? QString() : withSlash(QDir(dir).absolutePath());
}

QString AppPaths::langFolder()
{
    return folder(programFolder(), QStringLiteral("lang"), false);
}

QString AppPaths::libFolder()
{
    return folder(programFolder(), QStringLiteral("lib"), false);
}

QString AppPaths::devicesFolder()
{
    return folder(programFolder(), QStringLiteral("Devices"), false);
}

QString AppPaths::plcDrivesFolder()
{
    return folder(programFolder(), QStringLiteral("plcdrives"), false);
}

QString AppPaths::sharedScratchFolder()
{
    return folder(dataFolder(), QStringLiteral("temp"), true);
}

QString AppPaths::scratchFolder()
{
    const QString root = sharedScratchFolder();
    std::lock_guard lock(scratchGuard);
    auto claim = scratchClaims.find(root);
    if (claim == scratchClaims.end()) {
        claim = scratchClaims.emplace(root, claimScratch(root)).first;
    } else if (claim->second.lock && !claim->second.lock->stillNamed()) {
        // Somebody deleted the folder under us: without a lock another
        // program would take it for nobody's.
        claim->second = claimScratch(root);
    } else if (claim->second.folder != root) {
        QDir().mkpath(claim->second.folder);
    }
    return claim->second.folder;
}

QString AppPaths::clipboardFile()
{
    return resolveName(sharedScratchFolder(), ClipboardName);
}

QString AppPaths::projectsFolder()
{
    return folder(dataFolder(), QStringLiteral("Projects"), true);
}

QString AppPaths::configFile()
{
    return resolveName(dataFolder(), QStringLiteral("config.ini"));
}

QString AppPaths::recentFilesFile()
{
    return resolveName(dataFolder(), QStringLiteral("filerecordlist.rec"));
}

QString AppPaths::exceptionLogFile()
{
    return resolveName(dataFolder(), QStringLiteral("except.txt"));
}

QString AppPaths::debugLogFile()
{
    return resolveName(dataFolder(), QStringLiteral("debug.txt"));
}

QString AppPaths::traceLogFile()
{
    return resolveName(dataFolder(), QStringLiteral("ztsinf123.txt"));
}

QString AppPaths::resolveName(const QString& parent, const QString& name)
{
    const QString exact = parent + name;
    if (QFileInfo::exists(exact))
        return exact;
    const QStringList entries =
        QDir(parent).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return parent + entry;
    return exact;
}

QString AppPaths::folder(const QString& parent, const QString& name, bool create)
{
    const QString path = withSlash(resolveName(parent, name));
    if (create)
        QDir().mkpath(path);
    return path;
}

void AppPaths::emptyScratchFolder()
{
    const QString mine = scratchFolder();
    const QString root = sharedScratchFolder();
    QString myLock;
    {
        std::lock_guard lock(scratchGuard);
        if (const auto claim = scratchClaims.find(root); claim != scratchClaims.end())
            myLock = claim->second.lockName;
    }
    const bool othersRun = releaseAbandoned(root, myLock);
    if (mine == root)
        emptySharedScratch(root, othersRun);
    else
        deleteFilesBelow(mine);
}

void AppPaths::releaseScratchFolder()
{
    std::lock_guard lock(scratchGuard);
    scratchClaims.clear();
}
