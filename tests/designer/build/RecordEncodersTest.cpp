// Object records against the panel's record tables, for built-in PLC models.
// Dot images inside records come from ObjectDotImages, tested on their own.

#include "AppPaths.h"
#include "EEncodeError.h"
#include "EncodeBarGraph.h"
#include "EncodeBitmap.h"
#include "EncodeFunctionKey.h"
#include "EncodeLamp.h"
#include "EncodeMessageDisplay.h"
#include "EncodeRegister.h"
#include "EncodeStateText.h"
#include "EncodeStaticText.h"
#include "EncodeTimeDisplay.h"
#include "EncodeTrendChart.h"
#include "LibProgramFolder.h"
#include "LogWriters.h"
#include "ObjectDotImages.h"
#include "TCharMetrics.h"
#include "TLcdBZTU.h"
#include "TLcdBitmap.h"
#include "TLcdDText.h"
#include "TLcdFText.h"
#include "TLcdKey.h"
#include "TLcdLight.h"
#include "TLcdLightDtext.h"
#include "TLcdTimepiece.h"
#include "Tlcdqushitu.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray hex(const char* text)
{
    // Spaces only make the expected bytes readable and are stripped before decoding.
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

QByteArray u16(int v)
{
    // Big-endian 16 bits, the order the records use for lengths, address words and values.
    QByteArray bytes(2, 0);
    bytes[0] = char(v >> 8);
    bytes[1] = char(v);
    return bytes;
}

// The only record of an object that makes exactly one.
QByteArray only(const TEncodedObject& encoded)
{
    EXPECT_EQ(encoded.records.size(), 1u);
    // Returns empty instead of calling front() on an empty list when the expectation fails.
    return encoded.records.empty() ? QByteArray() : encoded.records.front();
}

class RecordEncoders : public ::testing::Test
{
protected:
    // Restores the shared character metrics that the encoders read, so no test leaks a changed
    // cell size.
    void TearDown() override { CharMetrics() = TCharMetrics(); }

    LibProgramFolder folder; // the build's panel fonts; what the build writes stays in the test's folder
    // Context fields: PLC code, variant flag, and the screen name that error and warning messages
    // start with.
    TEncodeContext at(int plcCode) const { return {plcCode, false, QStringLiteral("screen 2")}; }

    TObjectContext objects;
};

TEST_F(RecordEncoders, LampRecord)
{
    TLcdLight lamp(objects);
    lamp.X = 10, lamp.Y = 20;
    lamp.DoubleSize = true, lamp.Shape = 0, lamp.Logic = 1;
    lamp.StationNo = 3, lamp.AddrType = 1, lamp.Addr1 = 5, lamp.Addr2 = 6, lamp.Addr3 = 7;
    // Type 01, length 16, then Y before X (0x14 = 20, 0x0A = 10), three option bytes, station 03,
    // address type 01, and W1–W3 passed through unchanged for PLC code 0.
    EXPECT_EQ(only(EncodeLamp(lamp, at(0))), hex("01 0010 14 0A 01 01 01 03 01 0005 0006 0007"));
    lamp.DoubleSize = false, lamp.Shape = 1, lamp.Logic = 0;
    // Bytes 5 to 7 all drop to 00 once double size, shape and logic change.
    EXPECT_EQ(only(EncodeLamp(lamp, at(0))).mid(5, 3), hex("00 00 00"));
}

// The bit address field per PLC code (lamp record, offsets 8..15).
TEST_F(RecordEncoders, BitAddressFieldPerPlcCode)
{
    struct Case
    {
        int plc, addrType, addr1;
        const char* group;
    } cases[] = {
        {0, 1, 5, "03 01 0005 0006 0007"},      {20, 1, 5, "03 01 1135 0000 0000"}, // area base 4400 + 5
        {19, 1, 70000, "03 01 0000 0001 1170"},                                     // 32 bits across W2, W3
        {18, 2, 5, "03 02 0005 0002 0006"},     {16, 1, 5, "03 01 0009 0005 0006"}, // M(0) of type 1: area 9
        {12, 2, 5, "03 02 0005 0003 0006"},                                         // M(0) of type 2: area 3
        {17, 1, 5, "03 01 0005 0001 0006"},
    };
    for (const Case& c : cases) {
        TLcdLight lamp(objects);
        lamp.StationNo = 3, lamp.AddrType = c.addrType, lamp.Addr1 = c.addr1, lamp.Addr2 = 6, lamp.Addr3 = 7;
        // From byte 8 come station, address type and W1–W3. For code 19 the 32-bit address 70000 =
        // 0x00011170 splits into W2 = 0x0001 and W3 = 0x1170, with W1 zero. For code 20 the area
        // base is added: 4400 + 5 = 0x1135.
        EXPECT_EQ(only(EncodeLamp(lamp, at(c.plc))).mid(8).toHex(' ').toStdString(),
                  hex(c.group).toHex(' ').toStdString())
            << "PLC code " << c.plc;
    }
}

// The word address field per PLC code (register record, offsets 6..13).
TEST_F(RecordEncoders, WordAddressFieldPerPlcCode)
{
    struct Case
    {
        int plc, addrType, addr1;
        const char* group;
    } cases[] = {
        {0, 1, 12, "04 01 000C 0006 0007"},     {20, 1, 12, "04 01 1F4C 0000 0000"}, // SD from 8000
        {19, 3, 70000, "04 03 0003 0001 1170"}, {18, 2, 12, "04 02 000C 0002 0006"},
        {16, 0, 12, "04 00 0007 000C 0006"}, // M(1) of type 0: area 7
        {10, 0, 12, "04 00 000C 0004 0006"}, // M(1) of type 0: area 4
    };
    for (const Case& c : cases) {
        TLcdFText reg(objects);
        reg.StationNo = 4, reg.AddrType = c.addrType, reg.Addr1 = c.addr1, reg.Addr2 = 6, reg.Addr3 = 7;
        // Offsets 6 to 13 hold the same station, type and three words as the lamp's bit field. For
        // code 20, address 12 becomes 8000 + 12 = 0x1F4C.
        EXPECT_EQ(only(EncodeRegister(reg, at(c.plc))).mid(6, 8).toHex(' ').toStdString(),
                  hex(c.group).toHex(' ').toStdString())
            << "PLC code " << c.plc;
    }
}

TEST_F(RecordEncoders, RegisterRecord)
{
    TLcdFText reg(objects);
    reg.X = 1, reg.Y = 2, reg.Reverse = true;
    reg.StationNo = 1, reg.AddrType = 0, reg.Addr1 = 100;
    reg.RegCount = 2, reg.DataFormat = 2, reg.Digits = 7, reg.Decimals = 1;
    reg.InputEnabled = true, reg.InputPassword = true;
    reg.LimitEnabled = true, reg.LimitOn = 1;
    reg.InputMax = 100000, reg.InputMin = -5, reg.EngMax = 4294967295LL, reg.EngMin = -2147483648LL;
    const TEncodedObject encoded = EncodeRegister(reg, at(0));
    // Length 0x27 = 39. After the address words come register count 2, format 2, digits 7,
    // decimals 1 and five flag bytes. Then come input maximum and minimum and engineering maximum
    // and minimum, 32 bits each: 100000 = 0x000186A0, −5 = 0xFFFFFFFB, and the two extremes as
    // their bit patterns.
    EXPECT_EQ(only(encoded), hex("05 0027 02 01 02 01 00 0064 0000 0000 02 02 07 01 01 01 01 01"
                                 "000186A0 FFFFFFFB FFFFFFFF 80000000 00"));
    // A password on an enabled input marks the object as needing the password.
    EXPECT_TRUE(encoded.usesPassword);
}

TEST_F(RecordEncoders, RegisterLimitsFromTheDataWithoutLimits)
{
    struct Case
    {
        int regCount, dataFormat;
        const char* limits;
    } cases[] = {
        {1, 2, "00007FFF FFFF8000 00007FFF FFFF8000"},
        {1, 0, "0000FFFF 00000000 0000FFFF 00000000"},
        {2, 1, "FFFFFFFF 00000000 FFFFFFFF 00000000"},
        {2, 2, "7FFFFFFF 80000000 7FFFFFFF 80000000"},
    };
    for (const Case& c : cases) {
        TLcdFText reg(objects);
        reg.RegCount = c.regCount, reg.DataFormat = c.dataFormat;
        reg.InputPassword = true; // without input it asks for nothing
        reg.InputMax = 12, reg.LimitOn = 1;
        const TEncodedObject encoded = EncodeRegister(reg, at(0));
        const QByteArray record = only(encoded);
        // With input and limits off, the flag bytes at 19–21 stay zero even though InputPassword
        // and LimitOn are set.
        EXPECT_EQ(record.mid(19, 3), hex("00 00 00"));
        // The limits then come from the data type, and InputMax 12 is ignored. One signed register
        // gives 0x7FFF and −32768 sign-extended, one unsigned gives 0..0xFFFF, two unsigned
        // 0..0xFFFFFFFF, and two signed the 32-bit extremes; input and engineering pairs repeat
        // them.
        EXPECT_EQ(record.mid(22, 16), hex(c.limits)) << c.regCount << " " << c.dataFormat;
        EXPECT_FALSE(encoded.usesPassword);
    }
}

TEST_F(RecordEncoders, RegisterUnitsFollowAsStateText)
{
    TLcdFText reg(objects);
    reg.X = 8, reg.Y = 16;
    reg.HasUnits = true, reg.DataFormat = 1;
    reg.StationNo = 2, reg.AddrType = 1, reg.Addr1 = 9;
    reg.UnitTexts = {"m", "", "kg"};
    const TEncodedObject encoded = EncodeRegister(reg, at(0));
    // Units add a second record after the register's own.
    ASSERT_EQ(encoded.records.size(), 2u);
    const QByteArray units = encoded.records[1];
    // A state-text record (type 04) placed at y 16 and x = 8 + 8·5 = 48, on the register's own
    // address; its length at bytes 1–2 is patched last.
    QByteArray expected = hex("04 0000 10") + char(8 + 8 * 5) + hex("00 02 02 01 0009 0000 0000 01");
    // Empty unit texts get no entry yet keep their place: 'kg' is the third text and gets value 3.
    // Each entry is a 16-bit value, a 16-bit size one more than the image, then the image.
    for (const auto& [value, caption] : {std::pair{1, QByteArray("m")}, std::pair{3, QByteArray("kg")}}) {
        const QByteArray image = UnitTextDotImage(reg, caption).bytes;
        expected += u16(value) + u16(image.size() + 1) + image;
    }
    // Four 0xFF bytes close the entry list.
    expected += hex("FFFFFFFF");
    // The length covers the whole record, header and closing bytes included.
    expected.replace(1, 2, u16(expected.size()));
    EXPECT_EQ(units.toHex(' ').toStdString(), expected.toHex(' ').toStdString());
}

TEST_F(RecordEncoders, FunctionKeyHead)
{
    TLcdKey key(objects);
    key.X = 10, key.Y = 30, key.KeyIndex = 12, key.Action = 1;
    key.HandMark = true, key.DoubleSize = true, key.Reverse = true, key.KeyPassword = true;
    key.JumpScreen = 7;
    const TEncodedObject encoded = EncodeFunctionKey(key, at(0));
    // Length 15 is a 12-byte head plus, for the jump action, one byte and the 16-bit screen 7.
    // Byte 7 is the key code, 0x12 = 18 for key index 12.
    EXPECT_EQ(only(encoded), hex("02 000F 1E 0A 1E 2A 12 00 03 01 01 00 0007"));
    EXPECT_TRUE(encoded.usesPassword);

    key.JumpToAlarmList = 1;
    // Jumping to the alarm list sets that byte to 01 and the screen to 0xFFFF.
    EXPECT_EQ(only(EncodeFunctionKey(key, at(0))).mid(12), hex("01 FFFF"));
    key.Action = 5; // unknown actions carry the head only
    // With no body the length is just the 12-byte head.
    EXPECT_EQ(only(EncodeFunctionKey(key, at(0))).left(3), hex("02 000C"));
}

TEST_F(RecordEncoders, FunctionKeyCodesAndVisibility)
{
    struct Case
    {
        int keyIndex;
        bool variant;
        int code;
    } cases[] = {{0, false, 1},   {0, true, 3},    {1, false, 2},   {1, true, 4},   {2, true, 8},
                 {11, false, 17}, {12, false, 18}, {13, false, 19}, {14, false, 0}, {-1, false, 0}};
    for (const Case& c : cases) {
        TLcdKey key(objects);
        key.KeyIndex = c.keyIndex;
        const QByteArray record = only(EncodeFunctionKey(key, {0, c.variant, QStringLiteral("s")}));
        // Byte 7 is the code, chosen by key index and the context's variant flag; indexes past 13
        // and negative ones give 0.
        EXPECT_EQ(int(quint8(record[7])), c.code) << c.keyIndex;
    }
    TLcdKey key(objects);
    key.X = 10;
    // Byte 6 is X with flag bits and byte 8 the visibility. With no hand mark byte 8 reads 02;
    // with one, X gains 0x10 and byte 8 drops to 00; Invisible makes it 01.
    EXPECT_EQ(only(EncodeFunctionKey(key, at(0))).mid(6, 3), hex("0A 01 02"));
    key.HandMark = true;
    EXPECT_EQ(only(EncodeFunctionKey(key, at(0))).mid(6, 3), hex("1A 01 00"));
    key.Invisible = true;
    EXPECT_EQ(only(EncodeFunctionKey(key, at(0))).mid(8, 1), hex("01"));
}

TEST_F(RecordEncoders, FunctionKeySetsCoilOrRegister)
{
    TLcdKey key(objects);
    key.X = 0, key.Y = 0, key.KeyIndex = 2;
    key.Action = 0;
    key.CoilStation = 1, key.CoilAddrType = 2, key.CoilAddr1 = 300, key.CoilOp = 3;
    // Action 0 appends station, type, three address words and the coil operation: 12 + 9 = 21
    // bytes.
    EXPECT_EQ(only(EncodeFunctionKey(key, at(0))),
              hex("02 0015 00 00 00 00 08 02 00 00 00 01 02 012C 0000 0000 03"));

    key.Action = 2;
    key.RegStation = 5, key.RegAddrType = 1, key.RegAddr1 = 40, key.ValueFormat = 1, key.Value = -2;
    // Action 2 appends station, type, words, value format and the value as 16 bits, so −2 is
    // 0xFFFE; length 23.
    EXPECT_EQ(only(EncodeFunctionKey(key, at(20))),
              hex("02 0017 00 00 00 00 08 02 00 00 02 05 01 1F68 0000 0000 01 FFFE")); // SD 40 = 8040
}

// The function-block models read a key's register type code even when no
// catalogue model places the address (here: none is installed for 26).
TEST_F(RecordEncoders, FunctionKeyTypeCodeOfFunctionBlockModels)
{
    struct Case
    {
        int addrType, code;
    } cases[] = {{0, 2}, {4, 2}, {5, 0}, {6, 4}, {7, 5}, {9, 1}};
    for (const Case& c : cases) {
        TLcdKey key(objects);
        key.Action = 2, key.RegAddrType = c.addrType;
        // Byte 13 is the register address type after mapping for PLC code 26; the table pins each
        // mapped code.
        EXPECT_EQ(int(quint8(only(EncodeFunctionKey(key, at(26)))[13])), c.code) << c.addrType;
    }
}

TEST_F(RecordEncoders, StateTextRecord)
{
    TLcdDText text(objects);
    text.X = 4, text.Y = 8, text.DoubleSize = true;
    text.StationNo = 1, text.AddrType = 0, text.Addr1 = 3;
    text.States = {};
    text.States[0] = {"5", "AB"};
    text.States[1] = {"  ", "blank value"}; // left out
    text.States[2] = {"-1", "C"};
    text.States[3] = {"9", ""};                 // left out, yet counts for the width
    text.States[4].Caption = "longest caption"; // no value: left out
    // Y 8, X 4, double size 01, then 0x0F = 15, the longest caption over all states, including
    // states that get no entry; the address follows as for registers.
    QByteArray expected = hex("04 0000 08 04 01 0F 01 00 0003 0000 0000 00");
    for (const auto& [value, caption] :
         {std::pair{5, QByteArray("AB")}, std::pair{0xFFFF, QByteArray("C")}}) {
        // Only states with both a value text and a caption get an entry, and '-1' is stored as
        // 0xFFFF.
        const QByteArray image = TextDotImage(text, caption).bytes;
        expected += u16(value) + u16(image.size() + 1) + image;
    }
    expected += hex("FFFFFFFF");
    expected.replace(1, 2, u16(expected.size()));
    EXPECT_EQ(only(EncodeStateText(text, at(0))).toHex(' ').toStdString(), expected.toHex(' ').toStdString());
}

TEST_F(RecordEncoders, StateTextValues)
{
    struct Case
    {
        int hexValues;
        const char* valueText;
        int value;
    } cases[] = {{0, " 42 ", 42}, {0, "+7", 7},         {1, "1a", 0x1A}, {1, "FFFF", 0xFFFF},
                 {2, "2.5", 2},   {2, "3.5", 4},        {2, "-0.4", 0},  {2, "+", 0},
                 {2, "-", 0},     {0, "-32768", 0x8000}};
    for (const Case& c : cases) {
        TLcdDText text(objects);
        text.States = {};
        text.States[0] = {c.valueText, "X"};
        text.HexValues = std::uint8_t(c.hexValues);
        // Offset 16 is the first entry's value. Mode 0 reads trimmed signed decimals and mode 1
        // hex. Mode 2 rounds decimals, halves going to the even neighbour (2.5 → 2, 3.5 → 4). A
        // lone sign gives 0, and −32768 becomes 0x8000.
        EXPECT_EQ(only(EncodeStateText(text, at(0))).mid(16, 2), u16(c.value)) << c.valueText;
    }
}

TEST_F(RecordEncoders, StateTextWithoutEntriesGivesNoRecord)
{
    TLcdDText text(objects);
    text.States = {};
    // No entries, or only entries missing a value or a caption, give no record rather than an
    // empty list.
    EXPECT_TRUE(EncodeStateText(text, at(0)).records.empty());
    text.States[0] = {"  ", "caption"};
    text.States[1] = {"1", ""};
    EXPECT_TRUE(EncodeStateText(text, at(0)).records.empty());
}

TEST_F(RecordEncoders, BarGraphAndTrendChartRecords)
{
    TLcdBZTU bar(objects);
    bar.X = 20, bar.Y = 4, bar.Width = 16, bar.Height = 48, bar.Direction = 1;
    bar.StationNo = 1, bar.AddrType = 0, bar.Addr1 = 10, bar.RegCount = 2, bar.DataFormat = 2;
    bar.FullScale = 1000, bar.ZeroScale = -1000;
    const QByteArray scale = BarScaleDotImage(bar).bytes;
    // Type 06: Y 4, X 0x14 = 20, direction 01, then the address, count 2 and format 2. Height 0x30
    // = 48 comes before width 0x10 = 16, then full and zero scale as 32 bits (−1000 = 0xFFFFFC18),
    // then the scale dots.
    QByteArray expected = hex("06 0000 04 14 01 01 00 000A 0000 0000 02 02 30 10 000003E8 FFFFFC18") + scale;
    expected.replace(1, 2, u16(expected.size()));
    EXPECT_EQ(only(EncodeBarGraph(bar, at(0))).toHex(' ').toStdString(), expected.toHex(' ').toStdString());

    Tlcdqushitu chart(objects);
    chart.X = 0, chart.Y = 0, chart.Width = 100, chart.Height = 40;
    chart.StationNo = 2, chart.AddrType = 1, chart.Addr1 = 7, chart.RegCount = 1, chart.DataFormat = 0;
    chart.FullScale = 100, chart.ZeroScale = 0, chart.DotCount = 30, chart.SampleInterval = -1;
    const QByteArray frame = TrendFrameDotImage(chart).bytes;
    // Type 07 takes height 40 and width 100 in the same order, then dot count 0x1E = 30 and the
    // sample interval as 16 bits, so −1 is 0xFFFF. PLC code 20 turns address 7 into 8007.
    expected = hex("07 0000 00 00 00 02 01 1F47 0000 0000 01 00 28 64 00000064 00000000 1E FFFF") + frame;
    expected.replace(1, 2, u16(expected.size()));
    EXPECT_EQ(only(EncodeTrendChart(chart, at(20))).toHex(' ').toStdString(),
              expected.toHex(' ').toStdString()); // SD 7 = 8007
}

TEST_F(RecordEncoders, MessageDisplayRecordFillsBlankCaptions)
{
    TLcdLightDtext display(objects);
    display.X = 2, display.Y = 3, display.Width = 40, display.Height = 16, display.DoubleSize = true;
    display.StationNo = 1, display.AddrType = 0, display.Addr1 = 12;
    display.OnCaption = "  ";
    display.OffCaption = "Stop";
    const QByteArray record = only(EncodeMessageDisplay(display, at(0)));
    // Encoding writes 'ON' over the blank on-caption in the object itself, so the change outlives
    // the call.
    EXPECT_EQ(display.OnCaption, "ON");
    // Here width 0x28 = 40 comes before height 0x10 = 16; state 0 holds the on caption and state 1
    // the off one.
    QByteArray expected = hex("09 0000 03 02 01 02 02 01 00 000C 0000 0000 28 10");
    for (const auto& [state, caption] : {std::pair{0, QByteArray("ON")}, std::pair{1, QByteArray("Stop")}}) {
        const QByteArray image = MessageCaptionDotImage(display, caption).bytes;
        expected += u16(state) + u16(image.size() + 1) + image;
    }
    expected += hex("FFFFFFFF");
    expected.replace(1, 2, u16(expected.size()));
    EXPECT_EQ(record.toHex(' ').toStdString(), expected.toHex(' ').toStdString());
}

TEST_F(RecordEncoders, MessageDisplayCaptionsTracedWithPackTraces)
{
    QTemporaryDir data;
    AppPaths::setDataFolder(data.path());
    // The trace file is named after this number, PackCode77.txt.
    SetTraceNumber(77);
    TLcdLightDtext display(objects);
    display.OnCaption = "Run";
    display.OffCaption = "Stop";
    TEncodeContext context = at(0);
    context.packTraces = true;
    EncodeMessageDisplay(display, context);
    QFile trace(AppPaths::scratchFolder() + "PackCode77.txt");
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    // Lines may end in CRLF or LF.
    const QStringList lines = QString::fromUtf8(trace.readAll()).split(QRegularExpression("\\r?\\n"));
    const QByteArray on = MessageCaptionDotImage(display, "Run").bytes;
    ASSERT_GE(lines.size(), 4);
    // Each caption writes a header line with its index, text and packed size, then a line of its
    // bytes in upper-case spaced hex with a leading space.
    EXPECT_EQ(lines[0], QStringLiteral("[0]=Run len=%1 :").arg(on.size()));
    EXPECT_EQ(lines[1], QString::fromLatin1(on.toHex(' ').toUpper().prepend(' ')));
    EXPECT_TRUE(lines[2].startsWith("[1]=Stop len="));
}

TEST_F(RecordEncoders, TimeDisplayRecord)
{
    TLcdTimepiece clock(objects);
    clock.X = 16, clock.Y = 32, clock.Reverse = true;
    clock.StationNo = 1, clock.AddrType = 2, clock.Addr1 = 5;
    clock.TimeFormat = 3, clock.WeekMode = true, clock.SpareByte = 9, clock.ClockBlock = true;
    clock.CharCount = 14, clock.InputEnabled = true, clock.InputPassword = true;
    const TEncodedObject encoded = EncodeTimeDisplay(clock, at(20));
    // Y 32, X 16, then the address, where code 20 turns type 2, address 5 into 8505 = 0x2139. Week
    // mode makes format 3 read 08, followed by spare byte 9, clock block, 14 characters, input and
    // password.
    EXPECT_EQ(only(encoded), hex("0A 0014 20 10 02 01 02 2139 0000 0000 08 09 01 0E 01 01")); // Z 5 = 8505
    EXPECT_TRUE(encoded.usesPassword);
    clock.WeekMode = false, clock.InputEnabled = false;
    // Without week mode the format byte is the plain 3, and without input the password byte is 00
    // as well.
    EXPECT_EQ(only(EncodeTimeDisplay(clock, at(20))).mid(14), hex("03 09 01 0E 00 00"));
}

TEST_F(RecordEncoders, StaticTextAndBitmapRecords)
{
    TLcdText text(objects);
    text.Text = "";
    // Empty text produces no record.
    EXPECT_TRUE(EncodeStaticText(text, at(0)).records.empty());
    text.Text = "Hi";
    text.X = 250, text.Y = -3; // kept on the panel
    // X 250 is held to 191, the last panel column, and Y −3 to 0. Static text and bitmap share
    // type 03.
    QByteArray expected = hex("03 0000 00 BF") + TextDotImage(text, "Hi").bytes;
    expected.replace(1, 2, u16(expected.size()));
    EXPECT_EQ(only(EncodeStaticText(text, at(0))), expected);

    TLcdBitmap bitmap(objects);
    bitmap.X = 8, bitmap.Y = 16;
    expected = hex("03 0000 10 08") + BitmapDotImage(bitmap).bytes;
    expected.replace(1, 2, u16(expected.size()));
    EXPECT_EQ(only(EncodeBitmap(bitmap, at(0))), expected);
    bitmap.Picture = QImage();
    // A null picture gives no dots and so no record.
    EXPECT_TRUE(EncodeBitmap(bitmap, at(0)).records.empty());
}

// What cannot be encoded stops the build with a message naming the place,
// instead of a record that addresses or limits something else.
TEST_F(RecordEncoders, ValuesThatDoNotFitAreErrors)
{
    const auto message = [](auto encode) {
        try {
            // Returns the error text, or 'no error' when encode returns normally, so a missing
            // throw fails the comparison.
            encode();
        } catch (const EEncodeError& e) {
            return e.message();
        }
        return QStringLiteral("no error");
    };
    TLcdLight lamp(objects);
    lamp.X = 5, lamp.Y = 6, lamp.Addr1 = 70000;
    EXPECT_EQ(message([&] { EncodeLamp(lamp, at(0)); }),
              "screen 2, lamp at (5, 6): address word W1 = 70000 does not fit 16 bits");
    lamp.Addr1 = -1;
    EXPECT_TRUE(message([&] { EncodeLamp(lamp, at(0)); }).contains("W1 = -1"));
    lamp.Addr1 = 65000; // area base 4400 + 65000 runs past 16 bits
    lamp.AddrType = 1;
    // The check applies to the final word after the area base is added, not to the entered
    // address.
    EXPECT_TRUE(message([&] { EncodeLamp(lamp, at(20)); }).contains("W1 = 69400"));
    lamp.Addr1 = 0, lamp.StationNo = 256;
    // Station numbers take one byte, so 256 is rejected.
    EXPECT_TRUE(message([&] { EncodeLamp(lamp, at(0)); }).contains("station number 256"));

    TLcdFText reg(objects);
    reg.LimitEnabled = true, reg.InputMax = 5000000000LL;
    // Input limits are 32-bit fields, and 5000000000 exceeds them.
    EXPECT_TRUE(message([&] { EncodeRegister(reg, at(0)); }).contains("input maximum 5000000000"));

    TLcdKey key(objects);
    key.Action = 2, key.Value = 70000;
    EXPECT_TRUE(message([&] { EncodeFunctionKey(key, at(0)); }).contains("value 70000 does not fit 16 bits"));

    TLcdDText text(objects);
    text.States = {};
    text.States[3] = {"12x", "caption"};
    // Each state error names the value text and the state index.
    EXPECT_TRUE(message([&] { EncodeStateText(text, at(0)); }).contains("value text \"12x\" of state 3"));
    text.States[3] = {"70000", "caption"};
    EXPECT_TRUE(message([&] { EncodeStateText(text, at(0)); }).contains("state value 70000"));
    text.States[3] = {"G", "caption"};
    text.HexValues = 1;
    // In hex mode 'G' is rejected as not a number.
    EXPECT_TRUE(message([&] { EncodeStateText(text, at(0)); }).contains("not a number"));
}

} // namespace

// A text whose font draws nothing (a line break has no extent) has no dots:
// no record without its picture, and the build says what it left out.
TEST_F(RecordEncoders, AStaticTextThatCannotBeDrawnIsLeftOutAndSaidSo)
{
    TLcdText text(objects);
    text.UseWinFont = true;
    text.X = 5, text.Y = 7;
    for (const char* undrawable : {"\n", "\r\n"}) {
        text.Text = undrawable;
        const TEncodedObject encoded = EncodeStaticText(text, at(0));
        // A line break has no extent, so there is no picture and no record, only a warning naming
        // the place.
        EXPECT_TRUE(encoded.records.empty());
        EXPECT_EQ(encoded.warnings,
                  std::vector<QString>{
                      "screen 2, static text at (5, 7): its text cannot be drawn and is left out"});
    }
    text.Text = " "; // a blank is drawn: no dots lit, but a record
    EXPECT_EQ(EncodeStaticText(text, at(0)).records.size(), 1u);
    // A blank draws and packs as usual, so no warning is raised.
    EXPECT_TRUE(EncodeStaticText(text, at(0)).warnings.empty());
}
