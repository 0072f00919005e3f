/*
 * Holds one object's binding values: station, type, three address parts and register count. It
 * checks them against the rules of a TAddressFieldsModel. Prepare sets up the model and block
 * mode, and Load takes the stored values. Both end in refreshRules, which selects the type in the
 * model again and reads the register range for words. Every setter clamps into or checks against
 * the current rules.
 */
#include "TBindingPresenter.h"

#include "Devroll.h"

#include <algorithm>

void TBindingPresenter::Prepare(int plcCode, int kind, bool bits)
{
    fields_.Prepare(plcCode, kind, bits);
    // Block mode applies only to word bindings of the two function-block models.
    blockMode_ = !bits && isBlockModel(plcCode);
    refreshRules();
}

void TBindingPresenter::Load(std::int32_t station, std::int32_t type, std::int32_t addr1, std::int32_t addr2,
                             std::int32_t addr3, std::int32_t regCount)
{
    station_ = station;
    // A stored type the model does not have shows the first; the object keeps
    // its own until the user changes something.
    type_ = type >= 0 && type < typeCount() ? type : 0;
    address_ = {addr1, addr2, addr3};
    regCount_ = regCount;
    refreshRules();
}

int TBindingPresenter::typeCount() const
{
    // In block mode the count is the fixed number of block kinds, whatever devroll lists.
    return blockMode_ ? BlockKindCount : int(fields_.types().size());
}

void TBindingPresenter::refreshRules()
{
    fields_.SelectType(type_);
    registerRule_ = {};
    // registerRule_ was just reset to not editable with 1..1, so bit bindings keep that rule.
    if (fields_.bits())
        return;
    const Devroll::RegisterCount rule =
        Devroll::Get_numeric_regiers_deflaut(plcCode(), fields_.kind(), type_);
    registerRule_.editable = rule.editable;
    registerRule_.min = std::min(rule.min, rule.max);
    registerRule_.max = std::max(rule.min, rule.max);
}

std::int32_t TBindingPresenter::SetStation(std::int64_t typed)
{
    const auto& s = fields_.station();
    // The upper bound is never below the lower one, even for reversed station bounds.
    return station_ = std::int32_t(std::clamp<std::int64_t>(typed, s.min, std::max(s.min, s.max)));
}

void TBindingPresenter::SetType(int index)
{
    if (index < 0 || index >= typeCount())
        return;
    type_ = index;
    refreshRules();
    // Each held part is sent through SetAddress, so shown parts are clamped into the new ranges
    // and hidden ones keep their value.
    for (int part = 0; part < 3; ++part)
        SetAddress(part, address_[std::size_t(part)]);
    regCount_ = std::clamp(regCount_, registerRule_.min, registerRule_.max);
    // A kind without the property check box has its second part cleared.
    if (!blockFlagOffered() && blockMode_)
        address_[1] = 0;
}

bool TBindingPresenter::partShown(int part) const
{
    if (blockMode_ && part > 0)
        return false;
    return fields_.parts().at(std::size_t(part)).visible;
}

std::int32_t TBindingPresenter::SetAddress(int part, std::int64_t typed)
{
    const auto& p = fields_.parts().at(std::size_t(part));
    std::int32_t& held = address_.at(std::size_t(part));
    // A part the user does not see is not the user's to change.
    if (partShown(part))
        held = std::int32_t(std::clamp<std::int64_t>(typed, p.min, p.max));
    return held;
}

bool TBindingPresenter::SetRegCount(std::int64_t typed)
{
    // A count outside the range is refused, not clamped, and the held count stays.
    if (typed < registerRule_.min || typed > registerRule_.max)
        return false;
    regCount_ = std::int32_t(typed);
    return true;
}

void TBindingPresenter::SetBlockFlag(bool on)
{
    if (blockFlagOffered())
        address_[1] = on ? 1 : 0;
}

bool TBindingPresenter::inputPossible() const
{
    return !fields_.bits() && Devroll::Get_numeric_setengabled(plcCode(), fields_.kind(), type_);
}
