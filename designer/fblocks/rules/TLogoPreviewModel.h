#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

// The demonstration value of the block preview: a counter that runs through
// the object's limits, one step per tick, and the lines it is shown as. A
// time reads as two two-digit parts ("01 : 30h" for 90 in hours and
// minutes), with the plain number and the register's unit under it.
class TLogoPreviewModel
{
public:
    // No time base: the item is no time and reads as a plain number.
    static constexpr int NoTimeBase = -1;

    // The first line: the value in the time base (plain without one).
    static QString valueLine(std::int64_t value, int timeBase);
    // Both lines, the shorter padded with leading blanks to the longer
    // one's length; the second (the value and unit) only for a time base.
    static QStringList lines(std::int64_t value, int timeBase, const QString& unit);
    // Milliseconds between two steps.
    static int tickInterval(int timeBase);

    // Starts at the lower limit. Limits given the wrong way round are taken
    // the right way round, so the value never leaves them.
    void Start(std::int64_t lower, std::int64_t upper);
    // One step up; after the upper limit comes the lower one again.
    std::int64_t Tick();
    std::int64_t value() const { return value_; }
    std::int64_t lower() const { return lower_; }
    std::int64_t upper() const { return upper_; }

private:
    std::int64_t lower_ = 0;
    std::int64_t upper_ = 0;
    std::int64_t value_ = 0;
};
