#pragma once

#include <cstdint>

// The values a PLC word can hold, for the limit and scale fields of the word
// panels: devroll's range for the address type, the register count and the
// data format. HEX/BCD values are shown and typed in hexadecimal.
class TValueRangePresenter
{
public:
    // kind is the object's own type code: the type index counts in the
    // list of address types devroll gives for that kind.
    void Refresh(int plcCode, int kind, int typeIndex, std::int32_t regCount, std::int32_t dataFormat);

    std::int64_t min() const { return min_; }
    std::int64_t max() const { return max_; }
    bool hex() const { return hex_; }
    std::int64_t Clamp(std::int64_t value) const;

private:
    std::int64_t min_ = 0;
    std::int64_t max_ = 65535;
    bool hex_ = false;
};
