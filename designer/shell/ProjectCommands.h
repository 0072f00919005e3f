#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QDialog;
class TFormmatinLCDNEW;
class TPlcSelectModel;

// The project commands that choose a PLC model: New project (MU_NEW) and PLC
// selection (MU_DEVROLL). They live beside the main window as its child and
// work through its public operations.
//
// Their windows run through a dialog runner: by default the main window's
// dialogs (execDialog), which tests replace; a test may also set its own
// runner to make choices in a window before it is accepted.
class ProjectCommands : public QObject
{
    Q_OBJECT

public:
    // Runs a window modally and answers its result (QDialog::Accepted...).
    using DialogRunner = std::function<int(QDialog&)>;

    // Creates the commands as a child of the window (object name
    // "ProjectCommands") and connects MU_NEW and MU_DEVROLL to them.
    static ProjectCommands* install(TFormmatinLCDNEW& window);

    explicit ProjectCommands(TFormmatinLCDNEW& window);

    // An empty runner goes back to the window's dialogs.
    void setDialogRunner(DialogRunner runner) { runner_ = std::move(runner); }

    // New project: closes the open project (Cancel stops), asks for the
    // model, serial settings and port, and opens an unsaved project named
    // "untitled<n>.lzd" with one screen. True when a project was made.
    bool newProject();
    // PLC selection on the open project: asks for the model and serial
    // settings; a new model is confirmed in the PLC-changed dialog and the
    // project converted to it. Everything the command changed is one undo
    // step. True when the dialog was confirmed.
    bool selectPlc();

    // "untitled<n>.lzd" for the smallest n from 1 for which the folder holds
    // no file of that name (letter case ignored): the name alone.
    static QString untitledName(const QString& folder);
    // [plccodes] index<i> = "<caption> plccode = <code> " for every entry of
    // the PLC list: a record of which code each listed model had.
    static void writePlcCodeLines(const TPlcSelectModel& model);

private:
    int run(QDialog& dialog);
    void showEditorForSelection();

    TFormmatinLCDNEW& window_;
    DialogRunner runner_;
};
