/*
 * Encodes block type 33, the screen jump table. It holds the address of the word that selects a
 * screen and that word's data format. Each entry follows as its value and the target screen's
 * address, and the block ends with two 0xFFFF words.
 */
#include "EncodeJumpTable.h"

#include "EncodeParameterBlock.h"
#include "PackAddressGroup.h"
#include "TProgramObj.h"
#include "TRecordBytes.h"

namespace {

constexpr int JumpRole = 2;
constexpr int MaxEntries = 255; // the count is one byte

} // namespace

QByteArray EncodeJumpTable(const TProgramObj& project, const TScreenAddresses& screens)
{
    if (project.Jumps.empty())
        return {};
    const TEncodeContext context{project.PlcCode, false, QStringLiteral("screen jump table")};
    const TLCDBlockObj anchor(TObjectKind::StateText, project.objectContext());
    TRecordBytes block(33, anchor, context);
    // More than 255 entries fail before anything is written, since the count is one byte.
    if (project.Jumps.size() > MaxEntries)
        block.fail(
            QStringLiteral("%1 entries, more than the panel's %2").arg(project.Jumps.size()).arg(MaxEntries));
    block.setU8(3, project.JumpDelay);
    block.setU8(4, 0xFF);
    block.u8(0xFF);
    block.u8(0xFF);
    PackAddressGroup(
        block, {true, TObjectKind::StateText, JumpRole},
        {project.JumpStation, project.JumpAddrType, project.JumpAddr1, project.JumpAddr2, project.JumpAddr3});
    block.u8(project.JumpDataFormat);
    block.u8(std::int64_t(project.Jumps.size()));
    // Targets with no placed screen go to the start screen, or to 0 when that is not placed
    // either.
    const std::uint16_t fallback = screens.orElse(StartScreenNo(project), 0);
    for (const TJumpEntry& entry : project.Jumps) {
        block.int16(entry.JumpValue, "jump value");
        block.u16(screens.orElse(entry.JumpTarget, fallback));
    }
    block.u16(0xFFFF);
    block.u16(0xFFFF);
    return block.finish();
}
