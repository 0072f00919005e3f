#pragma once

#include <cstdint>

// The kind of a display object, named by the code that every object record of
// the project and clipboard files stores as its TypeCode. The same numbers are
// devroll's object kinds (419 is its alarm list, which is no display object)
// and the editor's tool numbers.
//
// The enumerators are scoped by this class but convert to the stored int32 on
// their own: the files, devroll's exports and the tool bar all carry plain
// numbers, and a code read from a file may be one this build does not know.
struct TObjectKind
{
    enum Code : std::int32_t
    {
        Lamp = 411,
        Key = 412,
        StaticText = 413,
        StateText = 414,
        Register = 415,
        BarGraph = 416,
        TrendChart = 417,
        Bitmap = 418,
        AlarmList = 419,
        MessageDisplay = 420,
        TimeDisplay = 421,
    };

    // A code in 411..421 counts as an object code when read from a file (419
    // is accepted there but creates nothing).
    static constexpr bool IsObjectCode(std::int32_t code) { return code > 410 && code <= TimeDisplay; }

    // Registers, bar graphs and trend charts: the objects that show a value
    // read from the PLC, counted together against a screen's limit.
    static constexpr bool IsValueObject(std::int32_t code)
    {
        return code == Register || code == BarGraph || code == TrendChart;
    }
};
