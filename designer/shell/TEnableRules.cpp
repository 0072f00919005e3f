/*
 * Turns a TWindowState snapshot into enabled, visible and checked states per action.
 * ComputeEnableState applies the command table's flags first, then the project rules, then the bar
 * and grid check marks, so a later step overwrites an earlier one for the same action. Actions no
 * step names keep TActionState's defaults.
 */
#include "TEnableRules.h"

#include "MainCommands.h"

namespace {

// Commands that act on the open project. The Edit menu (with its submenus)
// is handled as a whole.
constexpr const char* NeedProject[] = {
    "MU_SAVE",           "MU_SAVEAS",         "MU_CLOSEPRO",           "MU_NEWPAGE",
    "MU_DELPABE",        "MU_COPYPABE",       "MU_CHANGEPAGENO",       "MU_SETPARAMETER",
    "MU_SETWARNINGLIST", "JumptoScreenlist1", "JumptoScreenlistM1",    "MU_DEVROLL",
    "MU_DOWNLOAD",       "Menu_Protectfile",  "muen_debug_notwritsys", "Bt_Run",
    "BtRunAsPlc",
};

// Selection-driven commands and the number of selected objects each needs.
struct SelectionNeed
{
    const char* name;
    int minimum;
};
constexpr SelectionNeed SelectionNeeds[] = {
    {"MU_Cut", 1},
    {"MU_COPY", 1},
    {"MU_DLEBLOCK", 1},
    {"MU_BRINGTOFRONT", 1},
    {"MU_SENDTOBACK", 1},
    {"MUAlignmentbyLight", 1},
    {"MUAlignmentbyright", 1},
    {"MUAlignmentbytop", 1},
    {"MUAlignmentbybottom", 1},
    {"MUAlignmentbtModex", 1},
    {"MUAlignmentbtModey", 1},
    {"MUAlignmentLight", 2},
    {"MUAlignmentRight", 2},
    {"MUAlignmenttop", 2},
    {"MUAlignmentbottom", 2},
    {"muAlignmentbtsameX", 3},
    {"muAlignmentbtsamey", 3},
};

// Walks up the parent chain through MainCommands::find, so commands in Edit's submenus count too;
// a parent name that find cannot resolve ends the walk with false.
bool inEditMenu(const TCommandSpec& spec)
{
    for (const TCommandSpec* at = &spec; at && at->parent;) {
        if (QLatin1String(at->parent) == QLatin1String("MU_Edit"))
            return true;
        at = MainCommands::find(at->parent);
    }
    return false;
}

void applyCommandFlags(TEnableState& result, const TWindowState& s)
{
    for (const TCommandSpec& spec : MainCommands::all()) {
        if (!spec.name)
            continue;
        // operator[] creates a default entry (enabled, visible) for every named command, so the
        // hash holds the whole table even when no flag applies.
        TActionState& a = result.actions[QString::fromLatin1(spec.name)];
        if (spec.has(CommandFlag::Hidden))
            a.visible = false;
        // Maintenance is applied after Hidden and overrides it, so a command with both flags shows
        // in maintenance mode.
        if (spec.has(CommandFlag::Maintenance))
            a.visible = s.maintenance;
        if (!s.projectOpen && inEditMenu(spec))
            a.enabled = false;
        // With currentTool 410, only the command whose toolCode is 410 gets checked true; every
        // other tool command gets an explicit false.
        if (spec.toolCode > 0) {
            a.enabled = s.projectOpen;
            a.checked = s.currentTool == spec.toolCode;
        }
    }
    // Language entries numbered zero or below are hidden.
    for (const TLanguageEntry& entry : MainCommands::languages())
        result.actions[QString::fromLatin1(entry.name)].visible = entry.number > 0;
}

void applyProjectRules(TEnableState& result, const TWindowState& s)
{
    auto& actions = result.actions;
    for (const char* name : NeedProject)
        actions[QString::fromLatin1(name)].enabled = s.projectOpen;
    actions[QStringLiteral("MU_Edit")].enabled = s.projectOpen;
    actions[QStringLiteral("JumptoScreenlist1")].visible = s.projectOpen && s.jumpListFlag;
    actions[QStringLiteral("JumptoScreenlistM1")].visible = s.projectOpen && s.jumpListFlag;
    actions[QStringLiteral("BtRunAsPlc")].visible = s.projectOpen && s.plcCode == 19;
    // Run is offered with every project (NeedProject enables it).
    actions[QStringLiteral("Bt_Run")].visible = s.projectOpen;
    // With no project, Edit-menu commands stay as applyCommandFlags left them (disabled), and
    // selection counts are never consulted.
    if (!s.projectOpen)
        return;
    // Only the model with a clock block (28) has a time for the panel to show.
    TActionState& time = actions[QStringLiteral("MU_Timetype")];
    time.enabled = s.plcCode == 28;
    // The key lets the window explain why the time tool is greyed; an enabled tool carries 0.
    time.reasonKey = time.enabled ? 0 : NoClockBlockKey;
    actions[QStringLiteral("Mu_SelectAll")].enabled = s.objectsOnScreen > 0;
    actions[QStringLiteral("MU_UNDO")].enabled = s.canUndo;
    actions[QStringLiteral("MU_REDO")].enabled = s.canRedo;
    actions[QStringLiteral("MU_PASTE")].enabled = s.pasteAllowed;
    // With two objects selected, the left/right/top/bottom alignments (minimum 2) are enabled, but
    // the same-X/same-Y ones (minimum 3) are not.
    for (const SelectionNeed& need : SelectionNeeds)
        actions[QString::fromLatin1(need.name)].enabled = s.selectedCount >= need.minimum;
}

} // namespace

TEnableState ComputeEnableState(const TWindowState& s)
{
    TEnableState result;
    applyCommandFlags(result, s);
    applyProjectRules(result, s);
    auto& actions = result.actions;
    actions[QStringLiteral("MU_TOOLBAR")].checked = s.coolBarVisible;
    // The align bar's check also needs the cool bar to be visible.
    actions[QStringLiteral("MU_ASSIGNBAR")].checked = s.coolBarVisible && s.alignBarVisible;
    actions[QStringLiteral("MU_STATEBAR")].checked = s.statusBarVisible;
    actions[QStringLiteral("MU_Showbackdian")].checked = s.gridOn;
    result.editShortcuts = s.canvasFocused || s.menuOpen;
    return result;
}
