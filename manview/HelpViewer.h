#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// What manview does behind its export: finds the page of a mode and starts
// the desktop's viewer on it, detached, from an argument list (no shell, so
// blanks and any other character in a path reach the viewer unchanged).
class HelpViewer
{
public:
    // The page that help context 1 names, beside the given page.
    static inline const QString ContextPage = QStringLiteral("context1.html");

    // The absolute path of the page to show for a mode.
    static QString PageFor(const QString& path, int mode);
    // The program and its arguments that show a page: xdg-open when it is on
    // the PATH, else the first command of $BROWSER found on the PATH (with
    // "%s" replaced by the page, or the page appended). Empty when neither.
    static QStringList Command(const QString& page, const QProcessEnvironment& environment);
    // Starts the viewer for the page of a mode. False when no viewer exists
    // or it could not be started.
    static bool Show(const QString& path, int mode);
};
