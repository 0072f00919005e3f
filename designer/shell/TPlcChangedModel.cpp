/*
 * Reads the new PLC's station range and default from devroll, orders the bounds, starts on "set
 * every station" when the station is editable, and keeps the station value clamped.
 */
#include "TPlcChangedModel.h"

#include "Devroll.h"

#include <algorithm>

TPlcChangedModel::TPlcChangedModel(int plcCode)
{
    const Devroll::StationRange range = Devroll::GetPlcAddress(plcCode);
    editable_ = range.editable;
    // Reversed bounds are accepted: min 31 and max 1 become 1..31.
    min_ = std::min(range.min, range.max);
    max_ = std::max(range.min, range.max);
    setAll_ = editable_;
    // The devroll default is clamped too.
    setStation(range.def);
}

void TPlcChangedModel::setStation(int value)
{
    station_ = std::clamp(value, min_, max_);
}

QString TPlcChangedModel::rangeText() const
{
    return editable_ ? QStringLiteral(" [%1 .. %2] ").arg(min_).arg(max_) : QString();
}
