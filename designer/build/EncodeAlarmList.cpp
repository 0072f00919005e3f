#include "EncodeAlarmList.h"

#include "EEncodeError.h"
#include "ObjectDotImages.h"
#include "PackAddressGroup.h"
#include "TProgramObj.h"
#include "TRecordBytes.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int AlarmRole = 6;
constexpr std::size_t MaxAlarms = 255; // the block counts its entries in one byte

// The panel takes the k-th text for the first bit + k. Each entry stands for
// the bit of its row (AlarmRow, counted from the lowest row, which also gives
// the first bit's address), so an empty row between two texts becomes a
// blank text and the texts after it keep their bits. Two entries for one
// row: the first counts.
std::vector<QByteArray> AlarmSlots(const std::vector<TParameterALM>& alarms, std::size_t& first)
{
    const auto lowest = std::min_element(
        alarms.begin(), alarms.end(), [](const auto& a, const auto& b) { return a.AlarmRow < b.AlarmRow; });
    first = std::size_t(lowest - alarms.begin());
    std::int64_t span = 0;
    for (const TParameterALM& a : alarms)
        span = std::max(span, std::int64_t(a.AlarmRow) - lowest->AlarmRow + 1);
    if (span > std::int64_t(MaxAlarms))
        throw EEncodeError(
            QStringLiteral("alarm list: %1 rows from the first text to the last, the panel takes "
                           "at most %2")
                .arg(span)
                .arg(MaxAlarms));
    // A gap is a blank, which the panel draws as an unlit text cell.
    std::vector<QByteArray> texts(static_cast<std::size_t>(span), QByteArray(" "));
    std::vector<bool> taken(texts.size(), false);
    for (const TParameterALM& a : alarms) {
        const std::size_t bit = std::size_t(a.AlarmRow - lowest->AlarmRow);
        if (!taken[bit])
            texts[bit] = a.AlarmText;
        taken[bit] = true;
    }
    return texts;
}

} // namespace

QByteArray EncodeAlarmList(const TProgramObj& project)
{
    if (project.Alarms.empty())
        return {};
    const TEncodeContext context{project.PlcCode, false, QStringLiteral("alarm list")};
    std::size_t firstIndex = 0;
    const std::vector<QByteArray> texts = AlarmSlots(project.Alarms, firstIndex);
    // The block has no object; its head bytes take the flags below.
    const TLCDBlockObj anchor(TObjectKind::AlarmList, project.objectContext());
    TRecordBytes block(32, anchor, context);
    block.setU8(3, project.AlarmBuzzer ? 1 : 0);
    block.setU8(4, project.AlarmBacklight ? 1 : 0);
    block.u8(0xFF);
    const TParameterALM& first = project.Alarms[firstIndex];
    PackAddressGroup(
        block, {false, TObjectKind::AlarmList, AlarmRole},
        {first.AlarmStation, first.AlarmAddrType, first.AlarmAddr1, first.AlarmAddr2, first.AlarmAddr3});
    block.u8(std::int64_t(texts.size()));
    const int language = project.objectContext().language;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const TDotImage image = AlarmTextDotImage(texts[i], language);
        const bool last = i + 1 == texts.size();
        block.u16(std::int64_t(i));
        block.u16(last ? 0xFFFF : image.bytes.size() + 1);
        block.append(image.bytes);
    }
    block.u16(0xFFFF);
    block.u16(0xFFFF);
    return block.finish();
}
