#pragma once

#include "TAddressFieldsModel.h"
#include "TParameterALM.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

// The rows of the alarm list and of the alarm page: a run of consecutive PLC
// bits from a first bit the user chooses, one row per bit, each row holding an
// alarm text (alarm list) or a screen number (alarm page). devroll's alarm
// services give the address types, the part ranges, the number of rows a list
// may have and the name of each row's bit.
//
// Rows stay at the bit the user typed them for: an empty row between two
// texts is kept as a gap, and the entries remember their row, so a reopened
// list shows them where they were and the panel gets every text for its own
// bit. No widgets, so the rules can be checked without a screen.
class TAlarmListPresenter
{
public:
    enum class Content
    {
        AlarmTexts,
        ScreenNumbers,
    };
    using Part = TAddressFieldsModel::Part;
    using Station = TAddressFieldsModel::Station;

    // An alarm text holds at most this many GBK bytes (a Chinese character takes two).
    static constexpr int MaxTextBytes = 24;
    static constexpr int MaxScreenNo = 255;

    explicit TAlarmListPresenter(Content content = Content::AlarmTexts) : content_(content) {}

    // The 24-byte cut of an alarm text, never splitting a two-byte character.
    static QString CutText(const QString& text);
    // A screen number cell: the trimmed text, "0" for a whole number outside
    // 0..255; a text that is no whole number comes back unchanged.
    static QString ScreenNumberText(const QString& typed);
    static bool IsScreenNumber(const QString& text);

    Content content() const { return content_; }

    // Station range, alarm types and their rules for a PLC model; one empty row.
    void Prepare(int plcCode);
    // The entries of a list, each in the row it was typed in.
    void Load(const std::vector<TParameterALM>& entries);
    // One entry per row with a text.
    std::vector<TParameterALM> Collect() const;

    // ---- the first bit ----
    const Station& station() const { return station_; }
    const QStringList& types() const { return types_; }
    int typeIndex() const { return typeIndex_; }
    const Part& part(int i) const { return parts_.at(std::size_t(i)); }
    std::int32_t stationNo() const { return stationNo_; }
    std::int64_t address(int i) const { return address_.at(std::size_t(i)); }
    // A station change starts the list at address 0 again.
    void SetStation(std::int64_t typed);
    void SetType(int index);
    void SetAddress(int part, std::int64_t typed);
    // The largest first address that leaves room for one row, or -1 when the
    // rows are not limited by an address.
    std::int64_t LastStartAddress() const;

    // ---- the rows ----
    // How many rows the list may have from its first bit; 0 or below when
    // the first bit is past the type's largest address.
    int Capacity() const;
    int rowCount() const { return int(rows_.size()); }
    const QString& text(int row) const { return rows_.at(std::size_t(row)); }
    // The name of the bit a row watches, as devroll writes it.
    QString BitName(int row) const;
    int currentRow() const { return current_; }
    void SetCurrentRow(int row) { current_ = row; }

    bool CanAdd() const;
    bool CanInsert() const { return CanAdd(); }
    bool CanDelete() const;
    // Whether the input box's text may go into a row: not empty, and for
    // the alarm page a screen number 0..255.
    bool Acceptable(const QString& typed) const;
    // A text at the end (the free last row, or a new one); false when refused.
    bool Add(const QString& typed);
    // A text at the current row, the rows from there down moving one down.
    bool Insert(const QString& typed);
    // The current row's text; the rows below move up.
    void Delete();
    // A text typed into a row's cell; answers what the cell shows after the rules.
    QString EditText(int row, const QString& typed);
    // Alarm page: rows whose text is no screen number, and empty rows
    // between two screen numbers (the page table cannot carry a gap); 1-based
    // as the grid numbers them from 0, these are the grid's row numbers.
    std::vector<int> RowsNotNumbers() const;
    std::vector<int> GapRows() const;

private:
    void ShowType();
    std::int64_t BitRadix() const;
    // The address of the bit of a row, and the first bit of a list whose
    // row `row` has the address given.
    std::array<std::int64_t, 3> RowAddress(int row) const;
    bool SetStartFrom(const TParameterALM& entry, int row);
    void Tidy();
    bool Filled(const QString& text) const;
    QString Prepared(const QString& typed) const;

    Content content_;
    int plcCode_ = 0;
    Station station_;
    QStringList types_;
    int typeIndex_ = 0;
    std::array<Part, 3> parts_{};
    std::int32_t rowMax_ = 0;
    std::int32_t limitMode_ = 0;
    std::int32_t stationNo_ = 0;
    std::array<std::int64_t, 3> address_{};
    std::vector<QString> rows_{QString()};
    int current_ = 0;
};
