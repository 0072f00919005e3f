#pragma once

#include "TBindingPresenter.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class TProgramObj;

// The screen jump settings of a project as the screen jump dialog edits
// them: the word the panel reads (station, type or block kind, address),
// its number format, the delay and the table of values and screens. The
// dialog works on this copy; only OK writes it into the project.
class TJumpListPresenter
{
public:
    static constexpr int RowCount = 100;
    static constexpr int MaxDelay = 8;
    static constexpr int MaxScreenNo = 255;
    // The block kind whose property is always on.
    static constexpr int CompareKind = 6;

    struct Row
    {
        QString value;
        QString screen;
    };

    void Prepare(int plcCode);
    void Load(const TProgramObj& project);
    // Writes the settings and the rows that hold a jump; call only when
    // RowsRefused() is empty.
    void Apply(TProgramObj& project) const;

    // ---- the word ----
    const TBindingPresenter& address() const { return address_; }
    // The binding fields edit the word through this; after a type change
    // FollowBlockKind applies the block kinds' property rule.
    TBindingPresenter& binding() { return address_; }
    // A type, or for the function-block models a block kind with its property rule.
    void SetType(int index);
    // Block kinds up to 5 let the user choose the property, the compare
    // block always has it, the analog input never.
    void FollowBlockKind();
    bool blockFlagEnabled() const;

    // ---- number format: HEX/BCD, or decimal with or without sign ----
    bool hexBcd() const { return hexBcd_; }
    bool isSigned() const { return signed_; }
    bool signedEnabled() const { return !hexBcd_; }
    void SetHexBcd(bool on);
    void SetSigned(bool on);
    std::int32_t dataFormat() const;

    std::int32_t delay() const { return delay_; }
    void SetDelay(std::int64_t seconds);

    // ---- the table ----
    const Row& row(int i) const { return rows_.at(std::size_t(i)); }
    void SetValue(int i, const QString& text) { rows_.at(std::size_t(i)).value = text; }
    void SetScreen(int i, const QString& text) { rows_.at(std::size_t(i)).screen = text; }
    // Rows (0-based) with something typed that is no jump: one cell empty, a
    // value that is no whole number of the panel's 16 bits, or a screen
    // number that is no whole number 0..255.
    std::vector<int> RowsRefused() const;

private:
    TBindingPresenter address_;
    bool hexBcd_ = false;
    bool signed_ = false;
    std::int32_t delay_ = 4;
    std::array<Row, RowCount> rows_{};
};
