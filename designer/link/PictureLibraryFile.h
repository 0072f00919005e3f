#pragma once

#include "TLinkResult.h"
#include "Tsenddata.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The panel's picture library, shipped as lib/tuku.lis and sent to the panel
// when the panel's is older.
//
// The file (16-bit numbers high byte first): the slot count S at 0, the
// version's whole part at 2 and its tenths at 3, 96 bytes nobody reads, then
// S slots of 200 bytes from offset 100. A slot holds one picture record in
// the panel's dot-image format whose first two bytes give its whole length
// L; L = 0 marks an empty slot.
//
// In the panel the records lie back to back from 0xB800, and an index of 256
// words at 0xF000 says where: word 0 is the library's version (high byte)
// with the system program's version (low byte), word k the address of the
// k-th record, the rest 0.
struct TPanelPictureLibrary
{
    static constexpr int HeadBytes = 100;
    static constexpr int SlotBytes = 200;
    static constexpr int RecordsAddress = 0xB800;
    static constexpr int IndexAddress = 0xF000;
    static constexpr int IndexWords = 256;
    // Word 0 is the version: 255 records at most.
    static constexpr int MaxRecords = IndexWords - 1;
    // The records must end where the index begins.
    static constexpr int MaxRecordBytes = IndexAddress - RecordsAddress;

    int version = 0;                 // whole part times 10 plus tenths: 13 for 1.3
    std::vector<QByteArray> records; // each with its length bytes, in slot order
    std::vector<int> slotNumbers;    // the slot each record came from
    QStringList warnings;            // slots left out, one line each

    // The records as the panel holds them from 0xB800.
    QByteArray recordBytes() const;
    // The 512-byte index for 0xF000.
    QByteArray index(int systemVersion) const;

    static QString DefaultPath(); // lib/tuku.lis
};

// The library's version number from the file's head: round((whole + tenths /
// 10) x 10), kept as one byte (a larger number is taken as 255). Nothing when
// the file is missing or shorter than its head.
std::optional<int> ReadLibraryVersion(const QString& path = TPanelPictureLibrary::DefaultPath());

// The version number from the two version bytes.
int LibraryVersionNumber(int whole, int tenths);

// Reads the whole library. A slot whose length is 1, larger than its slot,
// or that the file does not hold whole, is left out with a warning naming
// it. A library whose records would reach the index (0xF000) or that has
// more than 255 records is refused as a whole: half a library would leave
// the panel pointing at pictures it does not have.
TLinkResult<TPanelPictureLibrary>
ReadPictureLibrary(const QString& path = TPanelPictureLibrary::DefaultPath());
TLinkResult<TPanelPictureLibrary> ParsePictureLibrary(const QByteArray& bytes, const QString& path);

// The writes of the library for the download list and what was left out.
struct TPictureLibraryWrites
{
    TSendList frames;
    QStringList warnings;
};

// The frames that write the library: the records from 0xB800 and the index
// at 0xF000, each cut into 512-byte blocks of an erase frame and write
// frames (commands 3 and 4). With withMark the writes are framed by the
// application's validity mark (FF FF before, 55 AA and the end of download
// after), for a download of the library alone.
TLinkResult<TPictureLibraryWrites>
BuildLibraryWrites(bool withMark, int systemVersion,
                   const QString& path = TPanelPictureLibrary::DefaultPath());
