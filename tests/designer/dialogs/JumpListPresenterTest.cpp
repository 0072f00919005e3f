// The screen jump settings as the dialog edits them: which rows OK takes,
// the number format written back, the delay range, and an out-of-range
// address that only OK changes.

#include "DialogsTestFolder.h"
#include "TJumpListPresenter.h"
#include "TProgramObj.h"

#include <gtest/gtest.h>

namespace {

using J = TJumpListPresenter;
// The same number serves as the project's PlcCode and as the argument to Prepare in every test
// below.
constexpr int BuiltInM = 2;

class JumpListPresenter : public DialogsTest
{};

} // namespace

TEST_F(JumpListPresenter, OkTakesWholeRowsAndNamesTheOthers)
{
    struct Row
    {
        const char* value;
        const char* screen;
        bool refused;
    };
    // Refused rows: "x" is no number, one field is filled without the other, 70000 is too large a
    // value, and -5 goes with screen 256. Both fields blank is an empty row and is not refused.
    // Blanks around " 7 " are trimmed. The rows accept values from -32768 to 65535 and screens
    // from 0 to 255.
    const Row rows[] = {
        {"5", "3", false},      {" 7 ", " 4 ", false},   {"x", "2", true},     {"", "", false},
        {"9", "", true},        {"", "9", true},         {"70000", "1", true}, {"-5", "256", true},
        {"-32768", "0", false}, {"65535", "255", false},
    };
    TProgramObj project;
    project.PlcCode = BuiltInM;
    J j;
    j.Prepare(BuiltInM);
    j.Load(project);
    std::vector<int> expected;
    for (int i = 0; i < int(std::size(rows)); ++i) {
        j.SetValue(i, QString::fromLatin1(rows[i].value));
        j.SetScreen(i, QString::fromLatin1(rows[i].screen));
        if (rows[i].refused)
            expected.push_back(i);
    }
    // The refused rows come back as indices in ascending order: 2, 4, 5, 6, 7.
    EXPECT_EQ(j.RowsRefused(), expected);

    // Blanking a refused row turns it into an empty row, which OK accepts.
    for (const int i : expected) {
        j.SetValue(i, {});
        j.SetScreen(i, {});
    }
    ASSERT_TRUE(j.RowsRefused().empty());
    j.Apply(project);
    // Apply keeps only the filled rows, in their order. Row 3 and the blanked rows are dropped,
    // and " 7 " is stored as 7.
    const std::vector<TJumpEntry> jumps{{5, 3}, {7, 4}, {-32768, 0}, {65535, 255}};
    EXPECT_EQ(project.Jumps, jumps);
}

TEST_F(JumpListPresenter, SettingsGoBackAsTheDialogShowsThem)
{
    struct Case
    {
        std::int32_t format;
        bool hex, isSigned, signedEnabled;
        std::int32_t written;
    };
    // Formats 0 to 2 come back unchanged. Format 3 loads as signed and is written back as 2.
    // Format 1 loads as HEX/BCD with the signed box disabled.
    const Case cases[] = {
        {0, false, false, true, 0},
        {1, true, false, false, 1},
        {2, false, true, true, 2},
        {3, false, true, true, 2},
    };
    for (const Case& c : cases) {
        TProgramObj project;
        project.PlcCode = BuiltInM;
        project.JumpDataFormat = c.format;
        J j;
        j.Prepare(BuiltInM);
        j.Load(project);
        EXPECT_EQ(j.hexBcd(), c.hex) << c.format;
        EXPECT_EQ(j.isSigned(), c.isSigned) << c.format;
        EXPECT_EQ(j.signedEnabled(), c.signedEnabled) << c.format;
        j.Apply(project);
        EXPECT_EQ(project.JumpDataFormat, c.written) << c.format;
    }

    J j;
    j.Prepare(BuiltInM);
    // Choosing HEX/BCD after signed gives format 1, so the signed choice is dropped.
    j.SetSigned(true);
    j.SetHexBcd(true);
    EXPECT_EQ(j.dataFormat(), 1);
    j.SetSigned(true); // refused while HEX/BCD is chosen
    EXPECT_EQ(j.dataFormat(), 1);

    // The delay is held to 0..8: -1 becomes 0 and 9 becomes 8.
    for (const auto& [typed, kept] : std::vector<std::pair<int, int>>{{-1, 0}, {0, 0}, {8, 8}, {9, 8}}) {
        j.SetDelay(typed);
        EXPECT_EQ(j.delay(), kept) << typed;
    }
}

TEST_F(JumpListPresenter, AnAddressOutsideItsRangeChangesOnlyOnOk)
{
    TProgramObj project;
    project.PlcCode = BuiltInM;
    J j;
    j.Prepare(BuiltInM);
    const auto& first = j.address().fields().parts()[0];
    // The range must not be a single value, so the minimum written back below can be told apart
    // from the stored value.
    ASSERT_NE(first.min, first.max);
    // The address is stored 1000 above the largest the first part allows.
    project.JumpAddr1 = std::int32_t(first.max) + 1000;
    j.Load(project);
    EXPECT_EQ(j.address().address(0), project.JumpAddr1) << "shown as stored";
    TProgramObj copy;
    j.Apply(copy);
    // On OK the out-of-range address is replaced by the part's minimum, not by its maximum.
    EXPECT_EQ(copy.JumpAddr1, first.min);

    // An address inside the range goes back unchanged.
    project.JumpAddr1 = std::int32_t(first.max);
    j.Load(project);
    j.Apply(copy);
    EXPECT_EQ(copy.JumpAddr1, first.max);
}

TEST_F(JumpListPresenter, BlockKindsFollowThePropertyRule)
{
    // Function-block model: the type list holds the block kinds.
    constexpr int BlockModel = 26;
    struct Case
    {
        int kind;
        bool flagEnabled;
        std::int32_t addr2;
    };
    // Kinds 0 and 5 leave the flag editable and keep JumpAddr2 at 1. Kind 6 disables the flag but
    // still writes 1. Kind 7 disables it and writes 0.
    const Case cases[] = {{0, true, 1}, {5, true, 1}, {6, false, 1}, {7, false, 0}};
    for (const Case& c : cases) {
        TProgramObj project;
        project.PlcCode = BlockModel;
        // Type 1 with JumpAddr2 set to 1 is loaded, so writing shows whether each kind keeps the
        // second address or clears it.
        project.JumpAddrType = 1;
        project.JumpAddr2 = 1;
        J j;
        j.Prepare(BlockModel);
        j.Load(project);
        ASSERT_TRUE(j.address().blockMode());
        j.SetType(c.kind);
        EXPECT_EQ(j.blockFlagEnabled(), c.flagEnabled) << c.kind;
        TProgramObj written;
        j.Apply(written);
        EXPECT_EQ(written.JumpAddrType, c.kind);
        EXPECT_EQ(written.JumpAddr2, c.addr2) << c.kind;
    }
    // The compare block has the property also when the file says otherwise.
    TProgramObj project;
    project.PlcCode = BlockModel;
    // Kind 6 is loaded with JumpAddr2 left as constructed, yet the flag reads as set.
    project.JumpAddrType = 6;
    J j;
    j.Prepare(BlockModel);
    j.Load(project);
    EXPECT_TRUE(j.address().blockFlag());
}
