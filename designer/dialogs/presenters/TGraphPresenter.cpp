/*
 * Holds the rules the bar graph and trend chart panels share. Each setter clamps what was typed
 * and answers the value now held. Position fits against the panel through TPositionRules, and a
 * size change pulls the graph back onto the panel. A change of data format or binding refreshes
 * the scale range, and once the object is loaded it also clamps both scale values into that range.
 */
#include "TGraphPresenter.h"

void TGraphPresenter::PrepareForPlc(int plcCode)
{
    // Until LoadGraph runs again, refreshScaleRange only updates the range and leaves the scale
    // values as they are.
    loaded_ = false;
    binding_.Prepare(plcCode, kind_, false);
}

void TGraphPresenter::keepOnPanel()
{
    x_ = TPositionRules::FitPosition(x_, width_, TLCDBlockObj::PanelWidth);
    y_ = TPositionRules::FitPosition(y_, height_, TLCDBlockObj::PanelHeight);
}

std::int32_t TGraphPresenter::SetX(std::int64_t typed)
{
    return x_ = TPositionRules::FitPosition(typed, width_, TLCDBlockObj::PanelWidth);
}

std::int32_t TGraphPresenter::SetY(std::int64_t typed)
{
    return y_ = TPositionRules::FitPosition(typed, height_, TLCDBlockObj::PanelHeight);
}

std::int32_t TGraphPresenter::SetWidth(std::int64_t typed)
{
    width_ = std::int32_t(std::clamp<std::int64_t>(typed, MinSize, TLCDBlockObj::PanelWidth));
    // Width first, then position, because a wider graph may no longer fit at its X: X at
    // PanelWidth-16 with a new width of 32 moves back to PanelWidth-32.
    keepOnPanel();
    widthChanged();
    return width_;
}

std::int32_t TGraphPresenter::SetHeight(std::int64_t typed)
{
    height_ = std::int32_t(std::clamp<std::int64_t>(typed, MinSize, TLCDBlockObj::PanelHeight));
    keepOnPanel();
    return height_;
}

void TGraphPresenter::SetHexBcd(bool on)
{
    format_.SetHexBcd(on);
    refreshScaleRange();
}

bool TGraphPresenter::SetSigned(bool on)
{
    format_.SetSigned(on);
    refreshScaleRange();
    return format_.isSigned();
}

void TGraphPresenter::BindingChanged()
{
    refreshScaleRange();
}

void TGraphPresenter::refreshScaleRange()
{
    range_.Refresh(binding_.plcCode(), kind_, binding_.typeIndex(), binding_.regCount(), format_.format());
    // Before loading finishes, only the range changes, so the scale is shown as the object stored
    // it.
    if (!loaded_)
        return;
    fullScale_ = range_.Clamp(fullScale_);
    zeroScale_ = range_.Clamp(zeroScale_);
}

std::int64_t TGraphPresenter::SetFullScale(std::int64_t typed)
{
    return fullScale_ = range_.Clamp(typed);
}

std::int64_t TGraphPresenter::SetZeroScale(std::int64_t typed)
{
    return zeroScale_ = range_.Clamp(typed);
}
