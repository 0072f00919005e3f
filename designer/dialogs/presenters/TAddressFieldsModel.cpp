/*
 * Collects what devroll offers for binding one PLC model and object kind. Prepare stores the
 * model, kind and bit/word choice, reads the station range and the type captions, and then calls
 * SelectType. SelectType reads the three part ranges of one type from those stored values, so
 * Prepare has to come first.
 */
#include "TAddressFieldsModel.h"

#include "Devroll.h"
#include "GbkCodec.h"
#include "MarkerFiles.h"
#include "TObjectKind.h"

#include <algorithm>

int TAddressFieldsModel::Part::maxLength() const
{
    // The digit count uses the larger magnitude of the two bounds, without a sign: 0..255 gives
    // "ff", 2 digits, in hex and "255", 3 digits, in decimal.
    const std::int64_t widest = std::max(max < 0 ? -max : max, min < 0 ? -min : min);
    return int(QString::number(widest, hex ? 16 : 10).size());
}

bool TAddressFieldsModel::isBitKind(int kind)
{
    return kind == TObjectKind::Lamp || kind == TObjectKind::Key || kind == TObjectKind::AlarmList ||
           kind == TObjectKind::MessageDisplay;
}

void TAddressFieldsModel::Prepare(int plcCode, int kind)
{
    Prepare(plcCode, kind, isBitKind(kind));
}

void TAddressFieldsModel::Prepare(int plcCode, int kind, bool bits)
{
    plcCode_ = plcCode;
    kind_ = kind;
    bits_ = bits;
    const Devroll::StationRange range = Devroll::GetPlcAddress(plcCode);
    station_ = {range.editable, range.hex, range.min, range.max};

    const int count =
        bits ? Devroll::Get_Logic_count(plcCode, kind) : Devroll::Get_numeric_count(plcCode, kind);
    types_.clear();
    for (int i = 0; i < count; ++i)
        types_ << GbkCodec::toUnicode(bits ? Devroll::Get_Logic_caption(plcCode, kind, i)
                                           : Devroll::Get_numeric_caption(plcCode, kind, i));
    // A kept index of 5 with a new list of 3 types becomes 0; with an empty list even 0 is out of
    // range, so every part ends hidden.
    SelectType(typeIndex_ >= 0 && typeIndex_ < count ? typeIndex_ : 0);
}

void TAddressFieldsModel::SelectType(int index)
{
    typeIndex_ = index;
    // Cleared first, so a refused index leaves all three parts hidden and disabled.
    parts_ = {};
    if (index < 0 || index >= types_.size())
        return; // a model without types of this kind: the fields stay off
    const Devroll::PartRanges ranges = bits_ ? Devroll::Init_Logic_Address(plcCode_, kind_, index)
                                             : Devroll::Init_numeric_address(plcCode_, kind_, index);
    const bool hexMarker = MarkerFiles::flags().hexAddresses;
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        const Devroll::PartRange& r = ranges[i];
        Part& p = parts_[i];
        p.visible = r.visible;
        // A hidden part is never enabled, whatever devroll says.
        p.enabled = r.enabled && r.visible;
        // The address-hex marker shows the first part in hexadecimal only.
        p.hex = r.hex || (i == 0 && hexMarker);
        p.style = r.radix;
        // devroll has been seen to answer bounds the wrong way round.
        p.min = std::min(r.min, r.max);
        p.max = std::max(r.min, r.max);
        // The default is kept inside the sorted bounds: min 0, max 99 and a default of 120 give
        // 99.
        p.def = std::clamp<std::int64_t>(r.def, p.min, p.max);
    }
}
