/*
 * Connects three menu entries of the main window to dialogs for the alarm texts, the screen-jump
 * list and the bit-driven jump pages. Each command returns when no project is open, prepares a
 * presenter with the project's PLC code and loads it from the project, and runs the dialog through
 * the window's dialogs. Only an accepted dialog reaches applyAsOneStep, which writes the
 * presenter's result back as one undo step.
 */
#include "TAlarmCommands.h"

#include "IShellDialogs.h"
#include "TAlarmListPresenter.h"
#include "TFormALMlist.h"
#include "TFormALMlistMpage.h"
#include "TFormmatinLCDNEW.h"
#include "TJumpListPresenter.h"
#include "TProgramObj.h"
#include "TProjectUndoCommand.h"
#include "Tformjumptopage.h"

#include <QAction>
#include <functional>

namespace {

// Applies an accepted dialog's edits to the project as one undo step. The
// lists go into the download image: a changed project must ask to be saved
// like any other edit.
void applyAsOneStep(TFormmatinLCDNEW& window, const QString& what,
                    const std::function<void(TProgramObj&)>& edit)
{
    // Callers check for an open project before they get here.
    TProgramObj& project = *window.project();
    // The change is made before edit runs and committed after Modified is set, so both fall inside
    // the one step, named what and tied to the current screen.
    TProjectChange change(window.undoStack(), project, what, window.currentScreenNo(),
                          TChangeScope::Settings(), [&window](int n) { window.projectRestored(n); });
    edit(project);
    project.Modified = true;
    change.commit();
}

void connectCommand(TFormmatinLCDNEW& window, const char* name, void (*run)(TFormmatinLCDNEW&))
{
    // A missing action connects nothing. The window is the context object, so the connection ends
    // with it.
    if (QAction* a = window.action(QString::fromLatin1(name)))
        QObject::connect(a, &QAction::triggered, &window, [&window, run] { run(window); });
}

} // namespace

void TAlarmCommands::install(TFormmatinLCDNEW& window)
{
    connectCommand(window, "MU_SETWARNINGLIST", &TAlarmCommands::RunAlarmList);
    connectCommand(window, "JumptoScreenlist1", &TAlarmCommands::RunScreenJump);
    connectCommand(window, "JumptoScreenlistM1", &TAlarmCommands::RunAlarmPage);
}

void TAlarmCommands::RunAlarmList(TFormmatinLCDNEW& window)
{
    TProgramObj* project = window.project();
    if (!project)
        return;
    TAlarmListPresenter presenter(TAlarmListPresenter::Content::AlarmTexts);
    // Prepared with the PLC code before the list is loaded into it.
    presenter.Prepare(project->PlcCode);
    presenter.Load(project->Alarms);
    TFormALMlist dialog(presenter, window.dialogs(), &window);
    dialog.showAll();
    // Any answer but Accepted leaves the project as it was, since the edits live only in the
    // presenter.
    if (window.dialogs().execDialog(dialog) != QDialog::Accepted)
        return;
    // The undo step is named after the dialog's title.
    applyAsOneStep(window, dialog.windowTitle(), [&](TProgramObj& p) { p.Alarms = presenter.Collect(); });
}

void TAlarmCommands::RunScreenJump(TFormmatinLCDNEW& window)
{
    TProgramObj* project = window.project();
    if (!project)
        return;
    TJumpListPresenter presenter;
    presenter.Prepare(project->PlcCode);
    presenter.Load(*project);
    Tformjumptopage dialog(presenter, window.dialogs(), &window);
    dialog.showAll();
    if (window.dialogs().execDialog(dialog) != QDialog::Accepted)
        return;
    applyAsOneStep(window, dialog.windowTitle(), [&](TProgramObj& p) { presenter.Apply(p); });
}

void TAlarmCommands::RunAlarmPage(TFormmatinLCDNEW& window)
{
    TProgramObj* project = window.project();
    if (!project)
        return;
    TAlarmListPresenter presenter(TAlarmListPresenter::Content::ScreenNumbers);
    presenter.Prepare(project->PlcCode);
    presenter.Load(project->BitJumps);
    TFormALMlistMpage dialog(presenter, window.dialogs(), &window);
    // The delay is shown in the dialog and read back on OK, inside the same step as the list.
    dialog.setDelay(project->JumpDelay);
    dialog.showAll();
    if (window.dialogs().execDialog(dialog) != QDialog::Accepted)
        return;
    applyAsOneStep(window, dialog.windowTitle(), [&](TProgramObj& p) {
        p.JumpDelay = dialog.delay();
        p.BitJumps = presenter.Collect();
    });
}
