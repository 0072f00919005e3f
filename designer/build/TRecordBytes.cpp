/*
 * Builds one record in order: the constructor writes the block type, a zero length, and the
 * object's Y and X. The writers append big-endian values, keeping only the low bits. finish writes
 * the real length at offset 1, and fail throws EEncodeError naming screen, kind and position.
 */
#include "TRecordBytes.h"

#include "EEncodeError.h"
#include "ObjectKindName.h"
#include "TLCDBlockObj.h"

TRecordBytes::TRecordBytes(int blockType, const TLCDBlockObj& object, const TEncodeContext& context)
    : object_(object), context_(context)
{
    u8(blockType);
    u16(0);
    u8(object.Y);
    u8(object.X);
}

void TRecordBytes::u8(std::int64_t value)
{
    // Only the low 8 bits are kept: 300 is written as 44.
    bytes_.append(char(value & 0xFF));
}

void TRecordBytes::u16(std::int64_t value)
{
    u8(value >> 8);
    u8(value);
}

void TRecordBytes::append(const QByteArray& bytes)
{
    bytes_.append(bytes);
}

void TRecordBytes::int16(std::int64_t value, const char* field)
{
    // Both signed and unsigned 16-bit values pass; -1 is written FF FF.
    if (value < -32768 || value > 65535)
        fail(QStringLiteral("%1 %2 does not fit 16 bits").arg(QLatin1String(field)).arg(value));
    u16(value);
}

void TRecordBytes::int32(std::int64_t value, const char* field)
{
    if (value < INT32_MIN || value > std::int64_t(UINT32_MAX))
        fail(QStringLiteral("%1 %2 does not fit 32 bits").arg(QLatin1String(field)).arg(value));
    u16(value >> 16);
    u16(value);
}

void TRecordBytes::setU8(int offset, std::int64_t value)
{
    bytes_[offset] = char(value & 0xFF);
}

void TRecordBytes::setU16(int offset, std::int64_t value)
{
    setU8(offset, value >> 8);
    setU8(offset + 1, value);
}

QByteArray TRecordBytes::finish()
{
    if (bytes_.size() > 0xFFFF)
        fail(QStringLiteral("the record takes %1 bytes, more than the panel's 65535").arg(bytes_.size()));
    // The length counts the whole record, head included.
    setU16(1, bytes_.size());
    return bytes_;
}

void TRecordBytes::fail(const QString& what) const
{
    throw EEncodeError(QStringLiteral("%1, %2 at (%3, %4): %5")
                           .arg(context_.screen, ObjectKindName(object_.TypeCode))
                           .arg(object_.X)
                           .arg(object_.Y)
                           .arg(what));
}
