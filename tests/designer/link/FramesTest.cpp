/*
 * Tests the frame layer of the panel link. Each Tsenddata frame is 108 bytes: two A5 bytes, the
 * command, the address low byte then high byte, the data count, the data, zero padding up to byte
 * 106, and a little-endian checksum. CutIntoFrames turns bytes into erase and write frames.
 * CommandReplyInfo gives each command's reply length and timeout. BuildQueryList and
 * BuildDownloadList assemble the sequences the panel is sent.
 */
#include "DownloadFrames.h"
#include "PanelCommands.h"
#include "SendLists.h"

#include <gtest/gtest.h>

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// Neighbouring bytes differ, and the i / 256 term shifts the values every 256 bytes, so a
// misplaced or dropped byte shows in the comparison.
QByteArray pattern(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i * 7 + i / 256);
    return bytes;
}

struct ChecksumCase
{
    const char* name;
    Tsenddata frame;
    QByteArray head; // the frame's first bytes
    std::uint16_t checksum;
};

} // namespace

TEST(DownloadFrames, FixedFramesCarryThePanelsChecksum)
{
    const ChecksumCase cases[] = {
        {"prepare", PrepareFrame(), hex("A5A5030000FF"), 0x024C},
        {"valid mark", MakeFrame(WriteApplication, 0x0800, hex("55AA")),
         hex("A5A504000802"
             "55AA"),
         0x0257},
        {"status query", MakeFrame(QueryStatus, 0x0000), hex("A5A505000000"), 0x014F},
    };
    for (const ChecksumCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray& bytes = c.frame.Bytes;
        ASSERT_EQ(bytes.size(), 108);
        EXPECT_EQ(bytes.left(c.head.size()), c.head);
        EXPECT_EQ(bytes.mid(c.head.size(), 106 - c.head.size()), QByteArray(106 - c.head.size(), '\0'));
        EXPECT_EQ(static_cast<std::uint8_t>(bytes[106]), c.checksum & 0xFF);
        EXPECT_EQ(static_cast<std::uint8_t>(bytes[107]), c.checksum >> 8);
        EXPECT_EQ(FrameChecksum(bytes), c.checksum);
    }
}

struct CutCase
{
    int size;
    int base;
    int frames;
    int lastEraseAddress;
    int lastWriteBytes;
};

class CutIntoFramesTest : public testing::TestWithParam<CutCase>
{};

TEST_P(CutIntoFramesTest, BlocksAreErasedThenWrittenInHundredByteSteps)
{
    const CutCase c = GetParam();
    const QByteArray bytes = pattern(c.size);
    // Each 512-byte block is erased before its writes. 512 bytes give one erase and writes of five
    // times 100 plus 12, seven frames in all; 513 bytes add an erase at 0x0A00 and one 1-byte
    // write, nine frames.
    const TSendList frames = CutIntoFrames(bytes, c.base, EraseApplicationBlock, WriteApplication);
    ASSERT_EQ(static_cast<int>(frames.size()), c.frames);

    // Walk the frames as the panel would: every write lands inside the block
    // erased last, at the address of its first byte, and together they give
    // back the image.
    QByteArray written;
    int erased = -1;
    for (const Tsenddata& f : frames) {
        EXPECT_EQ(FrameChecksum(f.Bytes),
                  static_cast<std::uint8_t>(f.Bytes[106]) | static_cast<std::uint8_t>(f.Bytes[107]) << 8);
        if (f.command() == EraseApplicationBlock) {
            EXPECT_EQ(f.address(), c.base + written.size());
            EXPECT_EQ(f.dataCount(), 0);
            erased = f.address();
            continue;
        }
        ASSERT_EQ(f.command(), WriteApplication);
        EXPECT_EQ(f.address(), c.base + written.size());
        EXPECT_GE(f.address(), erased);
        // A write must stay inside the 512-byte block erased last, so no write crosses a block
        // boundary.
        EXPECT_LE(f.address() + f.dataCount(), erased + 512);
        written += f.data();
    }
    EXPECT_EQ(written, bytes);
    if (c.frames > 0) {
        EXPECT_EQ(erased, c.lastEraseAddress);
        EXPECT_EQ(frames.back().dataCount(), c.lastWriteBytes);
    }
}

// 45056 bytes are 88 full blocks, the last erased at 0x0800 + 87 × 0x200 = 0xB600. 0xE00 bytes
// from 0xF200 end exactly at 0x10000, and zero bytes give no frames.
INSTANTIATE_TEST_SUITE_P(
    Sizes, CutIntoFramesTest,
    testing::Values(CutCase{512, 0x0800, 7, 0x0800, 12}, CutCase{513, 0x0800, 9, 0x0A00, 1},
                    CutCase{0, 0x0800, 0, 0, 0}, CutCase{100, 0x0000, 2, 0x0000, 100},
                    CutCase{45056, 0x0800, 88 * 7, 0xB600, 12}, CutCase{0xE00, 0xF200, 7 * 7, 0xFE00, 12}),
    [](const testing::TestParamInfo<CutCase>& info) {
        return "Bytes" + std::to_string(info.param.size) + "From" + std::to_string(info.param.base);
    });

TEST(DownloadFrames, BytesRunningPastTheAddressSpaceAreNotCut)
{
    // They would wrap round onto 0x0000, the start of the system program.
    EXPECT_TRUE(CutIntoFrames(pattern(0xE01), 0xF200, EraseApplicationBlock, WriteApplication).empty());
    // 0xF200 + 0xE00 is 0x10000, the first address past the panel's memory, so one byte more no
    // longer fits.
    EXPECT_FALSE(FitsPanelMemory(0xF200, 0xE01));
    EXPECT_TRUE(FitsPanelMemory(0xF200, 0xE00));
}

TEST(DownloadFrames, CommandTable)
{
    struct Row
    {
        std::uint8_t command;
        int replyLength;
        int timeoutMs;
    };
    // Commands 5 to 7 expect a whole 108-byte frame back and command 8 a 100-byte reply; commands
    // 1 to 4 expect 6 bytes.
    for (const Row r : {Row{1, 6, 1000}, Row{2, 6, 500}, Row{3, 6, 1000}, Row{4, 6, 500}, Row{5, 108, 500},
                        Row{6, 108, 500}, Row{7, 108, 500}, Row{8, 100, 2000}}) {
        SCOPED_TRACE(r.command);
        const auto info = CommandReplyInfo(r.command);
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->replyLength, r.replyLength);
        EXPECT_EQ(info->timeoutMs, r.timeoutMs);
        EXPECT_FALSE(CommandTraceName(r.command).isEmpty());
    }
    // Setting and reading the clock keep the values of the command before.
    for (std::uint8_t command : {0, 9, 10, 11, 255})
        EXPECT_FALSE(CommandReplyInfo(command).has_value()) << int(command);
    EXPECT_EQ(CommandTraceName(6), QStringLiteral("06命令.PC完成对ZD-740的操作"));
}

TEST(SendLists, QueryListPreparesThePanelThenAsksForItsStatus)
{
    const TSendList list = BuildQueryList();
    ASSERT_EQ(list.size(), 2u);
    // The query list starts with the same prepare frame a download list sends.
    EXPECT_EQ(list[0].Bytes, PrepareFrame().Bytes);
    EXPECT_EQ(list[1].command(), QueryStatus);
    EXPECT_EQ(FrameChecksum(list[1].Bytes), 0x014F);
}

TEST(SendLists, DownloadListKeepsThePanelsOrder)
{
    TDownloadListParts parts;
    parts.systemFrames = CutIntoFrames(pattern(100), 0x0000, EraseSystemBlock, WriteSystem);
    parts.pictureFrames =
        CutIntoFrames(pattern(10), PictureLibraryAddress, EraseApplicationBlock, WriteApplication);
    parts.image = pattern(150);
    parts.textResource = pattern(20);
    const auto result = BuildDownloadList(parts);
    ASSERT_TRUE(result.ok());

    struct Expected
    {
        int command;
        int address;
        int count;
    };
    // System frames come before the prepare frame. The 0x0800 block is erased and written with
    // FFFF before any other application data, the image then erases and rewrites 0x0800, and the
    // 55AA mark returns only after every part, just before the finish command.
    const Expected expected[] = {
        {1, 0x0000, 0},   {2, 0x0000, 100},                  // system program
        {3, 0x0000, 255},                                    // prepare
        {3, 0x0800, 0},   {4, 0x0800, 2},                    // erase, marked invalid
        {3, 0xB800, 0},   {4, 0xB800, 10},                   // picture library
        {3, 0x0800, 0},   {4, 0x0800, 100}, {4, 0x0864, 50}, // image
        {3, 0xF200, 0},   {4, 0xF200, 20},                   // text resources
        {4, 0x0800, 2},   {6, 0x0000, 0},                    // marked valid, end
    };
    const TSendList& list = result.value();
    ASSERT_EQ(list.size(), std::size(expected));
    for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list[i].command(), expected[i].command);
        EXPECT_EQ(list[i].address(), expected[i].address);
        EXPECT_EQ(list[i].dataCount(), expected[i].count);
    }
    // Index 4 is the FFFF mark and index 12 the 55AA mark, both at 0x0800.
    EXPECT_EQ(list[4].data(), hex("FFFF"));
    EXPECT_EQ(list[12].data(), hex("55AA"));
}

TEST(SendLists, DownloadListWithoutPartsStillMarksTheApplication)
{
    const auto result = BuildDownloadList({});
    ASSERT_TRUE(result.ok());
    // Even with no parts, the list keeps the prepare frame first and the finish command last, with
    // the marking frames between.
    ASSERT_EQ(result.value().size(), 5u);
    EXPECT_EQ(result.value().front().Bytes, PrepareFrame().Bytes);
    EXPECT_EQ(result.value().back().command(), FinishDownload);
}

TEST(SendLists, OversizeImagesAreRefused)
{
    TDownloadListParts image;
    image.image = pattern(MaxImageBytes);
    // An image of exactly MaxImageBytes is accepted; one byte more is refused with text key 378.
    // An oversize text resource is refused too.
    EXPECT_TRUE(BuildDownloadList(image).ok());
    image.image = pattern(MaxImageBytes + 1);
    const auto tooLarge = BuildDownloadList(image);
    ASSERT_FALSE(tooLarge.ok());
    EXPECT_EQ(tooLarge.error().textKey, 378);

    TDownloadListParts texts;
    texts.textResource = pattern(MaxTextResourceBytes + 1);
    EXPECT_FALSE(BuildDownloadList(texts).ok());
}
