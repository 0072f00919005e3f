/*
 * Picks and prepares the panel's system program for a download. The system ID comes from the
 * catalogue or from the PLC code. The program is looked up in the container, checked for presence,
 * emptiness and size, and cut into erase and write frames from address 0. While the debug log
 * marker is set, a copy goes to the scratch folder under a name that ScratchFileName reduces to a
 * bare file name.
 */
#include "SystemProgram.h"

#include "AppPaths.h"
#include "DownloadFrames.h"
#include "GbkCodec.h"
#include "LogWriters.h"
#include "MarkerFiles.h"
#include "PanelCommands.h"

#include <QFile>

namespace {

const QString FallbackScratchName = QStringLiteral("sysprogram.bin");

// A file that cannot be opened is skipped without any report; the download goes on either way.
void keepCopy(const TSystemProgramEntry& entry, const QByteArray& program)
{
    const QString path = AppPaths::scratchFolder() + ScratchFileName(entry.fileName);
    AppendDownloadLog(QStringLiteral("下载系统文件=%1,%2").arg(GbkCodec::toUnicode(entry.fileName), path));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(program);
}

} // namespace

int SystemIdFor(int plcCode, int catalogueSystemId)
{
    // Catalogue 0 with plcCode 12 gives 12; catalogue 5 gives 5.
    return catalogueSystemId > 0 ? catalogueSystemId : plcCode;
}

TLinkResult<int> SystemProgramVersion(const QString& containerPath)
{
    return TSystemContainer::ReadVersion(containerPath);
}

TLinkResult<TSendList> BuildSystemFrames(int systemId, const QString& containerPath)
{
    // The ID is checked before the log line and before the container is read, so an out-of-range
    // ID causes no file access.
    if (systemId < 0 || systemId > MaxSystemId)
        return TLinkError::NeededFile(containerPath,
                                      QStringLiteral("There is no system program for ID %1.").arg(systemId));
    AppendDownloadLog(QStringLiteral("写系统ID标识=%1").arg(systemId));
    const auto container = TSystemContainer::Read(containerPath);
    if (!container.ok())
        return container.error();
    const TSystemProgramEntry* entry = container.value().find(systemId);
    if (entry == nullptr)
        return TLinkError::NeededFile(containerPath,
                                      QStringLiteral("There is no system program for ID %1.").arg(systemId));
    if (entry->size == 0)
        return TLinkError::NeededFile(containerPath,
                                      QStringLiteral("The system program of ID %1 is empty.").arg(systemId));
    if (entry->size > SystemAreaBytes)
        return TLinkError::NeededFile(
            containerPath, QStringLiteral("The system program of ID %1 takes %2 bytes; the panel holds %3.")
                               .arg(systemId)
                               .arg(entry->size)
                               .arg(SystemAreaBytes));
    // The program bytes are taken only after all size checks have passed.
    const QByteArray program = container.value().program(*entry);
    if (MarkerFiles::flags().debugLog)
        keepCopy(*entry, program);
    return CutIntoFrames(program, 0x0000, EraseSystemBlock, WriteSystem);
}

QString ScratchFileName(const QByteArray& storedName)
{
    // Backslashes become slashes first so that both separators count: a stored name a\b/prog.bin
    // becomes prog.bin.
    QString name = GbkCodec::toUnicode(storedName);
    name.replace(u'\\', u'/');
    name = name.section(u'/', -1).trimmed();
    name.remove(QChar(0));
    // NUL characters are removed after trimming. A name left empty, "." or ".." falls back to
    // sysprogram.bin.
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral(".."))
        return FallbackScratchName;
    return name;
}
