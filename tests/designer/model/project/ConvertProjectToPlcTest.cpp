// Converting a project to another PLC model, against the real devroll and a
// catalogue model of the test's own whose ranges are known.

#include "ConvertProjectToPlc.h"

#include "DasFile.h"
#include "Devroll.h"
#include "TLcdBZTU.h"
#include "TLcdFText.h"
#include "TLcdLight.h"
#include "TLcdTimepiece.h"
#include "TProgramObj.h"
#include "TZd740drive.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Model 42: stations 1..31; three bit types with add1 0..100; one word type
// with add1 0..999 whose register count is fixed at 1 and one whose count may
// be 1..2.
TZd740drive model42()
{
    TZd740drive model;
    model.PlcID = 42;
    model.PlcIndex = 6;
    model.Captions = {"M42", "M42", "M42"};
    model.StationMin = 1, model.StationMax = 31, model.StationDefault = 1;
    model.BitTypes.clear();
    for (const char* name : {"X", "Y", "M"}) {
        TdrivevalueL bit = TZd740drive::newBitType(name, int(model.BitTypes.size()));
        bit.Parts[0].MaxValue = 100;
        model.BitTypes.push_back(bit);
    }
    model.WordTypes.clear();
    TdrivevalueD fixed = TZd740drive::newWordType("D", 0);
    fixed.Parts[0].MaxValue = 999;
    fixed.CountEditable = 0, fixed.CountDefault = 1;
    TdrivevalueD wide = TZd740drive::newWordType("W", 1);
    wide.CountMin = 1, wide.CountMax = 2;
    model.WordTypes = {fixed, wide};
    return model;
}

class ConvertToPlc : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        folder = std::make_unique<QTemporaryDir>();
        const QString drives = folder->path() + "/plcdrives";
        QDir().mkpath(drives);
        TZd740drive model = model42();
        EXPECT_TRUE(DasFile::write(model, drives + "/model42.das").ok);
        qputenv("ZD740_PROGRAM_FOLDER", folder->path().toLocal8Bit());
        Devroll::Getokplccount();
    }
    static void TearDownTestSuite()
    {
        qunsetenv("ZD740_PROGRAM_FOLDER");
        Devroll::Getokplccount();
        folder.reset();
    }

    // A project made for another model, then switched to model 42.
    void SetUp() override
    {
        lamp = static_cast<TLcdLight*>(project.AddObject(1, 411, 0, 0));
        lamp->StationNo = 0, lamp->AddrType = 3, lamp->Addr1 = 500;
        reg = static_cast<TLcdFText*>(project.AddObject(1, 415, 20, 0));
        reg->StationNo = 99, reg->AddrType = 0, reg->Addr1 = 5000, reg->RegCount = 2;
        reg->DataFormat = 0, reg->InputMax = 100000, reg->InputMin = -5, reg->EngMax = 70000, reg->EngMin = 3;
        bar = static_cast<TLcdBZTU*>(project.AddObject(1, 416, 80, 0));
        bar->StationNo = 7, bar->AddrType = 1, bar->RegCount = 5, bar->FullScale = 1LL << 40;
        clock = static_cast<TLcdTimepiece*>(project.AddObject(1, 421, 0, 40));
        clock->StationNo = 0, clock->Addr1 = 12345;
        TParameterALM alarm;
        alarm.AlarmStation = 0, alarm.AlarmAddrType = 9, alarm.AlarmAddr1 = 1000;
        project.Alarms = {alarm};
        project.BitJumps = {alarm};
        project.JumpStation = 200, project.JumpAddrType = 7, project.JumpAddr1 = 5000;
        project.PlcCode = 42;
    }

    static std::unique_ptr<QTemporaryDir> folder;
    TProgramObj project;
    TLcdLight* lamp = nullptr;
    TLcdFText* reg = nullptr;
    TLcdBZTU* bar = nullptr;
    TLcdTimepiece* clock = nullptr;
};

std::unique_ptr<QTemporaryDir> ConvertToPlc::folder;

TEST_F(ConvertToPlc, AddressesAreFittedToTheNewModel)
{
    ConvertProjectToPlc(project, false, 0);
    // Stations into 1..31, unknown types to 0, parts into their ranges.
    EXPECT_EQ(lamp->StationNo, 1);
    EXPECT_EQ(lamp->AddrType, 0);
    EXPECT_EQ(lamp->Addr1, 100);
    EXPECT_EQ(reg->StationNo, 31);
    EXPECT_EQ(reg->Addr1, 999);
    // A fixed count takes the type's default; the limits then fit one register.
    EXPECT_EQ(reg->RegCount, 1);
    EXPECT_EQ(reg->InputMax, 65535);
    EXPECT_EQ(reg->InputMin, 0);
    EXPECT_EQ(reg->EngMax, 65535);
    EXPECT_EQ(reg->EngMin, 3);
    // A count the user may choose is fitted into the type's range.
    EXPECT_EQ(bar->StationNo, 7);
    EXPECT_EQ(bar->AddrType, 1);
    EXPECT_EQ(bar->RegCount, 2);
    EXPECT_EQ(bar->FullScale, 4294967295LL);
    // The alarm list, the jump word and the jump bits are PLC addresses too.
    EXPECT_EQ(project.Alarms[0].AlarmStation, 1);
    EXPECT_EQ(project.BitJumps[0].AlarmStation, 1);
    EXPECT_EQ(project.JumpStation, 31);
    EXPECT_EQ(project.JumpAddrType, 0);
    EXPECT_EQ(project.JumpAddr1, 999);
    // Time displays keep their address.
    EXPECT_EQ(clock->StationNo, 0);
    EXPECT_EQ(clock->Addr1, 12345);
}

TEST_F(ConvertToPlc, SetStationGivesEveryConvertedStationOneValue)
{
    ConvertProjectToPlc(project, true, 5);
    EXPECT_EQ(lamp->StationNo, 5);
    EXPECT_EQ(reg->StationNo, 5);
    EXPECT_EQ(bar->StationNo, 5);
    EXPECT_EQ(project.Alarms[0].AlarmStation, 5);
    EXPECT_EQ(project.BitJumps[0].AlarmStation, 5);
    EXPECT_EQ(project.JumpStation, 5);
}

} // namespace
