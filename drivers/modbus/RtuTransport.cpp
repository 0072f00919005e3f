#include "RtuTransport.h"

#include <cerrno>
#include <modbus.h>
#include <termios.h>

namespace zd740drv {

namespace {

char parityLetter(std::uint8_t parity)
{
    switch (parity) {
    case 1:
        return 'O';
    case 2:
        return 'E';
    default:
        return 'N';
    }
}

// Errors that mean the device itself is gone, not just a silent unit.
bool lineBroke(int error)
{
    return error == EIO || error == EBADF || error == ENXIO || error == ENODEV || error == ECONNRESET;
}

bool settingsTook(int fd, const SerialSettings& settings)
{
    termios tio{};
    if (tcgetattr(fd, &tio) != 0)
        return false;
    tcflag_t parity = 0;
    if (settings.parity == 1)
        parity = PARENB | PARODD;
    else if (settings.parity == 2)
        parity = PARENB;
    const tcflag_t sizes[] = {CS5, CS6, CS7, CS8};
    const tcflag_t size =
        settings.dataBits >= 5 && settings.dataBits <= 8 ? sizes[settings.dataBits - 5] : CS8;
    const tcflag_t stop = settings.stopBits == 2 ? CSTOPB : 0;
    return (tio.c_cflag & (PARENB | PARODD)) == parity && (tio.c_cflag & CSIZE) == size &&
           (tio.c_cflag & CSTOPB) == stop;
}

// Silence between two bytes of a reply longer than this ends it.
constexpr long ByteTimeoutMicroseconds = 100000;

} // namespace

RtuTransport::~RtuTransport()
{
    close();
}

Bytes RtuTransport::crc(const Bytes& bytes)
{
    std::uint16_t value = 0xFFFF;
    for (std::uint8_t b : bytes) {
        value ^= b;
        for (int i = 0; i < 8; ++i)
            value = (value & 1) ? std::uint16_t((value >> 1) ^ 0xA001) : std::uint16_t(value >> 1);
    }
    return {std::uint8_t(value & 0xFF), std::uint8_t(value >> 8)};
}

bool RtuTransport::open(const SerialSettings& settings, std::string& error)
{
    close();
    settings_ = settings;
    context_ = modbus_new_rtu(settings.device.c_str(), settings.baud, parityLetter(settings.parity),
                              settings.dataBits, settings.stopBits == 2 ? 2 : 1);
    if (!context_) {
        error = settings.device + ": " + modbus_strerror(errno);
        return false;
    }
    const auto timeout = std::chrono::microseconds(AnswerTimeout).count();
    modbus_set_response_timeout(context_, std::uint32_t(timeout / 1000000), std::uint32_t(timeout % 1000000));
    modbus_set_byte_timeout(context_, 0, ByteTimeoutMicroseconds);
    if (!connect(error)) {
        close();
        return false;
    }
    return true;
}

bool RtuTransport::connect(std::string& error)
{
    if (modbus_connect(context_) != 0) {
        error = settings_.device +
                ": the port refuses its settings or cannot be opened: " + modbus_strerror(errno);
        return false;
    }
    connected_ = true;
    // Some devices (a pseudo-terminal) take the settings but drop the
    // parity; a line that would talk without the parity asked for is no line.
    if (!settingsTook(modbus_get_socket(context_), settings_)) {
        error = settings_.device + ": the port refuses its settings (parity, data or stop bits)";
        dropConnection();
        return false;
    }
    return true;
}

void RtuTransport::close()
{
    dropConnection();
    if (context_)
        modbus_free(context_);
    context_ = nullptr;
}

void RtuTransport::dropConnection()
{
    if (context_ && connected_)
        modbus_close(context_);
    connected_ = false;
}

bool RtuTransport::ensureOpen()
{
    std::string ignored;
    return context_ && (connected_ || connect(ignored));
}

std::optional<Bytes> RtuTransport::exchange(std::uint8_t unit, const Bytes& pdu, ILineTrace& trace)
{
    // libmodbus takes unit numbers up to 247 only (248 to 255 are reserved).
    if (!ensureOpen() || modbus_set_slave(context_, unit) != 0)
        return std::nullopt;
    Bytes raw{unit};
    raw.insert(raw.end(), pdu.begin(), pdu.end());
    // A late reply to an earlier request must not be taken for this one.
    modbus_flush(context_);
    if (modbus_send_raw_request(context_, raw.data(), int(raw.size())) < 0) {
        if (lineBroke(errno))
            dropConnection();
        return std::nullopt;
    }
    Bytes sent = raw;
    const Bytes check = crc(raw);
    sent.insert(sent.end(), check.begin(), check.end());
    trace.sent(sent);

    std::uint8_t reply[MODBUS_RTU_MAX_ADU_LENGTH];
    const int length = modbus_receive_confirmation(context_, reply);
    if (length < 0 && lineBroke(errno))
        dropConnection();
    // unit, function code and CRC at least; a reply of another unit gives 0
    if (length < 4)
        return std::nullopt;
    trace.received(Bytes(reply, reply + length));
    return Bytes(reply + 1, reply + length - 2);
}

} // namespace zd740drv
