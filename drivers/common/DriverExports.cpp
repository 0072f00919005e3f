// The seven exports of a driver module, shared by every module: each module
// links this file and supplies CreateProtocol and DriverVersion.
#include "DriverExports.h"

#include "DriverCore.h"

#define ZD740_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Built on the first call of any export, so CreateProtocol runs once and only when the module is
// first used; C++ makes this initialisation thread-safe, and the DriverCore is destroyed at
// program exit.
zd740drv::DriverCore& core()
{
    static zd740drv::DriverCore instance(zd740drv::CreateProtocol());
    return instance;
}

} // namespace

// The sink arrives as an integer and is reinterpreted as a pointer to a zd740_notice_sink; the
// export returns 1 whatever setSink does with it.
ZD740_EXPORT int32_t OnlineSetHandle(intptr_t sink)
{
    core().setSink(reinterpret_cast<const zd740_notice_sink*>(sink));
    return 1;
}

ZD740_EXPORT int32_t OnlineReadVer(void)
{
    return zd740drv::DriverVersion();
}

// The first and sixth parameters are ignored; a null device becomes an empty path, and open's
// result is returned unchanged.
ZD740_EXPORT int32_t OnlineCommopen(uint8_t, int32_t baud, uint8_t dataBits, uint8_t stopBits, uint8_t parity,
                                    uint8_t, const char* device)
{
    zd740drv::SerialSettings settings;
    settings.device = device ? device : "";
    settings.baud = baud;
    settings.dataBits = dataBits;
    settings.stopBits = stopBits;
    settings.parity = parity;
    return core().open(settings);
}

ZD740_EXPORT int32_t OnlineCommClose(void)
{
    core().close();
    return 1;
}

ZD740_EXPORT int32_t Onlinedatatodriver(int32_t length, const uint8_t* request)
{
    // fromBytes copies at most ZD740_REQUEST_BYTES of the input; the export returns 1 at once, and
    // the answer is fetched later.
    core().submit(zd740drv::DriverRequest::fromBytes(request, length));
    return 1;
}

ZD740_EXPORT int32_t Onlinedatafromdriver(int32_t kind, int32_t* length, uint8_t* buffer)
{
    return core().fetch(kind, length, buffer);
}

ZD740_EXPORT int32_t onlineGetPartypecode(int32_t objectKind, int32_t wordFlag, int32_t typeIndex)
{
    return core().typeCode(objectKind, wordFlag, typeIndex);
}
