// libdevroll.so as a host sees it: loaded with dlopen, reached only through
// its C exports.

#include "Catalogue.h"
#include "DasFile.h"
#include "ScopedEnvironment.h"
#include "devroll.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstring>
#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <tuple>

namespace {

// The path is fixed at build time: the ZD740_BIN_DIR macro and the file name are joined as
// adjacent string literals, so the tests always load the library from the build tree and never
// search the loader path.
const QString LibraryPath = QStringLiteral(ZD740_BIN_DIR "/libdevroll.so");

// The names of the defined, exported functions in the library's dynamic
// symbol table.
std::set<std::string> exportedNames(const QString& path)
{
    // The whole file is read into memory and read in place as a 64-bit ELF image, with no dlopen
    // involved. If the file cannot be opened, an empty set comes back, so the export test reports
    // a mismatch instead of crashing.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray elf = file.readAll();
    const char* base = elf.constData();
    // The header gives the offset of the section header table (e_shoff) and its entry count
    // (e_shnum). Both are used as they stand, so the input must be a well-formed ELF64 file.
    const auto* header = reinterpret_cast<const Elf64_Ehdr*>(base);
    const auto* sections = reinterpret_cast<const Elf64_Shdr*>(base + header->e_shoff);
    std::set<std::string> names;
    for (int i = 0; i < header->e_shnum; ++i) {
        if (sections[i].sh_type != SHT_DYNSYM)
            continue;
        // sh_link of a dynamic symbol section is the index of its string table section. Symbol
        // names are offsets into that table.
        const Elf64_Shdr& strings = sections[sections[i].sh_link];
        const auto* symbols = reinterpret_cast<const Elf64_Sym*>(base + sections[i].sh_offset);
        // The count includes entry 0, the null symbol. It is undefined, so the check below skips
        // it.
        const size_t count = sections[i].sh_size / sizeof(Elf64_Sym);
        for (size_t s = 0; s < count; ++s) {
            const Elf64_Sym& sym = symbols[s];
            // Undefined entries are imports from other libraries. Keeping them would put libc and
            // Qt names in the set.
            const bool defined = sym.st_shndx != SHN_UNDEF;
            // Weak bindings count as exports because the dynamic linker resolves calls to them
            // just as it does for global symbols.
            const bool global =
                ELF64_ST_BIND(sym.st_info) == STB_GLOBAL || ELF64_ST_BIND(sym.st_info) == STB_WEAK;
            // Only function symbols are collected. Exported data objects never appear in the set.
            if (defined && global && ELF64_ST_TYPE(sym.st_info) == STT_FUNC)
                names.insert(base + strings.sh_offset + sym.st_name);
        }
    }
    return names;
}

// The library, opened once per test with its own catalogue folder.
class Devroll : public ::testing::Test
{
protected:
    // The catalogue folder variable is set before dlopen, so the library sees this test's empty
    // temporary folder whenever it looks.
    void SetUp() override
    {
        environment.set("ZD740_PROGRAM_FOLDER", folder.path().toLocal8Bit());
        // RTLD_NOW binds every undefined symbol at load time, so a missing dependency fails here
        // instead of on a later call. RTLD_LOCAL keeps the library's symbols out of the global
        // namespace, so every lookup goes through this handle.
        handle = dlopen(LibraryPath.toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
        // A failed ASSERT in SetUp ends the test but TearDown still runs. That is why TearDown
        // checks the handle for null.
        ASSERT_NE(handle, nullptr) << dlerror();
    }
    void TearDown() override
    {
        if (handle)
            dlclose(handle);
        // The environment is restored only after dlclose, so the variable stays set for as long as
        // the library is loaded.
        environment.restore();
    }

    // F is a plain function type taken with decltype from the declarations in devroll.h, so each
    // call is checked against the header's signature. A missing symbol is recorded with EXPECT and
    // null is returned. Calling that null pointer would crash the test run, so the failure message
    // is what matters.
    template <typename F> F* fn(const char* name)
    {
        void* p = dlsym(handle, name);
        EXPECT_NE(p, nullptr) << name;
        return reinterpret_cast<F*>(p);
    }

    // Every test gets a new empty folder, and it is deleted when the fixture is destroyed. Without
    // a plcdrives folder inside, only the built-in models exist.
    QTemporaryDir folder;
    ScopedEnvironment environment; // ZD740_PROGRAM_FOLDER while the test runs
    // This stays null until SetUp succeeds. TearDown checks it before calling dlclose.
    void* handle = nullptr;
};

} // namespace

// The exported set is compared for equality, so an extra exported function fails the test just as
// a missing one does.
TEST(DevrollLibrary, ExportsExactlyItsFortyTwoFunctions)
{
    const std::set<std::string> expected = {
        "Alarm_GetALARMcaption",
        "Alarm_GetM_Address",
        "Alarm_GetMcaption",
        "Alarm_GetMcount",
        "Alarm_Getcode_Mtype",
        "Drive_GetPlcHint",
        "Drive_GetPlcItemCaption",
        "Drive_GetSysbinID",
        "Driver_PackAddress",
        "Driver_PackDjcqcount",
        "Driver_SetApplicationHandle",
        "GetALMMaxAddress",
        "GetALMMaxtype",
        "GetALMmrowMaxcount",
        "GetALMmstr",
        "GetDaddress1code",
        "GetDriverVer",
        "GetFtext_postfixbool",
        "GetMaddress1code",
        "GetPlcAddress",
        "Get_Logic_caption",
        "Get_Logic_count",
        "Get_Logic_defaultAdd123",
        "Get_NUM_defaultAdd123",
        "Get_numeric_ValueMinMax",
        "Get_numeric_caption",
        "Get_numeric_count",
        "Get_numeric_regiers_deflaut",
        "Get_numeric_setengabled",
        "Getcommunication",
        "Getdevrollsoftwareversion",
        "Getokplccount",
        "Getplccode",
        "Getplcitemindex",
        "Init_Logic_Address",
        "Init_numeric_address",
        "Pack_Dpartypetoaddress_code",
        "Pack_Logic_code",
        "Pack_numeric_code",
        "block_GetPlcAddress",
        "block_Getcreateaddress",
        "showsetplcfileform",
    };
    // This checks the literal list itself. A name written twice would collapse in the set, and the
    // size would drop below 42.
    ASSERT_EQ(expected.size(), 42u);
    EXPECT_EQ(exportedNames(LibraryPath), expected);
}

TEST_F(Devroll, ModelListWithoutCatalogue)
{
    EXPECT_EQ(fn<decltype(Getdevrollsoftwareversion)>("Getdevrollsoftwareversion")(), 24);
    // With no catalogue folder the library lists only its 19 built-in models.
    EXPECT_EQ(fn<decltype(Getokplccount)>("Getokplccount")(), 19);
    auto getplccode = fn<decltype(Getplccode)>("Getplccode");
    auto getplcitemindex = fn<decltype(Getplcitemindex)>("Getplcitemindex");
    // Positions 0 to 18 hold model codes 2 to 20. For example, position 5 gives code 7, and
    // getplcitemindex(7) returns 5, the inverse.
    for (int index = 0; index <= 18; ++index)
        EXPECT_EQ(getplccode(index), index + 2) << index;
    // Codes 0 and 125 sit outside the numbered list at item indices 1197 and 1198. Both directions
    // of the mapping handle them.
    EXPECT_EQ(getplccode(1197), 0);
    EXPECT_EQ(getplccode(1198), 125);
    // Position 19, one past the last model, gives 255. An unknown code such as 99 maps back to
    // index 0.
    EXPECT_EQ(getplccode(19), 255);
    EXPECT_EQ(getplcitemindex(0), 1197);
    EXPECT_EQ(getplcitemindex(125), 1198);
    EXPECT_EQ(getplcitemindex(7), 5);
    EXPECT_EQ(getplcitemindex(99), 0);

    const char* caption = nullptr;
    // The result is 255, but the caption pointer is still set to an empty string. A caller never
    // gets null back through it.
    EXPECT_EQ(fn<decltype(Drive_GetPlcItemCaption)>("Drive_GetPlcItemCaption")(3, 1, &caption), 255);
    ASSERT_NE(caption, nullptr);
    EXPECT_STREQ(caption, "");
    // Code 30 is not a built-in model, so it has no sysbin ID (-1). Code 21 has no driver version
    // either (-1.0).
    EXPECT_EQ(fn<decltype(Drive_GetSysbinID)>("Drive_GetSysbinID")(30), -1);
    EXPECT_DOUBLE_EQ(fn<decltype(GetDriverVer)>("GetDriverVer")(12), 1.1);
    EXPECT_DOUBLE_EQ(fn<decltype(GetDriverVer)>("GetDriverVer")(21), -1.0);
}

TEST_F(Devroll, CommunicationAndStations)
{
    auto comm = fn<decltype(Getcommunication)>("Getcommunication");
    // Each row pairs a model code with the expected return value and the four serial settings
    // written back.
    const struct
    {
        uint8_t code;
        int32_t result, baud, data, stop, parity;
    } cases[] = {
        {0, 1, 38400, 8, 1, 0}, {2, 1, 9600, 7, 1, 2},   {5, 1, 9600, 7, 2, 2},
        {4, 1, 9600, 8, 1, 1},  {20, 1, 19200, 8, 1, 2}, {200, -1, 9600, 8, 1, 0},
    };
    for (const auto& c : cases) {
        // The outputs are primed with values the library would not produce. The sixth output
        // starts at 7 and must come back 0 for every code.
        int32_t baud = 0, data = 0, stop = 0, parity = 0, extra = 7;
        // The unknown code 200 returns -1, yet it still writes the default settings 9600, 8, 1, 0.
        // A caller gets usable values even on failure.
        EXPECT_EQ(comm(c.code, &baud, &data, &stop, &parity, &extra), c.result) << int(c.code);
        EXPECT_EQ(std::tuple(baud, data, stop, parity, extra),
                  std::tuple(c.baud, c.data, c.stop, c.parity, 0))
            << int(c.code);
    }

    // GetPlcAddress reports the station address range and default for a model code.
    auto station = fn<decltype(GetPlcAddress)>("GetPlcAddress");
    const struct
    {
        int32_t code;
        uint8_t editable;
        int32_t min, max, def;
    } stations[] = {
        {3, 1, 1, 126, 2},
        {2, 0, 0, 9999, 1},
        {18, 0, 0, 0, 0},
        {200, 0, 0, 255, 0},
    };
    for (const auto& s : stations) {
        // Priming with 9 and -1 shows any output left unwritten. Every code, including the unknown
        // 200, returns 1, sets hex to 0 and fills the range.
        uint8_t hex = 9, editable = 9;
        int32_t max = -1, min = -1, def = -1;
        EXPECT_EQ(station(s.code, &hex, &editable, &max, &min, &def), 1);
        EXPECT_EQ(std::tuple(hex, editable, min, max, def),
                  std::tuple(uint8_t(0), s.editable, s.min, s.max, s.def))
            << s.code;
        // block_GetPlcAddress returns the same default station that GetPlcAddress writes through
        // its last output.
        EXPECT_EQ(fn<decltype(block_GetPlcAddress)>("block_GetPlcAddress")(s.code), s.def);
    }
    // Null pointers are ignored rather than written through.
    EXPECT_EQ(station(3, nullptr, nullptr, nullptr, nullptr, nullptr), 1);
}

TEST_F(Devroll, BitAndWordTypesOfBuiltInModels)
{
    auto logicCount = fn<decltype(Get_Logic_count)>("Get_Logic_count");
    auto logicCaption = fn<decltype(Get_Logic_caption)>("Get_Logic_caption");
    auto numericCount = fn<decltype(Get_numeric_count)>("Get_numeric_count");
    auto numericCaption = fn<decltype(Get_numeric_caption)>("Get_numeric_caption");
    // The counts depend on both the model code and the second argument. Codes 125 and 3 give 0 for
    // one list while 16 and 3 give non-zero counts for another.
    EXPECT_EQ(logicCount(125, 412), 0);
    EXPECT_EQ(logicCount(16, 411), 6);
    EXPECT_EQ(numericCount(3, 415), 2);
    EXPECT_EQ(numericCount(125, 415), 0);

    const char* first = nullptr;
    const char* second = nullptr;
    // Captions come back as pointers into a buffer the library keeps. A caller that needs the text
    // must copy it before the next caption call.
    logicCaption(16, 411, 2, &first);
    EXPECT_STREQ(first, "B10");
    logicCaption(20, 411, 1, &second);
    EXPECT_EQ(first, second); // one shared buffer: the first text is overwritten
    EXPECT_STREQ(first, "SM");
    numericCaption(3, 415, 1, &first);
    EXPECT_STREQ(first, "VD");

    auto init = fn<decltype(Init_Logic_Address)>("Init_Logic_Address");
    // Init_Logic_Address fills three groups of six outputs plus three trailing values. The fourth
    // pointer is passed only to prove the library ignores it.
    uint8_t e[3], v[3], h[3], spare = 77;
    int32_t mx[3], mn[3], df[3], rx[3];
    init(8, 411, 0, &spare, &e[0], &v[0], &h[0], &mx[0], &mn[0], &df[0], &e[1], &v[1], &h[1], &mx[1], &mn[1],
         &df[1], &e[2], &v[2], &h[2], &mx[2], &mn[2], &df[2], &rx[0], &rx[1], &rx[2]);
    EXPECT_EQ(spare, 77); // never written
    EXPECT_EQ(std::tuple(e[0], v[0], mx[0], rx[0]), std::tuple(uint8_t(1), uint8_t(1), 4095, 3)); // octal
    EXPECT_EQ(std::tuple(v[1], mx[1]), std::tuple(uint8_t(0), 15));
    init(19, 411, 0, &spare, &e[0], &v[0], &h[0], &mx[0], &mn[0], &df[0], &e[1], &v[1], &h[1], &mx[1], &mn[1],
         &df[1], &e[2], &v[2], &h[2], &mx[2], &mn[2], &df[2], &rx[0], &rx[1], &rx[2]);
    // For code 19 the int32 maximum holds the bit pattern of the unsigned 32-bit maximum, so it is
    // read back through uint32_t.
    EXPECT_EQ(uint32_t(mx[0]), 4294967295u);

    auto range = fn<decltype(Get_numeric_ValueMinMax)>("Get_numeric_ValueMinMax");
    // 64-bit outputs let one call report both the full signed 32-bit range (code 19) and the
    // unsigned 16-bit range 0 to 65535 (code 2).
    int64_t lo = 0, hi = 0;
    range(19, 415, 2, 1, 2, &lo, &hi);
    EXPECT_EQ(std::pair(lo, hi), std::pair(int64_t(INT32_MIN), int64_t(INT32_MAX)));
    range(2, 415, 0, 1, 0, &lo, &hi);
    EXPECT_EQ(std::pair(lo, hi), std::pair(int64_t(0), int64_t(65535)));

    int32_t editable = 0, def = 0, max = 0, min = 0;
    // For model code 0 the call returns 0 and writes -1, 1, 1, 1 into its four outputs.
    EXPECT_EQ(fn<decltype(Get_numeric_regiers_deflaut)>("Get_numeric_regiers_deflaut")(0, 415, 0, &editable,
                                                                                       &def, &max, &min),
              0);
    EXPECT_EQ(std::tuple(editable, def, max, min), std::tuple(-1, 1, 1, 1));
    EXPECT_EQ(fn<decltype(Get_numeric_setengabled)>("Get_numeric_setengabled")(10, 415, 1), 0);
    EXPECT_EQ(fn<decltype(Get_NUM_defaultAdd123)>("Get_NUM_defaultAdd123")(8, 415, 0, 1), 1024);
    EXPECT_EQ(fn<decltype(GetFtext_postfixbool)>("GetFtext_postfixbool")(125, 415), 1);
}

TEST_F(Devroll, AreaCodesAndDefaultsOfBuiltInModels)
{
    auto mcode = fn<decltype(GetMaddress1code)>("GetMaddress1code");
    // The area code depends on the model code and the last two arguments. The same model family
    // gives 4, 9, 4401 or 1 here.
    EXPECT_EQ(mcode(10, 411, 0, 1), 4);
    EXPECT_EQ(mcode(16, 411, 1, 0), 9);
    EXPECT_EQ(mcode(20, 411, 1, 1), 4401);
    EXPECT_EQ(mcode(2, 411, 0, 1), 1);
    auto dcode = fn<decltype(GetDaddress1code)>("GetDaddress1code");
    EXPECT_EQ(dcode(20, 415, 1, 5), 8005);
    EXPECT_EQ(dcode(20, 415, 5, 201), 9702);
    // For code 20 the last argument 5 becomes 1, while for code 3 it passes through unchanged.
    // Pack_Logic_code passes 9 through the same way for code 3.
    EXPECT_EQ(fn<decltype(Pack_Dpartypetoaddress_code)>("Pack_Dpartypetoaddress_code")(20, 0, 0, 5), 1);
    EXPECT_EQ(fn<decltype(Pack_Dpartypetoaddress_code)>("Pack_Dpartypetoaddress_code")(3, 0, 0, 5), 5);
    EXPECT_EQ(fn<decltype(Pack_Logic_code)>("Pack_Logic_code")(3, 411, 9), 9);

    // The outputs are primed with -1. Code 125 writes 1, 0, 0, and code 10 is checked only for its
    // first output.
    int32_t a1 = -1, a2 = -1, a3 = -1;
    fn<decltype(block_Getcreateaddress)>("block_Getcreateaddress")(125, 411, &a1, &a2, &a3);
    EXPECT_EQ(std::tuple(a1, a2, a3), std::tuple(1, 0, 0));
    fn<decltype(block_Getcreateaddress)>("block_Getcreateaddress")(10, 411, &a1, &a2, &a3);
    EXPECT_EQ(a1, 0);
}

TEST_F(Devroll, AlarmServicesOfBuiltInModels)
{
    // Code 1 is not a built-in model, so the alarm count is -1. Code 16 has 6.
    EXPECT_EQ(fn<decltype(Alarm_GetMcount)>("Alarm_GetMcount")(1), -1);
    EXPECT_EQ(fn<decltype(Alarm_GetMcount)>("Alarm_GetMcount")(16), 6);
    const char* text = nullptr;
    auto mstr = fn<decltype(GetALMmstr)>("GetALMmstr");
    // The same row 25 and bit 10 are formatted per model. For code 0, 25 is written as four hex
    // digits, 0019, and for code 16 the bit is shown as the hex digit A.
    mstr(3, 0, 25, 10, 0, 0, &text);
    EXPECT_STREQ(text, "M26. 2");
    mstr(0, 0, 25, 0, 0, 0, &text);
    EXPECT_STREQ(text, "R0019");
    mstr(16, 0, 25, 10, 0, 0, &text);
    EXPECT_STREQ(text, "B3:25/A");
    fn<decltype(Alarm_GetALARMcaption)>("Alarm_GetALARMcaption")(0, 1, 0, 0, 0, &text);
    EXPECT_STREQ(text, "Q");
    EXPECT_EQ(fn<decltype(GetALMmrowMaxcount)>("GetALMmrowMaxcount")(0, 0), 127);
    EXPECT_EQ(fn<decltype(GetALMMaxtype)>("GetALMMaxtype")(5, 0), 200);
    int32_t m1 = 5, m2 = 5, m3 = 5;
    // An unsupported model returns -1 and leaves all three outputs at their primed value of 5.
    EXPECT_EQ(fn<decltype(GetALMMaxAddress)>("GetALMMaxAddress")(5, 0, &m1, &m2, &m3), -1);
    EXPECT_EQ(std::tuple(m1, m2, m3), std::tuple(5, 5, 5));
}

TEST_F(Devroll, CatalogueModelsFromThePlcdrivesFolder)
{
    // Two models written the way catalogue authors make them.
    QDir().mkpath(folder.path() + "/plcdrives");
    // A default record already holds one bit type and one word type, so index 0 is edited and a
    // second bit type is appended.
    TZd740drive model;
    model.PlcID = 40;
    model.PlcIndex = 2;
    model.Captions = {QByteArray("\xC4\xA3\xD0\xCD", 4), "Model T", "Model E"};
    model.History.Version = 1.25;
    model.BitTypes[0].Name = "X";
    model.BitTypes[0].ForKey = 0;
    model.BitTypes.push_back(TZd740drive::newBitType("Y", 1));
    model.BitTypes[1].ForLamp = 0;
    model.BitTypes[1].AddrFormat = 4;
    model.WordTypes[0].PackMode = 1;
    model.WordTypes[0].FactorA = 2.0;
    model.WordTypes[0].FactorB = 0.5;
    model.WordTypes[0].OffsetC = 7;
    ASSERT_TRUE(DasFile::write(model, folder.path() + "/plcdrives/model40.das").ok);
    // The same record is reused for the second file. Everything not reassigned here, including the
    // bit and word types, carries over into model 41.
    model.PlcID = 41;
    model.PlcIndex = 0;
    model.BasedOnOther = 1;
    model.BaseID = 12;
    model.Captions = {"B", "B", "B"};
    ASSERT_TRUE(DasFile::write(model, folder.path() + "/plcdrives/model41.das").ok);

    // The 19 built-in models plus the two catalogue files give 21.
    EXPECT_EQ(fn<decltype(Getokplccount)>("Getokplccount")(), 21);
    auto getplccode = fn<decltype(Getplccode)>("Getplccode");
    // Catalogue models take the places given by their PlcIndex: 41 at 0 and 40 at 2. The built-in
    // models fill the gaps in their own order, so code 2, first without a catalogue, moves to
    // place 1.
    EXPECT_EQ(getplccode(0), 41);
    EXPECT_EQ(getplccode(2), 40);
    EXPECT_EQ(getplccode(1), 2); // the built-in models fill the free places
    EXPECT_EQ(fn<decltype(Getplcitemindex)>("Getplcitemindex")(40), 2);
    EXPECT_EQ(fn<decltype(Drive_GetSysbinID)>("Drive_GetSysbinID")(41), 12);

    const char* text = nullptr;
    EXPECT_EQ(fn<decltype(Drive_GetPlcHint)>("Drive_GetPlcHint")(40, 3, &text), 1);
    // The hint is the caption followed by "ver" and History.Version, all in brackets.
    EXPECT_STREQ(text, "[Model E ver1.25]");
    EXPECT_EQ(fn<decltype(Drive_GetPlcItemCaption)>("Drive_GetPlcItemCaption")(40, 1, &text), 1);
    EXPECT_STREQ(text, "\xC4\xA3\xD0\xCD");

    // The same two bit types count as 1, 2 or 1 depending on the second argument.
    EXPECT_EQ(fn<decltype(Get_Logic_count)>("Get_Logic_count")(40, 411), 1);
    EXPECT_EQ(fn<decltype(Get_Logic_count)>("Get_Logic_count")(40, 419), 2);
    EXPECT_EQ(fn<decltype(Get_Logic_count)>("Get_Logic_count")(40, 420), 1);
    fn<decltype(Alarm_GetMcaption)>("Alarm_GetMcaption")(40, 1, &text);
    EXPECT_STREQ(text, "Y");
    fn<decltype(GetALMmstr)>("GetALMmstr")(40, 1, 25, 10, 0, 7, &text);
    EXPECT_STREQ(text, "Y26/1");

    uint8_t st = 0, s1 = 0, s2 = 0, s3 = 0, tv = 0, send = 0, p2 = 0, p3 = 0;
    int32_t address = 0, part2 = -5, part3 = -5;
    // 217 equals 100 × 2.0 + 20 × 0.5 + 7, using the FactorA, FactorB and OffsetC set on
    // WordTypes[0].
    EXPECT_EQ(fn<decltype(Driver_PackAddress)>("Driver_PackAddress")(1, 40, 3, 0, 100, 20, 0, &st, &s1, &s2,
                                                                     &s3, &tv, &send, &p2, &p3, &address,
                                                                     &part2, &part3),
              1);
    EXPECT_EQ(address, 217);
    EXPECT_EQ(std::tuple(part2, part3), std::tuple(-5, -5)); // not written outside mode 0
    // The same call for built-in model code 3 returns 0.
    EXPECT_EQ(fn<decltype(Driver_PackAddress)>("Driver_PackAddress")(
                  1, 3, 3, 0, 100, 20, 0, &st, &s1, &s2, &s3, &tv, &send, &p2, &p3, &address, &part2, &part3),
              0);
}
