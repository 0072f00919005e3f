// The address binding every PLC-bound panel shares: what devroll offers for
// real models (station, types, part ranges, register counts), the
// address-hex marker, and the function-block kinds of PLC codes 26 and 27.

#include "DialogsTestFolder.h"
#include "TAddressFieldsModel.h"
#include "TBindingPresenter.h"
#include "TPositionRules.h"

namespace {

using AddressFields = DialogsTest;
using Binding = DialogsTest;

// Each row names a PLC code and a type, with what the lamp binding should then offer: the type
// count, the station range, the type caption, the first part's maximum, and whether the second
// part is shown and hexadecimal.
struct PartCase
{
    int plcCode;
    int typeCount;
    bool stationEnabled;
    qint64 stationMin, stationMax;
    int typeIndex;
    QString typeCaption;
    qint64 addressMax;
    bool offsetVisible;
    bool offsetHex;
};

TEST_F(AddressFields, LampBindingFollowsDevrollForEachModel)
{
    const PartCase cases[] = {
        {12, 4, true, 1, 255, 0, QStringLiteral("0X"), 65535, false, true},
        {12, 4, true, 1, 255, 2, QStringLiteral("3X"), 65535, true, true},
        {28, 3, true, 0, 31, 2, QStringLiteral("M"), 3071, false, false},
        {2, 1, false, 0, 9999, 0, QStringLiteral("M"), 9999, false, false},
    };
    for (const PartCase& c : cases) {
        SCOPED_TRACE(c.plcCode * 100 + c.typeIndex);
        TAddressFieldsModel m;
        m.Prepare(c.plcCode, 411);
        EXPECT_EQ(m.types().size(), c.typeCount);
        EXPECT_EQ(m.station().enabled, c.stationEnabled);
        EXPECT_EQ(m.station().min, c.stationMin);
        EXPECT_EQ(m.station().max, c.stationMax);
        m.SelectType(c.typeIndex);
        EXPECT_EQ(m.types().value(c.typeIndex), c.typeCaption);
        const auto& p = m.parts();
        EXPECT_TRUE(p[0].visible && p[0].enabled);
        EXPECT_EQ(p[0].min, 0);
        EXPECT_EQ(p[0].max, c.addressMax);
        EXPECT_FALSE(p[0].hex);
        // The field length is the number of decimal digits in the maximum: 65535 gives 5.
        EXPECT_EQ(p[0].maxLength(), QString::number(c.addressMax).size());
        EXPECT_EQ(p[1].visible, c.offsetVisible);
        EXPECT_EQ(p[1].enabled, c.offsetVisible);
        EXPECT_EQ(p[1].hex, c.offsetHex);
        EXPECT_FALSE(p[2].visible);
    }
}

TEST_F(AddressFields, HexMarkerShowsTheFirstPartInHexadecimal)
{
    MarkerFiles::Flags flags = saved;
    flags.hexAddresses = true;
    MarkerFiles::setFlags(flags);
    TAddressFieldsModel m;
    m.Prepare(28, 411);
    m.SelectType(2);
    EXPECT_TRUE(m.parts()[0].hex);
    EXPECT_EQ(m.parts()[0].maxLength(), 3); // 3071 is BFF
    EXPECT_FALSE(m.station().hex);          // a station number is no address
    // The other parts keep their own radix.
    TAddressFieldsModel plain;
    // The flag is read when preparing and selecting a type, so it is switched before each call.
    // That way plain gets the decimal setting and m gets the hex one.
    MarkerFiles::setFlags(saved);
    plain.Prepare(8, 415);
    MarkerFiles::setFlags(flags);
    m.Prepare(8, 415);
    ASSERT_EQ(m.types().size(), plain.types().size());
    for (int type = 0; type < m.types().size(); ++type) {
        MarkerFiles::setFlags(saved);
        plain.SelectType(type);
        MarkerFiles::setFlags(flags);
        m.SelectType(type);
        EXPECT_TRUE(m.parts()[0].hex) << type;
        EXPECT_EQ(m.parts()[1].hex, plain.parts()[1].hex) << type;
        EXPECT_EQ(m.parts()[2].hex, plain.parts()[2].hex) << type;
    }
}

TEST_F(AddressFields, ChosenTypeIsKeptOnlyWhileTheNewModelHasIt)
{
    TAddressFieldsModel m;
    m.Prepare(20, 411);
    m.SelectType(5);
    // Code 12 offers four types, so index 5 falls back to 0.
    m.Prepare(12, 411); // four types: 5 is gone
    EXPECT_EQ(m.typeIndex(), 0);
    m.SelectType(3);
    // Code 125 also has four types, so index 3 is kept, and its first part runs from 1 to 24.
    m.Prepare(125, 411); // four types: 3 stays
    EXPECT_EQ(m.typeIndex(), 3);
    EXPECT_EQ(m.parts()[0].min, 1);
    EXPECT_EQ(m.parts()[0].max, 24);
}

TEST(PositionRules, TypedPositionsStayOnThePanel)
{
    struct Case
    {
        qint64 typed;
        int size, limit, stored;
    } const cases[] = {
        {250, 40, 192, 152}, {-5, 16, 64, 0},  {100, 16, 192, 100}, {176, 16, 192, 176}, {177, 16, 192, 176},
        {48, 16, 64, 48},    {49, 16, 64, 48}, {0, 32, 64, 0},      {5, 192, 192, 0},    {3, 200, 192, 0},
    };
    // The stored position is the typed one clamped to 0..limit - size, and 0 when the size fills
    // or passes the limit: 177 with size 16 on 192 gives 176.
    for (const Case& c : cases)
        EXPECT_EQ(TPositionRules::FitPosition(c.typed, c.size, c.limit), c.stored)
            << c.typed << " " << c.size;
}

TEST_F(Binding, TypeChangesClampPartsAndRegisterCount)
{
    TBindingPresenter b;
    b.Prepare(12, 415, false);
    ASSERT_GT(b.typeCount(), 1);
    b.Load(1, 0, 70000, 0, 0, 99);
    EXPECT_EQ(b.address(0), 70000); // shown as stored until the user changes something
    b.SetType(1);
    const auto& part = b.fields().parts()[0];
    // Changing the type clamps the held address and register count into the new type's ranges.
    EXPECT_LE(b.address(0), part.max);
    EXPECT_GE(b.regCount(), b.registerRule().min);
    EXPECT_LE(b.regCount(), b.registerRule().max);
    // A count outside the type's range is refused and the held one stays.
    const int held = b.regCount();
    EXPECT_FALSE(b.SetRegCount(b.registerRule().max + 1));
    EXPECT_EQ(b.regCount(), held);
    // An index outside the list changes nothing.
    b.SetType(-1);
    // Both -1 and typeCount lie outside the list, so the type stays at 1.
    b.SetType(b.typeCount());
    EXPECT_EQ(b.typeIndex(), 1);
}

TEST_F(Binding, HiddenPartsAreNotTheUsersToChange)
{
    TBindingPresenter b;
    b.Prepare(28, 411, true);
    b.Load(0, 2, 5, 77, 88);
    ASSERT_FALSE(b.partShown(1));
    // A hidden part keeps its loaded value, 77 or 88, whatever is typed.
    EXPECT_EQ(b.SetAddress(1, 3), 77);
    EXPECT_EQ(b.SetAddress(2, 3), 88);
    // The visible first part is clamped to its maximum of 3071.
    EXPECT_EQ(b.SetAddress(0, 5000), 3071);
}

TEST_F(Binding, BlockModelsChooseBlockKindsAndTheirPropertyFlag)
{
    TBindingPresenter b;
    b.Prepare(26, 415, false);
    EXPECT_TRUE(b.blockMode());
    EXPECT_EQ(b.typeCount(), TBindingPresenter::BlockKindCount);
    // Address part 1 loaded as 1 shows up as the block flag set.
    b.Load(0, 5, 3, 1, 0);
    EXPECT_TRUE(b.blockFlag());
    EXPECT_TRUE(b.blockFlagOffered());
    EXPECT_FALSE(b.partShown(1));
    EXPECT_FALSE(b.partShown(2));
    b.SetBlockFlag(false);
    EXPECT_EQ(b.address(1), 0);
    // The flag is held in address part 1, written as 1 or 0.
    b.SetBlockFlag(true);
    EXPECT_EQ(b.address(1), 1);
    // The analog input kind has no property: the flag goes.
    b.SetType(TBindingPresenter::InputKind);
    EXPECT_FALSE(b.blockFlagOffered());
    EXPECT_EQ(b.address(1), 0);
    b.SetBlockFlag(true);
    EXPECT_EQ(b.address(1), 0);
    // Bits of the same models keep the devroll types.
    b.Prepare(26, 411, true);
    EXPECT_FALSE(b.blockMode());
}

} // namespace
