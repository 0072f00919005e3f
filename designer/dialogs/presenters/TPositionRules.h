#pragma once

#include <cstdint>

// The X and Y fields of every property panel: a negative value gives 0, and
// the object must stay on the panel (limit dots wide or high).
struct TPositionRules
{
    static std::int32_t FitPosition(std::int64_t typed, std::int32_t size, std::int32_t limit)
    {
        if (typed < 0)
            return 0;
        if (typed + size > limit)
            return limit > size ? limit - size : 0;
        return std::int32_t(typed);
    }
};
