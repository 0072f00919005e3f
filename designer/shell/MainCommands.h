#pragma once

#include <span>

// The menus, commands and tool buttons of the main window, as data. The
// window builds its menu bar and tool bars from these tables; captions and
// hints come from the language file by key, with the key's default text
// (LanguageKeys) when the file lacks it and the built-in caption when there
// is no language file at all.
enum class TCommandKind
{
    Menu,      // a menu of the menu bar (no parent) or a submenu
    Command,   // a menu entry, tool button or both
    Separator, // a line in its parent menu
};

namespace CommandFlag {
enum : unsigned
{
    Later = 1u << 0,       // its work comes with a later version: disabled, says "not available yet"
    Hidden = 1u << 1,      // always hidden
    Checkable = 1u << 2,   // shows a tick or a pressed button
    Maintenance = 1u << 3, // shown only in maintenance mode
};
}

struct TCommandSpec
{
    TCommandKind kind = TCommandKind::Command;
    const char* name = nullptr;   // the action's (or menu's) object name
    const char* parent = nullptr; // the menu it sits in; null: menu bar, or tool bar only
    const char* builtIn = "";     // the caption without a language file
    int captionKey = 0;           // 0: the caption never changes
    int hintKey = 0;              // "short|long"; 0: no hint
    const char* shortcut = nullptr;
    const char* button = nullptr; // the tool button's object name
    int toolCode = 0;             // object tools: the type code they create
    unsigned flags = 0;

    bool has(unsigned flag) const { return (flags & flag) != 0; }
};

// An entry of the Language menu: the language number it chooses (0: hidden).
struct TLanguageEntry
{
    const char* name;
    const char* builtIn;
    int number;
};

class MainCommands
{
public:
    // Menus before their entries, entries in menu order.
    static std::span<const TCommandSpec> all();
    static const TCommandSpec* find(const char* name);

    // The tool bars, left to right, by command name; null is a separator.
    static std::span<const char* const> toolBar1();
    static std::span<const char* const> toolBar2();
    static std::span<const char* const> toolBarAlign();
    // The canvas's context menu; null is a separator.
    static std::span<const char* const> canvasPopup();

    static std::span<const TLanguageEntry> languages();
};
