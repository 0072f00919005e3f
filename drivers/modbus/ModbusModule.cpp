// The entry of the four Modbus modules, built once per PLC code: the
// compile definitions ZD740_MODBUS_PLC_CODE (10 to 13) and ZD740_MODBUS_RTU
// (1 RTU framing, 0 ASCII framing) choose the model.
#include "DriverExports.h"
#include "ModbusProtocol.h"

#if ZD740_MODBUS_RTU
#include "RtuTransport.h"
using ModuleTransport = zd740drv::RtuTransport;
#else
#include "AsciiTransport.h"
using ModuleTransport = zd740drv::AsciiTransport;
#endif

namespace zd740drv {

std::unique_ptr<DriverProtocol> CreateProtocol()
{
    return std::make_unique<ModbusProtocol>(ZD740_MODBUS_PLC_CODE, std::make_unique<ModuleTransport>());
}

std::int32_t DriverVersion()
{
    return 1;
}

} // namespace zd740drv
