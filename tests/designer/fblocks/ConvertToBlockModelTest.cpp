// The sample catalogue models of the function-block PLCs as the build writes
// them, and a project switched to the model with code 115: each register
// carries units exactly when it shows a time.

#include "ConvertProjectToPlc.h"
#include "Devroll.h"
#include "LibProgramFolder.h"
#include "ScopedEnvironment.h"
#include "TLcdFText.h"
#include "TLogoBlockTable.h"
#include "TProgramObj.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

class BlockModels : public ::testing::Test
{
protected:
    // The build's catalogue in a program folder of the suite's own.
    static void SetUpTestSuite()
    {
        folder = std::make_unique<LibProgramFolder>(QStringList{QStringLiteral("plcdrives")});
        environment = std::make_unique<ScopedEnvironment>();
        environment->set("ZD740_PROGRAM_FOLDER", folder->path().toLocal8Bit());
        Devroll::Getokplccount();
    }
    static void TearDownTestSuite()
    {
        environment.reset();
        folder.reset();
        Devroll::Getokplccount();
    }

    static std::unique_ptr<LibProgramFolder> folder;
    static std::unique_ptr<ScopedEnvironment> environment;
};

std::unique_ptr<LibProgramFolder> BlockModels::folder;
std::unique_ptr<ScopedEnvironment> BlockModels::environment;

TEST_F(BlockModels, TheSamplesOfferOneWordTypePerBlockType)
{
    for (const int kind : {414, 415, 416, 417})
        EXPECT_EQ(Devroll::Get_numeric_count(TLogoBlockTable::PlcCode, kind), TLogoBlockTable::TypeCount)
            << kind;
    // The item and the time base are address parts the panel receives.
    const Devroll::PartRanges parts = Devroll::Init_numeric_address(TLogoBlockTable::PlcCode, 415, 17);
    EXPECT_EQ(parts[0].min, TLogoBlockTable::MinNumber);
    EXPECT_EQ(parts[0].max, TLogoBlockTable::MaxNumber);
    EXPECT_EQ(parts[1].max, 4);
    EXPECT_EQ(parts[2].max, TLogoBlockTable::TimeBaseCount - 1);
    // The block-kind models: eight kinds, "TOND" to "In".
    for (const int code : {26, 27}) {
        EXPECT_EQ(Devroll::Get_numeric_count(code, 415), 8) << code;
        EXPECT_EQ(Devroll::Get_numeric_caption(code, 415, 7), QByteArray("In")) << code;
    }
}

TEST_F(BlockModels, ARegisterHasUnitsExactlyForATimeItem)
{
    struct Case
    {
        int type, item;
        bool units;
    } cases[] = {{0, 0, true}, {9, 3, true}, {5, 1, true}, {5, 2, false}, {10, 0, false}, {13, 4, false}};
    TProgramObj project;
    project.PlcCode = 42;
    std::vector<TLcdFText*> registers;
    for (const Case& c : cases) {
        auto* reg = static_cast<TLcdFText*>(project.AddObject(1, 415, 0, 8 * int(registers.size())));
        ASSERT_NE(reg, nullptr);
        reg->AddrType = c.type, reg->Addr1 = 1, reg->Addr2 = c.item, reg->HasUnits = !c.units;
        registers.push_back(reg);
    }
    project.PlcCode = TLogoBlockTable::PlcCode;
    ConvertProjectToPlc(project, false, 0);
    for (std::size_t i = 0; i < registers.size(); ++i)
        EXPECT_EQ(registers[i]->HasUnits, cases[i].units) << cases[i].type << "/" << cases[i].item;
}

} // namespace
