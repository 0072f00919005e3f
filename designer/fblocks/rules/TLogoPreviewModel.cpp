#include "TLogoPreviewModel.h"

#include <algorithm>

namespace {

QString twoDigits(std::int64_t part)
{
    return QStringLiteral("%1").arg(part, 2, 10, QLatin1Char('0'));
}

// "h" after hours and minutes, "m" after minutes and seconds, "s" after
// seconds and hundredths.
const char* const Suffixes[] = {"h", "m", "s"};

} // namespace

QString TLogoPreviewModel::valueLine(std::int64_t value, int timeBase)
{
    if (timeBase < 0 || timeBase > 2)
        return QString::number(value);
    const std::int64_t unit = timeBase == 2 ? 100 : 60;
    return twoDigits(value / unit) + QStringLiteral(" : ") + twoDigits(value % unit) +
           QLatin1String(Suffixes[timeBase]);
}

QStringList TLogoPreviewModel::lines(std::int64_t value, int timeBase, const QString& unit)
{
    QStringList result{valueLine(value, timeBase)};
    if (timeBase >= 0 && timeBase <= 2)
        result << QString::number(value) + unit;
    qsizetype width = 0;
    for (const QString& line : result)
        width = std::max(width, line.size());
    for (QString& line : result)
        line = line.rightJustified(width, u' ');
    return result;
}

int TLogoPreviewModel::tickInterval(int timeBase)
{
    switch (timeBase) {
    case 0:
    case 1:
        return 1000;
    case 2:
        return 200;
    default:
        return 500;
    }
}

void TLogoPreviewModel::Start(std::int64_t lower, std::int64_t upper)
{
    lower_ = std::min(lower, upper);
    upper_ = std::max(lower, upper);
    value_ = lower_;
}

std::int64_t TLogoPreviewModel::Tick()
{
    // Compared before the step: the upper limit itself is shown, and the
    // value never goes past it (nor overflows at the largest limits).
    value_ = value_ >= upper_ ? lower_ : value_ + 1;
    return value_;
}
