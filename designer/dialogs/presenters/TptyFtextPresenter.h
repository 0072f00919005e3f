#pragma once

#include "TBindingPresenter.h"
#include "TDataFormatRules.h"
#include "TValueRangePresenter.h"

#include <cstdint>

class TLcdFText;

// The register panel's rules (415): position and style, digits and
// decimals, the data type, the word binding with its register count, the
// operator's input ("Set", "Password") and the input limits, whose range is
// the range of a word of the chosen type, count and data type.
class TptyFtextPresenter
{
public:
    static constexpr std::int32_t MinDigits = 1;
    static constexpr std::int32_t MaxDigits = 11;
    static constexpr int Original = 0; // the limits apply to the raw value
    static constexpr int Project = 1;  // the limits apply to the engineering value

    void PrepareForPlc(int plcCode);
    void LoadObject(const TLcdFText& reg);
    // After the register moved on the canvas: only X and Y follow it.
    void ShowPosition(const TLcdFText& reg);
    // Writes every field into the register, rebuilds its placeholder and
    // refits it, keeping it on the panel.
    void Apply(TLcdFText& reg) const;

    // ---- the change rules; each answers the value now held ----
    std::int32_t SetX(std::int64_t typed);
    std::int32_t SetY(std::int64_t typed);
    void SetDoubleSize(bool on);
    void SetReverse(bool on);
    std::int32_t SetDigits(std::int64_t typed);
    std::int32_t SetDecimals(std::int64_t typed);
    void SetHexBcd(bool on);
    bool SetSigned(bool on);
    // After any rule of the binding ran: input is taken away where the type
    // does not allow it, and the limits follow the type and the count.
    void BindingChanged();
    bool SetInputEnabled(bool on);
    bool SetInputPassword(bool on);
    void SetLimitEnabled(bool on);
    int SetLimitOn(int index);
    std::int64_t SetInputMax(std::int64_t typed);
    std::int64_t SetInputMin(std::int64_t typed);
    std::int64_t SetEngMax(std::int64_t typed);
    std::int64_t SetEngMin(std::int64_t typed);

    // ---- what the fields show ----
    TBindingPresenter& binding() { return binding_; }
    const TBindingPresenter& binding() const { return binding_; }
    const TDataFormatRules& dataFormat() const { return format_; }
    const TValueRangePresenter& limitRange() const { return range_; }
    bool loaded() const { return loaded_; }
    std::int32_t x() const { return x_; }
    std::int32_t y() const { return y_; }
    bool doubleSize() const { return doubleSize_; }
    bool reverse() const { return reverse_; }
    std::int32_t digits() const { return digits_; }
    std::int32_t decimals() const { return decimals_; }
    // 9 with double size and a sign, else 10.
    std::int32_t maxDecimals() const;
    // "Set" is offered where devroll lets the operator enter a value at the
    // type; on the function-block models also only for a block whose
    // property box is checked.
    bool inputOffered() const;
    bool inputEnabled() const { return inputEnabled_; }
    bool passwordOffered() const { return inputEnabled_; }
    bool inputPassword() const { return inputPassword_; }
    bool limitEnabled() const { return limitEnabled_; }
    int limitOn() const { return limitOn_; }
    // The limit list and the input limits follow "Limite"; the engineering
    // limits only when the limits apply to the engineering value.
    bool inputLimitsEnabled() const { return limitEnabled_; }
    bool engLimitsEnabled() const { return limitEnabled_ && limitOn_ == Project; }
    std::int64_t inputMax() const { return inputMax_; }
    std::int64_t inputMin() const { return inputMin_; }
    std::int64_t engMax() const { return engMax_; }
    std::int64_t engMin() const { return engMin_; }

private:
    // The width the register takes for the held format, as its refit gives it.
    std::int32_t width() const;
    std::int32_t height() const;
    void formatChanged();
    void refreshLimitRange();
    void keepOnPanel();

    TBindingPresenter binding_;
    TDataFormatRules format_;
    TValueRangePresenter range_;
    bool loaded_ = false;
    std::int32_t x_ = 0, y_ = 0;
    std::int32_t loadedWidth_ = 0, loadedHeight_ = 0;
    bool doubleSize_ = false;
    bool reverse_ = false;
    std::int32_t digits_ = 5;
    std::int32_t decimals_ = 0;
    bool inputEnabled_ = false;
    bool inputPassword_ = false;
    bool limitEnabled_ = false;
    int limitOn_ = Original;
    std::int64_t inputMax_ = 65535, inputMin_ = 0, engMax_ = 65535, engMin_ = 0;
};
