/*
 * Implements New project and PLC selection on top of the main window. Each command runs its dialog
 * through run(), reads the accepted choice from the dialog's model, fills the project's link
 * settings and PLC code, and remembers the chosen option index in the PLC section of the config.
 * New project hands a fresh unsaved project to the window. PLC selection changes the open project
 * inside a single undo step and converts it when the model changes.
 */
#include "ProjectCommands.h"

#include "AppPaths.h"
#include "ConfigFile.h"
#include "ConvertProjectToPlc.h"
#include "IShellDialogs.h"
#include "SerialPortList.h"
#include "TFormNewProject.h"
#include "TFormmatinLCDNEW.h"
#include "TLanguage.h"
#include "TPlcChangedDialog.h"
#include "TProgramObj.h"
#include "TProjectUndoCommand.h"
#include "Tpageobj.h"

#include <QAction>
#include <QFileInfo>

namespace {

const QString PlcSection = QStringLiteral("PLC");
const QString PlcIndexKey = QStringLiteral("PLCindex");

} // namespace

ProjectCommands* ProjectCommands::install(TFormmatinLCDNEW& window)
{
    auto* commands = new ProjectCommands(window);
    // An action the window lacks is left unconnected.
    if (QAction* a = window.action(QStringLiteral("MU_NEW")))
        connect(a, &QAction::triggered, commands, &ProjectCommands::newProject);
    if (QAction* a = window.action(QStringLiteral("MU_DEVROLL")))
        connect(a, &QAction::triggered, commands, &ProjectCommands::selectPlc);
    return commands;
}

ProjectCommands::ProjectCommands(TFormmatinLCDNEW& window) : QObject(&window), window_(window)
{
    setObjectName(QStringLiteral("ProjectCommands"));
}

int ProjectCommands::run(QDialog& dialog)
{
    // A set runner takes precedence over the window's dialogs.
    return runner_ ? runner_(dialog) : window_.dialogs().execDialog(dialog);
}

QString ProjectCommands::untitledName(const QString& folder)
{
    // Counts up from 1 with no upper bound: with untitled1.lzd and untitled2.lzd present,
    // untitled3.lzd is returned.
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("untitled%1.lzd").arg(n);
        if (!QFileInfo::exists(AppPaths::resolveName(folder, name)))
            return name;
    }
}

void ProjectCommands::writePlcCodeLines(const TPlcSelectModel& model)
{
    const auto& list = model.plcList();
    for (int i = 0; i < list.size(); ++i)
        WriteConfigString(QStringLiteral("plccodes"), QStringLiteral("index%1").arg(i),
                          QStringLiteral("%1 plccode = %2 ").arg(list[i].caption).arg(list[i].plcCode));
}

bool ProjectCommands::newProject()
{
    if (!window_.closeProject())
        return false;
    const QString folder = AppPaths::projectsFolder();
    int remembered = 0;
    // The option index from the last confirmed choice is offered to the dialog as the preselected
    // model.
    ReadConfigInt(PlcSection, PlcIndexKey, remembered);
    const QStringList ports = SerialPortList();

    TFormNewProject dialog(TFormNewProject::Mode::New, &window_, &window_.dialogs());
    dialog.prepareNew(remembered, ports, ConfiguredPortDevice());
    const bool confirmed = run(dialog) == QDialog::Accepted && dialog.model().canAccept();
    // The code list is written whether or not the dialog was confirmed.
    writePlcCodeLines(dialog.model());
    if (!confirmed)
        return false;

    const TPlcChoice choice = dialog.model().choice();
    // An empty port leaves the stored port device as it was.
    if (!choice.port.isEmpty())
        StorePortDevice(choice.port, ports);
    auto project = std::make_unique<TProgramObj>(TLanguage::objectContext(choice.plcCode));
    // PLC defaults are applied before the dialog's link settings and option index are stored into
    // the project.
    project->ApplyPlcDefaults(choice.plcCode);
    dialog.model().storeInto(project->Link);
    project->SetPlcOptionIndex(choice.optionIndex);
    // Never saved: Save asks for a name, offering this one in the projects folder.
    project->FilePath = untitledName(folder);
    project->FileName.clear();
    project->Modified = true;
    WriteConfigInt(PlcSection, PlcIndexKey, choice.optionIndex);
    window_.adoptNewProject(std::move(project));
    return true;
}

bool ProjectCommands::selectPlc()
{
    TProgramObj* project = window_.project();
    if (!project)
        return false;
    TFormNewProject dialog(TFormNewProject::Mode::Change, &window_, &window_.dialogs());
    dialog.prepareChange(*project);
    if (run(dialog) != QDialog::Accepted || !dialog.model().canAccept())
        return false;

    const TPlcChoice choice = dialog.model().choice();
    const int screenNo = window_.currentScreenNo();
    const int oldCode = project->PlcCode;
    // The restore callback captures the window itself, not these commands.
    TFormmatinLCDNEW* window = &window_;
    // The serial settings, the model and the conversion are one step for Undo.
    TProjectChange change(window_.undoStack(), *project, dialog.windowTitle(), screenNo,
                          [window](int n) { window->projectRestored(n); });
    dialog.model().storeInto(project->Link);
    project->SetPlcOptionIndex(choice.optionIndex);
    project->SetPlcCode(choice.plcCode);
    project->Modified = true;
    WriteConfigInt(PlcSection, PlcIndexKey, choice.optionIndex);
    // Only a different model needs the PLC-changed dialog and a conversion; the same model with
    // new serial settings skips both.
    if (choice.plcCode != oldCode) {
        TPlcChangedDialog changed(choice.plcCode, choice.plcCaption, &window_);
        // The dialog has no Cancel: however it closes, the project must now
        // fit the model it was given.
        run(changed);
        ConvertProjectToPlc(*project, changed.model().setStationFlag(), changed.model().station());
    }
    // The step is committed before the window reloads the current screen.
    change.commit(screenNo);
    window_.projectRestored(screenNo);
    showEditorForSelection();
    return true;
}

void ProjectCommands::showEditorForSelection()
{
    if (Tpageobj* screen = window_.currentScreen())
        if (const TLCDBlockObj* selected = screen->FirstSelected())
            window_.showPropertyEditor(selected->TypeCode);
}
