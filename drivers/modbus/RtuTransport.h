#pragma once

#include "ModbusTransport.h"

typedef struct _modbus modbus_t;

namespace zd740drv {

// Modbus RTU through libmodbus. Requests go out as raw requests and replies
// come back whole with their CRC, so the trace shows the real line bytes.
class RtuTransport final : public ModbusTransport
{
public:
    RtuTransport() = default;
    ~RtuTransport() override;
    RtuTransport(const RtuTransport&) = delete;
    RtuTransport& operator=(const RtuTransport&) = delete;

    bool open(const SerialSettings& settings, std::string& error) override;
    void close() override;
    std::optional<Bytes> exchange(std::uint8_t unit, const Bytes& pdu, ILineTrace& trace) override;

    // The Modbus CRC-16 of bytes, as sent: low byte first.
    static Bytes crc(const Bytes& bytes);

private:
    bool connect(std::string& error);
    bool ensureOpen();
    void dropConnection();

    modbus_t* context_ = nullptr;
    bool connected_ = false;
    SerialSettings settings_;
};

} // namespace zd740drv
