#pragma once

#include "DriverProtocol.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace zd740drv {

// One way of framing Modbus requests on a serial line (RTU or ASCII). It
// carries protocol data units (function code and data) to one unit and back.
class ModbusTransport
{
public:
    // How long a unit may take to begin its reply; past it the request
    // fails and Designer's cycle goes on.
    static constexpr std::chrono::milliseconds AnswerTimeout{500};

    virtual ~ModbusTransport() = default;

    virtual bool open(const SerialSettings& settings, std::string& error) = 0;
    virtual void close() = 0;
    // Sends pdu to unit and returns the reply's PDU when a whole, intact
    // reply of that unit came in time (an exception reply included); the
    // bytes that went over the line in both directions go to trace. A line
    // that broke (a vanished device) is opened again at the next exchange.
    virtual std::optional<Bytes> exchange(std::uint8_t unit, const Bytes& pdu, ILineTrace& trace) = 0;
};

} // namespace zd740drv
