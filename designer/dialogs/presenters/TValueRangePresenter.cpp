/*
 * Asks devroll for a word's value range and keeps it ordered. Clamp uses it to bound typed limit
 * and scale values.
 */
#include "TValueRangePresenter.h"

#include "Devroll.h"
#include "TDataFormatRules.h"

#include <algorithm>

void TValueRangePresenter::Refresh(int plcCode, int kind, int typeIndex, std::int32_t regCount,
                                   std::int32_t dataFormat)
{
    const Devroll::ValueRange range =
        Devroll::Get_numeric_ValueMinMax(plcCode, kind, typeIndex, regCount, dataFormat);
    // A range the wrong way round still bounds the field.
    min_ = std::min(range.min, range.max);
    max_ = std::max(range.min, range.max);
    hex_ = dataFormat == TDataFormatRules::HexBcd;
}

std::int64_t TValueRangePresenter::Clamp(std::int64_t value) const
{
    // std::clamp needs min_ <= max_, which Refresh guarantees by ordering the pair.
    return std::clamp(value, min_, max_);
}
