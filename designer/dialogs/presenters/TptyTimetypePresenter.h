#pragma once

#include "TBindingPresenter.h"
#include "TLcdTimepiece.h"

#include <QString>
#include <cstdint>

// The time display panel's rules (421): position, double size, reverse, the
// time format, the word it reads with "Set" and "Password", the clock block
// with its week mode, and the number of characters shown.
class TptyTimetypePresenter
{
public:
    // The formats of the list; the week format is shown only in week mode.
    static constexpr int ListedFormats = 8;
    static constexpr int MinChars = 2;
    static constexpr int MaxChars = 20;

    TptyTimetypePresenter();

    // The station range and the register type list of the model.
    void PrepareForPlc(int plcCode);
    void LoadObject(const TLcdTimepiece& clock);
    // After the display moved on the canvas: only X and Y follow it.
    void ShowPosition(const TLcdTimepiece& clock);
    // Writes every field into the display, sizes it and keeps it on the panel.
    void Apply(TLcdTimepiece& clock) const;

    // ---- the change rules; each answers the value now held ----
    std::int32_t SetX(std::int64_t typed);
    std::int32_t SetY(std::int64_t typed);
    void SetDoubleSize(bool on);
    void SetReverse(bool on);
    // A format of the list (0..7); refused in week mode.
    int SetTimeFormat(int format);
    // "Set": only where the model lets the operator enter a value at the
    // chosen type; clearing it clears "Password".
    bool SetInputEnabled(bool on);
    // "Password": only while "Set" is checked.
    bool SetInputPassword(bool on);
    // "时钟功能块"; clearing it ends the week mode that depends on it.
    void SetClockBlock(bool on);
    // "星期模式": only with the clock block; shows the week format.
    bool SetWeekMode(bool on);
    std::int32_t SetCharCount(std::int64_t typed);
    // After a change of the binding: a type without input clears "Set".
    void BindingChanged();

    TBindingPresenter& binding() { return binding_; }
    const TBindingPresenter& binding() const { return binding_; }
    bool loaded() const { return loaded_; }
    std::int32_t x() const { return work_.X; }
    std::int32_t y() const { return work_.Y; }
    bool doubleSize() const { return work_.DoubleSize; }
    bool reverse() const { return work_.Reverse; }
    // The list entry to select: -1 while the week format (or a format the list
    // lacks) is shown, whose text is formatText().
    int listedFormat() const;
    QString formatText() const;
    bool formatEnabled() const { return !work_.WeekMode; }
    bool inputEnabled() const { return work_.InputEnabled; }
    bool inputPassword() const { return work_.InputPassword; }
    bool setEnabled() const { return binding_.inputPossible(); }
    bool passwordEnabled() const { return work_.InputEnabled && setEnabled(); }
    bool clockBlock() const { return work_.ClockBlock; }
    bool weekMode() const { return work_.WeekMode; }
    bool weekModeEnabled() const { return work_.ClockBlock; }
    std::int32_t charCount() const { return work_.CharCount; }
    std::int32_t width() const { return work_.Width; }
    std::int32_t height() const { return work_.Height; }

    // The size the display takes on the canvas: 8 x 16 dots a character
    // shown, twice with double size.
    static void Resize(TLcdTimepiece& clock);

private:
    void refit();
    // A new format shows all of its characters: the width follows the format.
    void followFormat();

    TBindingPresenter binding_;
    TLcdTimepiece work_;
    bool loaded_ = false;
};
