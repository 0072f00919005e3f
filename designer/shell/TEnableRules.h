#pragma once

#include <QHash>
#include <QString>
#include <optional>

// What the enable rules of the main window look at, gathered at idle time.
struct TWindowState
{
    bool projectOpen = false;
    int plcCode = 0;
    bool jumpListFlag = false; // lib/jumptopage<code>.zdl exists
    int objectsOnScreen = 0;   // on the current screen
    int selectedCount = 0;     // selected on the current screen
    bool pasteAllowed = false; // a Cut or Copy succeeded in this project
    int currentTool = 410;     // 410: select
    bool gridOn = true;
    bool coolBarVisible = true;
    bool alignBarVisible = false;
    bool statusBarVisible = true;
    bool canvasFocused = false;
    bool menuOpen = false;
    bool maintenance = false; // Donotdownplcsys.tmp
    bool canUndo = false;
    bool canRedo = false;
};

// The state the rules give one action (or menu); what they do not mention
// stays enabled and visible.
struct TActionState
{
    bool enabled = true;
    bool visible = true;
    std::optional<bool> checked;
    // The language key that says why a disabled action cannot be used here,
    // 0 when the reason is plain (no project, nothing selected).
    int reasonKey = 0;
};

struct TEnableState
{
    QHash<QString, TActionState> actions;
    // Cut, Copy, Paste and Delete carry their shortcuts only while the canvas
    // has the focus or a menu is open, so that these keys work in text fields.
    bool editShortcuts = false;

    TActionState of(const QString& name) const { return actions.value(name); }
    bool enabled(const QString& name) const { return of(name).enabled; }
    bool visible(const QString& name) const { return of(name).visible; }
    bool checked(const QString& name) const { return of(name).checked.value_or(false); }
    int reasonKey(const QString& name) const { return of(name).reasonKey; }
};

// Why the time-display tool is greyed: the project's model has no clock block.
constexpr int NoClockBlockKey = 1280;

// The enable rules of the main window, apart from the window so they can be
// checked case by case.
TEnableState ComputeEnableState(const TWindowState& state);
