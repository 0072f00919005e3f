/*
 * Finds the picture library and the text set files in one lib folder and turns them into what a
 * download sends. Every name is resolved against that folder. The user's own text set comes from
 * TextSetFiles instead. Failures come back as NeededFile errors naming the path.
 */
#include "TLibFolderExtras.h"

#include "AppPaths.h"
#include "BuildTextResourceImage.h"
#include "ProjectFile.h"
#include "SystemProgram.h"
#include "TextSetFiles.h"

#include <QFileInfo>

namespace {

QString tukuPath(const QString& libFolder)
{
    return AppPaths::resolveName(libFolder, QStringLiteral("tuku.lis"));
}

} // namespace

TLibFolderExtras::TLibFolderExtras(const QString& libFolder)
    : libFolder_(libFolder.isEmpty() ? AppPaths::libFolder() : libFolder)
{
    // Folders given with or without a trailing slash end up as the same string.
    if (!libFolder_.endsWith(u'/'))
        libFolder_ += u'/';
}

std::optional<int> TLibFolderExtras::pictureLibraryVersion() const
{
    return ReadLibraryVersion(tukuPath(libFolder_));
}

TLinkResult<TPictureLibraryWrites> TLibFolderExtras::pictureLibraryFrames() const
{
    // The index names the system program the pictures go with.
    const TLinkResult<int> system =
        SystemProgramVersion(AppPaths::resolveName(libFolder_, QStringLiteral("sysbin.dll")));
    // When the version of sysbin.dll cannot be read, the index names system version 0 rather than
    // stopping.
    return BuildLibraryWrites(false, system.ok() ? system.value() : 0, tukuPath(libFolder_));
}

QString TLibFolderExtras::textSetPath(TTextSet set, int language) const
{
    if (set == TTextSet::User)
        return TextSetFiles::UserSetPath();
    return TextSetFiles::Path(libFolder_, language);
}

bool TLibFolderExtras::hasTextSet(TTextSet set, int language) const
{
    // None never has a file, so it gives false without looking at the disk.
    return set != TTextSet::None && QFileInfo(textSetPath(set, language)).isFile();
}

TLinkResult<QByteArray> TLibFolderExtras::textResourceImage(TTextSet set, int language) const
{
    const QString path = textSetPath(set, language);
    TObjectContext context;
    context.language = language;
    const ProjectFile::Result opened = ProjectFile::open(path, context);
    if (!opened.ok())
        return TLinkError::NeededFile(path, opened.message());
    const TTextResourceImage image = BuildTextResourceImage(*opened.project);
    // Opening and building failures both name the same path, so the user sees which set file to
    // look at.
    if (!image.ok())
        return TLinkError::NeededFile(path, image.error);
    return image.bytes;
}
