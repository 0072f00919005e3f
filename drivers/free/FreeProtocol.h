#pragma once

#include "DriverProtocol.h"
#include "SerialLine.h"

#include <chrono>

namespace zd740drv {

// The panel's side of the free protocol (PLC code 19): one request frame per
// Designer request, answered by the PLC within a short time. Bits have one
// address type (M); words have the types B (8 bits), W (16 bits) and DW
// (32 bits), whose codes are their type indexes.
class FreeProtocol final : public DriverProtocol
{
public:
    bool open(const SerialSettings& settings, std::string& error) override;
    void close() override { line_.close(); }
    DriverAnswer transact(const DriverRequest& request, ILineTrace& trace) override;
    std::int32_t typeCode(std::int32_t objectKind, std::int32_t wordFlag,
                          std::int32_t typeIndex) const override;

private:
    std::chrono::milliseconds answerTimeout(std::size_t bytes) const;

    SerialLine line_;
    std::int32_t baud_ = 9600;
};

} // namespace zd740drv
