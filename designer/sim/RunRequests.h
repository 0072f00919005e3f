#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class TLCDBlockObj;
class TLcdFText;
class TLcdKey;
class TProgramObj;

// The 30-byte requests the simulator hands a driver module, built from the
// objects' own fields. The driver's code for an address type comes from
// typeCode (onlineGetPartypecode: object kind, word flag, type index).
namespace RunRequests {

using Frame = std::array<std::uint8_t, 30>;
using TypeCodeLookup =
    std::function<std::int32_t(std::int32_t kind, std::int32_t wordFlag, std::int32_t typeIndex)>;

// Object kinds the driver knows.
enum Kind : std::int32_t
{
    Lamp = 1,
    FunctionKeyKind = 2,
    StateText = 4,
    Register = 5,
    BarGraph = 6,
    TrendChart = 7,
    AlarmList = 32
};

// Whether the simulator polls an object (lamps, state texts, registers, bar
// graphs and trend charts).
bool IsPolled(const TLCDBlockObj& object);

// The read request of a polled object; nothing for other objects.
std::optional<Frame> ReadRequest(const TLCDBlockObj& object, const TypeCodeLookup& typeCode);

// The bits of the alarm list: where the run starts and how many bits it
// has. Each entry's bit is its row counted from the lowest row, so a list
// with gaps still maps every text to its own bit.
struct AlarmRun
{
    int first = -1;   // the entry whose address starts the run (lowest row)
    int bitCount = 0; // at most 255
};
AlarmRun AlarmRunOf(const TProgramObj& project);
// The bit of an alarm entry within the run, -1 when it lies outside.
int AlarmBitOf(const TProgramObj& project, int entry);
std::optional<Frame> AlarmRequest(const TProgramObj& project, const TypeCodeLookup& typeCode);

// A function key's coil write (value 1 on, 0 off) and the read of the same coil.
Frame CoilWrite(const TLcdKey& key, bool on, const TypeCodeLookup& typeCode);
Frame CoilRead(const TLcdKey& key, const TypeCodeLookup& typeCode);
// A function key's register write of its Value.
Frame KeyRegisterWrite(const TLcdKey& key, const TypeCodeLookup& typeCode);
// A register's write of an entered value (already scaled by 10^Decimals).
Frame RegisterWrite(const TLcdFText& object, std::int64_t value, const TypeCodeLookup& typeCode);

void PutBigEndian32(Frame& frame, int at, std::uint32_t value);

} // namespace RunRequests
