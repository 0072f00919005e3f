/*
 * Holds one object's block address and applies the panel's change rules to it. Load copies stored
 * values almost unchecked. Each setter ignores input outside the table's bounds and then drops the
 * time base of an item that is no time. limitRange and FitLimits bound the owner's limit fields by
 * the current item's range.
 */
#include "TLogoBlockPresenter.h"

#include <algorithm>

void TLogoBlockPresenter::SetOwner(int kind)
{
    owner_ = kind;
}

void TLogoBlockPresenter::Prepare(int plcCode)
{
    plcCode_ = plcCode;
    loaded_ = false;
}

void TLogoBlockPresenter::Load(int type, std::int64_t number, int item, int timeBase, bool parameterMode)
{
    // What the object holds is shown as it is; the rules apply from the
    // first change on.
    type_ = type;
    // Clamped only so the value fits the field: 3000000000 becomes 2147483647, while a stored 0 or
    // 500 stays outside 1 to 130.
    number_ = std::int32_t(std::clamp<std::int64_t>(number, INT32_MIN, INT32_MAX));
    item_ = item;
    timeBase_ = timeBase;
    if (owner_ == TObjectKind::Key)
        mode_ = TLogoBlockTable::Parameter;
    else if (owner_ == TObjectKind::Register)
        mode_ = parameterMode ? TLogoBlockTable::Parameter : TLogoBlockTable::CurrentValue;
    else
        mode_ = TLogoBlockTable::CurrentValue;
    loaded_ = true;
}

void TLogoBlockPresenter::SetBlockType(int type)
{
    if (!TLogoBlockTable::validType(type))
        return;
    type_ = type;
    // In parameter mode, item 3 of type 9 (four parameters) becomes item 1 on type 10 (two).
    item_ = std::clamp(item_, 0, std::max(0, itemCount() - 1));
    selectionChanged();
}

std::int32_t TLogoBlockPresenter::SetBlockNumber(std::int64_t typed)
{
    // Returns the stored number so the caller can show the corrected value: 0 becomes 1, 500
    // becomes 130.
    return number_ = std::int32_t(
               std::clamp<std::int64_t>(typed, TLogoBlockTable::MinNumber, TLogoBlockTable::MaxNumber));
}

void TLogoBlockPresenter::SetItem(int item)
{
    if (item < 0 || item >= itemCount())
        return;
    item_ = item;
    selectionChanged();
}

void TLogoBlockPresenter::SetTimeBase(int timeBase)
{
    if (timeBase < 0 || timeBase >= TLogoBlockTable::TimeBaseCount)
        return;
    timeBase_ = timeBase;
    selectionChanged();
}

void TLogoBlockPresenter::SetMode(int mode)
{
    if (!modeChoosable())
        return;
    mode_ = mode == TLogoBlockTable::Parameter ? TLogoBlockTable::Parameter : TLogoBlockTable::CurrentValue;
    item_ = 0;
    timeBase_ = 0;
    selectionChanged();
}

void TLogoBlockPresenter::selectionChanged()
{
    // Only times have a time base; the panel reads 0 for every other item.
    if (!timeItem())
        timeBase_ = 0;
}

TLogoBlockPresenter::Range TLogoBlockPresenter::limitRange(bool signedFormat) const
{
    Range range = itemRange();
    // Only the minimum is lifted: a threshold's -20000 to 20000 becomes 0 to 20000.
    if (!signedFormat)
        range.min = std::max<std::int64_t>(range.min, 0);
    range.max = std::max(range.max, range.min);
    return range;
}

TLogoBlockPresenter::Limits TLogoBlockPresenter::FitLimits(std::int64_t upper, std::int64_t lower,
                                                           bool signedFormat) const
{
    const Range range = limitRange(signedFormat);
    // Each limit is clamped on its own and their order is kept: unsigned, upper 30000 and lower -5
    // on a threshold give 20000 and 0.
    return {std::clamp(upper, range.min, range.max), std::clamp(lower, range.min, range.max)};
}
