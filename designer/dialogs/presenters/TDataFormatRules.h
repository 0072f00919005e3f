#pragma once

#include <cstdint>

// The "Data type" choice of the word panels (register, bar graph, trend
// chart): the radio buttons "HEX / BCD" and "DEC" with the check box
// "Signed", held as the object's DataFormat: 1 for HEX/BCD, 0 for unsigned
// and 2 for signed decimal. A HEX/BCD value has no sign, so choosing it
// clears Signed and takes the box away.
class TDataFormatRules
{
public:
    static constexpr std::int32_t Decimal = 0;
    static constexpr std::int32_t HexBcd = 1;
    static constexpr std::int32_t SignedDecimal = 2;

    // The choice a stored format stands for; a value no panel writes shows as
    // unsigned decimal.
    void Load(std::int32_t dataFormat)
    {
        hexBcd_ = dataFormat == HexBcd;
        signed_ = dataFormat == SignedDecimal;
    }

    void SetHexBcd(bool on)
    {
        hexBcd_ = on;
        if (on)
            signed_ = false;
    }
    // Taken only while decimal is chosen; answers what is held.
    bool SetSigned(bool on)
    {
        if (signedOffered())
            signed_ = on;
        return signed_;
    }

    bool hexBcd() const { return hexBcd_; }
    bool isSigned() const { return signed_; }
    bool signedOffered() const { return !hexBcd_; }
    std::int32_t format() const { return hexBcd_ ? HexBcd : signed_ ? SignedDecimal : Decimal; }

private:
    bool hexBcd_ = false;
    bool signed_ = false;
};
