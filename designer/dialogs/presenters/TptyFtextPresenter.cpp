/*
 * Keeps the register panel's fields apart from the TLcdFText and writes them all back in Apply,
 * which rebuilds the placeholder and refits the object. Width and height are derived from digits,
 * decimals, data format and double size, so each change to these pulls X and Y back onto the
 * panel. The limit range follows binding and data format, and the four limits are clamped only
 * once LoadObject has finished. Input and password are tied to what the binding allows.
 */
#include "TptyFtextPresenter.h"

#include "TLcdFText.h"
#include "TPositionRules.h"

#include <algorithm>

void TptyFtextPresenter::PrepareForPlc(int plcCode)
{
    loaded_ = false;
    binding_.Prepare(plcCode, TObjectKind::Register, false);
}

void TptyFtextPresenter::LoadObject(const TLcdFText& reg)
{
    // Not loaded until the end: the range below must not clamp the stored limits.
    loaded_ = false;
    x_ = reg.X;
    y_ = reg.Y;
    loadedWidth_ = reg.Width;
    loadedHeight_ = reg.Height;
    doubleSize_ = reg.DoubleSize;
    reverse_ = reg.Reverse;
    digits_ = reg.Digits;
    decimals_ = reg.Decimals;
    format_.Load(reg.DataFormat);
    binding_.LoadFrom(reg, reg.RegCount);
    inputEnabled_ = reg.InputEnabled;
    inputPassword_ = reg.InputPassword;
    limitEnabled_ = reg.LimitEnabled;
    // Any stored value other than Project reads as Original.
    limitOn_ = reg.LimitOn == Project ? Project : Original;
    inputMax_ = reg.InputMax;
    inputMin_ = reg.InputMin;
    engMax_ = reg.EngMax;
    engMin_ = reg.EngMin;
    // The fields show the range; the stored limits stay until something changes it.
    refreshLimitRange();
    loaded_ = true;
}

void TptyFtextPresenter::ShowPosition(const TLcdFText& reg)
{
    x_ = reg.X;
    y_ = reg.Y;
}

void TptyFtextPresenter::Apply(TLcdFText& reg) const
{
    binding_.ApplyTo(reg);
    reg.RegCount = binding_.regCount();
    reg.InputEnabled = inputEnabled_;
    reg.InputPassword = inputPassword_;
    reg.LimitEnabled = limitEnabled_;
    reg.LimitOn = limitOn_;
    reg.InputMax = inputMax_;
    reg.InputMin = inputMin_;
    reg.EngMax = engMax_;
    reg.EngMin = engMin_;
    reg.DoubleSize = doubleSize_;
    reg.Reverse = reverse_;
    reg.Digits = digits_;
    reg.Decimals = decimals_;
    // The rules never hold HEX/BCD and Signed together, so a HEX/BCD register is stored unsigned.
    reg.DataFormat = format_.format();
    reg.Signed = format_.isSigned();
    reg.X = x_;
    reg.Y = y_;
    // The placeholder depends on the digits, decimals and format just written, so it must come
    // after them.
    reg.RefreshPlaceholder();
    // The placeholder is no typed text: a register too wide for the panel
    // keeps it (cut to the panel) instead of falling back to an older text.
    reg.PrevText = reg.Text;
    reg.Fit();
}

std::int32_t TptyFtextPresenter::width() const
{
    const std::int32_t scale = doubleSize_ ? 2 : 1;
    const auto length = std::int32_t(TLcdFText::Placeholder(digits_, decimals_, format_.format()).size());
    // The width is at least the loaded width and at most the panel width. For example, a
    // 7-character placeholder with double size needs 8*2*7 = 112.
    return std::min(TLCDBlockObj::PanelWidth, std::max(loadedWidth_, 8 * scale * length));
}

std::int32_t TptyFtextPresenter::height() const
{
    // The height is 16, or 32 with double size, unless the loaded height is larger, and it is
    // capped at the panel height.
    return std::min(TLCDBlockObj::PanelHeight, std::max(loadedHeight_, doubleSize_ ? 32 : 16));
}

void TptyFtextPresenter::keepOnPanel()
{
    x_ = TPositionRules::FitPosition(x_, width(), TLCDBlockObj::PanelWidth);
    y_ = TPositionRules::FitPosition(y_, height(), TLCDBlockObj::PanelHeight);
}

std::int32_t TptyFtextPresenter::SetX(std::int64_t typed)
{
    return x_ = TPositionRules::FitPosition(typed, width(), TLCDBlockObj::PanelWidth);
}

std::int32_t TptyFtextPresenter::SetY(std::int64_t typed)
{
    return y_ = TPositionRules::FitPosition(typed, height(), TLCDBlockObj::PanelHeight);
}

void TptyFtextPresenter::SetDoubleSize(bool on)
{
    doubleSize_ = on;
    formatChanged();
}

void TptyFtextPresenter::SetReverse(bool on)
{
    reverse_ = on;
}

std::int32_t TptyFtextPresenter::SetDigits(std::int64_t typed)
{
    // More digits widen the register, so X is refitted.
    digits_ = std::int32_t(std::clamp<std::int64_t>(typed, MinDigits, MaxDigits));
    keepOnPanel();
    return digits_;
}

std::int32_t TptyFtextPresenter::maxDecimals() const
{
    return doubleSize_ && format_.isSigned() ? 9 : 10;
}

std::int32_t TptyFtextPresenter::SetDecimals(std::int64_t typed)
{
    // With double size and Signed, a typed 10 gives 9.
    decimals_ = std::int32_t(std::clamp<std::int64_t>(typed, 0, maxDecimals()));
    keepOnPanel();
    return decimals_;
}

void TptyFtextPresenter::SetHexBcd(bool on)
{
    format_.SetHexBcd(on);
    formatChanged();
}

bool TptyFtextPresenter::SetSigned(bool on)
{
    format_.SetSigned(on);
    formatChanged();
    return format_.isSigned();
}

void TptyFtextPresenter::formatChanged()
{
    // A format change can lower maxDecimals; switching on Signed with double size turns 10
    // decimals into 9. The range and the position then follow.
    decimals_ = std::min(decimals_, maxDecimals());
    refreshLimitRange();
    keepOnPanel();
}

void TptyFtextPresenter::BindingChanged()
{
    // Runs before the range refresh, and turning input off here also clears the password.
    if (!inputOffered())
        SetInputEnabled(false);
    refreshLimitRange();
}

void TptyFtextPresenter::refreshLimitRange()
{
    range_.Refresh(binding_.plcCode(), TObjectKind::Register, binding_.typeIndex(), binding_.regCount(),
                   format_.format());
    if (!loaded_)
        return;
    inputMax_ = range_.Clamp(inputMax_);
    inputMin_ = range_.Clamp(inputMin_);
    engMax_ = range_.Clamp(engMax_);
    engMin_ = range_.Clamp(engMin_);
}

bool TptyFtextPresenter::inputOffered() const
{
    if (!binding_.inputPossible())
        return false;
    // A function block takes a value only through its property.
    return !binding_.blockMode() || binding_.blockFlag();
}

bool TptyFtextPresenter::SetInputEnabled(bool on)
{
    // Input is held only while inputOffered() is true, and turning it off clears the password so
    // that it never stays set without input.
    inputEnabled_ = on && inputOffered();
    if (!inputEnabled_)
        inputPassword_ = false;
    return inputEnabled_;
}

bool TptyFtextPresenter::SetInputPassword(bool on)
{
    // The password is held only while input is on; otherwise this answers false.
    return inputPassword_ = on && inputEnabled_;
}

void TptyFtextPresenter::SetLimitEnabled(bool on)
{
    limitEnabled_ = on;
}

int TptyFtextPresenter::SetLimitOn(int index)
{
    // Any index other than Project, such as 5, gives Original.
    return limitOn_ = index == Project ? Project : Original;
}

std::int64_t TptyFtextPresenter::SetInputMax(std::int64_t typed)
{
    // Each limit is clamped to the range on its own, without regard to its pair.
    return inputMax_ = range_.Clamp(typed);
}

std::int64_t TptyFtextPresenter::SetInputMin(std::int64_t typed)
{
    return inputMin_ = range_.Clamp(typed);
}

std::int64_t TptyFtextPresenter::SetEngMax(std::int64_t typed)
{
    return engMax_ = range_.Clamp(typed);
}

std::int64_t TptyFtextPresenter::SetEngMin(std::int64_t typed)
{
    return engMin_ = range_.Clamp(typed);
}
