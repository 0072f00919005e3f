/*
 * Runs the file password dialog in two modes. Set mode serves the Protect file password command
 * and records a changed password as an undoable project change; ask mode serves the opening of a
 * protected file. Both go through run, which uses a test-supplied runner when one is set.
 */
#include "TFilePasswordCommands.h"

#include "IShellDialogs.h"
#include "ScreenCommandsTexts.h"
#include "TFormfileopenpassword.h"
#include "TFormmatinLCDNEW.h"
#include "TProgramObj.h"
#include "TProjectUndoCommand.h"

#include <QAction>

// The command object is parented to the window, which deletes it; the returned pointer lets a
// caller set a runner.
TFilePasswordCommands* TFilePasswordCommands::install(TFormmatinLCDNEW& window)
{
    auto* commands = new TFilePasswordCommands(window);
    if (QAction* a = window.action(QStringLiteral("Menu_Protectfile")))
        connect(a, &QAction::triggered, commands, &TFilePasswordCommands::protectFile);
    return commands;
}

TFilePasswordCommands::TFilePasswordCommands(TFormmatinLCDNEW& window) : QObject(&window), window_(window)
{
    setObjectName(QStringLiteral("FilePasswordCommands"));
}

int TFilePasswordCommands::run(QDialog& dialog)
{
    return runner_ ? runner_(dialog) : window_.dialogs().execDialog(dialog);
}

bool TFilePasswordCommands::protectFile()
{
    TProgramObj* project = window_.project();
    if (!project)
        return false;
    TFormfileopenpassword dialog(window_.dialogs(), &window_);
    dialog.setMode(TFormfileopenpassword::SetMode);
    dialog.setStoredPassword(project->FilePassword);
    if (run(dialog) != QDialog::Accepted)
        return false;
    // Unticking protection yields an empty password, which removes it; an unchanged password
    // returns false without an undo step.
    const QByteArray password = dialog.protectTicked() ? dialog.resultPassword() : QByteArray();
    if (password == project->FilePassword)
        return false;
    // A new password is a change of the file like any other: it must be
    // saved, and it can be taken back.
    const QString what =
        ScreenCommandsTexts::plain(ScreenCommandsTexts::text(111, QStringLiteral("Protect file password")));
    // The change is created before the password and the Modified flag are written, and committed
    // after both.
    TProjectChange change(window_.undoStack(), *project, what, window_.currentScreenNo(),
                          TChangeScope::Settings(), [this](int n) { window_.projectRestored(n); });
    project->FilePassword = password;
    project->Modified = true;
    change.commit();
    window_.updateNow();
    return true;
}

bool TFilePasswordCommands::askToOpen(const QByteArray& stored)
{
    TFormfileopenpassword dialog(window_.dialogs(), &window_);
    dialog.setMode(TFormfileopenpassword::AskMode);
    dialog.setStoredPassword(stored);
    return run(dialog) == QDialog::Accepted;
}
