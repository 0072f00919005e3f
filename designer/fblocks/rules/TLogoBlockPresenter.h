#pragma once

#include "TLogoBlockTable.h"
#include "TObjectKind.h"

#include <cstdint>

// The rules of the function-block address panel: which block an object
// reads (type, number), whether it shows a parameter or a current value,
// which item, and for times the time base; the item's range, which the
// owning panel's limit fields take. The panel shows this state and runs
// its change rules; the owning panel writes it into the object.
class TLogoBlockPresenter
{
public:
    using Range = TLogoBlockTable::Range;

    // The panel's owner, a TObjectKind: a function key (always a
    // parameter), a state text, bar graph or trend chart (always a current
    // value), or a register, whose "Set" is the mode.
    void SetOwner(int kind);
    void Prepare(int plcCode);
    void Load(int type, std::int64_t number, int item, int timeBase, bool parameterMode);
    // The block address from an object's address fields; a register's mode
    // is its InputEnabled.
    template <class T> void LoadFrom(const T& object, bool parameterMode = false)
    {
        Load(object.AddrType, object.Addr1, object.Addr2, object.Addr3, parameterMode);
    }
    template <class T> void ApplyTo(T& object) const
    {
        object.AddrType = type_;
        object.Addr1 = number_;
        object.Addr2 = item_;
        object.Addr3 = timeBase_;
    }

    // ---- the change rules ----
    // Another type: the item is bounded by the new type's count.
    void SetBlockType(int type);
    std::int32_t SetBlockNumber(std::int64_t typed);
    void SetItem(int item);
    void SetTimeBase(int timeBase);
    // A register's mode (others keep theirs): item and time base start over.
    void SetMode(int mode);

    // The limits pulled into the item's range; without a signed number
    // format nothing goes below 0.
    struct Limits
    {
        std::int64_t upper = 0;
        std::int64_t lower = 0;
    };
    Limits FitLimits(std::int64_t upper, std::int64_t lower, bool signedFormat) const;
    // What the limit fields take.
    Range limitRange(bool signedFormat) const;

    // ---- what the panel shows ----
    bool loaded() const { return loaded_; }
    int owner() const { return owner_; }
    int plcCode() const { return plcCode_; }
    // Only a register lets the user choose the mode.
    bool modeChoosable() const { return owner_ == TObjectKind::Register; }
    // A stored type outside the list shows no selection.
    bool typeChosen() const { return TLogoBlockTable::validType(type_); }
    int blockType() const { return type_; }
    std::int32_t number() const { return number_; }
    int mode() const { return mode_; }
    int item() const { return item_; }
    int timeBase() const { return timeBase_; }
    int itemCount() const { return TLogoBlockTable::itemCount(type_, mode_); }
    bool timeItem() const { return typeChosen() && TLogoBlockTable::isTimeItem(type_, item_); }
    Range itemRange() const { return TLogoBlockTable::itemRange(type_, item_, timeBase_); }
    // The "Signed" box of the owner is offered only for ranges below 0.
    bool signedOffered() const { return itemRange().min < 0; }
    // The time base the preview formats with: none (-1) for other items.
    int previewTimeBase() const { return timeItem() ? timeBase_ : -1; }

private:
    void selectionChanged();

    bool loaded_ = false;
    int owner_ = TObjectKind::Register;
    int plcCode_ = TLogoBlockTable::PlcCode;
    int type_ = 0;
    std::int32_t number_ = TLogoBlockTable::MinNumber;
    int mode_ = TLogoBlockTable::CurrentValue;
    int item_ = 0;
    int timeBase_ = 0;
};
