// The main window's enable rules, case by case.

#include "MainCommands.h"
#include "TEnableRules.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Builds the baseline state for the gated cases: a project open for the given PLC code with five
// objects on screen, so each test changes only the one field it is about and project-gated
// commands start enabled.
TWindowState withProject(int plcCode = 2)
{
    TWindowState s;
    s.projectOpen = true;
    s.plcCode = plcCode;
    s.objectsOnScreen = 5;
    return s;
}

// Commands the selection test expects enabled only from two selected objects on.
const QStringList AlignToSelection = {"MUAlignmentLight", "MUAlignmentRight", "MUAlignmenttop",
                                      "MUAlignmentbottom"};
// Commands expected enabled only from three selected objects on.
const QStringList EqualSpacing = {"muAlignmentbtsameX", "muAlignmentbtsamey"};
// Commands expected enabled as soon as one object is selected.
const QStringList NeedOne = {"MU_Cut",
                             "MU_COPY",
                             "MU_DLEBLOCK",
                             "MU_BRINGTOFRONT",
                             "MU_SENDTOBACK",
                             "MUAlignmentbyLight",
                             "MUAlignmentbyright",
                             "MUAlignmentbytop",
                             "MUAlignmentbybottom",
                             "MUAlignmentbtModex",
                             "MUAlignmentbtModey"};

} // namespace

TEST(EnableRules, WithoutAProjectEveryProjectCommandIsDisabled)
{
    // A value-initialized state is the no-project case; each name in the first list must then be
    // disabled, whatever its menu.
    const TEnableState e = ComputeEnableState(TWindowState{});
    for (const char* name : {"MU_SAVE",
                             "MU_SAVEAS",
                             "MU_CLOSEPRO",
                             "MU_NEWPAGE",
                             "MU_DELPABE",
                             "MU_COPYPABE",
                             "MU_CHANGEPAGENO",
                             "MU_SETPARAMETER",
                             "MU_SETWARNINGLIST",
                             "JumptoScreenlist1",
                             "JumptoScreenlistM1",
                             "MU_light",
                             "MU_key",
                             "MU_TEXT",
                             "MU_DTEXT",
                             "MU_FTEXT",
                             "MU_RECTANGLE",
                             "MU_TENDENCY",
                             "MU_BMP",
                             "MU_lightDtext",
                             "MU_Timetype",
                             "MU_DEVROLL",
                             "MU_DOWNLOAD",
                             "Menu_Protectfile",
                             "SavetoClipboad1",
                             "Savetofile1",
                             "MU_Edit",
                             "MU_Cut",
                             "MU_PASTE",
                             "Mu_SelectAll",
                             "MU_Showbackdian",
                             "MUAlignmentbtModex"})
        EXPECT_FALSE(e.enabled(name)) << name;
    // These commands do not depend on a project (new, open, exit, bars, port choice, help), so
    // they stay enabled with none open.
    for (const char* name : {"MU_NEW", "MU_OPEN", "MU_Exit", "MU_TOOLBAR", "MU_STATEBAR", "MU_COMSELECT",
                             "MU_HELP_ABOUT", "MENU_Immanentresource", "HELP1"})
        EXPECT_TRUE(e.enabled(name)) << name;
    // The language menu is still shown without a project; the case table below checks that it is
    // enabled once one is open.
    EXPECT_TRUE(e.visible("MU_Language"));
}

TEST(EnableRules, SelectionCountsGateTheAlignmentCommands)
{
    struct Case
    {
        int selected;
        bool one, two, three;
    };
    // The thresholds are lower bounds: 0 enables nothing, 1 enables NeedOne, 2 adds
    // AlignToSelection, 3 adds EqualSpacing, and 7 checks that a larger selection keeps all three
    // groups on.
    for (const Case c : {Case{0, false, false, false}, Case{1, true, false, false},
                         Case{2, true, true, false}, Case{3, true, true, true}, Case{7, true, true, true}}) {
        TWindowState s = withProject();
        s.selectedCount = c.selected;
        const TEnableState e = ComputeEnableState(s);
        for (const QString& name : NeedOne)
            EXPECT_EQ(e.enabled(name), c.one) << name.toStdString() << " with " << c.selected;
        for (const QString& name : AlignToSelection)
            EXPECT_EQ(e.enabled(name), c.two) << name.toStdString() << " with " << c.selected;
        for (const QString& name : EqualSpacing)
            EXPECT_EQ(e.enabled(name), c.three) << name.toStdString() << " with " << c.selected;
    }
}

TEST(EnableRules, ProjectDependentEntries)
{
    struct Case
    {
        // A label printed on failure, since one table holds every case.
        const char* what;
        TWindowState state;
        const char* name;
        bool enabled;
        bool visible;
    };
    // Each named state below differs from the withProject baseline in a single field, so a failing
    // case points at that field.
    TWindowState plc28 = withProject(28);
    TWindowState plc19 = withProject(19);
    TWindowState jumps = withProject();
    jumps.jumpListFlag = true;
    TWindowState empty = withProject();
    empty.objectsOnScreen = 0;
    TWindowState pasted = withProject();
    pasted.pasteAllowed = true;
    // The jump-list flag set with no project open, to show that the flag alone does not enable the
    // jump entries.
    TWindowState noProjectJumps;
    noProjectJumps.jumpListFlag = true;
    TWindowState undoable = withProject();
    undoable.canUndo = true;
    // Enabled and visible are checked separately: some entries are expected enabled yet hidden
    // (run as PLC on code 2, the jump list without its flag), so a rule may not tie one to the
    // other.
    const Case cases[] = {
        {"time tool on PLC 28", plc28, "MU_Timetype", true, true},
        {"time tool on PLC 2", withProject(2), "MU_Timetype", false, true},
        {"other tools on PLC 2", withProject(2), "MU_light", true, true},
        {"run as PLC on 19", plc19, "BtRunAsPlc", true, true},
        {"run as PLC on 2", withProject(2), "BtRunAsPlc", true, false},
        {"run as PLC without project", TWindowState{}, "BtRunAsPlc", false, false},
        {"run on PLC 2", withProject(2), "Bt_Run", true, true},
        {"run on 19", plc19, "Bt_Run", true, true},
        {"run without project", TWindowState{}, "Bt_Run", false, false},
        {"jump list with flag", jumps, "JumptoScreenlist1", true, true},
        {"alarm page jumps with flag", jumps, "JumptoScreenlistM1", true, true},
        {"jump list without flag", withProject(), "JumptoScreenlist1", true, false},
        {"jump list flag but no project", noProjectJumps, "JumptoScreenlistM1", false, false},
        {"select all on an empty screen", empty, "Mu_SelectAll", false, true},
        {"select all with objects", withProject(), "Mu_SelectAll", true, true},
        {"paste before any copy", withProject(), "MU_PASTE", false, true},
        {"paste after a copy", pasted, "MU_PASTE", true, true},
        {"language menu with a project", withProject(), "MU_Language", true, true},
        {"grid with a project", withProject(), "MU_Showbackdian", true, true},
        {"undo after a change", undoable, "MU_UNDO", true, true},
        {"redo with nothing undone", undoable, "MU_REDO", false, true},
        {"undo without changes", withProject(), "MU_UNDO", false, true},
    };
    for (const Case& c : cases) {
        const TEnableState e = ComputeEnableState(c.state);
        EXPECT_EQ(e.enabled(c.name), c.enabled) << c.what;
        EXPECT_EQ(e.visible(c.name), c.visible) << c.what;
    }
}

// Checked marks mirror the window state; with this current tool number MU_FTEXT is expected
// checked and MU_light not.
TEST(EnableRules, CheckedStatesFollowTheBarsGridAndTool)
{
    TWindowState s = withProject();
    s.coolBarVisible = true;
    s.alignBarVisible = true;
    s.statusBarVisible = false;
    s.gridOn = false;
    s.currentTool = 415;
    TEnableState e = ComputeEnableState(s);
    EXPECT_TRUE(e.checked("MU_TOOLBAR"));
    EXPECT_TRUE(e.checked("MU_ASSIGNBAR"));
    EXPECT_FALSE(e.checked("MU_STATEBAR"));
    EXPECT_FALSE(e.checked("MU_Showbackdian"));
    EXPECT_TRUE(e.checked("MU_FTEXT"));
    EXPECT_FALSE(e.checked("MU_light"));

    // The position bar counts as shown only while the cool bar holding it shows.
    s.coolBarVisible = false;
    e = ComputeEnableState(s);
    EXPECT_FALSE(e.checked("MU_TOOLBAR"));
    EXPECT_FALSE(e.checked("MU_ASSIGNBAR"));
}

TEST(EnableRules, HiddenAndMaintenanceEntries)
{
    TWindowState s;
    TEnableState e = ComputeEnableState(s);
    // With a default state the printing, file-download, USB-clear and maintenance entries, and the
    // two named language entries, are hidden.
    for (const char* name :
         {"PRINT1", "MU_Preview", "MU_Printsetup", "menu_print", "MENU_DOWNFILE", "Mu_clearusb",
          "muen_debug_notwritsys", "MenuSysPlcfile", "lang12", "lang17"})
        EXPECT_FALSE(e.visible(name)) << name;
    // Every language entry listed by MainCommands is visible exactly when its number is positive,
    // so entries with number zero or below stay out of the menu.
    for (const TLanguageEntry& entry : MainCommands::languages())
        EXPECT_EQ(e.visible(entry.name), entry.number > 0) << entry.name;

    // Maintenance mode shows the two debug entries but must not reveal MENU_DOWNFILE, which stays
    // hidden either way.
    s.maintenance = true;
    e = ComputeEnableState(s);
    EXPECT_TRUE(e.visible("muen_debug_notwritsys"));
    EXPECT_TRUE(e.visible("MenuSysPlcfile"));
    EXPECT_FALSE(e.visible("MENU_DOWNFILE"));
}

TEST(EnableRules, EditShortcutsOnlyWithCanvasFocusOrAnOpenMenu)
{
    // Walks all four combinations of canvas focus and an open menu; the edit shortcuts are
    // expected off only when both are false.
    for (const auto& [focus, menu, expected] :
         {std::tuple{false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}}) {
        TWindowState s = withProject();
        s.canvasFocused = focus;
        s.menuOpen = menu;
        EXPECT_EQ(ComputeEnableState(s).editShortcuts, expected) << focus << menu;
    }
}
