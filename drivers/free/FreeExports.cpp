// The free-protocol module, ZD740_FREE (PLC code 19).
#include "DriverExports.h"
#include "FreeProtocol.h"

namespace zd740drv {

std::unique_ptr<DriverProtocol> CreateProtocol()
{
    return std::make_unique<FreeProtocol>();
}

std::int32_t DriverVersion()
{
    return 1;
}

} // namespace zd740drv
