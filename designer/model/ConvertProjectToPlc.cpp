/*
 * Rewrites the PLC addresses of every screen object, the alarm list, the jump word and the bit
 * jump list to fit the project's PLC code. One Converter, built from that code, holds the model's
 * station range and the optional forced station, and it asks Devroll for type counts, part ranges,
 * register counts and value limits. convertObject decides which address fields each object kind
 * has and whether they belong to the bit, word or alarm family. Word objects go through address,
 * then count, then limits, because each later range depends on the earlier result.
 */
#include "ConvertProjectToPlc.h"

#include "Devroll.h"
#include "TLcdBZTU.h"
#include "TLcdDText.h"
#include "TLcdFText.h"
#include "TLcdKey.h"
#include "TLcdLight.h"
#include "TLcdLightDtext.h"
#include "TLogoBlockTable.h"
#include "TProgramObj.h"
#include "Tlcdqushitu.h"
#include "Tpageobj.h"

#include <algorithm>

namespace {

enum class Family
{
    Bit,
    Word,
    Alarm,
};

class Converter
{
public:
    Converter(int plcCode, bool setStation, int station)
        : code_(plcCode), stations_(Devroll::GetPlcAddress(plcCode)), setStation_(setStation),
          station_(station)
    {}

    // Clamps to the model's station range, then overrides the result with the forced station when
    // setStation is on; the forced station is written as given, not clamped. The upper bound is
    // raised to min when max is below it, so clamp always gets an ordered range: with 1..31, a
    // station of 40 becomes 31.
    template <typename T> void station(T& value) const
    {
        std::int64_t s =
            std::clamp<std::int64_t>(value, stations_.min, std::max(stations_.min, stations_.max));
        if (setStation_)
            s = station_;
        value = T(s);
    }

    // The type rule, then the part rule for the listed parts (null: not fitted).
    void address(Family family, int kind, std::int32_t& type, std::int32_t* p1, std::int32_t* p2,
                 std::int32_t* p3) const
    {
        // A type outside the model's count falls back to 0: type 7 on a model with 5 types becomes
        // 0. The part ranges are then those of the corrected type.
        if (type < 0 || type >= typeCount(family, kind))
            type = 0;
        const Devroll::PartRanges ranges = rangesOf(family, kind, type);
        // Parts passed as null are skipped, so objects with fewer address parts pass nullptr for
        // the rest.
        std::int32_t* parts[] = {p1, p2, p3};
        for (std::size_t i = 0; i < 3; ++i)
            if (parts[i])
                *parts[i] = std::clamp(*parts[i], ranges[i].min, std::max(ranges[i].min, ranges[i].max));
    }

    // The count the type decides, or the object's own fitted into the type's range.
    std::int32_t registerCount(int kind, int type, std::int32_t count) const
    {
        // A fixed count ignores the object's own value: with def 2 and editable false, a count of
        // 5 becomes 2.
        const Devroll::RegisterCount r = Devroll::Get_numeric_regiers_deflaut(code_, kind, type);
        if (!r.editable)
            return r.def;
        return std::clamp(count, r.min, std::max(r.min, r.max));
    }

    // The limits depend on the type, the count and the number format, so they must be asked for
    // after both are final; a value of 70000 with max 32767 becomes 32767.
    void limit(int kind, int type, std::int32_t count, int format, std::int64_t& value) const
    {
        const Devroll::ValueRange range = Devroll::Get_numeric_ValueMinMax(code_, kind, type, count, format);
        if (value > range.max)
            value = range.max;
        else if (value < range.min)
            value = range.min;
    }

    int code() const { return code_; }

private:
    // The alarm family ignores kind: its type count comes from the code alone.
    int typeCount(Family family, int kind) const
    {
        switch (family) {
        case Family::Bit:
            return Devroll::Get_Logic_count(code_, kind);
        case Family::Word:
            return Devroll::Get_numeric_count(code_, kind);
        case Family::Alarm:
            break;
        }
        return Devroll::Alarm_GetMcount(code_);
    }

    Devroll::PartRanges rangesOf(Family family, int kind, int type) const
    {
        switch (family) {
        case Family::Bit:
            return Devroll::Init_Logic_Address(code_, kind, type);
        case Family::Word:
            return Devroll::Init_numeric_address(code_, kind, type);
        case Family::Alarm:
            break;
        }
        return Devroll::Alarm_GetM_Address(code_, type);
    }

    int code_;
    Devroll::StationRange stations_;
    bool setStation_;
    int station_;
};

// Registers, bar graphs and trend charts: address, count and value limits.
template <typename T>
void convertWordObject(const Converter& c, int kind, T& o, std::int32_t* addr2,
                       std::initializer_list<std::int64_t*> limits)
{
    // Station first, then address, count and limits: each later Devroll query uses the already
    // corrected type and count.
    c.station(o.StationNo);
    c.address(Family::Word, kind, o.AddrType, &o.Addr1, addr2, nullptr);
    o.RegCount = c.registerCount(kind, o.AddrType, o.RegCount);
    for (std::int64_t* value : limits)
        c.limit(kind, o.AddrType, o.RegCount, o.DataFormat, *value);
}

void convertObject(const Converter& c, TLCDBlockObj& object)
{
    switch (object.TypeCode) {
    case TObjectKind::Lamp: {
        auto& o = static_cast<TLcdLight&>(object);
        c.station(o.StationNo);
        c.address(Family::Bit, TObjectKind::Lamp, o.AddrType, &o.Addr1, &o.Addr2, &o.Addr3);
        break;
    }
    // A key has both a coil address in the bit family and a register address in the word family,
    // each with its own station and type.
    case TObjectKind::Key: {
        auto& o = static_cast<TLcdKey&>(object);
        c.station(o.CoilStation);
        c.station(o.RegStation);
        c.address(Family::Bit, TObjectKind::Key, o.CoilAddrType, &o.CoilAddr1, &o.CoilAddr2, nullptr);
        c.address(Family::Word, TObjectKind::Key, o.RegAddrType, &o.RegAddr1, &o.RegAddr2, nullptr);
        break;
    }
    case TObjectKind::StateText: {
        auto& o = static_cast<TLcdDText&>(object);
        c.station(o.StationNo);
        c.address(Family::Word, TObjectKind::StateText, o.AddrType, &o.Addr1, nullptr, nullptr);
        break;
    }
    case TObjectKind::Register: {
        auto& o = static_cast<TLcdFText&>(object);
        convertWordObject(c, TObjectKind::Register, o, &o.Addr2,
                          {&o.InputMax, &o.InputMin, &o.EngMax, &o.EngMin});
        // On the function-block model a register carries units exactly when
        // it shows a time (its block type and item say so).
        o.HasUnits = c.code() == TLogoBlockTable::PlcCode && TLogoBlockTable::isTimeItem(o.AddrType, o.Addr2);
        break;
    }
    case TObjectKind::BarGraph: {
        auto& o = static_cast<TLcdBZTU&>(object);
        convertWordObject(c, TObjectKind::BarGraph, o, nullptr, {&o.FullScale, &o.ZeroScale});
        break;
    }
    case TObjectKind::TrendChart: {
        auto& o = static_cast<Tlcdqushitu&>(object);
        convertWordObject(c, TObjectKind::TrendChart, o, nullptr, {&o.FullScale, &o.ZeroScale});
        break;
    }
    // A message display uses the lamp's bit ranges, since Lamp is passed as the kind.
    case TObjectKind::MessageDisplay: {
        auto& o = static_cast<TLcdLightDtext&>(object);
        c.station(o.StationNo);
        c.address(Family::Bit, TObjectKind::Lamp, o.AddrType, &o.Addr1, &o.Addr2, &o.Addr3);
        break;
    }
    // Other kinds, such as static texts, bitmaps and time displays, carry no PLC address and are
    // left unchanged.
    default:
        break;
    }
}

// Each entry is converted with kind 0 in the alarm family; the alarm list and the bit jump list
// share this entry shape, so both go through here.
void convertEntries(const Converter& c, std::vector<TParameterALM>& entries)
{
    for (TParameterALM& e : entries) {
        c.station(e.AlarmStation);
        c.address(Family::Alarm, 0, e.AlarmAddrType, &e.AlarmAddr1, &e.AlarmAddr2, &e.AlarmAddr3);
    }
}

} // namespace

void ConvertProjectToPlc(TProgramObj& project, bool setStation, int station)
{
    // project.PlcCode must already hold the new model's code, because the converter reads every
    // range from it.
    const Converter c(project.PlcCode, setStation, station);
    for (const auto& screen : project.Screens)
        for (const auto& object : screen->Objects)
            convertObject(c, *object);
    convertEntries(c, project.Alarms);
    // The jump word and the jump bits are PLC addresses too: left alone they
    // would point the panel at addresses the new model does not have.
    c.station(project.JumpStation);
    // The jump word is fitted with the state-text word ranges, and only its first part.
    c.address(Family::Word, TObjectKind::StateText, project.JumpAddrType, &project.JumpAddr1, nullptr,
              nullptr);
    convertEntries(c, project.BitJumps);
}
