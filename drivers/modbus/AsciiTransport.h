#pragma once

#include "ModbusTransport.h"
#include "SerialLine.h"

namespace zd740drv {

// Modbus ASCII on a raw serial line; libmodbus has no ASCII mode, so the
// framing is done here.
class AsciiTransport final : public ModbusTransport
{
public:
    bool open(const SerialSettings& settings, std::string& error) override;
    void close() override;
    std::optional<Bytes> exchange(std::uint8_t unit, const Bytes& pdu, ILineTrace& trace) override;

private:
    bool ensureOpen();

    SerialLine line_;
    SerialSettings settings_;
    bool wanted_ = false; // opened by the host and not closed since
};

} // namespace zd740drv
