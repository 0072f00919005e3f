/*
 * Keeps the rows of an alarm list or alarm page together with the first PLC bit they start from.
 * Prepare reads the station range and alarm types. ShowType reads one type's part ranges, row
 * limit and limit mode, and clamps the held address into them. Load places stored entries back in
 * their rows, and Collect turns the non-empty rows into entries. Each row change ends in Tidy,
 * which uses Capacity to trim the rows and keep a free last row while there is room.
 */
#include "TAlarmListPresenter.h"

#include "Devroll.h"
#include "GbkCodec.h"
#include "TObjectKind.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {

// Reopened lists with rows further out than the panel can count are old
// files with made-up row numbers: they are shown packed instead.
constexpr int MaxRowNumber = 255;

// Trims and reads a decimal number: " 12 " gives 12, while "1a" or "" give nullopt.
std::optional<std::int64_t> wholeNumber(const QString& text)
{
    bool ok = false;
    const qlonglong n = text.trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<std::int64_t>(n) : std::nullopt;
}

// Row numbers a dialog wrote: from 1 on and rising in list order.
bool rowsUsable(const std::vector<TParameterALM>& entries)
{
    // previous starts at 0, so the first row must be 1 or more: rows 1, 3, 4 are usable, while 1,
    // 1 or 3, 2 or a row of 300 are not.
    std::int32_t previous = 0;
    for (const TParameterALM& e : entries) {
        if (e.AlarmRow <= previous || e.AlarmRow > MaxRowNumber)
            return false;
        previous = e.AlarmRow;
    }
    return true;
}

} // namespace

QString TAlarmListPresenter::CutText(const QString& text)
{
    // A text that fits in 24 GBK bytes comes back unchanged; a longer one is encoded, cut to the
    // byte limit and decoded again.
    if (GbkCodec::byteCount(text) <= MaxTextBytes)
        return text;
    return GbkCodec::toUnicode(GbkCodec::cutToBytes(GbkCodec::fromUnicode(text), MaxTextBytes));
}

bool TAlarmListPresenter::IsScreenNumber(const QString& text)
{
    const auto n = wholeNumber(text);
    // "0" and "255" pass; "256", "-1" and "x" do not.
    return n && *n >= 0 && *n <= MaxScreenNo;
}

QString TAlarmListPresenter::ScreenNumberText(const QString& typed)
{
    const QString trimmed = typed.trimmed();
    const auto n = wholeNumber(trimmed);
    if (!n)
        return typed;
    // " 7 " gives "7" and "300" gives "0", while "abc" comes back untrimmed as typed.
    return IsScreenNumber(trimmed) ? QString::number(*n) : QStringLiteral("0");
}

void TAlarmListPresenter::Prepare(int plcCode)
{
    plcCode_ = plcCode;
    const Devroll::StationRange r = Devroll::GetPlcAddress(plcCode);
    // The bounds are sorted, and devroll's default station is clamped into them.
    station_ = {r.editable, r.hex, std::min(r.min, r.max), std::max(r.min, r.max)};
    stationNo_ = std::clamp(r.def, std::int32_t(station_.min), std::int32_t(station_.max));
    address_ = {};
    types_.clear();
    const int count = Devroll::Alarm_GetMcount(plcCode); // below 0: no alarm types
    for (int i = 0; i < count; ++i)
        types_ << GbkCodec::toUnicode(Devroll::Get_Logic_caption(plcCode, TObjectKind::AlarmList, i));
    // An index beyond the new list falls back to 0; with no types it stays 0.
    if (typeIndex_ >= types_.size())
        typeIndex_ = 0;
    // ShowType has to run before Tidy, because Capacity reads the rowMax_, limitMode_ and address_
    // that it sets.
    ShowType();
    rows_ = {QString()};
    current_ = 0;
    Tidy();
}

void TAlarmListPresenter::ShowType()
{
    // With no types, type 0 is asked for.
    const Devroll::PartRanges ranges =
        Devroll::Alarm_GetM_Address(plcCode_, types_.isEmpty() ? 0 : typeIndex_);
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        const Devroll::PartRange& r = ranges[i];
        Part& p = parts_[i];
        p.visible = r.visible;
        p.enabled = r.enabled && r.visible;
        p.hex = r.hex;
        p.style = r.radix;
        p.min = std::min(r.min, r.max);
        p.max = std::max(r.min, r.max);
        p.def = std::clamp<std::int64_t>(r.def, p.min, p.max);
        // An address held from an earlier type is moved into the new type's range.
        address_[i] = std::clamp(address_[i], p.min, p.max);
    }
    rowMax_ = Devroll::GetALMmrowMaxcount(plcCode_, typeIndex_);
    limitMode_ = Devroll::GetALMMaxtype(plcCode_, typeIndex_);
}

void TAlarmListPresenter::Load(const std::vector<TParameterALM>& entries)
{
    rows_.clear();
    // An empty list gives type 0 and one empty row; the station and the first bit stay as they
    // were.
    if (entries.empty()) {
        typeIndex_ = 0;
        ShowType();
        rows_ = {QString()};
        Tidy();
        return;
    }
    const TParameterALM& first = entries.front();
    typeIndex_ = first.AlarmAddrType >= 0 && first.AlarmAddrType < types_.size() ? first.AlarmAddrType : 0;
    ShowType();
    stationNo_ = first.AlarmStation;
    // Each text goes back to the row it was typed in; a list whose first
    // bit cannot be worked out from its first entry starts at that entry.
    int base = 0;
    const bool byRow = rowsUsable(entries);
    // When the rows are usable, the first bit is worked back from the first entry's address and
    // row. When that fails, the list starts at the first entry, and base shifts the rows: rows 3
    // and 5 then go to indexes 0 and 2.
    if (!byRow || !SetStartFrom(first, first.AlarmRow - 1)) {
        base = byRow ? first.AlarmRow - 1 : 0;
        address_ = {first.AlarmAddr1, first.AlarmAddr2, first.AlarmAddr3};
        for (std::size_t i = 0; i < parts_.size(); ++i)
            address_[i] = std::clamp(address_[i], parts_[i].min, parts_[i].max);
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Unusable rows are packed in list order.
        const std::size_t row = byRow ? std::size_t(entries[i].AlarmRow - 1 - base) : i;
        if (rows_.size() <= row)
            rows_.resize(row + 1);
        rows_[row] = GbkCodec::toUnicode(entries[i].AlarmText);
    }
    current_ = int(rows_.size()) - 1;
    Tidy();
}

std::vector<TParameterALM> TAlarmListPresenter::Collect() const
{
    std::vector<TParameterALM> entries;
    for (int r = 0; r < rowCount(); ++r) {
        QString text = rows_[std::size_t(r)];
        // Screen numbers are normalised here, so one outside 0..255 is stored as "0"; empty rows
        // are skipped, and each entry keeps its row as r + 1.
        if (content_ == Content::ScreenNumbers)
            text = ScreenNumberText(text).trimmed();
        if (text.isEmpty())
            continue;
        const auto a = RowAddress(r);
        TParameterALM e;
        e.AlarmRow = r + 1;
        // The station is narrowed to one byte here.
        e.AlarmStation = std::uint8_t(stationNo_);
        e.AlarmAddr1 = std::int32_t(a[0]);
        e.AlarmAddr2 = std::int32_t(a[1]);
        e.AlarmAddr3 = std::int32_t(a[2]);
        e.AlarmAddrType = typeIndex_;
        e.AlarmText = GbkCodec::fromUnicode(text);
        entries.push_back(e);
    }
    return entries;
}

// ---------------------------------------------------------------- address

void TAlarmListPresenter::SetStation(std::int64_t typed)
{
    // The upper bound is never below the lower one, even for reversed station bounds.
    stationNo_ = std::int32_t(std::clamp(typed, station_.min, std::max(station_.min, station_.max)));
    // The first part goes back to 0, moved into its range: a range of 100..200 gives 100.
    address_[0] = std::clamp<std::int64_t>(0, parts_[0].min, parts_[0].max);
    Tidy();
}

void TAlarmListPresenter::SetType(int index)
{
    if (index < 0 || index >= types_.size())
        return;
    typeIndex_ = index;
    ShowType();
    Tidy();
}

void TAlarmListPresenter::SetAddress(int part, std::int64_t typed)
{
    // at() throws for a part outside 0..2.
    const Part& p = parts_.at(std::size_t(part));
    if (!p.visible)
        return; // a part the user does not see is not the user's to change
    address_[std::size_t(part)] = std::clamp(typed, p.min, p.max);
    Tidy();
}

// Bits per step of the first part: the second part counts the bits of a
// word (0..7, 0..15), so the word holds one bit more than its largest bit
// number, whatever radix the number is written in; without a second part
// each address is one bit.
std::int64_t TAlarmListPresenter::BitRadix() const
{
    const Part& p = parts_[1];
    // A second part with a maximum of 15 gives 16 bits per step; a hidden second part, or one with
    // a maximum of 0, gives 1.
    return p.visible && p.max >= 1 ? p.max + 1 : 1;
}

std::array<std::int64_t, 3> TAlarmListPresenter::RowAddress(int row) const
{
    const std::int64_t radix = BitRadix();
    // With one bit per step, row 3 from {10, 0, 0} is {13, 0, 0}.
    if (radix == 1)
        return {address_[0] + row, address_[1], address_[2]};
    const std::int64_t bit = address_[1] + row;
    // With 16 bits per step and a first bit of {10, 14, 0}, row 3 is bit 17, that is {11, 1, 0}.
    return {address_[0] + bit / radix, bit % radix, address_[2]};
}

bool TAlarmListPresenter::SetStartFrom(const TParameterALM& entry, int row)
{
    const std::int64_t radix = BitRadix();
    std::array<std::int64_t, 3> start{std::int64_t(entry.AlarmAddr1) - row, entry.AlarmAddr2,
                                      entry.AlarmAddr3};
    if (radix > 1) {
        // The reverse of RowAddress: radix 16, entry {11, 1} and row 3 give 11*16 + 1 - 3 = 174,
        // that is {10, 14}.
        const std::int64_t bits = std::int64_t(entry.AlarmAddr1) * radix + entry.AlarmAddr2 - row;
        // A negative bit count gives -1, which is refused whenever the first part is shown with a
        // minimum of 0 or more.
        start[0] = bits >= 0 ? bits / radix : -1;
        start[1] = bits >= 0 ? bits % radix : 0;
    }
    // Only the first two parts are checked; the third is clamped after the start is taken.
    for (std::size_t i = 0; i < 2; ++i)
        if (parts_[i].visible && (start[i] < parts_[i].min || start[i] > parts_[i].max))
            return false;
    address_ = start;
    address_[2] = std::clamp(address_[2], parts_[2].min, parts_[2].max);
    return true;
}

int TAlarmListPresenter::Capacity() const
{
    // In every mode but 1, the row limit is devroll's fixed row count.
    if (limitMode_ != 1)
        return rowMax_;
    const Devroll::AlarmMaxAddress top = Devroll::GetALMMaxAddress(plcCode_, typeIndex_);
    std::int64_t rows = 0;
    if (top.result <= 0) {
        // Here rowMax_ acts as the largest first address: a limit of 100 and a first address of 95
        // give 6 rows.
        rows = std::int64_t(rowMax_) - address_[0] + 1;
    } else {
        const std::int64_t radix = BitRadix();
        const std::int64_t add2 = radix == 1 ? 0 : address_[1];
        // Counts bits up to the type's top address: radix 16, top {20, 15} and a first bit of {19,
        // 4} give 335 - 308 + 1 = 28 rows.
        rows = radix * top.max[0] + top.max[1] - (radix * address_[0] + add2) + 1;
    }
    // Kept within int range, so the count may be 0 or negative when the first bit is past the top.
    return int(
        std::clamp<std::int64_t>(rows, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::int64_t TAlarmListPresenter::LastStartAddress() const
{
    if (limitMode_ != 1)
        return -1;
    const Devroll::AlarmMaxAddress top = Devroll::GetALMMaxAddress(plcCode_, typeIndex_);
    if (top.result <= 0)
        return rowMax_;
    const std::int64_t radix = BitRadix();
    const std::int64_t add2 = radix == 1 ? 0 : address_[1];
    const std::int64_t room = radix * top.max[0] + top.max[1] - add2;
    // Radix 16, top {20, 15} and a second part of 4 give a room of 331, so the first part can be
    // at most 20.
    return room >= 0 ? room / radix : -1;
}

// ---------------------------------------------------------------- rows

QString TAlarmListPresenter::BitName(int row) const
{
    // Passes devroll the first bit and the row, so devroll works out the row's bit name itself.
    return GbkCodec::toUnicode(
        Devroll::GetALMmstr(plcCode_, typeIndex_, address_[0], address_[1], address_[2], row));
}

// Rows beyond the capacity go with their texts; while there is room, the
// last row is a free one to type into. At least one row always stays.
void TAlarmListPresenter::Tidy()
{
    const int capacity = Capacity();
    // One row stays even when the capacity is 0 or below.
    const std::size_t keep = std::size_t(std::max(1, capacity));
    if (rows_.size() > keep)
        rows_.resize(keep);
    // A free row is appended only when there is room and the last row already holds something.
    if (int(rows_.size()) < capacity && !!Filled(rows_.back()))
        rows_.emplace_back();
    // Keeps the current row valid after rows were dropped.
    current_ = std::clamp(current_, 0, rowCount() - 1);
}

// A blank alarm text is a text; a blank screen number is none.
bool TAlarmListPresenter::Filled(const QString& text) const
{
    return content_ == Content::ScreenNumbers ? !text.trimmed().isEmpty() : !text.isEmpty();
}

bool TAlarmListPresenter::CanAdd() const
{
    const int capacity = Capacity();
    // Adding needs a capacity of at least one, and either a free last row to fill or room for one
    // more row.
    return capacity >= 1 && (!Filled(rows_.back()) || rowCount() < capacity);
}

bool TAlarmListPresenter::CanDelete() const
{
    const bool lastEmpty = !Filled(rows_.back());
    // Refused only when the last row is empty and it is either the only row or the current one.
    return !(lastEmpty && (rowCount() == 1 || current_ == rowCount() - 1));
}

bool TAlarmListPresenter::Acceptable(const QString& typed) const
{
    if (content_ == Content::ScreenNumbers)
        return IsScreenNumber(typed);
    return !typed.isEmpty();
}

QString TAlarmListPresenter::Prepared(const QString& typed) const
{
    return content_ == Content::ScreenNumbers ? ScreenNumberText(typed) : CutText(typed);
}

bool TAlarmListPresenter::Add(const QString& typed)
{
    if (!Acceptable(typed) || !CanAdd())
        return false;
    // The free last row is filled first; a new row is pushed only when the last row is taken.
    if (!Filled(rows_.back()))
        rows_.back() = Prepared(typed);
    else
        rows_.push_back(Prepared(typed));
    current_ = rowCount() - 1;
    Tidy();
    return true;
}

bool TAlarmListPresenter::Insert(const QString& typed)
{
    // A negative current row inserts at the top.
    const int at = std::max(0, current_);
    if (!Acceptable(typed) || !CanInsert() || at >= rowCount())
        return false;
    // Inserting can go past the capacity for a moment; Tidy then drops the rows at the end, with
    // their texts.
    rows_.insert(rows_.begin() + at, Prepared(typed));
    Tidy();
    return true;
}

void TAlarmListPresenter::Delete()
{
    if (current_ < 0 || current_ >= rowCount())
        return;
    rows_.erase(rows_.begin() + current_);
    // Deleting the only row leaves one empty row.
    if (rows_.empty())
        rows_.emplace_back();
    Tidy();
}

QString TAlarmListPresenter::EditText(int row, const QString& typed)
{
    if (row < 0 || row >= rowCount())
        return typed;
    QString& cell = rows_[std::size_t(row)];
    if (content_ == Content::ScreenNumbers) {
        // A text that is no whole number stays as typed for the user to
        // correct; OK refuses it.
        const QString trimmed = typed.trimmed();
        // These cells skip Tidy: a blank becomes empty, and a non-number is kept exactly as typed.
        if (trimmed.isEmpty() || !wholeNumber(trimmed)) {
            cell = trimmed.isEmpty() ? QString() : typed;
            return cell;
        }
    }
    cell = Prepared(typed);
    // Copied before Tidy, which can resize rows_ and leave the cell reference dangling.
    const QString shown = cell;
    Tidy();
    return shown;
}

std::vector<int> TAlarmListPresenter::RowsNotNumbers() const
{
    std::vector<int> rows;
    for (int r = 0; r < rowCount(); ++r) {
        const QString& t = rows_[std::size_t(r)];
        // A filled cell outside 0..255 or not a whole number is reported.
        if (Filled(t) && !IsScreenNumber(t))
            rows.push_back(r);
    }
    return rows;
}

std::vector<int> TAlarmListPresenter::GapRows() const
{
    std::vector<int> rows;
    // lastFilled is where the scan stops: rows "1", "", "2", "" give {1}, and empty rows before
    // the first number are not reported.
    int lastFilled = -1;
    for (int r = 0; r < rowCount(); ++r)
        if (Filled(rows_[std::size_t(r)]))
            lastFilled = r;
    bool seenText = false;
    for (int r = 0; r < lastFilled; ++r) {
        const bool empty = !Filled(rows_[std::size_t(r)]);
        if (empty && seenText)
            rows.push_back(r);
        seenText = seenText || !empty;
    }
    return rows;
}
