// The virtual PLC module, ZD740DLL: Designer's fallback for every model
// without a module of its own.
#include "DriverExports.h"
#include "VirtualProtocol.h"

namespace zd740drv {

std::unique_ptr<DriverProtocol> CreateProtocol()
{
    return std::make_unique<VirtualProtocol>();
}

std::int32_t DriverVersion()
{
    return 1;
}

} // namespace zd740drv
