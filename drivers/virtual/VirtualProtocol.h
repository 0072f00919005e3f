#pragma once

#include "DriverProtocol.h"
#include "VirtualMemory.h"

namespace zd740drv {

// The virtual PLC: the fallback module for every model without a module of
// its own. It has no line: it opens for any device (even none), answers
// every request at once from its memory (VirtualMemory tells which values
// change by themselves) and puts no bytes on a line, so it traces nothing.
// Values of two registers are 32 bits wide, others 16 bits.
class VirtualProtocol final : public DriverProtocol
{
public:
    bool open(const SerialSettings& settings, std::string& error) override;
    void close() override {}
    DriverAnswer transact(const DriverRequest& request, ILineTrace& trace) override;
    // Word types and bit types get codes of their own (0x80 marks a word
    // type, the low bits hold the type index), so no two types share values.
    std::int32_t typeCode(std::int32_t objectKind, std::int32_t wordFlag,
                          std::int32_t typeIndex) const override;

private:
    DriverAnswer readAlarmBits(const DriverRequest& request);
    static VirtualMemory::Address addressOf(const DriverRequest& request, std::uint32_t offset = 0);

    VirtualMemory memory_;
};

} // namespace zd740drv
