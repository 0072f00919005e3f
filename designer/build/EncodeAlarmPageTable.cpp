/*
 * Encodes block type 34, which maps the entries of project.BitJumps to screen addresses. Each
 * entry's AlarmText is read as a screen number and written together with that screen's panel
 * address. The address the block names is that of the first entry. An entry whose text is no
 * number is left out with a warning, so the count byte is written after the loop.
 */
#include "EncodeAlarmPageTable.h"

#include "EncodeParameterBlock.h"
#include "PackAddressGroup.h"
#include "TProgramObj.h"
#include "TRecordBytes.h"

#include <optional>

namespace {

constexpr int AlarmRole = 6;
constexpr int MaxEntries = 255; // the count is one byte

// Trims the text and parses an unsigned number: " 12 " gives 12, while "abc" and "70000" give
// none.
std::optional<std::uint16_t> screenNumber(const QByteArray& text)
{
    bool ok = false;
    const uint n = text.trimmed().toUInt(&ok);
    if (!ok || n > 0xFFFF)
        return std::nullopt;
    return std::uint16_t(n);
}

} // namespace

QByteArray EncodeAlarmPageTable(const TProgramObj& project, const TScreenAddresses& screens,
                                std::vector<QString>& warnings)
{
    if (project.BitJumps.empty())
        return {};
    const TEncodeContext context{project.PlcCode, false, QStringLiteral("alarm page table")};
    const TLCDBlockObj anchor(TObjectKind::AlarmList, project.objectContext());
    TRecordBytes block(34, anchor, context);
    block.setU8(3, project.JumpDelay);
    block.setU8(4, project.AlarmBacklight ? 1 : 0);
    block.u8(0xFF);
    const TParameterALM& first = project.BitJumps.front();
    PackAddressGroup(
        block, {false, TObjectKind::AlarmList, AlarmRole},
        {first.AlarmStation, first.AlarmAddrType, first.AlarmAddr1, first.AlarmAddr2, first.AlarmAddr3});
    // A placeholder for the count, patched once the skipped entries are known.
    const int countAt = block.size();
    block.u8(0);
    // A number with no placed screen goes to the start screen, or to 0 when that screen is not
    // placed either.
    const std::uint16_t fallback = screens.orElse(StartScreenNo(project), 0);
    int count = 0;
    for (const TParameterALM& entry : project.BitJumps) {
        const std::optional<std::uint16_t> n = screenNumber(entry.AlarmText);
        if (!n) {
            warnings.push_back(QStringLiteral("data is not integer value!"));
            continue;
        }
        if (++count > MaxEntries)
            block.fail(QStringLiteral("more than the panel's %1 entries").arg(MaxEntries));
        block.u16(*n);
        block.u16(screens.orElse(*n, fallback));
    }
    block.setU8(countAt, count);
    block.u16(0xFFFF);
    block.u16(0xFFFF);
    return block.finish();
}
