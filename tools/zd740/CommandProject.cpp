#include "CommandProject.h"

#include "AppPaths.h"
#include "ConfigFile.h"
#include "MarkerFiles.h"
#include "RendererSetup.h"
#include "TCharMetrics.h"

CommandProject OpenCommandProject(const QString& path, const QString& programFolder,
                                  std::optional<int> language)
{
    if (!programFolder.isEmpty())
        AppPaths::setProgramFolder(programFolder);
    MarkerFiles::load();
    int configured = 0;
    ReadConfigInt(QStringLiteral("LANGUAGE"), QStringLiteral("INDEX"), configured);
    CommandProject result;
    result.context.language = language.value_or(configured);
    result.context.keyCodeVariant = MarkerFiles::flags().keyCodeVariant;
    LoadCharMetrics(result.context.language);
    const auto pictures = InstallRenderer(AppPaths::libFolder());
    result.missingPictures = pictures.missing + pictures.unloadable;
    result.opened = ProjectFile::open(path, result.context);
    return result;
}
