#pragma once

#include "DriverProtocol.h"

#include <memory>

// What each driver module supplies; DriverExports.cpp turns it into the
// seven C exports of the driver interface.
namespace zd740drv {
std::unique_ptr<DriverProtocol> CreateProtocol();
std::int32_t DriverVersion();
} // namespace zd740drv
