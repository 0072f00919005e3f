/*
 * Edits a copy of the project's screen jump settings. Prepare sets the word types for the PLC, and
 * Load copies the project's fields in, with the rows as text. The setters change only this copy,
 * and Apply writes it back. RowsRefused names rows that hold something but no valid jump, and
 * Apply keeps only rows whose two cells both parse within range.
 */
#include "TJumpListPresenter.h"

#include "TProgramObj.h"

#include <algorithm>
#include <optional>

namespace {

std::optional<std::int64_t> wholeNumber(const QString& text)
{
    bool ok = false;
    // Base 10 after trimming, so empty or non-numeric text gives no value.
    const qlonglong n = text.trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<std::int64_t>(n) : std::nullopt;
}

// The panel compares the word with a 16-bit value, signed or not.
bool fitsValue(const QString& text)
{
    const auto n = wholeNumber(text);
    return n && *n >= -32768 && *n <= 65535;
}

bool fitsScreen(const QString& text)
{
    const auto n = wholeNumber(text);
    return n && *n >= 0 && *n <= TJumpListPresenter::MaxScreenNo;
}

} // namespace

void TJumpListPresenter::Prepare(int plcCode)
{
    // The jump word takes the word types of a state text.
    address_.Prepare(plcCode, TObjectKind::StateText, false);
}

void TJumpListPresenter::Load(const TProgramObj& project)
{
    // The stored address is shown as it is, also outside the type's range.
    address_.Load(project.JumpStation, project.JumpAddrType, project.JumpAddr1, project.JumpAddr2,
                  project.JumpAddr3);
    hexBcd_ = project.JumpDataFormat == 1;
    // Any stored format other than 0 (decimal) or 1 (HEX/BCD) is taken as signed decimal.
    signed_ = project.JumpDataFormat != 0 && project.JumpDataFormat != 1;
    // A stored delay outside 0..MaxDelay is clamped, so 12 shows as 8.
    delay_ = std::clamp(project.JumpDelay, 0, MaxDelay);
    // All rows are cleared first, so rows past the project's jump count show empty, and jumps
    // beyond RowCount are not loaded.
    rows_ = {};
    for (std::size_t i = 0; i < project.Jumps.size() && i < rows_.size(); ++i)
        rows_[i] = {QString::number(project.Jumps[i].JumpValue),
                    QString::number(project.Jumps[i].JumpTarget)};
    // The block kind rule overrides a stored property flag for kinds at or above CompareKind.
    FollowBlockKind();
}

void TJumpListPresenter::SetType(int index)
{
    // Choosing the same type again leaves the address untouched.
    if (index == address_.typeIndex())
        return;
    address_.SetType(index);
    FollowBlockKind();
}

void TJumpListPresenter::FollowBlockKind()
{
    if (!address_.blockMode())
        return;
    const int kind = address_.typeIndex();
    // address(1) carries the block property. The compare kind forces it to 1, any later kind
    // forces it to 0, and lower kinds keep what the user chose.
    if (kind == CompareKind)
        address_.Load(address_.station(), kind, address_.address(0), 1, address_.address(2));
    else if (kind > CompareKind)
        address_.Load(address_.station(), kind, address_.address(0), 0, address_.address(2));
}

bool TJumpListPresenter::blockFlagEnabled() const
{
    return address_.blockMode() && address_.typeIndex() < CompareKind;
}

void TJumpListPresenter::SetHexBcd(bool on)
{
    hexBcd_ = on;
    if (on)
        signed_ = false;
}

void TJumpListPresenter::SetSigned(bool on)
{
    // This is ignored while HEX/BCD is chosen, so signed stays false.
    if (!hexBcd_)
        signed_ = on;
}

std::int32_t TJumpListPresenter::dataFormat() const
{
    if (hexBcd_)
        return 1;
    return signed_ ? 2 : 0;
}

void TJumpListPresenter::SetDelay(std::int64_t seconds)
{
    // The value is clamped in 64 bits before narrowing, so a huge typed value becomes MaxDelay
    // instead of wrapping.
    delay_ = std::int32_t(std::clamp<std::int64_t>(seconds, 0, MaxDelay));
}

std::vector<int> TJumpListPresenter::RowsRefused() const
{
    std::vector<int> refused;
    for (int i = 0; i < RowCount; ++i) {
        const Row& r = rows_[std::size_t(i)];
        // A row with both cells blank is no jump and no error.
        if (r.value.trimmed().isEmpty() && r.screen.trimmed().isEmpty())
            continue;
        // One empty cell, such as value 5 with no screen, refuses the row, because an empty cell
        // gives no whole number.
        if (!fitsValue(r.value) || !fitsScreen(r.screen))
            refused.push_back(i);
    }
    return refused;
}

void TJumpListPresenter::Apply(TProgramObj& project) const
{
    project.JumpStation = std::uint8_t(address_.station());
    project.JumpAddrType = address_.typeIndex();
    // An address an old file holds outside the type's range becomes the
    // range's start once the user confirms the dialog.
    std::int32_t addr1 = address_.address(0);
    const auto& first = address_.fields().parts()[0];
    // When min equals max the check is skipped and the stored address is kept.
    if (first.min != first.max && (addr1 < first.min || addr1 > first.max))
        addr1 = std::int32_t(first.min);
    project.JumpAddr1 = addr1;
    project.JumpAddr2 = address_.address(1);
    project.JumpAddr3 = address_.address(2);
    project.JumpDataFormat = dataFormat();
    project.JumpDelay = delay_;
    // The list is rebuilt in table order. Blank or refused rows are dropped, so when RowsRefused
    // is empty only the blank rows are left out.
    project.Jumps.clear();
    for (const Row& r : rows_) {
        if (fitsValue(r.value) && fitsScreen(r.screen))
            project.Jumps.push_back(
                {std::int32_t(*wholeNumber(r.value)), std::int32_t(*wholeNumber(r.screen))});
    }
}
