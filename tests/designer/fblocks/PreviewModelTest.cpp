// The block preview's demonstration value: how it reads in each time base,
// and the counter that runs through the limits whatever they are.

#include "TLogoPreviewModel.h"

#include <gtest/gtest.h>

namespace {

TEST(PreviewModel, ValueLines)
{
    struct Case
    {
        std::int64_t value;
        int timeBase;
        const char* unit;
        QStringList lines;
    } cases[] = {
        {90, 0, "m", {"01 : 30h", "     90m"}},
        {150, 2, "1/100s", {" 01 : 50s", "1501/100s"}},
        {90, 1, "s", {"01 : 30m", "     90s"}},
        {5999, 0, "", {"99 : 59h", "    5999"}},
        {9999, 2, "", {"99 : 99s", "    9999"}},
        {6000, 1, "", {"100 : 00m", "     6000"}},
        {0, 0, "", {"00 : 00h", "       0"}},
        // No time base: the plain number alone.
        {-123, -1, "m", {"-123"}},
        {42, 7, "m", {"42"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TLogoPreviewModel::lines(c.value, c.timeBase, QString::fromLatin1(c.unit)), c.lines)
            << c.value << " in " << c.timeBase;
    }
    EXPECT_EQ(TLogoPreviewModel::valueLine(150, 2), QStringLiteral("01 : 50s"));
}

TEST(PreviewModel, TickIntervals)
{
    EXPECT_EQ(TLogoPreviewModel::tickInterval(0), 1000);
    EXPECT_EQ(TLogoPreviewModel::tickInterval(1), 1000);
    EXPECT_EQ(TLogoPreviewModel::tickInterval(2), 200);
    EXPECT_EQ(TLogoPreviewModel::tickInterval(-1), 500);
}

TEST(PreviewModel, TheCounterStaysInsideTheLimits)
{
    struct Case
    {
        std::int64_t lower, upper;
        std::vector<std::int64_t> values; // from the start, one per tick
    } cases[] = {
        {3, 5, {3, 4, 5, 3, 4}},
        {5, 3, {3, 4, 5, 3, 4}}, // the wrong way round
        {7, 7, {7, 7, 7}},       // equal: it stands
        {INT64_MAX - 1, INT64_MAX, {INT64_MAX - 1, INT64_MAX, INT64_MAX - 1}},
        {-2, 0, {-2, -1, 0, -2}},
    };
    for (const Case& c : cases) {
        TLogoPreviewModel model;
        model.Start(c.lower, c.upper);
        std::vector<std::int64_t> seen{model.value()};
        while (seen.size() < c.values.size())
            seen.push_back(model.Tick());
        EXPECT_EQ(seen, c.values) << c.lower << ".." << c.upper;
    }
}

} // namespace
