#pragma once

#include "IClock.h"

#include <QElapsedTimer>

// The monotonic clock of the machine: unlike a 32-bit tick count it does not
// wrap round in the middle of a download.
class TSteadyClock : public IClock
{
public:
    TSteadyClock() { timer_.start(); }
    qint64 nowMs() const override { return timer_.elapsed(); }

private:
    QElapsedTimer timer_;
};
