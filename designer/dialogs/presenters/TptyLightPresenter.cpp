/*
 * Holds a lamp's fields apart from the lamp itself and writes them back with Apply. size() gives
 * 16 dots, or 32 with double size, so the setters can keep the position on the panel without a
 * lamp object. Apply writes the binding and look, refits the lamp, then fits X and Y with the
 * lamp's own refitted Width and Height.
 */
#include "TptyLightPresenter.h"

#include "TLcdLight.h"
#include "TPositionRules.h"

void TptyLightPresenter::PrepareForPlc(int plcCode)
{
    loaded_ = false;
    binding_.Prepare(plcCode, TObjectKind::Lamp, true);
}

void TptyLightPresenter::LoadObject(const TLcdLight& lamp)
{
    x_ = lamp.X;
    y_ = lamp.Y;
    doubleSize_ = lamp.DoubleSize;
    shape_ = lamp.Shape;
    logic_ = lamp.Logic;
    binding_.LoadFrom(lamp);
    loaded_ = true;
}

void TptyLightPresenter::ShowPosition(const TLcdLight& lamp)
{
    x_ = lamp.X;
    y_ = lamp.Y;
}

void TptyLightPresenter::Apply(TLcdLight& lamp) const
{
    binding_.ApplyTo(lamp);
    lamp.Shape = std::uint8_t(shape_);
    lamp.Logic = std::uint8_t(logic_);
    lamp.DoubleSize = doubleSize_;
    lamp.Refit();
    // A lamp grown to double size near the edge must stay on the panel.
    lamp.X = TPositionRules::FitPosition(x_, lamp.Width, TLCDBlockObj::PanelWidth);
    lamp.Y = TPositionRules::FitPosition(y_, lamp.Height, TLCDBlockObj::PanelHeight);
}

std::int32_t TptyLightPresenter::SetX(std::int64_t typed)
{
    return x_ = TPositionRules::FitPosition(typed, size(), TLCDBlockObj::PanelWidth);
}

std::int32_t TptyLightPresenter::SetY(std::int64_t typed)
{
    return y_ = TPositionRules::FitPosition(typed, size(), TLCDBlockObj::PanelHeight);
}

void TptyLightPresenter::SetDoubleSize(bool on)
{
    // Turning double size on fits both coordinates again with the 32-dot size, so a lamp near an
    // edge does not overhang.
    doubleSize_ = on;
    x_ = TPositionRules::FitPosition(x_, size(), TLCDBlockObj::PanelWidth);
    y_ = TPositionRules::FitPosition(y_, size(), TLCDBlockObj::PanelHeight);
}

void TptyLightPresenter::SetShape(int shape)
{
    // Any value other than 1 becomes 0; SetLogic below follows the same rule.
    shape_ = shape == 1 ? 1 : 0;
}

void TptyLightPresenter::SetLogic(int logic)
{
    logic_ = logic == 1 ? 1 : 0;
}
