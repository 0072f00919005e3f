// Converting a project to another PLC model, against the real devroll and a
// catalogue model of the test's own whose ranges are known.

#include "ConvertProjectToPlc.h"

#include "DasFile.h"
#include "Devroll.h"
#include "ScopedEnvironment.h"
#include "TLcdBZTU.h"
#include "TLcdDText.h"
#include "TLcdFText.h"
#include "TLcdKey.h"
#include "TLcdLight.h"
#include "TLcdLightDtext.h"
#include "TLcdTimepiece.h"
#include "TProgramObj.h"
#include "TZd740drive.h"
#include "Tlcdqushitu.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Model 42: stations 1..31; three bit types with add1 0..100; one word type
// with add1 0..999 whose register count is fixed at 1 and one whose count may
// be 1..2.
TZd740drive model42()
{
    // Starts from a default TZd740drive and overrides only what the expected ranges below depend
    // on.
    TZd740drive model;
    model.PlcID = 42;
    model.PlcIndex = 6;
    model.Captions = {"M42", "M42", "M42"};
    model.StationMin = 1, model.StationMax = 31, model.StationDefault = 1;
    model.BitTypes.clear();
    for (const char* name : {"X", "Y", "M"}) {
        // The second argument is the current list size, so the three types get 0, 1 and 2 in turn.
        TdrivevalueL bit = TZd740drive::newBitType(name, int(model.BitTypes.size()));
        bit.Parts[0].MaxValue = 100;
        model.BitTypes.push_back(bit);
    }
    model.WordTypes.clear();
    TdrivevalueD fixed = TZd740drive::newWordType("D", 0);
    fixed.Parts[0].MaxValue = 999;
    // CountEditable 0 with CountDefault 1 fixes D's register count at one; W's count is bounded to
    // 1..2.
    fixed.CountEditable = 0, fixed.CountDefault = 1;
    TdrivevalueD wide = TZd740drive::newWordType("W", 1);
    wide.CountMin = 1, wide.CountMax = 2;
    model.WordTypes = {fixed, wide};
    return model;
}

class ConvertToPlc : public ::testing::Test
{
protected:
    // Runs once for the suite. It writes both catalogue files into a new temporary folder, points
    // ZD740_PROGRAM_FOLDER at it, and then calls Getokplccount with the variable in place.
    static void SetUpTestSuite()
    {
        folder = std::make_unique<QTemporaryDir>();
        const QString drives = folder->path() + "/plcdrives";
        QDir().mkpath(drives);
        TZd740drive model = model42();
        EXPECT_TRUE(DasFile::write(model, drives + "/model42.das").ok);
        // The same model under the code of the function-block models.
        model.PlcID = 115;
        model.PlcIndex = 7;
        EXPECT_TRUE(DasFile::write(model, drives + "/model115.das").ok);
        environment = std::make_unique<ScopedEnvironment>();
        environment->set("ZD740_PROGRAM_FOLDER", folder->path().toLocal8Bit());
        Devroll::Getokplccount();
    }
    static void TearDownTestSuite()
    {
        // Undoes the setup in reverse: the environment is restored before Getokplccount is called
        // again, and only then is the folder deleted.
        environment.reset();
        Devroll::Getokplccount();
        folder.reset();
    }

    // A project made for another model, then switched to model 42.
    void SetUp() override
    {
        // Each object gets values that model 42 cannot hold. The casts assume AddObject returns an
        // object of the requested type, and they are not checked.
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
        // PlcCode is set last, so the conversion in each test fits everything to model 42.
        project.PlcCode = 42;
    }

    // Shared by all tests of the suite and held through unique_ptr, so the teardown can end them
    // in a chosen order.
    static std::unique_ptr<QTemporaryDir> folder;
    static std::unique_ptr<ScopedEnvironment> environment;
    TProgramObj project;
    TLcdLight* lamp = nullptr;
    TLcdFText* reg = nullptr;
    TLcdBZTU* bar = nullptr;
    TLcdTimepiece* clock = nullptr;
};

std::unique_ptr<QTemporaryDir> ConvertToPlc::folder;
std::unique_ptr<ScopedEnvironment> ConvertToPlc::environment;

template <typename T> T& first(TProgramObj& project)
{
    // Assumes a first screen whose first object is of type T; the cast is not checked.
    return static_cast<T&>(*project.Screens.front()->Objects.front());
}

using Fields = std::vector<std::int64_t>;

// One row per kind of PLC address in a project: the values it starts with
// for another model, and what model 42's ranges make of them (stations
// 1..31, three bit types with add1 0..100 and add2/add3 0..15, word types D
// with add1 0..999 and one fixed register, W with 1..2 registers).
struct ConversionCase
{
    const char* what;
    int typeCode; // the object put on screen 1, or 0 for the project's own lists
    std::function<void(TProgramObj&)> set;
    std::function<Fields(TProgramObj&)> read;
    Fields expected;
};

TEST_F(ConvertToPlc, EveryAddressOfEveryKindIsFitted)
{
    const ConversionCase cases[] = {
        {"lamp: station, bit type, three parts",
         411,
         [](TProgramObj& p) {
             // Station 0 rises to 1. Bit type 3 is past the three types, so it becomes 0, and the
             // parts are clamped to 100, 15 and 0.
             auto& o = first<TLcdLight>(p);
             o.StationNo = 0, o.AddrType = 3, o.Addr1 = 500, o.Addr2 = 20, o.Addr3 = -1;
         },
         [](TProgramObj& p) {
             auto& o = first<TLcdLight>(p);
             return Fields{o.StationNo, o.AddrType, o.Addr1, o.Addr2, o.Addr3};
         },
         {1, 0, 100, 15, 0}},
        {"function key: coil and register, two parts each",
         412,
         [](TProgramObj& p) {
             // Coil and register are fitted separately: station 99 falls to 31 and 0 rises to 1,
             // and types 5 and 2 become 0. Add1 clamps to the bit range 100 and the word range
             // 999, add2 to 15, and add3 77 stays because only two parts are fitted.
             auto& o = first<TLcdKey>(p);
             o.CoilStation = 99, o.CoilAddrType = 5, o.CoilAddr1 = 500, o.CoilAddr2 = 16, o.CoilAddr3 = 77;
             o.RegStation = 0, o.RegAddrType = 2, o.RegAddr1 = 5000, o.RegAddr2 = 16, o.RegAddr3 = 77;
         },
         [](TProgramObj& p) {
             auto& o = first<TLcdKey>(p);
             return Fields{o.CoilStation, o.CoilAddrType, o.CoilAddr1, o.CoilAddr2, o.CoilAddr3,
                           o.RegStation,  o.RegAddrType,  o.RegAddr1,  o.RegAddr2,  o.RegAddr3};
         },
         {31, 0, 100, 15, 77, 1, 0, 999, 15, 77}},
        {"state text: station, word type, first part only",
         414,
         [](TProgramObj& p) {
             auto& o = first<TLcdDText>(p);
             // Word type 1 is W and is kept. model42 does not narrow W's add1, so 70000 stops at
             // 65535, and Addr2 99 is untouched because only the first part is fitted.
             o.StationNo = 200, o.AddrType = 1, o.Addr1 = 70000, o.Addr2 = 99;
         },
         [](TProgramObj& p) {
             auto& o = first<TLcdDText>(p);
             return Fields{o.StationNo, o.AddrType, o.Addr1, o.Addr2};
         },
         {31, 1, 65535, 99}},
        {"register: a fixed count, then limits for one register",
         415,
         [](TProgramObj& p) {
             auto& o = first<TLcdFText>(p);
             // Type 0 is D, so add1 5000 drops to 999 and the count of 2 to the fixed 1. With one
             // register, InputMax and EngMax fall to 65535, InputMin -5 rises to 0 and EngMin 3
             // stays; HasUnits is cleared on model 42.
             o.StationNo = 99, o.AddrType = 0, o.Addr1 = 5000, o.Addr2 = 20, o.RegCount = 2, o.DataFormat = 0;
             o.InputMax = 100000, o.InputMin = -5, o.EngMax = 70000, o.EngMin = 3, o.HasUnits = true;
         },
         [](TProgramObj& p) {
             auto& o = first<TLcdFText>(p);
             return Fields{o.StationNo, o.AddrType, o.Addr1,  o.Addr2,  o.RegCount,
                           o.InputMax,  o.InputMin, o.EngMax, o.EngMin, o.HasUnits};
         },
         {31, 0, 999, 15, 1, 65535, 0, 65535, 3, false}},
        {"bar graph: a count of its own fitted, scales for two registers",
         416,
         [](TProgramObj& p) {
             auto& o = first<TLcdBZTU>(p);
             // W allows two registers, so 5 becomes 2. FullScale 2^40 falls to 4294967295, the
             // largest value two 16-bit registers hold, and ZeroScale -1 rises to 0; station 7 is
             // already in range.
             o.StationNo = 7, o.AddrType = 1, o.Addr1 = 70000, o.RegCount = 5;
             o.FullScale = 1LL << 40, o.ZeroScale = -1;
         },
         [](TProgramObj& p) {
             auto& o = first<TLcdBZTU>(p);
             return Fields{o.StationNo, o.AddrType, o.Addr1, o.RegCount, o.FullScale, o.ZeroScale};
         },
         {7, 1, 65535, 2, 4294967295LL, 0}},
        {"trend chart: unknown type, its fixed count and scales",
         417,
         [](TProgramObj& p) {
             auto& o = first<Tlcdqushitu>(p);
             // Unknown type 9 becomes D. The count takes D's fixed 1 and the scales are held to
             // one register: 70000 becomes 65535 and -3 becomes 0.
             o.StationNo = 0, o.AddrType = 9, o.Addr1 = 1000, o.RegCount = 2;
             o.FullScale = 70000, o.ZeroScale = -3;
         },
         [](TProgramObj& p) {
             auto& o = first<Tlcdqushitu>(p);
             return Fields{o.StationNo, o.AddrType, o.Addr1, o.RegCount, o.FullScale, o.ZeroScale};
         },
         {1, 0, 999, 1, 65535, 0}},
        {"message display: a bit address ranged as a lamp's",
         420,
         [](TProgramObj& p) {
             auto& o = first<TLcdLightDtext>(p);
             // Ranged like a lamp: station 40 falls to 31, type 4 becomes 0, and the parts become
             // 100, 15 and 15. Unlike the function key, the third part is fitted here.
             o.StationNo = 40, o.AddrType = 4, o.Addr1 = 101, o.Addr2 = 16, o.Addr3 = 99;
         },
         [](TProgramObj& p) {
             auto& o = first<TLcdLightDtext>(p);
             return Fields{o.StationNo, o.AddrType, o.Addr1, o.Addr2, o.Addr3};
         },
         {31, 0, 100, 15, 15}},
        {"time display: left alone",
         421,
         [](TProgramObj& p) {
             auto& o = first<TLcdTimepiece>(p);
             // No field of the time display changes, even with station 0 and an unknown type.
             o.StationNo = 0, o.AddrType = 9, o.Addr1 = 12345;
         },
         [](TProgramObj& p) {
             auto& o = first<TLcdTimepiece>(p);
             return Fields{o.StationNo, o.AddrType, o.Addr1};
         },
         {0, 9, 12345}},
        {"alarm list and bit jumps: station, alarm type, parts",
         0,
         [](TProgramObj& p) {
             TParameterALM e;
             // Alarms and bit jumps use the bit ranges: add1 1000 drops to 100, add2 16 to 15, and
             // add3 -2 rises to 0.
             e.AlarmStation = 0, e.AlarmAddrType = 9, e.AlarmAddr1 = 1000, e.AlarmAddr2 = 16,
             e.AlarmAddr3 = -2;
             p.Alarms = {e};
             // Only the station differs in the bit-jump copy: its 60 falls to 31, while the
             // alarm's 0 rises to 1.
             e.AlarmStation = 60;
             p.BitJumps = {e};
         },
         [](TProgramObj& p) {
             const TParameterALM& a = p.Alarms[0];
             const TParameterALM& b = p.BitJumps[0];
             return Fields{a.AlarmStation, a.AlarmAddrType, a.AlarmAddr1, a.AlarmAddr2, a.AlarmAddr3,
                           b.AlarmStation, b.AlarmAddrType, b.AlarmAddr1, b.AlarmAddr2, b.AlarmAddr3};
         },
         {1, 0, 100, 15, 0, 31, 0, 100, 15, 0}},
        {"the screen-jump word",
         0,
         [](TProgramObj& p) { p.JumpStation = 200, p.JumpAddrType = 7, p.JumpAddr1 = 5000; },
         [](TProgramObj& p) {
             // The jump word uses word ranges: type 7 becomes D, so 5000 drops to 999, and station
             // 200 falls to 31.
             return Fields{p.JumpStation, p.JumpAddrType, p.JumpAddr1};
         },
         {31, 0, 999}},
    };
    for (const ConversionCase& c : cases) {
        // Each case gets a new project, not the fixture's, so the case's object is the only one on
        // screen 1 and first finds it.
        TProgramObj project;
        if (c.typeCode) {
            ASSERT_NE(project.AddObject(1, c.typeCode, 0, 0), nullptr) << c.what;
        }
        c.set(project);
        project.PlcCode = 42;
        // With the station override off, each station is clamped into 1..31 instead of being
        // replaced.
        ConvertProjectToPlc(project, false, 0);
        EXPECT_EQ(c.read(project), c.expected) << c.what;
    }
}

TEST_F(ConvertToPlc, RegistersHaveUnitsExactlyOnTheFunctionBlockModels)
{
    reg->HasUnits = false;
    // Model 115 has model 42's ranges under another code, so only the code differs between the two
    // conversions.
    project.PlcCode = 115;
    ConvertProjectToPlc(project, false, 0);
    EXPECT_TRUE(reg->HasUnits);
    project.PlcCode = 42;
    ConvertProjectToPlc(project, false, 0);
    EXPECT_FALSE(reg->HasUnits);
}

TEST_F(ConvertToPlc, SetStationGivesEveryConvertedStationOneValue)
{
    // With the override on, every converted station becomes 5, including the alarm, bit-jump and
    // screen-jump stations. The clock is not checked, because time displays are left alone.
    ConvertProjectToPlc(project, true, 5);
    EXPECT_EQ(lamp->StationNo, 5);
    EXPECT_EQ(reg->StationNo, 5);
    EXPECT_EQ(bar->StationNo, 5);
    EXPECT_EQ(project.Alarms[0].AlarmStation, 5);
    EXPECT_EQ(project.BitJumps[0].AlarmStation, 5);
    EXPECT_EQ(project.JumpStation, 5);
}

} // namespace
