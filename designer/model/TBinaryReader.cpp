/*
 * Reads little-endian fields from a byte array it owns, advancing a position. Every read goes
 * through take, which checks the bounds before returning a pointer into the data. A failed check
 * throws EReadError with the field name and byte position, prefixed by the source name when one is
 * set.
 */
#include "TBinaryReader.h"

#include "EReadError.h"

#include <QtEndian>
#include <cstring>

namespace {

const QString EndsEarly = QStringLiteral("the file ends early");

} // namespace

TBinaryReader::TBinaryReader(QByteArray data, QString source)
    : data_(std::move(data)), source_(std::move(source))
{}

// Builds a message such as "the file ends early at byte 12 (Addr1)". The last EReadError argument
// is true only for the EndsEarly text, which separates a cut-off file from other errors.
void TBinaryReader::fail(const QString& what, const char* field) const
{
    QString message = QStringLiteral("%1 at byte %2 (%3)").arg(what).arg(pos_).arg(QLatin1String(field));
    if (!source_.isEmpty())
        message = source_ + QStringLiteral(": ") + message;
    throw EReadError(message.toStdString(), pos_, field, what == EndsEarly);
}

// A negative count, or one larger than what remains, fails before pos_ moves.
const char* TBinaryReader::take(qsizetype count, const char* field)
{
    if (count < 0 || count > remaining())
        fail(EndsEarly, field);
    const char* at = data_.constData() + pos_;
    pos_ += count;
    return at;
}

std::uint8_t TBinaryReader::u8(const char* field)
{
    return static_cast<std::uint8_t>(*take(1, field));
}

std::uint16_t TBinaryReader::u16(const char* field)
{
    return qFromLittleEndian<std::uint16_t>(take(2, field));
}

std::int32_t TBinaryReader::i32(const char* field)
{
    return qFromLittleEndian<std::int32_t>(take(4, field));
}

std::int64_t TBinaryReader::i64(const char* field)
{
    return qFromLittleEndian<std::int64_t>(take(8, field));
}

double TBinaryReader::f64(const char* field)
{
    // The bits are copied with memcpy into the double, not reinterpreted through a cast.
    const auto bits = qFromLittleEndian<std::uint64_t>(take(8, field));
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

QByteArray TBinaryReader::bytes(qsizetype count, const char* field)
{
    const char* at = take(count, field);
    return QByteArray(at, count);
}

void TBinaryReader::skip(qsizetype count, const char* field)
{
    take(count, field);
}

QByteArray TBinaryReader::string(const char* field)
{
    const std::uint16_t length = u16(field);
    // The text needs its length plus one byte for the terminating zero; a length of 3 needs 4
    // remaining bytes.
    if (qsizetype(length) + 1 > remaining())
        fail(QStringLiteral("a text of %1 bytes does not fit in the rest of the file").arg(length), field);
    QByteArray text = bytes(length, field);
    skip(1, field); // the terminating zero, not counted
    return text;
}

std::int32_t TBinaryReader::count(const char* field, qsizetype minRecordBytes)
{
    const std::int32_t n = i32(field);
    if (n < 0)
        fail(QStringLiteral("negative count %1").arg(n), field);
    // Refuses counts that cannot fit: with 100 bytes left and records of at least 8 bytes, the
    // largest accepted count is 12. A minRecordBytes of 0 or less skips this check.
    if (minRecordBytes > 0 && qsizetype(n) > remaining() / minRecordBytes)
        fail(QStringLiteral("count %1 does not fit in the rest of the file").arg(n), field);
    return n;
}

void TBinaryReader::seekForward(qsizetype position, const char* field)
{
    // Moves only forward, to a position from the current one up to the end of the data.
    if (position < pos_ || position > data_.size())
        fail(QStringLiteral("position %1 lies outside the rest of the file").arg(position), field);
    pos_ = position;
}
