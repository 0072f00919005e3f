#pragma once

#include <QStringList>
#include <array>
#include <cstdint>

// What the binding fields of a property panel offer for one PLC model and
// object kind: the station number's range, the list of address types and the
// rules of the three address parts of the chosen type, all as devroll tells
// them. No widgets, so the rules can be checked without a screen.
class TAddressFieldsModel
{
public:
    struct Station
    {
        bool enabled = false;
        bool hex = false;
        std::int64_t min = 0;
        std::int64_t max = 0;
    };

    // One address part. Equal bounds are a fixed part: exactly that value.
    struct Part
    {
        bool visible = false;
        bool enabled = false;
        bool hex = false;
        std::int32_t style = 0; // the spin edit's value text style
        std::int64_t min = 0;
        std::int64_t max = 0;
        std::int64_t def = 0;
        // Most digits the value can have in the part's radix.
        int maxLength() const;
    };
    using Parts = std::array<Part, 3>;

    // Lamps, message displays, function-key coils and the alarm list take
    // bit addresses; every other kind word addresses.
    static bool isBitKind(int kind);

    // Asks devroll for the station range and the type list; the chosen type
    // is kept when the new list still has it, else the first is chosen.
    void Prepare(int plcCode, int kind);
    // The same for the bit or the word addresses of a kind (a key has both).
    void Prepare(int plcCode, int kind, bool bits);
    // Chooses a type of the list (an index outside it chooses none: all parts hidden).
    void SelectType(int index);

    int plcCode() const { return plcCode_; }
    int kind() const { return kind_; }
    bool bits() const { return bits_; }
    const Station& station() const { return station_; }
    const QStringList& types() const { return types_; }
    int typeIndex() const { return typeIndex_; }
    const Parts& parts() const { return parts_; }

private:
    int plcCode_ = -1;
    int kind_ = 0;
    bool bits_ = false;
    Station station_;
    QStringList types_;
    int typeIndex_ = 0;
    Parts parts_{};
};
