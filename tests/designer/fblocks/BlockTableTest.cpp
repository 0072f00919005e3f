// The function-block model's table: what each block type offers, which items
// are times and the range of every item, with the two counts the panel
// needs beyond the first reading (type 12's gate time, type 16's decimals).

#include "TLogoBlockTable.h"

#include <gtest/gtest.h>

namespace {

using Table = TLogoBlockTable;
using Range = Table::Range;

TEST(BlockTable, ItemRangesByTypeItemAndTimeBase)
{
    struct Case
    {
        int type, item, timeBase;
        Range range;
    } cases[] = {
        {0, 0, Table::Hours, {0, 5999}},
        {0, 0, Table::Minutes, {0, 5999}},
        {0, 0, Table::Seconds, {0, 9999}},
        {9, 3, Table::Seconds, {0, 9999}},
        {5, 1, Table::Seconds, {0, 9999}},
        {5, 2, Table::Seconds, {1, 9}}, // the cycles ignore the time base
        {10, 0, 0, {0, 999999}},
        {10, 1, 0, {0, 999999}},
        {11, 0, 0, {0, 9999}},
        {11, 1, 0, {0, 999999}},
        {12, 0, 0, {0, 9999}},
        {12, 1, 0, {0, 9999}},
        {12, 2, 0, {0, 99}},
        {13, 1, 0, {-20000, 20000}},
        {14, 2, 0, {0, 1000}},
        {17, 3, 0, {-1000, 1000}},
        {13, 4, 0, {0, 3}},
        {15, 0, 0, {0, 1000}},
        {15, 1, 0, {-1000, 1000}},
        {15, 2, 0, {0, 3}},
        {16, 0, 0, {-20000, 20000}},
        {16, 1, 0, {0, 1000}},
        {16, 2, 0, {-1000, 1000}},
        {16, 3, 0, {0, 3}},
        // Any other combination takes the time range.
        {11, 2, Table::Seconds, {0, 9999}},
        {12, 3, 0, {0, 5999}},
        {-1, 0, 0, {0, 5999}},
    };
    for (const Case& c : cases) {
        const Range got = Table::itemRange(c.type, c.item, c.timeBase);
        EXPECT_EQ(got.min, c.range.min) << c.type << "/" << c.item << "/" << c.timeBase;
        EXPECT_EQ(got.max, c.range.max) << c.type << "/" << c.item << "/" << c.timeBase;
    }
}

TEST(BlockTable, CountsOfParametersAndCurrentValues)
{
    const int parameters[Table::TypeCount] = {1, 1, 2, 1, 1, 3, 2, 2, 3, 4, 2, 2, 3, 5, 5, 3, 4, 5};
    const int values[Table::TypeCount] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 3, 1, 3, 1, 2, 1};
    for (int type = 0; type < Table::TypeCount; ++type) {
        EXPECT_EQ(Table::itemCount(type, Table::Parameter), parameters[type]) << type;
        EXPECT_EQ(Table::itemCount(type, Table::CurrentValue), values[type]) << type;
        // Every parameter has a caption in its group, and no more.
        EXPECT_EQ(Table::groupItems(Table::parameterGroup(type)).size(), parameters[type]) << type;
        // Every parameter that is no time has a range of its own, not the
        // time range that follows the time base.
        for (int item = 0; item < parameters[type]; ++item) {
            if (!Table::isTimeItem(type, item)) {
                EXPECT_EQ(Table::itemRange(type, item, Table::Hours),
                          Table::itemRange(type, item, Table::Seconds))
                    << type << "/" << item;
            }
        }
    }
    EXPECT_EQ(Table::itemCount(99, Table::Parameter), 0);
}

TEST(BlockTable, CurrentValueCaptionKeys)
{
    EXPECT_EQ(Table::currentValueKey(0, 0), 470);
    EXPECT_EQ(Table::currentValueKey(10, 0), 470);
    EXPECT_EQ(Table::currentValueKey(11, 1), 472);
    EXPECT_EQ(Table::currentValueKey(12, 2), 475);
    EXPECT_EQ(Table::currentValueKey(14, 0), 477);
    EXPECT_EQ(Table::currentValueKey(16, 1), 482);
    EXPECT_EQ(Table::currentValueKey(17, 0), 476);
    EXPECT_EQ(Table::currentValueKey(0, 1), 0);
    EXPECT_EQ(Table::nameKey(0), 441);
    EXPECT_EQ(Table::nameKey(17), 458);
}

TEST(BlockTable, TimeItems)
{
    for (int type = 0; type < Table::TypeCount; ++type) {
        for (int item = 0; item < 5; ++item) {
            const bool time = (type <= 9 && type != 5) || (type == 5 && item < 2);
            EXPECT_EQ(Table::isTimeItem(type, item), time) << type << "/" << item;
        }
    }
}

} // namespace
