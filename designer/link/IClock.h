#pragma once

#include <QtGlobal>

// Milliseconds from a fixed start, never going back; the reply time-outs are
// measured with it.
class IClock
{
public:
    virtual ~IClock() = default;
    virtual qint64 nowMs() const = 0;
};
