/*
 * Keeps a numeric field's text and derives its 64-bit value from that text on every read; the
 * value is never stored apart from the text. Every change ends in ShowText, which stores the text
 * and emits textChanged when it differs. It then emits valueChanged when the value read from the
 * text differs from lastValue_. Reading dispatches on hex, octal or decimal, formatting is the
 * inverse, and Clamp applies the range unless the field is unlimited.
 */
#include "THexSpinModel.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::int64_t Int64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t Int64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::uint64_t UInt64Max = std::numeric_limits<std::uint64_t>::max();

std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    // On overflow, the sign of b gives the direction: Int64Max + 1 gives Int64Max, and Int64Min +
    // -1 gives Int64Min.
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? Int64Max : Int64Min;
    return sum;
}

std::int64_t SaturatingMul(std::int64_t a, std::int64_t b)
{
    std::int64_t product = 0;
    // An overflowing product saturates toward the sign of the exact product, so steps -2 with
    // increment Int64Max gives Int64Min.
    if (__builtin_mul_overflow(a, b, &product))
        return (a < 0) != (b < 0) ? Int64Min : Int64Max;
    return product;
}

bool IsDecimalDigit(QChar ch)
{
    return ch.unicode() >= '0' && ch.unicode() <= '9';
}

// Both letter cases count here, so readers take lowercase hex digits; only IsAllowedChar refuses
// them.
int HexDigitValue(QChar ch)
{
    const char16_t u = ch.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

bool IsOctalDigit(QChar ch)
{
    return ch.unicode() >= '0' && ch.unicode() <= '7';
}

bool IsSign(QChar ch)
{
    return ch == u'-' || ch == u'+';
}

} // namespace

THexSpinModel::THexSpinModel(QObject* parent) : QObject(parent) {}

std::int64_t THexSpinModel::GetValue() const
{
    return Clamp(ReadText(text_));
}

void THexSpinModel::SetValue(std::int64_t v)
{
    ShowText(FormatValue(Clamp(v)));
}

void THexSpinModel::SetMinValue(std::int64_t v)
{
    // Raising the minimum past the maximum drags the maximum along: with 0..10, SetMinValue(20)
    // gives 20..20. SetMaxValue mirrors this, and SetRange with max below min collapses to
    // min..min.
    ApplyBounds(v, std::max(v, max_));
}

void THexSpinModel::SetMaxValue(std::int64_t v)
{
    ApplyBounds(std::min(min_, v), v);
}

void THexSpinModel::SetRange(std::int64_t min, std::int64_t max)
{
    ApplyBounds(min, std::max(min, max));
}

void THexSpinModel::SetUnlimited()
{
    unlimited_ = true;
    // The text is unchanged, but ShowText still re-reads the value, which can differ now that the
    // clamp is gone.
    ShowText(text_);
}

void THexSpinModel::SetEqualBoundsMeanUnlimited(bool on)
{
    equalMeansUnlimited_ = on;
    // Turning this on applies at once to bounds that are already equal. Turning it off leaves
    // unlimited_ as it is until the next bound is set.
    if (on && min_ == max_)
        SetUnlimited();
}

void THexSpinModel::Sethex(bool on)
{
    if (on == hex_)
        return;
    // The value is read under the old radix before the flag changes, then re-formatted under the
    // new one.
    const std::int64_t v = GetValue();
    hex_ = on;
    ShowText(FormatValue(v));
}

void THexSpinModel::Setmvalstrtype(std::int32_t style)
{
    const std::int64_t v = GetValue();
    style_ = style;
    ShowText(FormatValue(v));
}

void THexSpinModel::SetText(const QString& text)
{
    QString shown = hex_ ? text.toUpper() : text;
    // A number no further digit can bring back into the range (a positive one
    // above the largest value, a negative one below the smallest) is shown
    // clamped at once; one that may still grow into the range stays as typed.
    if (const auto v = TryRead(shown)) {
        // For decimal 0..100, typed "150" reads 150, above its clamp of 100, so "100" is shown,
        // while "15" stays as typed. For -50..100, "-60" is shown as "-50".
        const bool negative = shown.trimmed().startsWith(u'-');
        const std::int64_t clamped = Clamp(*v);
        if ((!negative && *v > clamped) || (negative && *v < clamped))
            shown = FormatValue(clamped);
    }
    ShowText(shown);
}

void THexSpinModel::Commit()
{
    ShowText(FormatValue(GetValue()));
}

void THexSpinModel::StepBy(std::int64_t steps)
{
    // Stepping from 5 by -3 with increment 10 in 0..100 gives 5 + -30 = -25, clamped to 0.
    SetValue(SaturatingAdd(GetValue(), SaturatingMul(steps, increment_)));
}

bool THexSpinModel::CanStepUp() const
{
    const std::int64_t v = GetValue();
    return Clamp(SaturatingAdd(v, increment_)) != v;
}

bool THexSpinModel::CanStepDown() const
{
    const std::int64_t v = GetValue();
    // Negating by SaturatingMul keeps an increment of Int64Min from overflowing.
    return Clamp(SaturatingAdd(v, SaturatingMul(-1, increment_))) != v;
}

THexSpinModel::KeyAction THexSpinModel::ClassifyKey(QChar ch) const
{
    const char16_t u = ch.unicode();
    // Enter is tested first, so it commits even when typing is off. Backspace and delete edit the
    // text and obey editorEnabled_, while other control characters always pass through.
    if (u == '\r' || u == '\n')
        return {KeyAction::Commit, ch};
    // Backspace and delete change the text, so they are typing too.
    if (u == '\b' || u == 0x7f)
        return {editorEnabled_ ? KeyAction::PassThrough : KeyAction::Refuse, ch};
    if (u < 0x20)
        return {KeyAction::PassThrough, ch};
    if (!editorEnabled_)
        return {KeyAction::Refuse, ch};
    // A lowercase hex digit is upper-cased before the check, because IsAllowedChar refuses
    // lowercase letters.
    const QChar typed = hex_ && HexDigitValue(ch) >= 0 ? ch.toUpper() : ch;
    if (IsAllowedChar(typed))
        return {KeyAction::Insert, typed};
    return {KeyAction::Refuse, ch};
}

std::optional<QString> THexSpinModel::AcceptTyped(const QString& text) const
{
    const QString typed = hex_ ? text.toUpper() : text;
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const QChar ch = typed.at(i);
        // A sign counts only at position 0, so "-5" passes and "5-" is refused. Hex and octal
        // admit no sign at all.
        if (!IsAllowedChar(ch) || (IsSign(ch) && i > 0))
            return std::nullopt;
    }
    // A text shown for a value may be longer than the limit; the user must
    // still be able to shorten it.
    const int digits = DigitCount(typed);
    // With MaxLength 4 and a shown text of "123456", an edit to "12345" has 5 digits, which is
    // still fewer than 6, so it is accepted; "1234567" is refused.
    if (maxLength_ > 0 && digits > maxLength_ && digits > DigitCount(text_))
        return std::nullopt;
    return typed;
}

std::int64_t THexSpinModel::ReadText(const QString& text) const
{
    return TryRead(text).value_or(min_);
}

QString THexSpinModel::FormatValue(std::int64_t v) const
{
    // In hex, -1 formats as "FFFFFFFFFFFFFFFF".
    if (hex_)
        return QString::number(static_cast<std::uint64_t>(v), 16).toUpper();
    if (octal())
        return QString::number(static_cast<std::uint64_t>(v), 8);
    return QString::number(v);
}

std::int64_t THexSpinModel::Clamp(std::int64_t v) const
{
    return unlimited_ ? v : std::clamp(v, min_, max_);
}

bool THexSpinModel::IsAllowedChar(QChar ch) const
{
    if (hex_)
        return HexDigitValue(ch) >= 0 && !(ch.unicode() >= 'a' && ch.unicode() <= 'f');
    if (octal())
        return IsOctalDigit(ch);
    // Decimal accepts '-' in every style but accepts '+' only in SignedStyle; a sign's position is
    // checked by AcceptTyped.
    if (IsDecimalDigit(ch) || ch == u'-')
        return true;
    return style_ == SignedStyle && ch == u'+';
}

bool THexSpinModel::IsDigit(QChar ch) const
{
    // Unlike IsAllowedChar, this accepts lowercase hex letters and never a sign, since it only
    // counts digits.
    if (hex_)
        return HexDigitValue(ch) >= 0;
    return octal() ? IsOctalDigit(ch) : IsDecimalDigit(ch);
}

int THexSpinModel::DigitCount(const QString& text) const
{
    return static_cast<int>(
        std::count_if(text.begin(), text.end(), [this](QChar ch) { return IsDigit(ch); }));
}

std::optional<std::int64_t> THexSpinModel::TryRead(const QString& text) const
{
    if (hex_)
        return ReadHex(text);
    return octal() ? ReadOctal(text) : ReadDecimal(text);
}

std::optional<std::int64_t> THexSpinModel::ReadHex(const QString& text) const
{
    std::uint64_t acc = 0;
    bool tooLong = false;
    bool anyDigit = false;
    for (const QChar ch : text) {
        const int digit = HexDigitValue(ch);
        // "1G2" resets at G and reads 2. The reset also clears tooLong, and a text without any
        // digit, such as "" or "-", is unreadable.
        if (digit < 0) {
            acc = 0;
            tooLong = false;
            continue;
        }
        anyDigit = true;
        // Sixteen digits always fit; a seventeenth finds acc above UInt64Max >> 4, so it is
        // dropped and tooLong is set.
        if (acc > (UInt64Max >> 4))
            tooLong = true;
        else
            acc = acc * 16 + static_cast<std::uint64_t>(digit);
    }
    if (!anyDigit)
        return std::nullopt;
    return FromUnsigned(acc, tooLong);
}

std::optional<std::int64_t> THexSpinModel::ReadOctal(const QString& text) const
{
    if (text.isEmpty())
        return std::nullopt;
    std::uint64_t acc = 0;
    bool tooLong = false;
    for (const QChar ch : text) {
        // Unlike hexadecimal, any non-octal character makes the whole text unreadable.
        if (!IsOctalDigit(ch))
            return std::nullopt;
        if (acc > (UInt64Max >> 3))
            tooLong = true;
        else
            acc = acc * 8 + static_cast<std::uint64_t>(ch.unicode() - '0');
    }
    return FromUnsigned(acc, tooLong);
}

// Digits beyond 64 bits read as the largest value; a top bit set is a
// negative value's two's complement where the range admits negatives.
std::optional<std::int64_t> THexSpinModel::FromUnsigned(std::uint64_t digits, bool tooLong) const
{
    // Hex "FFFFFFFFFFFFFFFF" reads as -1 for range -10..10. For range 0..255 it reads as Int64Max,
    // which then clamps to 255.
    if (tooLong)
        return Int64Max;
    if (digits <= static_cast<std::uint64_t>(Int64Max))
        return static_cast<std::int64_t>(digits);
    return NegativesPossible() ? static_cast<std::int64_t>(digits) : Int64Max;
}

std::optional<std::int64_t> THexSpinModel::ReadDecimal(const QString& text) const
{
    qsizetype i = 0;
    bool negative = false;
    if (!text.isEmpty() && (text.at(0) == u'-' || (style_ == SignedStyle && text.at(0) == u'+'))) {
        negative = text.at(0) == u'-';
        i = 1;
    }
    // A lone sign or an empty text is unreadable and stands for MinValue.
    if (i >= text.size())
        return std::nullopt;
    std::uint64_t magnitude = 0;
    bool tooLong = false;
    for (; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (!IsDecimalDigit(ch))
            return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(ch.unicode() - '0');
        // The test means magnitude * 10 + digit would pass 2^64 - 1. Once tooLong is set, later
        // digits are ignored.
        if (magnitude > (UInt64Max - digit) / 10)
            tooLong = true;
        else if (!tooLong)
            magnitude = magnitude * 10 + digit;
    }
    const auto limit = static_cast<std::uint64_t>(Int64Max);
    if (negative)
        return tooLong || magnitude > limit ? Int64Min : -static_cast<std::int64_t>(magnitude);
    return tooLong || magnitude > limit ? Int64Max : static_cast<std::int64_t>(magnitude);
}

void THexSpinModel::ApplyBounds(std::int64_t min, std::int64_t max)
{
    min_ = min;
    max_ = max;
    // unlimited_ is recomputed on every bound change, which is how SetUnlimited ends at the next
    // bound that is set.
    unlimited_ = equalMeansUnlimited_ && min == max;
    // A readable text outside the new range is shown clamped; an unreadable
    // one is left for the user to finish (it reads as MinValue meanwhile).
    const std::optional<std::int64_t> raw = TryRead(text_);
    if (raw && Clamp(*raw) != *raw)
        ShowText(FormatValue(Clamp(*raw)));
    else
        ShowText(text_);
}

void THexSpinModel::ShowText(const QString& text)
{
    if (text != text_) {
        text_ = text;
        emit textChanged(text_);
    }
    // The value is checked even when the text is unchanged, because bounds, style or unlimited_
    // may change what the same text reads as. lastValue_ starts at 0, matching the initial text
    // "0".
    const std::int64_t v = GetValue();
    if (v != lastValue_) {
        lastValue_ = v;
        emit valueChanged(v);
    }
}
