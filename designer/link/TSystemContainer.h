#pragma once

#include "TLinkResult.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

// One system program of the container.
struct TSystemProgramEntry
{
    std::int16_t systemId = 0;
    QByteArray fileName;   // GBK, as the container names it; never trusted as a path
    QByteArray secondName; // GBK, not used
    qint64 offset = 0;     // of the program bytes in the container
    qint64 size = 0;
};

// The container of the panel's system programs, lib/sysbin.dll: a data file
// with one system program per PLC model. Layout, little-endian: a 234-byte
// head, the version (a double), a filler, the entry count (u16), the entries
// (ID i16, two scrambled names, size i64, program bytes, marker 0x1234, a
// filler), a tail filler and the container length - 8 (i64). A filler is an
// i32 length and that many bytes; a name a u16 length, the bytes each raised
// by 76 and one extra byte.
class TSystemContainer
{
public:
    static constexpr int HeadBytes = 234;
    static constexpr std::uint16_t EntryMarker = 0x1234;
    static constexpr int NameShift = 76;
    // Far above what the programs of every model take; a longer file is not a
    // container.
    static constexpr qint64 MaxContainerBytes = 64 * 1024 * 1024;

    static QString DefaultPath();

    // Reads and checks the whole container: every count and length against the
    // file, every entry's marker and the length at its end. Any fault gives the
    // error of a needed file (keys 389 and 390) with the path and the reason.
    static TLinkResult<TSystemContainer> Read(const QString& path);
    // Only the head: the version number, round(version × 10).
    static TLinkResult<int> ReadVersion(const QString& path);

    const QString& path() const { return path_; }
    int version() const { return version_; }
    const std::vector<TSystemProgramEntry>& entries() const { return entries_; }
    // The last entry with that ID (a later entry replaces an earlier one), or
    // null when none has it.
    const TSystemProgramEntry* find(int systemId) const;
    QByteArray program(const TSystemProgramEntry& entry) const;

private:
    QString path_;
    QByteArray bytes_;
    int version_ = 0;
    std::vector<TSystemProgramEntry> entries_;
};
