/*
 * Reads the picture library file, checks it slot by slot, and turns it into the frames that load
 * its records and index into the panel. ParsePictureLibrary keeps each usable slot's record with
 * its slot number, collects a warning for each damaged slot, then refuses the whole library when
 * it has too many records or too many bytes. TPanelPictureLibrary lays the records back to back
 * and builds the matching index. BuildLibraryWrites logs each record's panel address, cuts records
 * and index into erase and write frames, and can wrap them in the validity-mark writes.
 */
#include "PictureLibraryFile.h"

#include "AppPaths.h"
#include "DownloadFrames.h"
#include "LogWriters.h"
#include "PanelCommands.h"
#include "RegularFile.h"
#include "SendLists.h"

#include <QFile>
#include <algorithm>

namespace {

// Larger than any library the panel can hold (65535 slots of 200 bytes).
constexpr qint64 MaxPictureLibraryBytes = 16 * 1024 * 1024;

int bigEndian16(const QByteArray& bytes, qsizetype at)
{
    // High byte first: bytes 0x01 0x2C give 300. The caller must ensure that at + 1 lies inside
    // bytes.
    return std::uint8_t(bytes[at]) << 8 | std::uint8_t(bytes[at + 1]);
}

TLinkError refused(const QString& path, const QString& reason)
{
    return TLinkError::NeededFile(path, reason);
}

// The record of one slot, or nothing (with a warning when the slot is not
// simply empty).
std::optional<QByteArray> slotRecord(const QByteArray& bytes, int slot, QStringList& warnings)
{
    // Slot 3 starts at 100 + 200 × 3 = 700.
    const qsizetype start =
        TPanelPictureLibrary::HeadBytes + qsizetype(TPanelPictureLibrary::SlotBytes) * slot;
    if (start + 2 > bytes.size()) {
        warnings << QStringLiteral("picture slot %1: the file ends before it; left out").arg(slot);
        return std::nullopt;
    }
    const int length = bigEndian16(bytes, start);
    // A length of 0 is an empty slot, left out without a warning.
    if (length == 0)
        return std::nullopt;
    // A length of 1 cannot even hold the length bytes, and more than 200 would run into the next
    // slot.
    if (length < 2 || length > TPanelPictureLibrary::SlotBytes) {
        warnings << QStringLiteral(
                        "picture slot %1: a record of %2 bytes does not fit a slot of %3; left out")
                        .arg(slot)
                        .arg(length)
                        .arg(TPanelPictureLibrary::SlotBytes);
        return std::nullopt;
    }
    if (start + length > bytes.size()) {
        warnings << QStringLiteral("picture slot %1: the file ends inside its record of %2 bytes; left out")
                        .arg(slot)
                        .arg(length);
        return std::nullopt;
    }
    // The record keeps its two length bytes, as the panel expects.
    return bytes.mid(start, length);
}

// The debug log's line for one record: slot, panel address, bytes.
void logRecord(int slot, int address, const QByteArray& record)
{
    AppendDownloadLog(
        QStringLiteral("%1 : [%2]%3  ").arg(slot).arg(address, 0, 16).arg(HexBytesText(record)));
}

void append(TSendList& list, const TSendList& frames)
{
    list.insert(list.end(), frames.begin(), frames.end());
}

} // namespace

QByteArray TPanelPictureLibrary::recordBytes() const
{
    QByteArray bytes;
    // Records are joined in slot order, the same order index() uses for their addresses.
    for (const QByteArray& record : records)
        bytes += record;
    return bytes;
}

QByteArray TPanelPictureLibrary::index(int systemVersion) const
{
    // Unused words stay zero; version is at most 255 through LibraryVersionNumber, so char() loses
    // nothing.
    QByteArray words(IndexWords * 2, '\0');
    words[0] = char(version);
    words[1] = char(systemVersion);
    int address = RecordsAddress;
    // Records 40 and 60 bytes long put 0xB800 in word 1 and 0xB828 in word 2. The MaxRecords bound
    // keeps k + 1 inside the 256 words.
    for (std::size_t k = 0; k < records.size() && k < std::size_t(MaxRecords); ++k) {
        words[2 * (k + 1)] = char(address >> 8);
        words[2 * (k + 1) + 1] = char(address);
        address += int(records[k].size());
    }
    return words;
}

QString TPanelPictureLibrary::DefaultPath()
{
    return AppPaths::resolveName(AppPaths::libFolder(), QStringLiteral("tuku.lis"));
}

int LibraryVersionNumber(int whole, int tenths)
{
    // Whole 1 and tenths 3 give 13; whole 30 gives 300, kept at 255 so it fits the index's version
    // byte.
    return std::min(whole * 10 + tenths, 255);
}

std::optional<int> ReadLibraryVersion(const QString& path)
{
    QFile file;
    if (!RegularFile::open(file, path).ok())
        return std::nullopt;
    const QByteArray head = file.read(4);
    if (head.size() < 4)
        return std::nullopt;
    return LibraryVersionNumber(std::uint8_t(head[2]), std::uint8_t(head[3]));
}

TLinkResult<TPanelPictureLibrary> ReadPictureLibrary(const QString& path)
{
    RegularFile::Check why;
    // 65535 slots of 200 bytes at most: never more than 13 MB.
    const std::optional<QByteArray> bytes = RegularFile::readAll(path, &why, MaxPictureLibraryBytes);
    // A missing file and any other read problem get different texts; both are refusals.
    if (!bytes && why.problem == RegularFile::Problem::Missing)
        return refused(path, QStringLiteral("The picture library is missing."));
    if (!bytes)
        return refused(path, QStringLiteral("The picture library ") + why.describe() + QLatin1Char('.'));
    return ParsePictureLibrary(*bytes, path);
}

TLinkResult<TPanelPictureLibrary> ParsePictureLibrary(const QByteArray& bytes, const QString& path)
{
    // Checking the head first makes bytes 0 to 3 safe to read.
    if (bytes.size() < TPanelPictureLibrary::HeadBytes)
        return refused(path, QStringLiteral("The picture library is shorter than its head of %1 bytes.")
                                 .arg(TPanelPictureLibrary::HeadBytes));
    TPanelPictureLibrary library;
    library.version = LibraryVersionNumber(std::uint8_t(bytes[2]), std::uint8_t(bytes[3]));
    // The slot count comes from the file, so a count larger than the file yields one warning for
    // each slot that lies past the end.
    const int slotCount = bigEndian16(bytes, 0);
    qsizetype total = 0;
    for (int slot = 0; slot < slotCount; ++slot) {
        const auto record = slotRecord(bytes, slot, library.warnings);
        if (!record)
            continue;
        library.records.push_back(*record);
        library.slotNumbers.push_back(slot);
        total += record->size();
    }
    // Both limits are checked on the records that were kept, after damaged slots were dropped.
    if (library.records.size() > std::size_t(TPanelPictureLibrary::MaxRecords))
        return refused(path, QStringLiteral("The picture library holds %1 pictures; the panel's index has "
                                            "room for %2.")
                                 .arg(library.records.size())
                                 .arg(TPanelPictureLibrary::MaxRecords));
    // MaxRecordBytes is 0xF000 - 0xB800 = 14336 bytes.
    if (total > TPanelPictureLibrary::MaxRecordBytes)
        return refused(path, QStringLiteral("The pictures take %1 bytes; the panel holds %2 below its "
                                            "picture index at 0xF000.")
                                 .arg(total)
                                 .arg(TPanelPictureLibrary::MaxRecordBytes));
    return library;
}

TLinkResult<TPictureLibraryWrites> BuildLibraryWrites(bool withMark, int systemVersion, const QString& path)
{
    const TLinkResult<TPanelPictureLibrary> read = ReadPictureLibrary(path);
    if (!read.ok())
        return read.error();
    const TPanelPictureLibrary& library = read.value();
    int address = TPanelPictureLibrary::RecordsAddress;
    // The addresses logged here follow the same running sum that index() writes.
    for (std::size_t k = 0; k < library.records.size(); ++k) {
        logRecord(library.slotNumbers[k], address, library.records[k]);
        address += int(library.records[k].size());
    }

    TPictureLibraryWrites writes;
    writes.warnings = library.warnings;
    // Erasing the mark's block and writing FF FF first means the 55 AA mark is queued only after
    // every library frame.
    if (withMark) {
        writes.frames.push_back(MakeFrame(EraseApplicationBlock, ApplicationAddress));
        writes.frames.push_back(MakeFrame(WriteApplication, ApplicationAddress, QByteArray("\xFF\xFF", 2)));
    }
    // The size limits checked in ParsePictureLibrary keep both images within 0xFFFF, so
    // CutIntoFrames never returns an empty list here.
    append(writes.frames, CutIntoFrames(library.recordBytes(), TPanelPictureLibrary::RecordsAddress,
                                        EraseApplicationBlock, WriteApplication));
    append(writes.frames, CutIntoFrames(library.index(systemVersion), TPanelPictureLibrary::IndexAddress,
                                        EraseApplicationBlock, WriteApplication));
    if (withMark) {
        writes.frames.push_back(MakeFrame(WriteApplication, ApplicationAddress, QByteArray("\x55\xAA", 2)));
        // The finish command closes a download of the library on its own.
        writes.frames.push_back(MakeFrame(FinishDownload, 0x0000));
    }
    return writes;
}
