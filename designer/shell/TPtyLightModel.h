#pragma once

#include "TAddressFieldsModel.h"

#include <array>
#include <cstdint>

class TLcdLight;

// The lamp panel without widgets: what its fields show and the rules of a
// change. The widget feeds it the user's values and writes it back into the
// lamp with Apply; the lamp itself is never held, because an undo step
// rebuilds every object of the project.
class TPtyLightModel
{
public:
    static constexpr int Kind = 411;

    // A typed position: negative gives 0, and the object must stay on the
    // panel (limit dots wide or high).
    static std::int32_t FitPosition(std::int64_t typed, std::int32_t size, std::int32_t limit);

    // The station range and the type list of the model; the fields keep
    // their values until an object is loaded.
    void PrepareForPlc(int plcCode);
    void LoadObject(const TLcdLight& lamp);
    // After the lamp moved on the canvas: only X and Y follow it.
    void ShowPosition(const TLcdLight& lamp);
    // Writes every field into the lamp and refits it, keeping it on the panel.
    void Apply(TLcdLight& lamp) const;

    // ---- the change rules; each answers the value now held ----
    std::int32_t SetX(std::int64_t typed);
    std::int32_t SetY(std::int64_t typed);
    std::int32_t SetStation(std::int64_t typed);
    // Another address type: its part rules, and the parts clamped into them.
    void SetType(int index);
    std::int32_t SetAddress(int part, std::int64_t typed);
    void SetDoubleSize(bool on);
    void SetShape(int shape);
    void SetLogic(int logic);

    const TAddressFieldsModel& fields() const { return fields_; }
    bool loaded() const { return loaded_; }
    std::int32_t x() const { return x_; }
    std::int32_t y() const { return y_; }
    std::int32_t station() const { return station_; }
    int typeIndex() const { return fields_.typeIndex(); }
    std::int32_t address(int part) const { return address_.at(std::size_t(part)); }
    bool doubleSize() const { return doubleSize_; }
    int shape() const { return shape_; }
    int logic() const { return logic_; }

private:
    std::int32_t size() const { return doubleSize_ ? 32 : 16; }

    TAddressFieldsModel fields_;
    bool loaded_ = false;
    std::int32_t x_ = 0, y_ = 0;
    std::int32_t station_ = 0;
    std::array<std::int32_t, 3> address_{};
    bool doubleSize_ = false;
    int shape_ = 0;
    int logic_ = 0;
};
