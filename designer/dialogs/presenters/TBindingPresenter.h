#pragma once

#include "TAddressFieldsModel.h"

#include <array>
#include <cstdint>

// The address binding of a property panel: station number, address type,
// the three address parts and, for words, the register count, with the
// rules devroll gives for the project's PLC model and the object kind.
//
// For the PLC codes 26 and 27, whose word operands are function-block
// items, the type list is replaced by the block kinds: the kind is the
// address type, only the first part (the block number) is edited, and the
// block's property check box stands for the second part being 1.
class TBindingPresenter
{
public:
    // The block kinds "TOND" .. "CMPR", "In" of the function-block models.
    static constexpr int BlockKindCount = 8;
    static constexpr int InputKind = 7;
    static bool isBlockModel(int plcCode) { return plcCode == 26 || plcCode == 27; }

    struct RegisterRule
    {
        bool editable = false;
        std::int32_t min = 1;
        std::int32_t max = 1;
    };

    // Station rules and type list of the model; the held values stay until
    // an object is loaded. bits chooses the bit or the word addresses.
    void Prepare(int plcCode, int kind, bool bits);
    void Load(std::int32_t station, std::int32_t type, std::int32_t addr1, std::int32_t addr2,
              std::int32_t addr3, std::int32_t regCount = 1);

    // The same from, and into, an object with the usual binding fields
    // (StationNo, AddrType, Addr1..Addr3).
    template <class T> void LoadFrom(const T& object, std::int32_t regCount = 1)
    {
        Load(object.StationNo, object.AddrType, object.Addr1, object.Addr2, object.Addr3, regCount);
    }
    template <class T> void ApplyTo(T& object) const
    {
        object.StationNo = static_cast<decltype(object.StationNo)>(station_);
        object.AddrType = type_;
        object.Addr1 = address_[0];
        object.Addr2 = address_[1];
        object.Addr3 = address_[2];
    }

    // ---- the change rules; each answers the value now held ----
    std::int32_t SetStation(std::int64_t typed);
    // Another type (or block kind): its part rules, the parts and the
    // register count clamped into them.
    void SetType(int index);
    std::int32_t SetAddress(int part, std::int64_t typed);
    // Taken only within the type's range; false when refused.
    bool SetRegCount(std::int64_t typed);
    // The block's property check box (the second part 1 or 0).
    void SetBlockFlag(bool on);

    // ---- what the fields show ----
    const TAddressFieldsModel& fields() const { return fields_; }
    int plcCode() const { return fields_.plcCode(); }
    bool blockMode() const { return blockMode_; }
    // Whether the type (or block kind) list has entries to choose from.
    int typeCount() const;
    int typeIndex() const { return type_; }
    std::int32_t station() const { return station_; }
    std::int32_t address(int part) const { return address_.at(std::size_t(part)); }
    std::int32_t regCount() const { return regCount_; }
    const RegisterRule& registerRule() const { return registerRule_; }
    // A part the user edits: visible in devroll's rules, and in block mode only the first.
    bool partShown(int part) const;
    bool blockFlag() const { return address_[1] == 1; }
    bool blockFlagOffered() const { return blockMode_ && type_ != InputKind; }
    // Whether the panel lets the operator enter a value at the chosen word type.
    bool inputPossible() const;

private:
    void refreshRules();

    TAddressFieldsModel fields_;
    bool blockMode_ = false;
    int type_ = 0;
    std::int32_t station_ = 0;
    std::array<std::int32_t, 3> address_{};
    std::int32_t regCount_ = 1;
    RegisterRule registerRule_;
};
