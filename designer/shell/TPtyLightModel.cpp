/*
 * Holds a lamp's editable values apart from the lamp: LoadObject copies them in, the Set rules
 * clamp each typed value, and Apply writes them all back and keeps the lamp on the panel.
 */
#include "TPtyLightModel.h"

#include "TLcdLight.h"

#include <algorithm>

// Example with size 16 and limit 128: 120 gives 112, because 120 + 16 passes 128; -3 gives 0; an
// object wider than the limit gives 0.
std::int32_t TPtyLightModel::FitPosition(std::int64_t typed, std::int32_t size, std::int32_t limit)
{
    if (typed < 0)
        return 0;
    if (typed + size > limit)
        return std::max(0, limit - size);
    return std::int32_t(typed);
}

void TPtyLightModel::PrepareForPlc(int plcCode)
{
    loaded_ = false;
    fields_.Prepare(plcCode, Kind);
}

void TPtyLightModel::LoadObject(const TLcdLight& lamp)
{
    x_ = lamp.X;
    y_ = lamp.Y;
    station_ = lamp.StationNo;
    doubleSize_ = lamp.DoubleSize;
    shape_ = lamp.Shape;
    logic_ = lamp.Logic;
    // A stored type the model no longer has shows the first; the lamp keeps
    // its own until the user changes something.
    fields_.SelectType(lamp.AddrType >= 0 && lamp.AddrType < fields_.types().size() ? lamp.AddrType : 0);
    // The addresses are taken as stored, not clamped into the type's part rules.
    address_ = {lamp.Addr1, lamp.Addr2, lamp.Addr3};
    loaded_ = true;
}

void TPtyLightModel::ShowPosition(const TLcdLight& lamp)
{
    x_ = lamp.X;
    y_ = lamp.Y;
}

void TPtyLightModel::Apply(TLcdLight& lamp) const
{
    lamp.StationNo = station_;
    lamp.AddrType = fields_.typeIndex();
    lamp.Addr1 = address_[0];
    lamp.Addr2 = address_[1];
    lamp.Addr3 = address_[2];
    lamp.Shape = std::uint8_t(shape_);
    lamp.Logic = std::uint8_t(logic_);
    lamp.DoubleSize = doubleSize_;
    // Refit comes first, so the position is fitted against the lamp's new Width and Height.
    lamp.Refit();
    // A lamp grown to double size near the edge must stay on the panel.
    lamp.X = FitPosition(x_, lamp.Width, TLCDBlockObj::PanelWidth);
    lamp.Y = FitPosition(y_, lamp.Height, TLCDBlockObj::PanelHeight);
}

std::int32_t TPtyLightModel::SetX(std::int64_t typed)
{
    return x_ = FitPosition(typed, size(), TLCDBlockObj::PanelWidth);
}

std::int32_t TPtyLightModel::SetY(std::int64_t typed)
{
    return y_ = FitPosition(typed, size(), TLCDBlockObj::PanelHeight);
}

std::int32_t TPtyLightModel::SetStation(std::int64_t typed)
{
    const auto& s = fields_.station();
    return station_ = std::int32_t(std::clamp<std::int64_t>(typed, s.min, std::max(s.min, s.max)));
}

void TPtyLightModel::SetType(int index)
{
    // An index outside the list, such as the -1 a cleared combo box emits, leaves the type as it
    // is.
    if (index < 0 || index >= fields_.types().size())
        return;
    fields_.SelectType(index);
    // Each held address goes through SetAddress again, so it is clamped into the new type's rules;
    // hidden parts keep theirs.
    for (int part = 0; part < 3; ++part)
        SetAddress(part, address_[std::size_t(part)]);
}

std::int32_t TPtyLightModel::SetAddress(int part, std::int64_t typed)
{
    const auto& p = fields_.parts().at(std::size_t(part));
    std::int32_t& held = address_.at(std::size_t(part));
    // A hidden part is not the user's to change; its value stays as stored.
    if (p.visible)
        held = std::int32_t(std::clamp<std::int64_t>(typed, p.min, p.max));
    return held;
}

void TPtyLightModel::SetDoubleSize(bool on)
{
    doubleSize_ = on;
    // With a limit of 128, X 100 stays at single size but becomes 96 at double size.
    x_ = FitPosition(x_, size(), TLCDBlockObj::PanelWidth);
    y_ = FitPosition(y_, size(), TLCDBlockObj::PanelHeight);
}

void TPtyLightModel::SetShape(int shape)
{
    // Any value but 1 stores 0.
    shape_ = shape == 1 ? 1 : 0;
}

void TPtyLightModel::SetLogic(int logic)
{
    logic_ = logic == 1 ? 1 : 0;
}
