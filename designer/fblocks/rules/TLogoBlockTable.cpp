/*
 * Answers what each block type of the function-block model offers, from two fixed tables. Types
 * gives each type its parameter group, parameter count and current-value caption keys; Groups
 * gives the parameter captions of each group. itemRange and its helpers give each item's bounds.
 * The count and group queries return 0, -1 or empty results for types outside the table.
 */
#include "TLogoBlockTable.h"

#include <array>

namespace {

struct TypeRow
{
    int group;
    // Must equal the number of captions in its group; types 13 and 14 share group 11, which has
    // five.
    int parameters;
    // currentValueKey reads by position, so any zero must come after the keys in use.
    std::array<int, 3> valueKeys; // caption keys of the current values, 0 ends
};

// Type 12's gate time is its third parameter, and type 16 has four: the
// panel reads item 2 of a frequency trigger and item 3 of a value monitor.
constexpr std::array<TypeRow, TLogoBlockTable::TypeCount> Types{{
    {0, 1, {470, 0, 0}},
    {1, 1, {470, 0, 0}},
    {2, 2, {470, 0, 0}},
    {0, 1, {470, 0, 0}},
    {1, 1, {470, 0, 0}},
    {3, 3, {470, 0, 0}},
    {4, 2, {470, 0, 0}},
    {5, 2, {470, 0, 0}},
    {6, 3, {470, 0, 0}},
    {7, 4, {470, 0, 0}},
    {8, 2, {470, 0, 0}},
    {9, 2, {471, 472, 0}},
    {10, 3, {473, 474, 475}},
    {11, 5, {476, 0, 0}},
    {11, 5, {477, 478, 479}},
    {12, 3, {480, 0, 0}},
    {13, 4, {481, 482, 0}},
    {14, 5, {476, 0, 0}},
}};

// Shared by groups 11 to 14, after any thresholds, in the order analogRange gives their ranges.
const char* const Gain = "Gain parameter ";
const char* const Offset = "Offset parameter ";
const char* const Decimals = "Decimals in the mesage text ";

struct GroupRow
{
    const char* caption; // empty: the block's name
    // Unused slots stay null, and groupItems skips them.
    std::array<const char*, 5> items;
};

const std::array<GroupRow, 15> Groups{{
    {"On-Dealy", {"On-Dealy"}},
    {"Off-Dealy", {"Off-Dealy"}},
    {"On/Off -Delay", {"On-Dealy", "Off-Dealy"}},
    {"", {"Pulse width", "Interpulse width", "Number of pulse cycles  "}},
    {"", {"Pulse width", "Interpulse width"}},
    {"Random Generator", {"Max. On Dealy", "Max. Off Dealy"}},
    {"", {"Off delay time(T)", "Pre-warning time(T!)", "Pre-warning period(T!L) "}},
    {"", {"Off delay time(T)", "Permanent Light(TL)", "Pre-warning time(T!)", "Pre-warning period(T!L) "}},
    {"", {"On Threshold", "Off Threshold"}},
    {"", {"Start time ", "Maintenance Interval(Mi)"}},
    {"", {"High", "Low", "Gate time"}},
    {"", {"On Threshold", "Off Threshold", Gain, Offset, Decimals}},
    {"", {Gain, Offset, Decimals}},
    {"", {"Threshold(difference)", Gain, Offset, Decimals}},
    {"", {"On ", "Difference", Gain, Offset, Decimals}},
}};

// Both bounds keep the preview's two parts two digits: 9999 hundredths read 99 : 99s, and 5999
// minutes read 99 : 59h. Any time base other than Seconds gets 5999.
TLogoBlockTable::Range timeRange(int timeBase)
{
    return {0, timeBase == TLogoBlockTable::Seconds ? 9999 : 5999};
}

// Analog blocks: `first` thresholds, then gain, offset and the decimals
// of the message text.
TLogoBlockTable::Range analogRange(int item, int first)
{
    // With type 16 (first 1), item 0 is -20000 to 20000, item 1 (gain) is 0 to 1000, item 2
    // (offset) is -1000 to 1000, and item 3 or beyond is 0 to 3.
    if (item < first)
        return {-20000, 20000};
    switch (item - first) {
    case 0:
        return {0, 1000};
    case 1:
        return {-1000, 1000};
    default:
        return {0, 3};
    }
}

} // namespace

int TLogoBlockTable::parameterCount(int type)
{
    return validType(type) ? Types[std::size_t(type)].parameters : 0;
}

int TLogoBlockTable::currentValueCount(int type)
{
    if (!validType(type))
        return 0;
    // Counts the nonzero keys: type 12 gives 3 and type 11 gives 2.
    int count = 0;
    for (const int key : Types[std::size_t(type)].valueKeys)
        count += key != 0;
    return count;
}

int TLogoBlockTable::itemCount(int type, int mode)
{
    return mode == Parameter ? parameterCount(type) : currentValueCount(type);
}

int TLogoBlockTable::currentValueKey(int type, int index)
{
    // currentValueCount is 0 for a type outside the table, so this check also guards the Types
    // index.
    if (index < 0 || index >= currentValueCount(type))
        return 0;
    return Types[std::size_t(type)].valueKeys[std::size_t(index)];
}

bool TLogoBlockTable::isTimeItem(int type, int item)
{
    // Type 5's items before the cycles count are times. In types 0 to 9 every item is a time, in
    // either mode, and no other type has any.
    if (type == CyclesType)
        return item < CyclesItem;
    return type >= 0 && type <= 9;
}

TLogoBlockTable::Range TLogoBlockTable::itemRange(int type, int item, int timeBase)
{
    // The mode is not an input, so current value 0 gets the range of parameter 0. Types not
    // listed, including any outside the table, fall to a time range.
    switch (type) {
    case CyclesType:
        return item == CyclesItem ? Range{1, 9} : timeRange(timeBase);
    case 10:
        return {0, 999999};
    case 11:
        if (item == 0)
            return {0, 9999};
        return item == 1 ? Range{0, 999999} : timeRange(timeBase);
    case 12:
        if (item == 0 || item == 1)
            return {0, 9999};
        return item == 2 ? Range{0, 99} : timeRange(timeBase);
    case 13:
    case 14:
    case 17:
        return analogRange(item, 2);
    case 15:
        return analogRange(item, 0);
    case 16:
        return analogRange(item, 1);
    default:
        return timeRange(timeBase);
    }
}

QString TLogoBlockTable::timeBaseName(int timeBase)
{
    switch (timeBase) {
    case Hours:
        return QStringLiteral("Hour(h:m)");
    case Minutes:
        return QStringLiteral("Minutes(m:s)");
    case Seconds:
        return QStringLiteral("Seconds(s:1/100s)");
    default:
        return {};
    }
}

int TLogoBlockTable::parameterGroup(int type)
{
    // Returns -1 for an unknown type, which groupCaption and groupItems treat as out of range.
    return validType(type) ? Types[std::size_t(type)].group : -1;
}

int TLogoBlockTable::groupCount()
{
    return int(Groups.size());
}

QString TLogoBlockTable::groupCaption(int group)
{
    return group >= 0 && group < groupCount() ? QString::fromLatin1(Groups[std::size_t(group)].caption)
                                              : QString();
}

QStringList TLogoBlockTable::groupItems(int group)
{
    QStringList items;
    if (group < 0 || group >= groupCount())
        return items;
    for (const char* item : Groups[std::size_t(group)].items)
        if (item)
            items << QString::fromLatin1(item);
    return items;
}
