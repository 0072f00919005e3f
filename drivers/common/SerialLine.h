#pragma once

#include "DriverProtocol.h"

#include <chrono>
#include <functional>
#include <string>

namespace zd740drv {

// A serial device opened raw with termios, for the modules that frame their
// bytes themselves.
class SerialLine
{
public:
    SerialLine() = default;
    ~SerialLine();
    SerialLine(const SerialLine&) = delete;
    SerialLine& operator=(const SerialLine&) = delete;

    // False with the reason (a device that cannot be opened, a setting the
    // device refuses) in error.
    bool open(const SerialSettings& settings, std::string& error);
    void close();
    bool isOpen() const { return fd_ >= 0; }

    // Drops whatever waits unread, then writes all of bytes.
    bool send(const Bytes& bytes);
    // Reads until complete(received) says the answer is whole, or until
    // timeout passes without it; an interval of silence longer than
    // gap (once something arrived) ends the read as well. Returns what came.
    Bytes receive(const std::function<bool(const Bytes&)>& complete, std::chrono::milliseconds timeout,
                  std::chrono::milliseconds gap = std::chrono::milliseconds(100));

private:
    int fd_ = -1;
};

} // namespace zd740drv
