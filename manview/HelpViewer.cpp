/*
 * Builds and starts the help viewer: PageFor turns path and mode into an absolute page, Command
 * chooses xdg-open or a $BROWSER entry by searching the PATH of the environment it is given, and
 * Show runs the result detached.
 */
#include "HelpViewer.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

QString FindOnPath(const QString& program, const QProcessEnvironment& environment)
{
    // An empty or missing PATH gives an empty folder list, and QStandardPaths::findExecutable then
    // searches the system PATH instead.
    const QStringList folders = environment.value(QStringLiteral("PATH")).split(u':', Qt::SkipEmptyParts);
    return QStandardPaths::findExecutable(program, folders);
}

// $BROWSER is a colon-separated list of commands, each possibly with "%s"
// where the address goes; the first one that exists serves.
QStringList BrowserCommand(const QString& page, const QProcessEnvironment& environment)
{
    const QStringList entries = environment.value(QStringLiteral("BROWSER")).split(u':', Qt::SkipEmptyParts);
    for (const QString& entry : entries) {
        QStringList words = QProcess::splitCommand(entry);
        if (words.isEmpty())
            continue;
        const QString program = FindOnPath(words.first(), environment);
        if (program.isEmpty())
            continue;
        // The program becomes its full path as found on that PATH.
        words.first() = program;
        bool placed = false;
        // The program itself is skipped, and every "%s" in every later argument is replaced; e.g.
        // "viewer --tab %s" gives the found path, "--tab" and the page.
        for (qsizetype i = 1; i < words.size(); ++i) {
            if (words[i].contains(QStringLiteral("%s"))) {
                words[i].replace(QStringLiteral("%s"), page);
                placed = true;
            }
        }
        // With no "%s" anywhere the page becomes the last argument.
        if (!placed)
            words << page;
        return words;
    }
    return {};
}

} // namespace

QString HelpViewer::PageFor(const QString& path, int mode)
{
    const QFileInfo given(path);
    // Any other mode picks the context page beside it; e.g. mode 2 with "/doc/help/index.html"
    // gives "/doc/help/context1.html".
    if (mode == 0)
        return given.absoluteFilePath();
    return QDir(given.absolutePath()).filePath(ContextPage);
}

QStringList HelpViewer::Command(const QString& page, const QProcessEnvironment& environment)
{
    const QString xdgOpen = FindOnPath(QStringLiteral("xdg-open"), environment);
    if (!xdgOpen.isEmpty())
        return {xdgOpen, page};
    return BrowserCommand(page, environment);
}

bool HelpViewer::Show(const QString& path, int mode)
{
    const QStringList command = Command(PageFor(path, mode), QProcessEnvironment::systemEnvironment());
    if (command.isEmpty())
        return false;
    return QProcess::startDetached(command.first(), command.sliced(1));
}
