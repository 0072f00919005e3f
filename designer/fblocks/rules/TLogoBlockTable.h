#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// What the function-block model (PLC code 115) offers at each block type:
// its parameters and current values, which of them are times, and the
// range of values an item can hold. An object addresses a block by type
// (AddrType), number (Addr1), item (Addr2) and time base (Addr3).
class TLogoBlockTable
{
public:
    static constexpr int PlcCode = 115;
    static constexpr int TypeCount = 18;
    static constexpr int MinNumber = 1;
    static constexpr int MaxNumber = 130;
    static constexpr int TimeBaseCount = 3;
    // The block-type names are language keys NameKeyBase + type + 1.
    static constexpr int NameKeyBase = 440;
    // Type 5's third parameter counts pulse cycles, a choice of 1 to 9.
    static constexpr int CyclesType = 5;
    static constexpr int CyclesItem = 2;

    enum Mode
    {
        CurrentValue = 0,
        Parameter = 1,
    };
    enum TimeBase
    {
        Hours = 0,   // "Hour(h:m)"
        Minutes = 1, // "Minutes(m:s)"
        Seconds = 2, // "Seconds(s:1/100s)"
    };

    struct Range
    {
        std::int64_t min = 0;
        std::int64_t max = 0;
        bool operator==(const Range&) const = default;
    };

    static bool validType(int type) { return type >= 0 && type < TypeCount; }
    static int nameKey(int type) { return NameKeyBase + type + 1; }

    static int parameterCount(int type);
    static int currentValueCount(int type);
    // The number of items a block of that type offers in the mode.
    static int itemCount(int type, int mode);
    // The caption key of current value index of the type (0 when none).
    static int currentValueKey(int type, int index);
    // Whether the item is a time, shown in a time base.
    static bool isTimeItem(int type, int item);
    // The range of values the item holds; time items depend on the time base.
    static Range itemRange(int type, int item, int timeBase);
    // The panel's time-base captions.
    static QString timeBaseName(int timeBase);

    // The parameter group shown for a type (types 3 and 4 share the groups
    // of 0 and 1, 14 that of 13): its number, its caption (empty: the
    // block's name) and the captions of its parameters in item order.
    static int parameterGroup(int type);
    static int groupCount();
    static QString groupCaption(int group);
    static QStringList groupItems(int group);
};
