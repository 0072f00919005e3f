#pragma once

#include <QByteArray>
#include <QObject>
#include <functional>

class QDialog;
class TFormmatinLCDNEW;

// The file password: the "Protect file password" command on the open project
// (Menu_Protectfile) and the question every open asks before it loads a
// protected file. It lives beside the main window as its child (object name
// "FilePasswordCommands").
//
// The dialog runs through a runner: by default the main window's dialogs
// (execDialog); a test sets its own to type into the dialog and press its
// buttons.
class TFilePasswordCommands : public QObject
{
    Q_OBJECT

public:
    using DialogRunner = std::function<int(QDialog&)>;

    static TFilePasswordCommands* install(TFormmatinLCDNEW& window);
    explicit TFilePasswordCommands(TFormmatinLCDNEW& window);

    void setDialogRunner(DialogRunner runner) { runner_ = std::move(runner); }

    // Protect file password: the dialog in its set mode with the project's
    // password. A confirmed change of the password is one undo step and
    // marks the project modified. True when the password changed.
    bool protectFile();
    // The dialog in its ask mode for a file protected by stored (scrambled):
    // true when the right password or the recovery code was typed.
    bool askToOpen(const QByteArray& stored);

private:
    int run(QDialog& dialog);

    TFormmatinLCDNEW& window_;
    DialogRunner runner_;
};
