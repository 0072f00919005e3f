/*
 * Parses the system program container into a TSystemContainer that keeps the whole file's bytes
 * and, for each entry, the offset and size of its program, so program() can later slice that
 * buffer without reading the file again. readFile loads at most MaxContainerBytes and turns each
 * RegularFile problem into a needed-file error. Each anonymous helper advances one shared
 * TByteCursor and returns false when the bytes run out, which Read and ReadVersion report as
 * truncation. ReadVersion stops after the head and the version. Read goes on through the count,
 * every entry with its marker and filler, and the closing length check.
 */
#include "TSystemContainer.h"

#include "AppPaths.h"
#include "RegularFile.h"
#include "TByteCursor.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>

namespace {

// The versions a container carries are small numbers; anything else is damage.
constexpr double MaxVersion = 1.0e6;

TLinkError fault(const QString& path, const QString& reason)
{
    return TLinkError::NeededFile(path, reason);
}

TLinkError truncated(const QString& path)
{
    return fault(path, QStringLiteral("The file is truncated."));
}

// Maps each RegularFile problem to the needed-file error with its own reason: missing and
// too-large files get fixed texts, and every other problem is worded by the check itself.
TLinkResult<QByteArray> readFile(const QString& path)
{
    RegularFile::Check why;
    std::optional<QByteArray> bytes = RegularFile::readAll(path, &why, TSystemContainer::MaxContainerBytes);
    switch (why.problem) {
    case RegularFile::Problem::None:
        return std::move(*bytes);
    case RegularFile::Problem::Missing:
        return fault(path, QStringLiteral("not found file: ") + path);
    case RegularFile::Problem::TooLarge:
        return fault(path, QStringLiteral("The file is too large to be a system program container."));
    default:
        return fault(path,
                     QStringLiteral("The system program container ") + why.describe() + QLatin1Char('.'));
    }
}

// Skips the head, reads the version as a double, then scales it by ten and rounds it, so 2.3 gives
// 23. NaN, infinity, negative results and results above MaxVersion fail, so the int cast only sees
// values from 0 to one million.
bool readVersion(TByteCursor& in, int& version)
{
    double value = 0;
    if (!in.skip(TSystemContainer::HeadBytes) || !in.readDouble(value))
        return false;
    const double scaled = std::round(value * 10);
    if (!std::isfinite(scaled) || scaled < 0 || scaled > MaxVersion)
        return false;
    version = static_cast<int>(scaled);
    return true;
}

// Reads a filler's i32 length and skips that many bytes; false when either step runs past what the
// cursor holds.
bool skipFiller(TByteCursor& in)
{
    std::int32_t length = 0;
    return in.readI32(length) && in.skip(length);
}

// Names are stored raised, so each byte is lowered by NameShift, wrapping below zero through the
// byte cast: a stored 141 becomes 65. The one byte after the name is skipped unread.
bool readName(TByteCursor& in, QByteArray& name)
{
    std::uint16_t length = 0;
    if (!in.readU16(length) || !in.readBytes(length, name) || !in.skip(1))
        return false;
    for (char& c : name)
        c = static_cast<char>(static_cast<unsigned char>(c) - TSystemContainer::NameShift);
    return true;
}

// The offset is taken after the size field, so it points at the first program byte; skipping size
// bytes then lands exactly on the marker.
bool readEntry(TByteCursor& in, TSystemProgramEntry& entry, std::uint16_t& marker)
{
    std::int64_t size = 0;
    if (!in.readI16(entry.systemId) || !readName(in, entry.fileName) || !readName(in, entry.secondName) ||
        !in.readI64(size))
        return false;
    entry.offset = in.position();
    entry.size = size;
    return in.skip(size) && in.readU16(marker);
}

} // namespace

QString TSystemContainer::DefaultPath()
{
    return AppPaths::resolveName(AppPaths::libFolder(), QStringLiteral("sysbin.dll"));
}

// HeadBytes + 8 is the head plus the eight-byte double, so a shorter file is reported as truncated
// before readVersion is tried.
TLinkResult<int> TSystemContainer::ReadVersion(const QString& path)
{
    const auto bytes = readFile(path);
    if (!bytes.ok())
        return bytes.error();
    TByteCursor in(bytes.value());
    if (in.remaining() < HeadBytes + 8)
        return truncated(path);
    int version = 0;
    if (!readVersion(in, version))
        return fault(path, QStringLiteral("The version is not a number."));
    return version;
}

// bytes_ is filled before the cursor is made over it, so the offsets recorded for the entries
// refer into the buffer the container keeps.
TLinkResult<TSystemContainer> TSystemContainer::Read(const QString& path)
{
    auto bytes = readFile(path);
    if (!bytes.ok())
        return bytes.error();
    TSystemContainer container;
    container.path_ = path;
    container.bytes_ = std::move(bytes.value());
    TByteCursor in(container.bytes_);
    if (in.remaining() < HeadBytes + 8)
        return truncated(path);
    if (!readVersion(in, container.version_))
        return fault(path, QStringLiteral("The version is not a number."));
    std::uint16_t count = 0;
    if (!skipFiller(in) || !in.readU16(count))
        return truncated(path);
    // count comes from a u16, so there are at most 65535 entries; each one must end with
    // EntryMarker and a filler before the next one starts.
    for (int i = 0; i < count; ++i) {
        TSystemProgramEntry entry;
        std::uint16_t marker = 0;
        if (!readEntry(in, entry, marker))
            return truncated(path);
        // The marker is what shows that the program's length was right.
        if (marker != EntryMarker)
            return fault(
                path, QStringLiteral("The system program of ID %1 has no end marker.").arg(entry.systemId));
        if (!skipFiller(in))
            return truncated(path);
        container.entries_.push_back(std::move(entry));
    }
    // The stored total must equal the file size less its own eight bytes, and no byte may follow
    // it: a 1000-byte file must store 992 and end right there.
    std::int64_t total = 0;
    if (!skipFiller(in) || !in.readI64(total))
        return truncated(path);
    if (total != container.bytes_.size() - 8 || in.remaining() != 0)
        return fault(path, QStringLiteral("The length check at the end of the file failed."));
    return container;
}

// Searches from the back, so when two entries carry ID 5 the later one is returned.
const TSystemProgramEntry* TSystemContainer::find(int systemId) const
{
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (it->systemId == systemId)
            return &*it;
    return nullptr;
}

// Slices the buffer Read kept, using the offset and size that Read recorded for the entry.
QByteArray TSystemContainer::program(const TSystemProgramEntry& entry) const
{
    return bytes_.mid(entry.offset, entry.size);
}
