#pragma once

#include <QByteArray>
#include <cstdint>

// Reads little-endian numbers and byte runs from a buffer without ever going
// past its end: every read says whether the bytes were there.
class TByteCursor
{
public:
    explicit TByteCursor(const QByteArray& bytes) : bytes_(bytes) {}

    qint64 position() const { return at_; }
    qint64 remaining() const { return bytes_.size() - at_; }

    bool skip(qint64 count);
    bool readBytes(qint64 count, QByteArray& out);
    bool readU16(std::uint16_t& value);
    bool readI16(std::int16_t& value);
    bool readI32(std::int32_t& value);
    bool readI64(std::int64_t& value);
    bool readDouble(double& value);

private:
    template <typename T> bool readLittleEndian(T& value);

    const QByteArray& bytes_;
    qint64 at_ = 0;
};
