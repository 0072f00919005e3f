/*
 * Builds the driver's 30-byte request frames from display objects and from the project's alarm
 * list. Every frame goes through frame(), which lays out the write flag, station, word flag, the
 * driver's type code, a count, three big-endian addresses and byte 20. Word writes add the value
 * at byte 21, and coil writes a single on/off byte there. AlarmRunOf finds the alarm entries' bit
 * run, which AlarmBitOf and AlarmRequest each recompute from the project on every call.
 */
#include "RunRequests.h"

#include "TLcdBZTU.h"
#include "TLcdDText.h"
#include "TLcdFText.h"
#include "TLcdKey.h"
#include "TLcdLight.h"
#include "TProgramObj.h"
#include "Tlcdqushitu.h"

#include <algorithm>

namespace RunRequests {

namespace {

constexpr int MaxAlarmBits = 255; // the request counts the bits in one byte

struct Address
{
    std::int32_t station, type, a1, a2, a3;
};

// Bytes 5..8, 9..12 and 13..16 take a1, a2 and a3, and every byte not set here stays zero. The
// station is cut to one byte, and without a typeCode lookup byte 3 is 0; the lookup's result is
// cut to its low byte.
Frame frame(bool write, bool word, std::int32_t kind, const Address& a, std::uint8_t count,
            std::uint8_t byte20, const TypeCodeLookup& typeCode)
{
    Frame f{};
    f[0] = write ? 1 : 0;
    f[1] = std::uint8_t(a.station);
    f[2] = word ? 1 : 0;
    f[3] = std::uint8_t(typeCode ? typeCode(kind, word ? 1 : 0, a.type) : 0);
    f[4] = count;
    PutBigEndian32(f, 5, std::uint32_t(a.a1));
    PutBigEndian32(f, 9, std::uint32_t(a.a2));
    PutBigEndian32(f, 13, std::uint32_t(a.a3));
    f[20] = byte20;
    return f;
}

// The register count is cut to one byte, and byte 20 stays 0 for a read.
Frame wordRead(std::int32_t kind, const Address& a, std::int32_t regCount, const TypeCodeLookup& typeCode)
{
    return frame(false, true, kind, a, std::uint8_t(regCount), 0, typeCode);
}

// Byte 20 is 4 and bytes 21..24 hold the value big-endian; a value beyond 32 bits loses its high
// part, so 0x100000005 goes out as 5.
Frame wordWrite(std::int32_t kind, const Address& a, std::uint8_t count, std::int64_t value,
                const TypeCodeLookup& typeCode)
{
    Frame f = frame(true, true, kind, a, count, 4, typeCode);
    PutBigEndian32(f, 21, std::uint32_t(value)); // the low 32 bits
    return f;
}

Address coilOf(const TLcdKey& k)
{
    return {k.CoilStation, k.CoilAddrType, k.CoilAddr1, k.CoilAddr2, k.CoilAddr3};
}

} // namespace

// Most significant byte first: 0x01020304 at 21 puts 1, 2, 3, 4 into bytes 21..24. at must lie in
// 0..26 for the four bytes to fit the 30-byte frame.
void PutBigEndian32(Frame& f, int at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        f[std::size_t(at + i)] = std::uint8_t(value >> (24 - 8 * i));
}

// Every TObjectKind value from StateText to TrendChart counts as polled, so the order of those
// values decides the set.
bool IsPolled(const TLCDBlockObj& object)
{
    return object.TypeCode == TObjectKind::Lamp ||
           (object.TypeCode >= TObjectKind::StateText && object.TypeCode <= TObjectKind::TrendChart);
}

std::optional<Frame> ReadRequest(const TLCDBlockObj& object, const TypeCodeLookup& typeCode)
{
    switch (object.TypeCode) {
    // A lamp reads as a bit: word flag 0, count 0, and byte 20 set to 1.
    case TObjectKind::Lamp: {
        const auto& o = static_cast<const TLcdLight&>(object);
        return frame(false, false, Lamp, {o.StationNo, o.AddrType, o.Addr1, o.Addr2, o.Addr3}, 0, 1,
                     typeCode);
    }
    case TObjectKind::StateText: {
        // A state text reads one register.
        const auto& o = static_cast<const TLcdDText&>(object);
        return wordRead(StateText, {o.StationNo, o.AddrType, o.Addr1, o.Addr2, o.Addr3}, 1, typeCode);
    }
    case TObjectKind::Register: {
        const auto& o = static_cast<const TLcdFText&>(object);
        return wordRead(Register, {o.StationNo, o.AddrType, o.Addr1, o.Addr2, o.Addr3}, o.RegCount, typeCode);
    }
    case TObjectKind::BarGraph: {
        const auto& o = static_cast<const TLcdBZTU&>(object);
        return wordRead(BarGraph, {o.StationNo, o.AddrType, o.Addr1, o.Addr2, o.Addr3}, o.RegCount, typeCode);
    }
    case TObjectKind::TrendChart: {
        const auto& o = static_cast<const Tlcdqushitu&>(object);
        return wordRead(TrendChart, {o.StationNo, o.AddrType, o.Addr1, o.Addr2, o.Addr3}, o.RegCount,
                        typeCode);
    }
    default:
        return std::nullopt;
    }
}

// Example: rows 3, 9, 5 give the lowest at entry 0 and a span of 9 - 3 + 1 = 7 bits, while rows 0
// and 300 give 301, cut to 255. With equal lowest rows, the first such entry starts the run. The
// span is computed in 64 bits, so far-apart rows cannot overflow.
AlarmRun AlarmRunOf(const TProgramObj& project)
{
    const auto& alarms = project.Alarms;
    if (alarms.empty())
        return {};
    const auto byRow = [](const TParameterALM& a, const TParameterALM& b) {
        return a.AlarmRow < b.AlarmRow;
    };
    const auto lowest = std::min_element(alarms.begin(), alarms.end(), byRow);
    const auto highest = std::max_element(alarms.begin(), alarms.end(), byRow);
    const std::int64_t span = std::int64_t(highest->AlarmRow) - lowest->AlarmRow + 1;
    return {int(lowest - alarms.begin()), int(std::min<std::int64_t>(span, MaxAlarmBits))};
}

// With rows 3, 9, 5, entry 2 (row 5) is bit 2. With rows 0 and 300 the run is cut to 255, so the
// entry at row 300 gives -1. An empty list or an index outside the list also gives -1.
int AlarmBitOf(const TProgramObj& project, int entry)
{
    const AlarmRun run = AlarmRunOf(project);
    if (run.first < 0 || entry < 0 || entry >= int(project.Alarms.size()))
        return -1;
    const std::int64_t bit = std::int64_t(project.Alarms[std::size_t(entry)].AlarmRow) -
                             project.Alarms[std::size_t(run.first)].AlarmRow;
    return bit < run.bitCount ? int(bit) : -1;
}

// The frame takes the address of the lowest-row entry and puts the bit count in byte 20; nothing
// is returned when the project has no alarms.
std::optional<Frame> AlarmRequest(const TProgramObj& project, const TypeCodeLookup& typeCode)
{
    const AlarmRun run = AlarmRunOf(project);
    if (run.first < 0)
        return std::nullopt;
    const TParameterALM& a = project.Alarms[std::size_t(run.first)];
    return frame(false, false, AlarmList,
                 {a.AlarmStation, a.AlarmAddrType, a.AlarmAddr1, a.AlarmAddr2, a.AlarmAddr3}, 0,
                 std::uint8_t(run.bitCount), typeCode);
}

// Byte 20 is 1 and byte 21 the coil's new state.
Frame CoilWrite(const TLcdKey& key, bool on, const TypeCodeLookup& typeCode)
{
    Frame f = frame(true, false, FunctionKeyKind, coilOf(key), 0, 1, typeCode);
    f[21] = on ? 1 : 0;
    return f;
}

Frame CoilRead(const TLcdKey& key, const TypeCodeLookup& typeCode)
{
    return frame(false, false, FunctionKeyKind, coilOf(key), 0, 1, typeCode);
}

// The key's register address is separate from its coil address; the write sends one register
// holding the key's Value.
Frame KeyRegisterWrite(const TLcdKey& key, const TypeCodeLookup& typeCode)
{
    return wordWrite(FunctionKeyKind,
                     {key.RegStation, key.RegAddrType, key.RegAddr1, key.RegAddr2, key.RegAddr3}, 1,
                     key.Value, typeCode);
}

Frame RegisterWrite(const TLcdFText& o, std::int64_t value, const TypeCodeLookup& typeCode)
{
    // A register writes with the word family's type code, as it reads.
    return wordWrite(Register, {o.StationNo, o.AddrType, o.Addr1, o.Addr2, o.Addr3}, std::uint8_t(o.RegCount),
                     value, typeCode);
}

} // namespace RunRequests
