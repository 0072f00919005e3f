/*
 * Works out the raw range a register may take, shows it as a label and checks typed text against
 * it, turning accepted text into the integer to write. For() takes the bounds from Devroll or from
 * the object's limits; RangeLabel() and Check() then use only the stored bounds, format and
 * decimals. The bounds are raw register values, so decimal text is scaled by 10^decimals before it
 * is compared.
 */
#include "TRunValueInput.h"

#include "Devroll.h"
#include "RunTexts.h"
#include "TLcdFText.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

constexpr int HexFormat = 1;

} // namespace

TRunValueInput TRunValueInput::For(int plcCode, const TLcdFText& o)
{
    const Devroll::ValueRange range = Devroll::Get_numeric_ValueMinMax(plcCode, TObjectKind::Register,
                                                                       o.AddrType, o.RegCount, o.DataFormat);
    std::int64_t lo = range.min;
    std::int64_t hi = range.max;
    if (o.LimitEnabled) {
        // LimitOn 1 selects the engineering limits; any other value selects the input limits.
        lo = o.LimitOn == 1 ? o.EngMin : o.InputMin;
        hi = o.LimitOn == 1 ? o.EngMax : o.InputMax;
    }
    return TRunValueInput(lo, hi, o.DataFormat, o.Decimals);
}

// Clamping keeps the scale 10^decimals between 1 and 10^10.
TRunValueInput::TRunValueInput(std::int64_t minimum, std::int64_t maximum, int dataFormat, int decimals)
    : minimum_(minimum), maximum_(maximum), dataFormat_(dataFormat), decimals_(std::clamp(decimals, 0, 10))
{}

QString TRunValueInput::shown(std::int64_t raw) const
{
    // Shows the low 32 bits in upper case with at least two digits: 10 gives "0A", and -1 gives
    // "FFFFFFFF".
    if (dataFormat_ == HexFormat)
        return QStringLiteral("%1").arg(qulonglong(raw) & 0xFFFFFFFFull, 2, 16, QLatin1Char('0')).toUpper();
    // Raw 1234 with two decimals shows as 12.34.
    return QString::number(double(raw) * std::pow(10.0, -decimals_), 'g', 15);
}

QString TRunValueInput::RangeLabel() const
{
    return QStringLiteral("[%1 ~ %2 ]    ").arg(shown(minimum_), shown(maximum_));
}

TRunValueInput::Result TRunValueInput::refused(QStringList messages) const
{
    Result r;
    r.messages = std::move(messages);
    return r;
}

TRunValueInput::Result TRunValueInput::Check(const QString& text, int language) const
{
    const QString typed = text.trimmed();
    const QString outOfRange = RunTexts::Text(RunTexts::InputRefused, language);
    long double entered = 0;
    if (dataFormat_ == HexFormat) {
        // One to eight digits, so the value fits in 32 bits.
        static const QRegularExpression hexDigits(QStringLiteral("^[0-9A-Fa-f]{1,8}$"));
        if (!hexDigits.match(typed).hasMatch())
            return refused({RunTexts::Text(RunTexts::InputWrong, language), outOfRange});
        entered = (long double)(typed.toULongLong(nullptr, 16));
        // The hex entry is compared to the raw bounds as typed; with zero decimals, "1F" is
        // written as 31.
        if (entered < minimum_ || entered > maximum_)
            return refused({outOfRange});
    } else {
        bool ok = false;
        const double number = typed.toDouble(&ok);
        // Infinite or NaN results are refused just like text that does not parse.
        if (!ok || !std::isfinite(number))
            return refused({RunTexts::Text(RunTexts::NotANumber, language).arg(typed)});
        // The range is shown scaled; the bounds themselves are accepted.
        const long double scale = std::pow(10.0L, decimals_);
        entered = (long double)number * scale;
        const long double tolerance = 1e-9L * scale;
        if (entered < (long double)minimum_ - tolerance || entered > (long double)maximum_ + tolerance)
            return refused({outOfRange});
        Result r;
        r.accepted = true;
        // Rounds to the nearest integer: 12.34 with one decimal becomes 123.4 and is written as
        // 123.
        r.value = std::llround((double)entered);
        return r;
    }
    Result r;
    r.accepted = true;
    r.value = std::llround(double(entered * std::pow(10.0L, decimals_)));
    return r;
}
