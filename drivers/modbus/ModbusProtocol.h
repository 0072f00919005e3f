#pragma once

#include "DriverProtocol.h"
#include "ModbusTransport.h"
#include "ModbusTypeTable.h"

#include <memory>

namespace zd740drv {

class ModbusMaster;

// What the Modbus modules do with Designer's requests, whatever the framing:
// the address type code of byte 3 picks the area and the function codes, the
// station number is the unit, address part 1 the Modbus protocol address
// (counted from 0) and part 2 the bit inside a register.
class ModbusProtocol final : public DriverProtocol
{
public:
    ModbusProtocol(int plcCode, std::unique_ptr<ModbusTransport> transport);

    bool open(const SerialSettings& settings, std::string& error) override;
    void close() override;
    DriverAnswer transact(const DriverRequest& request, ILineTrace& trace) override;
    std::int32_t typeCode(std::int32_t objectKind, std::int32_t wordFlag,
                          std::int32_t typeIndex) const override;

private:
    DriverAnswer readBit(const DriverRequest& request, ModbusMaster& master);
    DriverAnswer readAlarmBits(const DriverRequest& request, ModbusMaster& master);
    DriverAnswer readWord(const DriverRequest& request, ModbusMaster& master);
    DriverAnswer writeBit(const DriverRequest& request, ModbusMaster& master);
    DriverAnswer writeWord(const DriverRequest& request, ModbusMaster& master);

    ModbusTypeTable types_;
    std::unique_ptr<ModbusTransport> transport_;
};

} // namespace zd740drv
