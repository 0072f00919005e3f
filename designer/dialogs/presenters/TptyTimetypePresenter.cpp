/*
 * Edits a working copy of a time display and writes it into a real display on Apply. Resize
 * derives the size from the character count and double size, and refit resizes the working copy
 * and keeps it on the panel. A change of format or week mode resets the character count to the
 * length of the new format's text through followFormat. Password depends on Set, which depends on
 * the binding allowing input. Week mode depends on the clock block.
 */
#include "TptyTimetypePresenter.h"

#include "TPositionRules.h"

#include <algorithm>

TptyTimetypePresenter::TptyTimetypePresenter() : work_(TObjectContext{}) {}

void TptyTimetypePresenter::PrepareForPlc(int plcCode)
{
    loaded_ = false;
    // The panel reads a time display's word like a register's, and devroll
    // knows the word types by that kind only.
    binding_.Prepare(plcCode, TObjectKind::Register, false);
}

void TptyTimetypePresenter::LoadObject(const TLcdTimepiece& clock)
{
    work_.setContext(clock.context());
    work_.Assign(clock);
    binding_.LoadFrom(clock);
    loaded_ = true;
}

void TptyTimetypePresenter::ShowPosition(const TLcdTimepiece& clock)
{
    work_.X = clock.X;
    work_.Y = clock.Y;
}

void TptyTimetypePresenter::Apply(TLcdTimepiece& clock) const
{
    binding_.ApplyTo(clock);
    clock.DoubleSize = work_.DoubleSize;
    clock.Reverse = work_.Reverse;
    clock.InputEnabled = work_.InputEnabled;
    // Password is written only together with Set, so a password flag without input never reaches
    // the display.
    clock.InputPassword = work_.InputEnabled && work_.InputPassword;
    clock.ClockBlock = work_.ClockBlock;
    clock.WeekMode = work_.WeekMode;
    clock.SetTimeFormat(work_.TimeFormat);
    clock.SetCharCount(work_.CharCount);
    // Sizing comes before the position fit, so the clamp uses the size of the new character count
    // and scale.
    Resize(clock);
    clock.X = TPositionRules::FitPosition(work_.X, clock.Width, TLCDBlockObj::PanelWidth);
    clock.Y = TPositionRules::FitPosition(work_.Y, clock.Height, TLCDBlockObj::PanelHeight);
}

void TptyTimetypePresenter::Resize(TLcdTimepiece& clock)
{
    // More characters than the panel has cells can only come from a damaged file.
    const int shown = std::clamp(clock.CharCount, 0, TLCDBlockObj::PanelWidth / 8);
    const int scale = clock.DoubleSize ? 2 : 1;
    // Ten characters at double size give 8*2*10 = 160 dots wide and 32 high.
    clock.Width = 8 * scale * shown;
    clock.Height = 16 * scale;
}

void TptyTimetypePresenter::refit()
{
    Resize(work_);
    work_.X = TPositionRules::FitPosition(work_.X, work_.Width, TLCDBlockObj::PanelWidth);
    work_.Y = TPositionRules::FitPosition(work_.Y, work_.Height, TLCDBlockObj::PanelHeight);
}

std::int32_t TptyTimetypePresenter::SetX(std::int64_t typed)
{
    // Resizing first means the clamp uses the current size, even right after LoadObject, before
    // any refit has run.
    Resize(work_);
    return work_.X = TPositionRules::FitPosition(typed, work_.Width, TLCDBlockObj::PanelWidth);
}

std::int32_t TptyTimetypePresenter::SetY(std::int64_t typed)
{
    Resize(work_);
    return work_.Y = TPositionRules::FitPosition(typed, work_.Height, TLCDBlockObj::PanelHeight);
}

void TptyTimetypePresenter::SetDoubleSize(bool on)
{
    work_.DoubleSize = on;
    refit();
}

void TptyTimetypePresenter::SetReverse(bool on)
{
    work_.Reverse = on;
}

void TptyTimetypePresenter::followFormat()
{
    // This uses the length of the working copy's text after the new format, clamped to 2..20. An
    // 8-character format text gives 8 characters.
    const auto length = std::int32_t(work_.Text.size());
    work_.SetCharCount(std::clamp<std::int32_t>(length, MinChars, MaxChars));
    refit();
}

int TptyTimetypePresenter::SetTimeFormat(int format)
{
    // A format is refused in week mode or outside 0..7. The current list entry is still returned,
    // so the field can show what is held.
    if (!work_.WeekMode && format >= 0 && format < ListedFormats) {
        work_.SetTimeFormat(format);
        followFormat();
    }
    return listedFormat();
}

bool TptyTimetypePresenter::SetInputEnabled(bool on)
{
    // Set is held only where the binding allows input. Losing Set also clears Password.
    work_.InputEnabled = on && setEnabled();
    if (!work_.InputEnabled)
        work_.InputPassword = false;
    return work_.InputEnabled;
}

bool TptyTimetypePresenter::SetInputPassword(bool on)
{
    work_.InputPassword = on && passwordEnabled();
    return work_.InputPassword;
}

void TptyTimetypePresenter::SetClockBlock(bool on)
{
    work_.ClockBlock = on;
    // Clearing the clock block in week mode leaves week mode, and the width then follows the
    // format text again.
    if (!on && work_.WeekMode) {
        work_.SetWeekMode(false);
        followFormat();
    }
}

bool TptyTimetypePresenter::SetWeekMode(bool on)
{
    // Week mode changes only with the clock block and only on a real change, so an unchanged value
    // keeps the typed character count.
    if (work_.ClockBlock && on != work_.WeekMode) {
        work_.SetWeekMode(on);
        followFormat();
    }
    return work_.WeekMode;
}

std::int32_t TptyTimetypePresenter::SetCharCount(std::int64_t typed)
{
    work_.SetCharCount(std::int32_t(std::clamp<std::int64_t>(typed, MinChars, MaxChars)));
    refit();
    return work_.CharCount;
}

void TptyTimetypePresenter::BindingChanged()
{
    // A binding that no longer allows input clears Set, and through it Password.
    if (!setEnabled())
        SetInputEnabled(false);
}

int TptyTimetypePresenter::listedFormat() const
{
    // This returns -1 in week mode and for a format outside the list, such as one read from a
    // file.
    if (work_.WeekMode || work_.TimeFormat < 0 || work_.TimeFormat >= ListedFormats)
        return -1;
    return work_.TimeFormat;
}

QString TptyTimetypePresenter::formatText() const
{
    // In week mode the text shown is that of the week format, not the stored format.
    return QString::fromLatin1(
        TLcdTimepiece::FormatText(work_.WeekMode ? TLcdTimepiece::WeekFormat : work_.TimeFormat));
}
