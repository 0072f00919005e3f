/*
 * Converts the fields of one JSON object into model values and raises EJsonField, with a dotted
 * path, when a value has the wrong kind or range. Each member read goes through take(), which
 * records the key in taken_ before it looks the key up. This is why rejectUnknown() must run after
 * all the reads: called earlier, it would reject fields that are still to be read. The static to…
 * conversions do the checking and are shared by the member reads and by callers that convert array
 * elements. textValue and toText form a round trip for GBK text, using a Hex object for bytes that
 * would not survive as text.
 */
#include "JsonFields.h"

#include "EJsonField.h"
#include "GbkCodec.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <limits>

namespace {

// A double holds the integers of int64's range only roughly; a number below
// -2^63 or from 2^63 up is outside it whatever the JSON text said.
constexpr double Int64Limit = 9223372036854775808.0;

// Gives the shortest form that reads back as the same double, so a message shows 2.5 rather than
// 2.500000.
QString numberText(double d)
{
    return QString::number(d, 'g', QLocale::FloatingPointShortest);
}

} // namespace

void JsonFields::fail(const QString& path, const QString& what)
{
    throw EJsonField(path, what);
}

// An empty path marks the top object, so its keys stand alone: inside("", "Size") is "Size", while
// inside("Objects[2]", "Size") is "Objects[2].Size".
QString JsonFields::inside(const QString& path, const QString& key)
{
    return path.isEmpty() ? key : path + u'.' + key;
}

// at("Objects", 2) gives "Objects[2]", the path of an array element for the static conversions and
// for nested readers.
QString JsonFields::at(const QString& path, qsizetype index)
{
    return QStringLiteral("%1[%2]").arg(path).arg(index);
}

QString JsonFields::kindOf(const QJsonValue& v)
{
    switch (v.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return QStringLiteral("a true/false value");
    case QJsonValue::Double:
        return QStringLiteral("a number");
    case QJsonValue::String:
        return QStringLiteral("a text");
    case QJsonValue::Array:
        return QStringLiteral("a list");
    case QJsonValue::Object:
        return QStringLiteral("an object");
    default:
        return QStringLiteral("nothing");
    }
}

std::int64_t JsonFields::toInteger(const QJsonValue& v, const QString& path, std::int64_t min,
                                   std::int64_t max)
{
    // Only a JSON number passes; a numeric text such as "12" is refused, not parsed.
    if (!v.isDouble())
        fail(path, QStringLiteral("expected a whole number, found %1").arg(kindOf(v)));
    const double d = v.toDouble();
    // Infinity, NaN and fractions fail here: for 2.5, trunc gives 2, which differs from 2.5.
    if (!std::isfinite(d) || std::trunc(d) != d)
        fail(path, QStringLiteral("%1 is not a whole number").arg(numberText(d)));
    // This is checked on the double before any cast, because casting a double at or beyond 2^63 to
    // int64 is undefined. -2^63 itself is the smallest int64 and passes.
    if (d < -Int64Limit || d >= Int64Limit)
        fail(path, QStringLiteral("%1 is outside %2 to %3").arg(numberText(d)).arg(min).arg(max));
    // toInteger keeps integers that the JSON text gave beyond double precision.
    const std::int64_t i = v.toInteger(static_cast<std::int64_t>(d));
    // This is the caller's own range: 300 read into a uint8 field fails here with "300 is outside
    // 0 to 255".
    if (i < min || i > max)
        fail(path, QStringLiteral("%1 is outside %2 to %3").arg(i).arg(min).arg(max));
    return i;
}

double JsonFields::toNumber(const QJsonValue& v, const QString& path)
{
    if (!v.isDouble())
        fail(path, QStringLiteral("expected a number, found %1").arg(kindOf(v)));
    return v.toDouble();
}

bool JsonFields::toBool(const QJsonValue& v, const QString& path)
{
    if (!v.isBool())
        fail(path, QStringLiteral("expected true or false, found %1").arg(kindOf(v)));
    return v.toBool();
}

QByteArray JsonFields::toText(const QJsonValue& v, const QString& path)
{
    // An object whose only key is Hex is the form textValue writes. An object with other keys, or
    // with keys beside Hex, falls through and fails as not a text.
    if (v.isObject() && v.toObject().keys() == QStringList{QStringLiteral("Hex")})
        return toHex(v.toObject().value(QStringLiteral("Hex")), inside(path, QStringLiteral("Hex")), -1);
    if (!v.isString())
        fail(path, QStringLiteral("expected a text, found %1").arg(kindOf(v)));
    QString unencodable;
    // GBK-encodes the string and fills unencodable with any characters GBK lacks; a single such
    // character fails the whole field instead of being replaced.
    QByteArray gbk = GbkCodec::fromUnicode(v.toString(), &unencodable);
    if (!unencodable.isEmpty())
        fail(path, QStringLiteral("GBK cannot hold \"%1\"").arg(unencodable));
    return gbk;
}

QByteArray JsonFields::toHex(const QJsonValue& v, const QString& path, qsizetype size)
{
    if (!v.isString())
        fail(path, QStringLiteral("expected hex digits, found %1").arg(kindOf(v)));
    const QString text = v.toString();
    // The pattern is anchored and made of whole pairs, so an odd number of digits or any non-hex
    // character fails, and an empty string matches as zero bytes.
    static const QRegularExpression hexPairs(QStringLiteral("^([0-9A-Fa-f]{2})*$"));
    if (!hexPairs.match(text).hasMatch())
        fail(path, QStringLiteral("\"%1\" is not a run of hex byte pairs").arg(text));
    const QByteArray bytes = QByteArray::fromHex(text.toLatin1());
    // A size of -1 accepts any length; with size 4, "0A0B" fails as holding 2 bytes instead of 4.
    if (size >= 0 && bytes.size() != size)
        fail(path, QStringLiteral("holds %1 bytes instead of %2").arg(bytes.size()).arg(size));
    return bytes;
}

QByteArray JsonFields::toBase64(const QJsonValue& v, const QString& path)
{
    if (!v.isString())
        fail(path, QStringLiteral("expected base64 bytes, found %1").arg(kindOf(v)));
    // With decoding errors set to abort, a character outside the base64 alphabet gives no result
    // instead of being skipped.
    const auto decoded =
        QByteArray::fromBase64Encoding(v.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        fail(path, QStringLiteral("expected base64 bytes, found a text that is not base64"));
    return *decoded;
}

QJsonArray JsonFields::toArray(const QJsonValue& v, const QString& path, qsizetype maxCount)
{
    if (!v.isArray())
        fail(path, QStringLiteral("expected a list, found %1").arg(kindOf(v)));
    QJsonArray array = v.toArray();
    // maxCount bounds what the caller will store; an array with one entry more fails and the
    // message gives both counts.
    if (array.size() > maxCount)
        fail(path, QStringLiteral("%1 entries, at most %2 are stored").arg(array.size()).arg(maxCount));
    return array;
}

QJsonObject JsonFields::toObject(const QJsonValue& v, const QString& path)
{
    if (!v.isObject())
        fail(path, QStringLiteral("expected an object, found %1").arg(kindOf(v)));
    return v.toObject();
}

// Bytes that do not come back from their Unicode form unchanged (no GBK
// character, a lead byte cut off at the end) go out as hex, so that a project
// passes through JSON byte for byte.
QJsonValue JsonFields::textValue(const QByteArray& gbk)
{
    const QString text = GbkCodec::toUnicode(gbk);
    if (GbkCodec::fromUnicode(text) == gbk)
        return text;
    // toHex writes lowercase digits, which the pattern in toHex accepts when the value is read
    // back.
    return QJsonObject{{QStringLiteral("Hex"), QString::fromLatin1(gbk.toHex())}};
}

std::optional<QJsonValue> JsonFields::take(const char* key) const
{
    const QString name = QLatin1String(key);
    // The key is recorded before the lookup, so a field that was asked for but is missing still
    // counts as taken; rejectUnknown only judges fields the object holds.
    taken_.insert(name);
    if (!json_.contains(name))
        return std::nullopt;
    return json_.value(name);
}

void JsonFields::rejectUnknown() const
{
    // Walks the object in its own key order and throws at the first field no take() recorded, so
    // later unknown fields go unreported.
    for (auto it = json_.begin(); it != json_.end(); ++it) {
        if (!taken_.contains(it.key()))
            fail(pathOf(it.key()), QStringLiteral("no such field"));
    }
}

void JsonFields::read(const char* key, std::int32_t& value) const
{
    // The int32 limits go to toInteger, so the cast cannot narrow an out-of-range number; it only
    // changes the type.
    if (const auto v = take(key))
        value = static_cast<std::int32_t>(toInteger(*v, pathOf(key), std::numeric_limits<std::int32_t>::min(),
                                                    std::numeric_limits<std::int32_t>::max()));
}

void JsonFields::read(const char* key, std::int64_t& value) const
{
    if (const auto v = take(key))
        value = toInteger(*v, pathOf(key), std::numeric_limits<std::int64_t>::min(),
                          std::numeric_limits<std::int64_t>::max());
}

void JsonFields::read(const char* key, std::uint8_t& value) const
{
    // A range of 0 to 255 makes the uint8 cast exact; -1 or 256 fail in toInteger instead.
    if (const auto v = take(key))
        value = static_cast<std::uint8_t>(toInteger(*v, pathOf(key), 0, 255));
}

void JsonFields::read(const char* key, bool& value) const
{
    if (const auto v = take(key))
        value = toBool(*v, pathOf(key));
}

void JsonFields::read(const char* key, double& value) const
{
    if (const auto v = take(key))
        value = toNumber(*v, pathOf(key));
}

void JsonFields::readText(const char* key, QByteArray& value) const
{
    if (const auto v = take(key))
        value = toText(*v, pathOf(key));
}

void JsonFields::readHex(const char* key, QByteArray& value, qsizetype size) const
{
    if (const auto v = take(key))
        value = toHex(*v, pathOf(key), size);
}

void JsonFields::readBase64(const char* key, QByteArray& value) const
{
    if (const auto v = take(key))
        value = toBase64(*v, pathOf(key));
}

bool JsonFields::readArray(const char* key, QJsonArray& value, qsizetype maxCount) const
{
    const auto v = take(key);
    if (v)
        value = toArray(*v, pathOf(key), maxCount);
    // Tells a missing key, which leaves value untouched, from a present one; a present key of the
    // wrong kind throws before this return.
    return v.has_value();
}

bool JsonFields::readObject(const char* key, QJsonObject& value) const
{
    const auto v = take(key);
    if (v)
        value = toObject(*v, pathOf(key));
    return v.has_value();
}
