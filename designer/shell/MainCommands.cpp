/*
 * Holds the main window's command layout as constant tables: one row per menu, command and
 * separator, lists for the tool bars and the canvas popup that refer to commands by name, and the
 * Language menu's entries. The accessors hand out spans over these static arrays, so the data
 * lives for the whole program and is never changed. Names tie the tables together: a row's parent
 * is another row's name, and every name in the tool bar and popup lists is the name of a Commands
 * row.
 */
#include "MainCommands.h"

#include "TObjectKind.h"

#include <cstring>

namespace {

using K = TCommandKind;
using namespace CommandFlag;

// Aggregate rows in field order: kind, name, parent, built-in caption, caption key, hint key,
// shortcut, tool button name, tool code, flags; trailing fields left out keep their defaults. Menu
// rows give a caption key, and submenus such as MU_SEQUENCE also give a hint key. Separators have
// no name, so find never returns them. Most commands take consecutive caption and hint keys, for
// example New project 5 and 6. Object tools put a TObjectKind in the tool code and are Checkable.
// MENU_DOWNFILE combines Later with Hidden.
constexpr TCommandSpec Commands[] = {
    // File
    {K::Menu, "MU_FILE", nullptr, "File(&F)", 4},
    {K::Command, "MU_NEW", "MU_FILE", "New project(&N)", 5, 6, "Ctrl+N", "ToolButton_new"},
    {K::Command, "MU_OPEN", "MU_FILE", "Open project(&O)", 7, 8, "Ctrl+O", "ToolButton_open"},
    {K::Command, "MU_SAVE", "MU_FILE", "Save project(&S)", 9, 10, "Ctrl+S", "ToolButton_save"},
    {K::Command, "MU_SAVEAS", "MU_FILE", "Save Project as ....", 11, 12},
    {K::Command, "MU_CLOSEPRO", "MU_FILE", "Close project(&C)", 13, 14, nullptr, "TBt_closeprogram"},
    {K::Command, "PRINT1", "MU_FILE", "Print", 0, 0, nullptr, nullptr, 0, Hidden},
    {K::Command, "MU_Preview", "MU_FILE", "Preview", 0, 0, nullptr, nullptr, 0, Hidden},
    {K::Command, "MU_Printsetup", "MU_FILE", "Print setup", 0, 0, nullptr, nullptr, 0, Hidden},
    {K::Command, "menu_print", "MU_FILE", "Print...", 0, 0, nullptr, nullptr, 0, Hidden},
    {K::Separator, nullptr, "MU_FILE"},
    {K::Menu, "menu_reopenfile", "MU_FILE", "Recent Files", 734},
    {K::Separator, nullptr, "MU_FILE"},
    {K::Command, "MU_Exit", "MU_FILE", "Exit(&X)", 15, 16},
    // Edit
    {K::Menu, "MU_Edit", nullptr, "Edit(&E)", 17},
    {K::Command, "MU_UNDO", "MU_Edit", "Undo", 901, 902, "Ctrl+Z"},
    {K::Command, "MU_REDO", "MU_Edit", "Redo", 903, 904, "Ctrl+Y"},
    {K::Separator, nullptr, "MU_Edit"},
    {K::Command, "MU_Cut", "MU_Edit", "Cut", 18, 19, "Ctrl+X", "ToolButton_cut"},
    {K::Command, "MU_COPY", "MU_Edit", "Copy", 20, 21, "Ctrl+C", "ToolButton_copy"},
    {K::Command, "MU_PASTE", "MU_Edit", "Paste", 22, 23, "Ctrl+V", "ToolButton_patse"},
    {K::Command, "MU_DLEBLOCK", "MU_Edit", "Delete", 24, 25, "Del", "ToolButton_delblock"},
    {K::Command, "Mu_SelectAll", "MU_Edit", "Select all", 26, 27, "Ctrl+A", nullptr},
    {K::Separator, nullptr, "MU_Edit"},
    {K::Menu, "MU_SEQUENCE", "MU_Edit", "Control", 28, 29},
    {K::Command, "MU_BRINGTOFRONT", "MU_SEQUENCE", "Bring to Front", 30, 31, nullptr, "Align2topBt"},
    {K::Command, "MU_SENDTOBACK", "MU_SEQUENCE", "Send to Back", 32, 33, nullptr, "Align2bottomBt"},
    {K::Menu, "MU_ASSIGNBOX", "MU_Edit", "Position", 34, 35},
    {K::Command, "MUAlignmentLight", "MU_ASSIGNBOX", "Align left", 36, 37, nullptr, "AlignmentbtLight"},
    {K::Command, "MUAlignmentRight", "MU_ASSIGNBOX", "Align right", 38, 39, nullptr, "Alignmentbtright"},
    {K::Command, "MUAlignmenttop", "MU_ASSIGNBOX", "Align top", 40, 41, nullptr, "Alignmentbttop"},
    {K::Command, "MUAlignmentbottom", "MU_ASSIGNBOX", "Align bottom", 42, 43, nullptr, "Alignmentbtbottom"},
    {K::Separator, nullptr, "MU_ASSIGNBOX"},
    {K::Command, "MUAlignmentbyLight", "MU_ASSIGNBOX", "Align screen left", 44, 45, nullptr,
     "AlignmentbtbyLight"},
    {K::Command, "MUAlignmentbyright", "MU_ASSIGNBOX", "Align screen right", 46, 47, nullptr,
     "Alignmentbtbyright"},
    {K::Command, "MUAlignmentbytop", "MU_ASSIGNBOX", "Align screen top", 48, 49, nullptr, "Alignmentbtbytop"},
    {K::Command, "MUAlignmentbybottom", "MU_ASSIGNBOX", "Align screen bottom", 50, 51, nullptr,
     "Alignmentbtbybottom"},
    {K::Separator, nullptr, "MU_ASSIGNBOX"},
    {K::Command, "MUAlignmentbtModex", "MU_ASSIGNBOX", "Align screen middle(V)", 52, 53, nullptr,
     "AlignmentbtModex"},
    {K::Command, "MUAlignmentbtModey", "MU_ASSIGNBOX", "Align screen middle(H)", 54, 55, nullptr,
     "AlignmentbtModey"},
    {K::Command, "muAlignmentbtsameX", "MU_ASSIGNBOX", "Equal align(V)", 56, 57, nullptr, "AlignmentbtsameX"},
    {K::Command, "muAlignmentbtsamey", "MU_ASSIGNBOX", "Equal align(H)", 58, 59, nullptr, "AlignmentbtsameY"},
    {K::Separator, nullptr, "MU_Edit"},
    {K::Menu, "SaveScreenBitmap1", "MU_Edit", "Save Screen Bitmap", 60, 61},
    {K::Command, "SavetoClipboad1", "SaveScreenBitmap1", "Save To Clipboad", 62, 63, "Ctrl+P"},
    {K::Command, "Savetofile1", "SaveScreenBitmap1", "Save To File", 64, 65, "Ctrl+Alt+F"},
    {K::Command, "MU_Showbackdian", "MU_Edit", "Show back dian", 140, 141, nullptr, "ToolButton_backdian", 0,
     Checkable},
    // View
    {K::Menu, "MU_VIEW", nullptr, "View[&V]", 66},
    {K::Command, "MU_TOOLBAR", "MU_VIEW", "Tool bar", 67, 68, nullptr, nullptr, 0, Checkable},
    {K::Command, "MU_ASSIGNBAR", "MU_VIEW", "Poistion bar", 69, 70, nullptr, nullptr, 0, Checkable},
    {K::Command, "MU_STATEBAR", "MU_VIEW", "Status bar", 71, 72, nullptr, nullptr, 0, Checkable},
    {K::Separator, nullptr, "MU_VIEW"},
    {K::Command, "MU_ZOOMIN", "MU_VIEW", "Zoom in", 905, 906, "Ctrl++"},
    {K::Command, "MU_ZOOMOUT", "MU_VIEW", "Zoom out", 907, 908, "Ctrl+-"},
    {K::Command, "MU_ZOOMFIT", "MU_VIEW", "Fit to window", 909, 910},
    {K::Command, "MU_ZOOM100", "MU_VIEW", "100%", 911, 912, "Ctrl+0"},
    // Screen
    {K::Menu, "MU_Screen", nullptr, "Screen[&S]", 73},
    {K::Command, "MU_NEWPAGE", "MU_Screen", "New Screen", 74, 75, nullptr, "ToolButton_newview"},
    {K::Command, "MU_DELPABE", "MU_Screen", "Delete  Screen", 76, 77, nullptr, "ToolButton_delveiw"},
    {K::Command, "MU_COPYPABE", "MU_Screen", "Copy  Screen", 78, 79, nullptr, "ToolButton1_veiwcopy"},
    {K::Command, "MU_CHANGEPAGENO", "MU_Screen", "Set  Screen NO,", 80, 81},
    {K::Separator, nullptr, "MU_Screen"},
    {K::Command, "MU_SETPARAMETER", "MU_Screen", "Set Config(&S)", 82, 83, nullptr, "ToolButton_firstlcd"},
    {K::Command, "MU_SETWARNINGLIST", "MU_Screen", "Alarm list", 84, 85, nullptr, "ToolButton_ALRMLIST", 0},
    {K::Command, "JumptoScreenlist1", "MU_Screen", "Jump to  Screen list(D)", 860, 861, nullptr, nullptr, 0},
    {K::Command, "JumptoScreenlistM1", "MU_Screen", "Jump to  Screen list(M)", 868, 868, nullptr, nullptr, 0},
    // Object
    {K::Menu, "MU_UNIT", nullptr, "Object[&O]", 86},
    {K::Command, "MU_light", "MU_UNIT", "Lamp(&L)", 87, 88, nullptr, "tbt_light", TObjectKind::Lamp,
     Checkable},
    {K::Command, "MU_key", "MU_UNIT", "Touch button(&K)", 89, 90, nullptr, "tbt_key", TObjectKind::Key,
     Checkable},
    {K::Command, "MU_TEXT", "MU_UNIT", "Static  text", 91, 92, nullptr, "tbt_text", TObjectKind::StaticText,
     Checkable},
    {K::Command, "MU_DTEXT", "MU_UNIT", "Dynamic text", 93, 94, nullptr, "tbt_dtext", TObjectKind::StateText,
     Checkable},
    {K::Command, "MU_FTEXT", "MU_UNIT", "Numeric", 95, 96, nullptr, "tbt_ftext", TObjectKind::Register,
     Checkable},
    {K::Command, "MU_RECTANGLE", "MU_UNIT", "Bar Graph(&B)", 97, 98, nullptr, "tbt_bztu",
     TObjectKind::BarGraph, Checkable},
    {K::Command, "MU_TENDENCY", "MU_UNIT", "Trend Line(&Q)", 99, 100, nullptr, "tbt_qstu",
     TObjectKind::TrendChart, Checkable},
    {K::Command, "MU_BMP", "MU_UNIT", "Picture(&P)", 101, 102, nullptr, "tbt_bmp", TObjectKind::Bitmap,
     Checkable},
    {K::Command, "MU_lightDtext", "MU_UNIT", "Lamp Text", 863, 864, nullptr, "btn_lightDtext",
     TObjectKind::MessageDisplay, Checkable},
    {K::Command, "MU_Timetype", "MU_UNIT", "Time", 872, 873, nullptr, "tbt_Timetype",
     TObjectKind::TimeDisplay, Checkable},
    // Connect
    {K::Menu, "MU_COMM", nullptr, "Connect[&C]", 103},
    {K::Command, "MU_DEVROLL", "MU_COMM", "Set plc type ", 104, 105},
    {K::Command, "MU_COMSELECT", "MU_COMM", "Comm setings", 106, 107},
    {K::Command, "MU_DOWNLOAD", "MU_COMM", "Download", 108, 109, nullptr, "ToolButton_down"},
    {K::Command, "muen_debug_notwritsys", "MU_COMM", "Down without sys", 0, 0, nullptr, nullptr, 0,
     Maintenance},
    {K::Command, "MENU_DOWNFILE", "MU_COMM", "Download files", 0, 0, nullptr, nullptr, 0, Later | Hidden},
    {K::Separator, nullptr, "MU_COMM"},
    // The language files have no key for Run: TRunCommands sets its captions.
    {K::Command, "Bt_Run", "MU_COMM", "Run", 0, 0, "F9", "Bt_Run"},
    // Tool
    {K::Menu, "Menutool", nullptr, "Tool(&T)", 110},
    {K::Command, "Menu_Protectfile", "Menutool", "Protect file password ", 111, 112},
    {K::Command, "MENU_Immanentresource", "Menutool", "Immanent resource", 113, 114},
    {K::Command, "MenuSysPlcfile", "Menutool", "SysPlcfile", 0, 0, nullptr, nullptr, 0, Maintenance},
    {K::Command, "Mu_clearusb", "Menutool", "clear usb", 0, 0, nullptr, nullptr, 0, Hidden},
    // Help
    {K::Menu, "MU_HELP", nullptr, "Help[&H]", 115},
    // The language files have no key for Contents: THelpCommands sets its captions.
    {K::Command, "HELP1", "MU_HELP", "Contents", 0, 0, "F1"},
    {K::Command, "MU_HELP_ABOUT", "MU_HELP", "About(&A) ..", 116, 117, nullptr, "TB_HELP"},
    // Language (entries: languages())
    {K::Menu, "MU_Language", nullptr, "Language(&L)", 118},
    // Tool buttons without a menu entry
    {K::Command, "BtRunAsPlc", nullptr, "Run as PLC", 0, 0, nullptr, "BtRunAsPlc"},
};

// The main tool bar, grouped as file commands, editing, screen commands, then Download. Each name
// here is a Commands row that also names a tool button object, for example MU_NEW with
// ToolButton_new.
constexpr const char* ToolBar1[] = {
    "MU_NEW",      "MU_OPEN",         "MU_CLOSEPRO",       "MU_SAVE", nullptr,       "MU_Cut",
    "MU_COPY",     "MU_PASTE",        "MU_DLEBLOCK",       nullptr,   "MU_NEWPAGE",  "MU_DELPABE",
    "MU_COPYPABE", "MU_SETPARAMETER", "MU_SETWARNINGLIST", nullptr,   "MU_DOWNLOAD",
};

// Object tools, then the two run buttons. BtRunAsPlc has no parent menu, so among these tables
// this list is its only place.
constexpr const char* ToolBar2[] = {
    "MU_light", "MU_key",        "MU_TEXT",     "MU_DTEXT", "MU_FTEXT", "MU_RECTANGLE", "MU_TENDENCY",
    "MU_BMP",   "MU_lightDtext", "MU_Timetype", nullptr,    "Bt_Run",   "BtRunAsPlc",
};

// The position bar: the MU_Showbackdian toggle, stacking order, then the align commands in the
// same groups as the Position submenu, with About at the end.
constexpr const char* ToolBarAlign[] = {
    "MU_Showbackdian",
    nullptr,
    "MU_BRINGTOFRONT",
    "MU_SENDTOBACK",
    nullptr,
    "MUAlignmentLight",
    "MUAlignmentRight",
    "MUAlignmenttop",
    "MUAlignmentbottom",
    nullptr,
    "MUAlignmentbyLight",
    "MUAlignmentbyright",
    "MUAlignmentbytop",
    "MUAlignmentbybottom",
    nullptr,
    "MUAlignmentbtModex",
    "MUAlignmentbtModey",
    "muAlignmentbtsameX",
    "muAlignmentbtsamey",
    nullptr,
    "MU_HELP_ABOUT",
};

// Names Edit menu commands: clipboard, delete, and stacking order after a separator.
constexpr const char* CanvasPopup[] = {
    "MU_Cut", "MU_COPY", "MU_PASTE", "MU_DLEBLOCK", nullptr, "MU_BRINGTOFRONT", "MU_SENDTOBACK",
};

// Rows are menu object name, built-in caption and language number. The menu follows table order,
// not the number: Turkish, number 11, sits fourth. The six rows lang12 to lang17 all carry number
// 0 and the same built-in caption.
constexpr TLanguageEntry Languages[] = {
    {"Menu_LangID0", "CHINACHS", 1}, {"Menu_LangID1", "CHINACHT", 2}, {"Menu_LangID2", "ENGLISH", 3},
    {"Menu_LangTLQ", "Turkish", 11}, {"Menu_LangID3", "FRENCH", 4},   {"Menu_LangID4", "GERMAN", 5},
    {"Menu_LangID5", "RUS", 6},      {"Menu_LangID6", "HEBREW", 7},   {"Menu_LangID7", "ARABIC", 8},
    {"Menu_LangID8", "KCO", 9},      {"Menu_LangID9", "OTHER", 10},   {"lang12", "lang1", 0},
    {"lang13", "lang1", 0},          {"lang14", "lang1", 0},          {"lang15", "lang1", 0},
    {"lang16", "lang1", 0},          {"lang17", "lang1", 0},
};

} // namespace

// Converting the array to a span fixes its size, so callers iterate exactly the rows of the table.
std::span<const TCommandSpec> MainCommands::all()
{
    return Commands;
}

// Linear search over every row, comparing names with strcmp, so name must not be null. Rows
// without a name, the separators, are skipped. If two rows shared a name, the first would win. The
// pointer refers into the static table and stays valid for the program's life; null means no row
// has that name.
const TCommandSpec* MainCommands::find(const char* name)
{
    for (const TCommandSpec& spec : Commands)
        if (spec.name && std::strcmp(spec.name, name) == 0)
            return &spec;
    return nullptr;
}

// This and the list accessors below return spans over static arrays; a null inside a list is a
// separator entry, not the end of the list.
std::span<const char* const> MainCommands::toolBar1()
{
    return ToolBar1;
}

std::span<const char* const> MainCommands::toolBar2()
{
    return ToolBar2;
}

std::span<const char* const> MainCommands::toolBarAlign()
{
    return ToolBarAlign;
}

std::span<const char* const> MainCommands::canvasPopup()
{
    return CanvasPopup;
}

std::span<const TLanguageEntry> MainCommands::languages()
{
    return Languages;
}
