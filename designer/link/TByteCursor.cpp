/*
 * Implements bounds-checked reads over a borrowed byte array. Each method checks remaining()
 * before touching the data and moves the position only on success, so a failed read leaves the
 * cursor where it was. The buffer is held by reference and must outlive the cursor.
 */
#include "TByteCursor.h"

#include <QtEndian>
#include <cstring>

bool TByteCursor::skip(qint64 count)
{
    // Negative counts are refused too, so the position never moves backwards.
    if (count < 0 || count > remaining())
        return false;
    at_ += count;
    return true;
}

bool TByteCursor::readBytes(qint64 count, QByteArray& out)
{
    if (count < 0 || count > remaining())
        return false;
    out = bytes_.mid(at_, count);
    at_ += count;
    return true;
}

template <typename T> bool TByteCursor::readLittleEndian(T& value)
{
    if (remaining() < static_cast<qint64>(sizeof(T)))
        return false;
    // qFromLittleEndian reads through an unaligned pointer, so any position works.
    value = qFromLittleEndian<T>(bytes_.constData() + at_);
    at_ += sizeof(T);
    return true;
}

bool TByteCursor::readU16(std::uint16_t& value)
{
    return readLittleEndian(value);
}

bool TByteCursor::readI16(std::int16_t& value)
{
    return readLittleEndian(value);
}

bool TByteCursor::readI32(std::int32_t& value)
{
    return readLittleEndian(value);
}

bool TByteCursor::readI64(std::int64_t& value)
{
    return readLittleEndian(value);
}

bool TByteCursor::readDouble(double& value)
{
    std::uint64_t bits = 0;
    if (!readLittleEndian(bits))
        return false;
    // The bytes are first read as a little-endian integer, then copied bit for bit into the
    // double.
    std::memcpy(&value, &bits, sizeof value);
    return true;
}
