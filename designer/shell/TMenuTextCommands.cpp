/*
 * Hooks the MENU_Immanentresource action to editMenuTexts. That method makes sure a user text set
 * file exists, copying the current language's set when needed. It then opens TFormImmanentres with
 * the language, the library folder and the [USERMENU] USER setting. The dialog runs through the
 * replaceable runner, or else through the window's dialog service.
 */
#include "TMenuTextCommands.h"

#include "AppPaths.h"
#include "ConfigFile.h"
#include "IShellDialogs.h"
#include "TFormImmanentres.h"
#include "TFormmatinLCDNEW.h"
#include "TLanguage.h"
#include "TextSetFiles.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>

TMenuTextCommands* TMenuTextCommands::install(TFormmatinLCDNEW& window)
{
    auto* commands = new TMenuTextCommands(window);
    // Without that action the object is still created and returned, just not connected.
    if (QAction* a = window.action(QStringLiteral("MENU_Immanentresource")))
        connect(a, &QAction::triggered, commands, &TMenuTextCommands::editMenuTexts);
    return commands;
}

// Parented to the window, so it is deleted with it.
TMenuTextCommands::TMenuTextCommands(TFormmatinLCDNEW& window) : QObject(&window), window_(window)
{
    setObjectName(QStringLiteral("MenuTextCommands"));
}

bool TMenuTextCommands::prepareUserSet(const QString& libFolder, int language)
{
    const QString user = TextSetFiles::UserSetPath();
    // An existing user set is never overwritten.
    if (QFileInfo(user).isFile())
        return true;
    const QString own = TextSetFiles::Path(libFolder, language);
    if (!QFileInfo(own).isFile())
        return false;
    // The user file's folder is created first so the copy has somewhere to go.
    QDir().mkpath(QFileInfo(user).absolutePath());
    return QFile::copy(own, user);
}

void TMenuTextCommands::editMenuTexts()
{
    const QString lib = AppPaths::libFolder();
    const int language = TLanguage::number();
    // The result is not checked: the dialog opens even when no user set could be prepared.
    prepareUserSet(lib, language);
    TFormImmanentres dialog(window_.dialogs(), &window_);
    dialog.setLanguage(language);
    dialog.setLibFolder(lib);
    int user = 0;
    ReadConfigInt(QStringLiteral("USERMENU"), QStringLiteral("USER"), user);
    // Only a value of exactly 1 ticks the box.
    dialog.setUserMenu(user == 1);
    if (runner_)
        runner_(dialog);
    else
        window_.dialogs().execDialog(dialog);
}
