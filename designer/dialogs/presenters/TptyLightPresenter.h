#pragma once

#include "TBindingPresenter.h"

#include <cstdint>

class TLcdLight;

// The lamp panel's rules (411): position, bit binding, shape, logic and
// double size. The panel feeds it the user's values and writes it back into
// the lamp with Apply.
class TptyLightPresenter
{
public:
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
    void SetDoubleSize(bool on);
    void SetShape(int shape);
    void SetLogic(int logic);

    TBindingPresenter& binding() { return binding_; }
    const TBindingPresenter& binding() const { return binding_; }
    bool loaded() const { return loaded_; }
    std::int32_t x() const { return x_; }
    std::int32_t y() const { return y_; }
    bool doubleSize() const { return doubleSize_; }
    int shape() const { return shape_; }
    int logic() const { return logic_; }

private:
    std::int32_t size() const { return doubleSize_ ? 32 : 16; }

    TBindingPresenter binding_;
    bool loaded_ = false;
    std::int32_t x_ = 0, y_ = 0;
    bool doubleSize_ = false;
    int shape_ = 0;
    int logic_ = 0;
};
