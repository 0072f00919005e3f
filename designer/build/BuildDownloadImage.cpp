/*
 * Turns a project into the byte image downloaded to the panel. BuildDownloadImage runs the steps
 * in a fixed order. buildScreens encodes every screen into a Tpagerecord while jump targets are
 * still screen numbers. placeScreens gives each page its panel address in TBuild's
 * TScreenAddresses, and linkScreens then rewrites jump keys and the header's up and down fields
 * into addresses. Only after that are the jump and alarm page tables encoded, since they need
 * those addresses. The image is laid out as head, parameter block, screens and optional blocks,
 * and the block addresses are written back into the parameter block before the checksum.
 */
#include "BuildDownloadImage.h"

#include "EEncodeError.h"
#include "EncodeAlarmList.h"
#include "EncodeAlarmPageTable.h"
#include "EncodeJumpTable.h"
#include "EncodeParameterBlock.h"
#include "EncodeScreenObjects.h"
#include "GbkCodec.h"
#include "LogWriters.h"
#include "TProgramObj.h"
#include "TScreenAddresses.h"
#include "Tpageobj.h"
#include "Tpagerecord.h"

#include <QTime>
#include <algorithm>

namespace {

constexpr int PackCodeTrace = 1;
constexpr int AlarmCodeTrace = 4;
constexpr int TraceBytesPerLine = 100;
// The fixed part of a screen header; the description's bytes follow it, up to MaxDescriptionBytes
// of them.
constexpr int HeaderBytes = 13;
constexpr int MaxDescriptionBytes = 32;
// These are the record type and offsets of a function key record as EncodeFunctionKey writes it:
// the action byte, the alarm list flag and the two-byte target that patchJumpKeys rewrites.
constexpr int FunctionKeyBlock = 2;
constexpr int KeyAction = 11;
constexpr int KeyToAlarmList = 12;
constexpr int KeyTarget = 13;
constexpr int JumpAction = 1;
// A one-byte record that ends each screen's records.
constexpr char EndRecord = char(0xFF);

// Image offsets become panel addresses by adding LoadAddress; the result keeps only 16 bits.
std::uint16_t panelAddress(qsizetype imageOffset)
{
    return std::uint16_t(imageOffset + TDownloadImage::LoadAddress);
}

// Writes the low 16 bits high byte first: 0x1234 becomes 0x12, 0x34.
void put16(QByteArray& bytes, qsizetype at, std::uint32_t value)
{
    bytes[at] = char(value >> 8);
    bytes[at + 1] = char(value);
}

// An up or down screen that does not exist falls back to the screen's own number, so the key stays
// on its own screen.
std::int32_t existingOr(const TProgramObj& project, std::int32_t screenNo, std::int32_t fallback)
{
    return project.FindScreen(screenNo) ? screenNo : fallback;
}

QByteArray screenHeader(const Tpagerecord& page, int language)
{
    // Whole characters only: the panel would read half a Chinese character
    // together with the byte after the description.
    const QByteArray text = GbkCodec::cutToBytes(page.description, MaxDescriptionBytes);
    QByteArray h(HeaderBytes, '\0');
    // Byte 2 is the header's total length, so a 10-byte description gives 23. Bytes 5-6 and 9-10
    // stay zero here; linkScreens writes the up and down screen addresses into them.
    h[2] = char(HeaderBytes + text.size());
    h[3] = char(page.screenNo);
    h[4] = char(page.upScreen);
    h[8] = char(page.downScreen);
    h[11] = char(language);
    h[12] = char(text.size());
    return h + text;
}

int objectCount(const TProgramObj& project)
{
    // Only objects not marked deleted count toward the progress total.
    int n = 0;
    for (const auto& screen : project.Screens)
        n += int(std::count_if(screen->Objects.begin(), screen->Objects.end(),
                               [](const auto& o) { return !o->DeleteMark; }));
    return n;
}

// A jump key carries a screen number (or the alarm list mark) until the
// addresses are known.
void patchJumpKeys(Tpagerecord& page, const TScreenAddresses& screens, std::uint16_t alarmList)
{
    for (QByteArray& r : page.records) {
        // Only records long enough to hold the target, of function key type and with the jump
        // action, are changed; all other records pass untouched.
        if (r.size() < KeyTarget + 2 || std::uint8_t(r[0]) != FunctionKeyBlock ||
            std::uint8_t(r[KeyAction]) != JumpAction)
            continue;
        if (r[KeyToAlarmList] != 0) {
            put16(r, KeyTarget, alarmList);
            continue;
        }
        // The target holds the screen number big-endian. A number with no placed screen jumps to
        // the key's own screen.
        const int target = (std::uint8_t(r[KeyTarget]) << 8) | std::uint8_t(r[KeyTarget + 1]);
        put16(r, KeyTarget, screens.orElse(target, page.address));
    }
}

// This is what the screen pass hands to the later steps. screens stays empty until placeScreens
// fills it.
struct TBuild
{
    // This is set only when the build stopped past the panel limit; pages then ends with that
    // screen.
    std::optional<std::int32_t> stoppedAtScreen;
    std::vector<Tpagerecord> pages;
    TScreenAddresses screens;
    bool usesPassword = false;
    std::vector<QString> warnings;
};

// The image keeps one byte per screen number: numbers the byte cannot hold
// would collide on the panel.
void checkScreenNumber(const Tpageobj& screen)
{
    if (screen.ScreenNo < 0 || screen.ScreenNo > 255)
        throw EEncodeError(QStringLiteral("screen %1: the panel knows screens 0 to 255 only; "
                                          "give it a number in that range")
                               .arg(screen.ScreenNo));
}

void buildScreens(TBuild& b, const TProgramObj& project, const TImageOptions& options,
                  const ProjectProgress& progress)
{
    const int language = project.objectContext().language;
    const bool packTraces = options.packTraces;
    // The count covers the head, the parameter block and the screens only; the alarm list and
    // tables are added later.
    qsizetype imageBytes = TDownloadImage::HeadBytes + TDownloadImage::ParameterBytes;
    for (int i = 0; i < project.ScreenCount(); ++i) {
        const Tpageobj& screen = *project.Screens[std::size_t(i)];
        checkScreenNumber(screen);
        Tpagerecord page;
        page.index = i;
        page.screenNo = screen.ScreenNo;
        page.upScreen = existingOr(project, screen.UpScreen, screen.ScreenNo);
        page.downScreen = existingOr(project, screen.DownScreen, screen.ScreenNo);
        page.description = screen.Description;
        page.header = screenHeader(page, language);
        const TEncodeContext context{project.PlcCode, project.objectContext().keyCodeVariant,
                                     QStringLiteral("screen %1").arg(screen.ScreenNo), packTraces};
        TEncodedObject encoded = EncodeScreenObjects(screen, context, progress);
        // A single key or register with a password sets the flag for the whole image, and the
        // parameter block receives it.
        b.usesPassword = b.usesPassword || encoded.usesPassword;
        b.warnings.insert(b.warnings.end(), encoded.warnings.begin(), encoded.warnings.end());
        page.records = std::move(encoded.records);
        page.records.push_back(QByteArray(1, EndRecord));
        imageBytes += page.size();
        b.pages.push_back(std::move(page));
        // The screens alone are past the panel's memory: the image can only grow.
        if (options.stopPastPanelLimit && !TDownloadImage::FitsPanel(int(imageBytes))) {
            // The page that crossed the limit is already in pages; the screens after it are never
            // encoded.
            b.stoppedAtScreen = screen.ScreenNo;
            return;
        }
    }
}

// Gives each screen its address; answers the address after the last screen.
qsizetype placeScreens(TBuild& b)
{
    // The first screen starts right after the head and parameter block, so the bytes
    // BuildDownloadImage writes before the screens must total HeadBytes + ParameterBytes. With
    // pages of 100 and 60 bytes, the second page starts 100 bytes after the first and the answer
    // is 160 past the start.
    qsizetype offset = TDownloadImage::HeadBytes + TDownloadImage::ParameterBytes;
    for (Tpagerecord& page : b.pages) {
        page.address = panelAddress(offset);
        b.screens.set(page.screenNo, page.address);
        offset += page.size();
    }
    return offset;
}

void linkScreens(TBuild& b, std::uint16_t alarmList)
{
    // Needs placeScreens to have run, because every lookup reads the addresses it stored. upScreen
    // and downScreen already name an existing screen or the page's own, so the fallback only
    // covers a number with no placed page.
    for (Tpagerecord& page : b.pages) {
        patchJumpKeys(page, b.screens, alarmList);
        put16(page.header, 5, b.screens.orElse(page.upScreen, page.address));
        put16(page.header, 9, b.screens.orElse(page.downScreen, page.address));
    }
}

// Appends a program-level block and answers its panel address, 0 when absent.
std::uint16_t appendBlock(QByteArray& image, const QByteArray& block)
{
    // An empty block adds no bytes and leaves 0 in its parameter slot.
    if (block.isEmpty())
        return 0;
    const std::uint16_t address = panelAddress(image.size());
    image.append(block);
    return address;
}

void traceLines(int kind, const QByteArray& bytes, const QString& prefix, const QString& suffix)
{
    // A dump of 250 bytes becomes lines of 100, 100 and 50.
    for (qsizetype at = 0; at < bytes.size(); at += TraceBytesPerLine)
        AppendTrace(kind, HexBytesText(bytes.mid(at, TraceBytesPerLine), prefix, suffix));
}

void traceImage(const QByteArray& image)
{
    const QString time = QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
    const QString rule = QStringLiteral("---------------");
    AppendTrace(PackCodeTrace, rule + time + QStringLiteral("数据长度=:%1").arg(image.size()));
    AppendTrace(PackCodeTrace, rule + time + QStringLiteral("------------------"));
    traceLines(PackCodeTrace, image, QStringLiteral(" "), QString());
    AppendTrace(PackCodeTrace, QStringLiteral("---------------end------------------"));
}

} // namespace

TDownloadImage BuildDownloadImage(const TProgramObj& project, const TImageOptions& options,
                                  const ProjectProgress& progress)
{
    const ProjectProgress::EndGuard end(progress);
    // The progress bar starts only when there are two or more objects.
    const int total = objectCount(project);
    if (total > 1)
        progress.start(total);

    TBuild b;
    buildScreens(b, project, options, progress);
    // A stopped build answers no bytes and no sections, only the screen it stopped at and the
    // warnings so far. The alarm list and tables are never encoded.
    if (b.stoppedAtScreen) {
        TDownloadImage stopped;
        stopped.stoppedAtScreen = b.stoppedAtScreen;
        stopped.warnings = b.warnings;
        return stopped;
    }
    const QByteArray alarmList = EncodeAlarmList(project);
    if (options.alarmTraces)
        traceLines(AlarmCodeTrace, alarmList, QStringLiteral(" "), QStringLiteral(" "));
    const qsizetype screensEnd = placeScreens(b);
    // The alarm list is the first block appended after the screens, so its address is the one
    // right after the last screen.
    linkScreens(b, panelAddress(screensEnd));

    TDownloadImage result;
    result.warnings = b.warnings;
    QByteArray jumpTable, alarmPages;
    // The jump and alarm page tables are built only with jump support; otherwise they stay empty
    // and their parameter slots get 0.
    if (options.jumpSupport) {
        jumpTable = EncodeJumpTable(project, b.screens);
        alarmPages = EncodeAlarmPageTable(project, b.screens, result.warnings);
    }
    // Encoded after placement because it takes the screen addresses.
    const QByteArray parameters = EncodeParameterBlock(project, b.screens, b.usesPassword);

    QByteArray& image = result.bytes;
    // The head is two 0xFF bytes, then a 30-byte name field whose first byte is the text set id,
    // then two zero bytes.
    image.append(char(0xFF)).append(char(0xFF));
    QByteArray name(30, '\0');
    name[0] = char(options.textSetId);
    image.append(name).append(2, '\0');
    // The parameter block's position is kept so the block addresses can be written into it once
    // the blocks are appended.
    const qsizetype parametersAt = image.size();
    image.append(parameters);
    for (const Tpagerecord& page : b.pages) {
        result.sections.push_back({page.screenNo, page.address, page.size()});
        image.append(page.header);
        for (const QByteArray& record : page.records)
            image.append(record);
    }
    // The blocks are appended in this order: alarm list, jump table, alarm page table. Each one's
    // address goes into its slot of the parameter block.
    put16(image, parametersAt + ParameterOffset::AlarmList, appendBlock(image, alarmList));
    put16(image, parametersAt + ParameterOffset::JumpTable, appendBlock(image, jumpTable));
    put16(image, parametersAt + ParameterOffset::AlarmPageTable, appendBlock(image, alarmPages));
    // Written last, once every other byte is final.
    put16(image, TDownloadImage::ChecksumOffset, TDownloadImage::Checksum(image));
    if (options.packTraces)
        traceImage(image);
    return result;
}
