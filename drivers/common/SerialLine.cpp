/*
 * Drives a serial device through a non-blocking POSIX descriptor. open checks the baud rate,
 * requires a character device, and sets raw termios mode with the requested framing. send drops
 * pending input and then writes the whole buffer. receive polls and collects bytes until a
 * caller's predicate, an overall deadline or a silence after the first byte ends it. Every open,
 * and the destructor, first closes any descriptor still held.
 */
#include "SerialLine.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace zd740drv {

namespace {

speed_t speedOf(std::int32_t baud)
{
    // Only these eight rates map to a speed; any other gives 0, which open reports as unsupported.
    switch (baud) {
    case 1200:
        return B1200;
    case 2400:
        return B2400;
    case 4800:
        return B4800;
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    default:
        return 0;
    }
}

std::string reason(const char* what)
{
    // Must run right after the failing call, before anything else can change errno.
    return std::string(what) + ": " + std::strerror(errno);
}

} // namespace

SerialLine::~SerialLine()
{
    close();
}

bool SerialLine::open(const SerialSettings& settings, std::string& error)
{
    // Closing first keeps a reopen from leaking the old descriptor; any failure below leaves the
    // line closed.
    close();
    const speed_t speed = speedOf(settings.baud);
    if (speed == 0) {
        error = "baud rate " + std::to_string(settings.baud) + " is not supported";
        return false;
    }
    // O_NONBLOCK keeps open and later reads from blocking; O_NOCTTY stops the device from becoming
    // the controlling terminal.
    const int fd = ::open(settings.device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = reason(settings.device.c_str());
        return false;
    }
    struct stat info
    {};
    if (fstat(fd, &info) != 0 || !S_ISCHR(info.st_mode)) {
        ::close(fd);
        error = settings.device + ": is not a serial device";
        return false;
    }
    termios tio{};
    if (tcgetattr(fd, &tio) != 0) {
        error = reason(settings.device.c_str());
        ::close(fd);
        return false;
    }
    cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD;
    // The size, parity, stop and flow-control bits are cleared before being set: dataBits other
    // than 7 gives 8, stopBits other than 2 gives one, and parity other than 1 or 2 gives none.
    tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    tio.c_cflag |= settings.dataBits == 7 ? CS7 : CS8;
    if (settings.stopBits == 2)
        tio.c_cflag |= CSTOPB;
    if (settings.parity == 1)
        tio.c_cflag |= PARENB | PARODD;
    else if (settings.parity == 2)
        tio.c_cflag |= PARENB;
    // With VMIN and VTIME at 0, read returns whatever is waiting, and poll does the waiting.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    cfsetispeed(&tio, speed);
    cfsetospeed(&tio, speed);
    if (tcsetattr(fd, TCSANOW, &tio) != 0) {
        error = reason((settings.device + ": the port refuses its settings").c_str());
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void SerialLine::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

bool SerialLine::send(const Bytes& bytes)
{
    if (fd_ < 0)
        return false;
    // Stale input is dropped so that bytes left from an earlier exchange are not read as this
    // request's answer.
    tcflush(fd_, TCIFLUSH);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += std::size_t(n);
            continue;
        }
        // A zero write, EAGAIN or EINTR waits up to a second for the line to take more; a hard
        // error or that wait running out returns false.
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        pollfd p{fd_, POLLOUT, 0};
        if (poll(&p, 1, 1000) <= 0)
            return false;
    }
    return true;
}

Bytes SerialLine::receive(const std::function<bool(const Bytes&)>& complete,
                          std::chrono::milliseconds timeout, std::chrono::milliseconds gap)
{
    using Clock = std::chrono::steady_clock;
    Bytes received;
    if (fd_ < 0)
        return received;
    const auto deadline = Clock::now() + timeout;
    auto last = Clock::now();
    while (!complete(received)) {
        const auto now = Clock::now();
        // Before any byte arrives only the deadline counts; after that, a silence longer than gap
        // also ends the read.
        if (now >= deadline || (!received.empty() && now - last > gap))
            break;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
        pollfd p{fd_, POLLIN, 0};
        // Waits for the smaller of the time left and gap, plus 1 ms so a sub-millisecond remainder
        // does not spin; 50 ms left with a gap of 100 waits 51 ms.
        const int ready = poll(&p, 1, int(std::min<long long>(left, gap.count()) + 1));
        if (ready < 0 && errno != EINTR)
            break;
        if (ready <= 0)
            continue;
        std::uint8_t chunk[256];
        const ssize_t n = ::read(fd_, chunk, sizeof chunk);
        if (n > 0) {
            received.insert(received.end(), chunk, chunk + n);
            last = Clock::now();
        } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
            break;
        }
        // A line that only ever sends bytes must not make the buffer grow
        // without end.
        if (received.size() > 4096)
            break;
    }
    // What came is returned even when incomplete, and the caller's decoder judges it.
    return received;
}

} // namespace zd740drv
