// The rules of the function-block address panel, without widgets: choosing
// block type, item, time base and mode, and the limits the owner takes.

#include "TLogoBlockPresenter.h"

#include <gtest/gtest.h>

namespace {

using Table = TLogoBlockTable;

struct Address
{
    std::int32_t AddrType = 0, Addr1 = 0, Addr2 = 0, Addr3 = 0;
};

TLogoBlockPresenter presenterFor(int owner, int type, int item, int timeBase, bool parameter)
{
    TLogoBlockPresenter p;
    p.SetOwner(owner);
    p.Prepare(Table::PlcCode);
    p.Load(type, 1, item, timeBase, parameter);
    return p;
}

TEST(BlockPresenter, ChangingTheTypeBoundsTheItemByTheNewCount)
{
    struct Case
    {
        int from, item;
        bool parameter;
        int to, expected;
    } cases[] = {
        {13, 4, true, 0, 0},                         // five parameters down to one
        {9, 3, true, 8, 2},                          // four down to three
        {13, 2, true, 17, 2},                        // still inside
        {12, 2, false, 11, 1},                       // three current values down to two
        {14, 2, false, 12, 2}, {12, 2, true, 16, 2}, // the gate time item is a parameter like the others
        {16, 3, true, 15, 2},
    };
    for (const Case& c : cases) {
        TLogoBlockPresenter p = presenterFor(415, c.from, c.item, 0, c.parameter);
        p.SetBlockType(c.to);
        EXPECT_EQ(p.blockType(), c.to);
        EXPECT_EQ(p.item(), c.expected) << c.from << "/" << c.item << " -> " << c.to;
    }
    TLogoBlockPresenter p = presenterFor(415, 3, 0, 0, true);
    p.SetBlockType(18); // not a type: nothing changes
    EXPECT_EQ(p.blockType(), 3);
}

TEST(BlockPresenter, CyclesOfThePulseRelayHaveNoTimeBase)
{
    TLogoBlockPresenter p = presenterFor(415, 5, 0, Table::Seconds, true);
    EXPECT_TRUE(p.timeItem());
    EXPECT_EQ(p.itemRange(), (Table::Range{0, 9999}));
    p.SetItem(2);
    EXPECT_FALSE(p.timeItem());
    EXPECT_EQ(p.timeBase(), 0);
    EXPECT_EQ(p.previewTimeBase(), -1);
    EXPECT_EQ(p.itemRange(), (Table::Range{1, 9}));
    p.SetItem(1);
    p.SetTimeBase(Table::Minutes);
    EXPECT_EQ(p.timeBase(), Table::Minutes);
    EXPECT_EQ(p.itemRange(), (Table::Range{0, 5999}));
    p.SetTimeBase(3); // not a time base
    EXPECT_EQ(p.timeBase(), Table::Minutes);
    p.SetItem(3); // beyond the count
    EXPECT_EQ(p.item(), 1);
}

TEST(BlockPresenter, TheModeIsTheRegistersAloneAndStartsTheItemOver)
{
    TLogoBlockPresenter reg = presenterFor(415, 9, 3, Table::Seconds, true);
    EXPECT_TRUE(reg.modeChoosable());
    reg.SetMode(Table::CurrentValue);
    EXPECT_EQ(reg.mode(), Table::CurrentValue);
    EXPECT_EQ(reg.item(), 0);
    EXPECT_EQ(reg.timeBase(), 0);
    EXPECT_EQ(reg.itemCount(), 1);

    struct Case
    {
        int owner;
        bool loadedAsParameter;
        int mode;
    } cases[] = {{412, false, Table::Parameter},
                 {414, true, Table::CurrentValue},
                 {416, true, Table::CurrentValue},
                 {417, true, Table::CurrentValue}};
    for (const Case& c : cases) {
        TLogoBlockPresenter p = presenterFor(c.owner, 9, 2, Table::Minutes, c.loadedAsParameter);
        EXPECT_EQ(p.mode(), c.mode) << c.owner;
        p.SetMode(1 - c.mode);
        EXPECT_EQ(p.mode(), c.mode) << c.owner;
        EXPECT_EQ(p.item(), 2) << c.owner;
    }
}

TEST(BlockPresenter, LimitsStayInsideTheItemRange)
{
    struct Case
    {
        int type, item, timeBase;
        bool signedFormat;
        std::int64_t upper, lower;
        std::int64_t fitUpper, fitLower;
    } cases[] = {
        {0, 0, Table::Hours, false, 65535, 0, 5999, 0},
        {0, 0, Table::Seconds, false, 65535, 0, 9999, 0},
        {5, 2, 0, false, 65535, 0, 9, 1},
        {13, 0, 0, true, 30000, -30000, 20000, -20000},
        // Without a signed format nothing goes below 0.
        {13, 0, 0, false, 30000, -30000, 20000, 0},
        {15, 1, 0, false, -5, -7, 0, 0},
        // Limits the wrong way round stay as they are, each inside the range.
        {10, 0, 0, false, 3, 900000, 3, 900000},
    };
    for (const Case& c : cases) {
        const TLogoBlockPresenter p = presenterFor(415, c.type, c.item, c.timeBase, true);
        const auto fit = p.FitLimits(c.upper, c.lower, c.signedFormat);
        EXPECT_EQ(fit.upper, c.fitUpper) << c.type << "/" << c.item;
        EXPECT_EQ(fit.lower, c.fitLower) << c.type << "/" << c.item;
    }
    // "Signed" is offered exactly where the range goes below 0.
    EXPECT_TRUE(presenterFor(415, 15, 1, 0, true).signedOffered());
    EXPECT_FALSE(presenterFor(415, 15, 0, 0, true).signedOffered());
    EXPECT_EQ(presenterFor(415, 15, 1, 0, true).limitRange(false), (Table::Range{0, 1000}));
}

TEST(BlockPresenter, LoadsWhatTheObjectHoldsAndWritesTheAddressBack)
{
    TLogoBlockPresenter p;
    p.SetOwner(416);
    Address stored{40, 500, 7, 9};
    p.LoadFrom(stored);
    // A type outside the list shows no selection; nothing is changed by loading.
    EXPECT_FALSE(p.typeChosen());
    EXPECT_FALSE(p.timeItem());
    Address written;
    p.ApplyTo(written);
    EXPECT_EQ(written.AddrType, 40);
    EXPECT_EQ(written.Addr1, 500);

    p.SetBlockType(11);
    EXPECT_EQ(p.SetBlockNumber(500), Table::MaxNumber);
    EXPECT_EQ(p.SetBlockNumber(0), Table::MinNumber);
    p.SetBlockNumber(42);
    p.SetItem(1);
    p.ApplyTo(written);
    EXPECT_EQ(written.AddrType, 11);
    EXPECT_EQ(written.Addr1, 42);
    EXPECT_EQ(written.Addr2, 1);
    EXPECT_EQ(written.Addr3, 0);
}

} // namespace
