/*
 * Carries out requests as Modbus calls: transact builds a ModbusMaster for the request's station
 * on the shared transport, then routes the request by its write flag, word flag and type code to
 * one of five handlers. Each handler checks that the type code suits it, picks the function for
 * that area and builds a DriverAnswer from the decoded reply, or a failed answer. Toggled coil
 * writes and every holding-register bit write read the current value first, so they take two
 * exchanges. Two-register values are joined and split high word first, or low word first for
 * HoldingLowWordFirst.
 */
#include "ModbusProtocol.h"

#include "ModbusMaster.h"

#include <algorithm>

namespace zd740drv {

namespace {

using C = ModbusTypeCode;

constexpr std::uint8_t ReadCoils = 1;
constexpr std::uint8_t ReadDiscreteInputs = 2;
constexpr std::uint8_t ReadHoldingRegisters = 3;
constexpr std::uint8_t ReadInputRegisters = 4;

// A coil write with this value asks the module to invert the coil (a key
// that reads before it writes).
constexpr std::uint8_t CoilInvert = 2;

C codeOf(const DriverRequest& request)
{
    return C(request.typeCode());
}

bool isAlarmCode(C code)
{
    return code == C::AlarmCoils || code == C::AlarmDiscreteInputs || code == C::AlarmHoldingBits;
}

bool isRegisterBit(C code)
{
    return code == C::InputRegisterBit || code == C::HoldingRegisterBit;
}

// A register count of 2 is a 32-bit value; Designer sends 0 or 1 for one
// register (a state text has no count of its own).
std::uint16_t registerCount(const DriverRequest& request)
{
    // Any count other than 2, such as 3, also means one register.
    return request.count() == 2 ? 2 : 1;
}

bool lowWordFirst(C code)
{
    return code == C::HoldingLowWordFirst;
}

std::uint32_t joinWords(const std::vector<std::uint16_t>& words, C code)
{
    // readRegisters returns as many words as were asked for, one or two here, so at(0) finds a
    // word.
    if (words.size() < 2)
        return words.at(0);
    const std::uint32_t first = words[0];
    const std::uint32_t second = words[1];
    // Example: words {0x1234, 0x5678} give 0x12345678 high word first, or 0x56781234 for
    // HoldingLowWordFirst.
    return lowWordFirst(code) ? second << 16 | first : first << 16 | second;
}

std::vector<std::uint16_t> splitWords(std::uint32_t value, C code)
{
    const auto high = std::uint16_t(value >> 16);
    const auto low = std::uint16_t(value);
    // Inverse of joinWords: 0x12345678 becomes {0x1234, 0x5678}, or {0x5678, 0x1234} low word
    // first.
    return lowWordFirst(code) ? std::vector<std::uint16_t>{low, high} : std::vector<std::uint16_t>{high, low};
}

// Bits of registers, register by register, bit 0 first.
std::vector<bool> bitsFrom(const std::vector<std::uint16_t>& registers, std::uint32_t firstBit,
                           std::size_t count)
{
    std::vector<bool> bits(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t bit = firstBit + i;
        // Bit firstBit+i is bit (bit%16) of register bit/16: with firstBit 14, entry 3 is bit 1 of
        // the second register; registers must cover firstBit + count bits.
        bits[i] = (registers[bit / 16] >> (bit % 16)) & 1;
    }
    return bits;
}

DriverAnswer failedAlarm(const DriverRequest& request)
{
    DriverAnswer answer = DriverAnswer::failed(request);
    // A failed alarm read keeps the alarm-bits answer kind in place of the kind that failed sets.
    answer.kind = ZD740_ANSWER_ALARM_BITS;
    return answer;
}

} // namespace

ModbusProtocol::ModbusProtocol(int plcCode, std::unique_ptr<ModbusTransport> transport)
    : types_(plcCode), transport_(std::move(transport))
{}

bool ModbusProtocol::open(const SerialSettings& settings, std::string& error)
{
    return transport_->open(settings, error);
}

void ModbusProtocol::close()
{
    transport_->close();
}

std::int32_t ModbusProtocol::typeCode(std::int32_t objectKind, std::int32_t wordFlag,
                                      std::int32_t typeIndex) const
{
    return std::int32_t(types_.code(objectKind, wordFlag, typeIndex));
}

DriverAnswer ModbusProtocol::transact(const DriverRequest& request, ILineTrace& trace)
{
    // A fresh master per request carries the request's station as unit and this call's trace; the
    // transport and its open line are shared by all requests.
    ModbusMaster master(*transport_, trace, request.station());
    if (request.isWrite())
        return request.isWord() ? writeWord(request, master) : writeBit(request, master);
    if (request.isWord())
        return readWord(request, master);
    // The alarm list's own codes make an alarm read also of a single entry.
    if (isAlarmCode(codeOf(request)))
        return readAlarmBits(request, master);
    // An alarm read whose code is no alarm code fails as an alarm answer; any other bit read goes
    // to readBit.
    return request.isAlarmRead() ? failedAlarm(request) : readBit(request, master);
}

DriverAnswer ModbusProtocol::readBit(const DriverRequest& request, ModbusMaster& master)
{
    const C code = codeOf(request);
    const std::uint32_t address = request.part(1);
    if (code == C::Coil || code == C::DiscreteInput) {
        const auto bits = master.readBits(code == C::Coil ? ReadCoils : ReadDiscreteInputs, address, 1);
        return bits ? DriverAnswer::bit(request, bits->at(0)) : DriverAnswer::failed(request);
    }
    const std::uint32_t bit = request.part(2);
    // A register has 16 bits, so a bit number above 15 fails before any request is sent.
    if (!isRegisterBit(code) || bit > 15)
        return DriverAnswer::failed(request);
    const auto words = master.readRegisters(
        code == C::HoldingRegisterBit ? ReadHoldingRegisters : ReadInputRegisters, address, 1);
    return words ? DriverAnswer::bit(request, (words->at(0) >> bit) & 1) : DriverAnswer::failed(request);
}

DriverAnswer ModbusProtocol::readAlarmBits(const DriverRequest& request, ModbusMaster& master)
{
    const C code = codeOf(request);
    const std::uint32_t address = request.part(1);
    // byte20 gives the run length; 0 is taken as 1.
    const std::uint16_t count = std::max<std::uint16_t>(request.byte20(), 1);
    std::optional<std::vector<bool>> bits;
    if (code == C::AlarmHoldingBits) {
        // The run starts at bit add2 of the register and goes on into the
        // following registers.
        const std::uint32_t firstBit = request.part(2);
        if (firstBit > 15)
            return failedAlarm(request);
        const auto words =
            master.readRegisters(ReadHoldingRegisters, address, std::uint16_t((firstBit + count + 15) / 16));
        if (words)
            bits = bitsFrom(*words, firstBit, count);
    } else {
        bits = master.readBits(code == C::AlarmCoils ? ReadCoils : ReadDiscreteInputs, address, count);
    }
    return bits ? DriverAnswer::alarmBits(request, *bits) : failedAlarm(request);
}

DriverAnswer ModbusProtocol::readWord(const DriverRequest& request, ModbusMaster& master)
{
    const C code = codeOf(request);
    // All three holding codes read with function 3; a code outside the register areas fails here.
    std::uint8_t function = ReadHoldingRegisters;
    if (code == C::InputRegisters)
        function = ReadInputRegisters;
    else if (code != C::HoldingRegisters && code != C::HoldingLowWordFirst && code != C::HoldingMultipleWrite)
        return DriverAnswer::failed(request);
    const auto words = master.readRegisters(function, request.part(1), registerCount(request));
    return words ? DriverAnswer::word(request, joinWords(*words, code)) : DriverAnswer::failed(request);
}

DriverAnswer ModbusProtocol::writeBit(const DriverRequest& request, ModbusMaster& master)
{
    const C code = codeOf(request);
    const std::uint32_t address = request.part(1);
    // CoilInvert in byte 21 turns the write into a toggle of the current value.
    const bool invert = request.bytes[21] == CoilInvert;
    if (code == C::Coil) {
        bool on = request.coilValue();
        if (invert) {
            const auto bits = master.readBits(ReadCoils, address, 1);
            if (!bits)
                return DriverAnswer::failed(request);
            // The opposite of what the coil reads now is written; if that read fails, nothing is
            // written.
            on = !bits->at(0);
        }
        return master.writeCoil(address, on) ? DriverAnswer::writeDone(request)
                                             : DriverAnswer::failed(request);
    }
    // A bit of a holding register: read the register, change the bit, write
    // the register back.
    const std::uint32_t bit = request.part(2);
    // Only coils and holding-register bits can be written; discrete inputs and input-register bits
    // fail.
    if (code != C::HoldingRegisterBit || bit > 15)
        return DriverAnswer::failed(request);
    const auto words = master.readRegisters(ReadHoldingRegisters, address, 1);
    if (!words)
        return DriverAnswer::failed(request);
    const auto mask = std::uint16_t(1u << bit);
    // Example: register 0x0005, bit 1, invert: the bit is off, so on is true and 0x0007 is
    // written.
    const bool on = invert ? !(words->at(0) & mask) : request.coilValue();
    const auto value = std::uint16_t(on ? words->at(0) | mask : words->at(0) & ~mask);
    return master.writeRegister(address, value) ? DriverAnswer::writeDone(request)
                                                : DriverAnswer::failed(request);
}

DriverAnswer ModbusProtocol::writeWord(const DriverRequest& request, ModbusMaster& master)
{
    const C code = codeOf(request);
    // Input registers cannot be written, so only the holding codes go on.
    if (code != C::HoldingRegisters && code != C::HoldingLowWordFirst && code != C::HoldingMultipleWrite)
        return DriverAnswer::failed(request);
    const std::uint32_t address = request.part(1);
    const std::uint32_t value = request.wordValue();
    bool done = false;
    // Two registers always go with function 16 in the code's word order; a single register uses
    // function 16 only for HoldingMultipleWrite and function 6 otherwise, cut to the low 16 bits.
    if (registerCount(request) == 2)
        done = master.writeRegisters(address, splitWords(value, code));
    else if (code == C::HoldingMultipleWrite)
        done = master.writeRegisters(address, {std::uint16_t(value)});
    else
        done = master.writeRegister(address, std::uint16_t(value));
    return done ? DriverAnswer::writeDone(request) : DriverAnswer::failed(request);
}

} // namespace zd740drv
