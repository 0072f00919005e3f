/*
 * Maps menu text set numbers to their file names and their paths in a lib folder.
 */
#include "TextSetFiles.h"

#include "AppPaths.h"

QString TextSetFiles::FileName(int n)
{
    if (n > 0 && n < 100)
        return QStringLiteral("Imm_menu%1.dat").arg(n);
    return QStringLiteral("defaultimm.dat");
}

QString TextSetFiles::Path(const QString& libFolder, int n)
{
    QString folder = libFolder;
    // A trailing slash is added when missing. Example: folder "lib" and set 3 give "Imm_menu3.dat"
    // resolved in "lib/".
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return AppPaths::resolveName(folder, FileName(n));
}

QString TextSetFiles::UserSetPath()
{
    const QString lib = AppPaths::resolveName(AppPaths::dataFolder(), QStringLiteral("lib")) + u'/';
    return AppPaths::resolveName(lib, FileName(UserSet));
}
