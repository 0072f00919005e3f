#pragma once

#include <cstdint>
#include <vector>

// What an undoable change may touch: the project settings, some screens by
// number, or everything. An undo step keeps only these records, so its cost
// follows the size of the change, not the size of the project.
struct TChangeScope
{
    bool settings = false;
    bool whole = false; // the settings and every screen (a change of the PLC model)
    std::vector<std::int32_t> screens;

    static TChangeScope Settings() { return {true, false, {}}; }
    static TChangeScope Screen(std::int32_t screenNo) { return {false, false, {screenNo}}; }
    static TChangeScope Screens(std::vector<std::int32_t> screenNos)
    {
        return {false, false, std::move(screenNos)};
    }
    static TChangeScope Whole() { return {true, true, {}}; }
};
