/*
 * Writes and reads the sysbin container layout described in SysbinContainer.h. toBytes streams the
 * fields little-endian through a QDataStream, storing fillers inverted and names shifted by
 * NameShift with a trailing zero. parse undoes this through Reader, which wraps a QDataStream over
 * its own copy of the bytes and keeps the first failure reason. Each read helper checks a length
 * before it takes bytes, so a bad count stops parsing instead of reading too far. parse then
 * reports either the kept reason or a general cut-short message.
 */
#include "SysbinContainer.h"

#include <QDataStream>
#include <QIODevice>
#include <cmath>

namespace {

// Bitwise NOT is its own inverse, so this one function both stores and restores a filler.
QByteArray inverted(QByteArray bytes)
{
    for (char& b : bytes)
        b = char(~b);
    return bytes;
}

QByteArray shifted(QByteArray bytes, int by)
{
    // The quint8 cast makes the addition wrap modulo 256; a call with -NameShift undoes writeName,
    // so 'A' (65) is stored as 141 and read back as 65.
    for (char& b : bytes)
        b = char(quint8(b) + by);
    return bytes;
}

void writeFiller(QDataStream& out, const QByteArray& filler)
{
    out << qint32(filler.size());
    const QByteArray stored = inverted(filler);
    out.writeRawData(stored.constData(), int(stored.size()));
}

void writeName(QDataStream& out, const QByteArray& name)
{
    out << quint16(name.size());
    // The zero byte is not counted in the stored length, so a reader must take length + 1 bytes
    // and drop the last one.
    const QByteArray stored = shifted(name, SysbinContainer::NameShift) + '\0';
    out.writeRawData(stored.constData(), int(stored.size()));
}

// Reading stops at the first failure; the reason is kept for the caller.
class Reader
{
public:
    // in_ reads bytes_, which is declared before in_ and so is built first; the stream's buffer
    // therefore lives as long as the Reader.
    explicit Reader(const QByteArray& bytes) : bytes_(bytes), in_(bytes_)
    {
        in_.setByteOrder(QDataStream::LittleEndian);
        in_.setFloatingPointPrecision(QDataStream::DoublePrecision);
    }

    // A stream failure, such as reading past the end, and a reason set through fail both make the
    // reader not ok.
    bool ok() const { return in_.status() == QDataStream::Ok && error_.isEmpty(); }
    const QString& error() const { return error_; }
    // Only the first reason is kept, so the message points at where reading first went wrong.
    void fail(const QString& reason)
    {
        if (error_.isEmpty())
            error_ = reason;
    }
    qint64 position() const { return in_.device()->pos(); }

    template <typename T> T number()
    {
        // Zero-initialised so that a failed read still leaves a defined value.
        T value{};
        in_ >> value;
        return value;
    }

    QByteArray raw(qint64 count)
    {
        // A count larger than the bytes left marks the stream as read past its end instead of
        // allocating, so a corrupt size cannot ask for a huge buffer.
        if (count < 0 || count > bytes_.size() - position()) {
            in_.setStatus(QDataStream::ReadPastEnd);
            return {};
        }
        QByteArray bytes(count, '\0');
        in_.readRawData(bytes.data(), int(count));
        return bytes;
    }

    QByteArray filler()
    {
        const qint32 length = number<qint32>();
        // The check runs only while ok, so a length read after an earlier failure is not reported;
        // position() - 4 points back at the length field itself.
        if (ok() && length < 0)
            fail(QStringLiteral("negative filler length %1 at byte %2").arg(length).arg(position() - 4));
        return ok() ? inverted(raw(length)) : QByteArray();
    }

    QByteArray name()
    {
        const quint16 length = number<quint16>();
        // Reads the trailing zero together with the name; qint64 keeps length + 1 from overflowing
        // when length is 65535.
        const QByteArray stored = raw(qint64(length) + 1);
        return ok() ? shifted(stored.left(length), -SysbinContainer::NameShift) : QByteArray();
    }

private:
    QByteArray bytes_;
    QDataStream in_;
    QString error_;
};

std::optional<SysbinEntry> readEntry(Reader& in, int index)
{
    SysbinEntry entry;
    // Fields are read in the order toBytes writes them; after a failure the later reads do not
    // replace the kept reason, and the result is checked once at the end.
    entry.id = in.number<qint16>();
    entry.fileName = in.name();
    entry.secondName = in.name();
    const qint64 size = in.number<qint64>();
    if (in.ok() && size < 0)
        in.fail(QStringLiteral("entry %1 has a negative size %2").arg(index + 1).arg(size));
    entry.program = in.raw(size);
    const quint16 marker = in.number<quint16>();
    if (in.ok() && marker != SysbinContainer::EntryMarker)
        in.fail(QStringLiteral("entry %1 (id %2) ends with marker 0x%3 instead of 0x1234")
                    .arg(index + 1)
                    .arg(entry.id)
                    .arg(marker, 4, 16, QLatin1Char('0')));
    entry.filler = in.filler();
    if (!in.ok())
        return std::nullopt;
    return entry;
}

} // namespace

int SysbinContainer::designerVersion() const
{
    // lround rounds halves away from zero, so version 1.25 gives 12.5 and then 13, and 1.0 gives
    // 10.
    return int(std::lround(version * 10));
}

QByteArray SysbinContainer::toBytes() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.setFloatingPointPrecision(QDataStream::DoublePrecision);
    // The head is cut or zero-padded to exactly HeadSize bytes, so a --head text longer than 234
    // bytes loses its end.
    const QByteArray paddedHead = head.left(HeadSize).leftJustified(HeadSize, '\0');
    out.writeRawData(paddedHead.constData(), HeadSize);
    out << version;
    writeFiller(out, filler);
    // The count is cut to 16 bits here; EntryParser keeps the number of entries at 65535 or below.
    out << quint16(entries.size());
    for (const SysbinEntry& entry : entries) {
        out << qint16(entry.id);
        writeName(out, entry.fileName);
        writeName(out, entry.secondName);
        out << qint64(entry.program.size());
        out.writeRawData(entry.program.constData(), int(entry.program.size()));
        out << EntryMarker;
        writeFiller(out, entry.filler);
    }
    writeFiller(out, tailFiller);
    // bytes already holds everything written so far, so this value is the container's final length
    // minus these 8 bytes.
    out << qint64(bytes.size());
    return bytes;
}

std::optional<SysbinContainer> SysbinContainer::parse(const QByteArray& bytes, QString* error)
{
    Reader in(bytes);
    SysbinContainer container;
    container.head = in.raw(HeadSize);
    container.version = in.number<double>();
    container.filler = in.filler();
    const quint16 count = in.number<quint16>();
    // The loop stops at the first bad entry; an entry that fails without a reason is reported as
    // the container ending inside it.
    for (int i = 0; in.ok() && i < count; ++i) {
        std::optional<SysbinEntry> entry = readEntry(in, i);
        if (entry)
            container.entries.append(*entry);
        else if (in.error().isEmpty())
            in.fail(QStringLiteral("the container ends inside entry %1 of %2").arg(i + 1).arg(count));
    }
    container.tailFiller = in.filler();
    const qint64 total = in.number<qint64>();
    // total must equal the number of bytes before the length field, so any bytes after that field
    // also make this check fail.
    if (in.ok() && total != bytes.size() - 8)
        in.fail(QStringLiteral("the length field says %1 bytes before it, the container holds %2")
                    .arg(total)
                    .arg(bytes.size() - 8));
    // A stream failure without a kept reason, such as a read past the end, becomes the cut-short
    // message.
    if (!in.ok()) {
        *error = in.error().isEmpty()
                     ? QStringLiteral("the container is cut short (%1 bytes)").arg(bytes.size())
                     : in.error();
        return std::nullopt;
    }
    return container;
}
