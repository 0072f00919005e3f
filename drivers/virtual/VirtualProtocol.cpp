/*
 * Answers each driver request at once from an in-process VirtualMemory: transact sorts it into a
 * word write, word read, coil write, alarm read or bit read and turns its address fields into a
 * memory address. typeCode builds the code for an address type.
 */
#include "VirtualProtocol.h"

namespace zd740drv {

namespace {

constexpr std::int32_t WordTypeFlag = 0x80;

int widthOf(const DriverRequest& request)
{
    // A count of 2 gives 32 bits; every other count, 0 included, gives 16.
    return request.count() == 2 ? 32 : 16;
}

} // namespace

bool VirtualProtocol::open(const SerialSettings&, std::string&)
{
    return true;
}

// Only part 1 takes the offset; e.g. part 1 of 100 with offset 3 names 103, with the same station,
// type and parts 2 and 3.
VirtualMemory::Address VirtualProtocol::addressOf(const DriverRequest& request, std::uint32_t offset)
{
    return {request.station(), request.typeCode(), request.part(1) + offset, request.part(2),
            request.part(3)};
}

DriverAnswer VirtualProtocol::transact(const DriverRequest& request, ILineTrace&)
{
    if (request.isWord()) {
        if (request.isWrite()) {
            memory_.writeWord(addressOf(request), request.wordValue(), widthOf(request));
            return DriverAnswer::writeDone(request);
        }
        return DriverAnswer::word(request, memory_.readWord(addressOf(request), widthOf(request)));
    }
    if (request.isWrite()) {
        memory_.writeBit(addressOf(request), request.coilValue());
        return DriverAnswer::writeDone(request);
    }
    // Word requests and writes have returned by now, so only a bit read reaches this branch.
    if (request.isAlarmRead())
        return readAlarmBits(request);
    return DriverAnswer::bit(request, memory_.readBit(addressOf(request)));
}

DriverAnswer VirtualProtocol::readAlarmBits(const DriverRequest& request)
{
    // The alarm entries are consecutive bits from the first entry's address.
    std::vector<bool> bits(request.byte20());
    // Byte 20 sets the bit count; a count of 0 answers with no bits and reads no memory.
    for (std::size_t i = 0; i < bits.size(); ++i)
        bits[i] = memory_.readBit(addressOf(request, std::uint32_t(i)));
    return DriverAnswer::alarmBits(request, bits);
}

std::int32_t VirtualProtocol::typeCode(std::int32_t objectKind, std::int32_t wordFlag,
                                       std::int32_t typeIndex) const
{
    // Designer asks for a register's write with word flag 0: the object kind
    // tells words from bits where it can.
    bool word = false;
    // Keys and unlisted kinds follow the flag, and only 1 means a word.
    switch (objectKind) {
    case ZD740_KIND_STATE_TEXT:
    case ZD740_KIND_REGISTER:
    case ZD740_KIND_BAR_GRAPH:
    case ZD740_KIND_TREND_CHART:
        word = true;
        break;
    case ZD740_KIND_KEY:
        word = wordFlag == 1;
        break;
    case ZD740_KIND_LAMP:
    case ZD740_KIND_ALARM_LIST:
        word = false;
        break;
    default:
        word = wordFlag == 1;
        break;
    }
    // E.g. a register with index 3 gives 0x83 and a lamp with index 3 gives 0x03; index 130 keeps
    // only 2.
    return (word ? WordTypeFlag : 0) | (typeIndex & 0x7F);
}

} // namespace zd740drv
