#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// One system program in the container.
struct SysbinEntry
{
    int id = 0;            // the system ID Designer asks for (0..9999)
    QByteArray fileName;   // GBK; Designer names the program by it in its debug log
    QByteArray secondName; // GBK; not used by Designer
    QByteArray program;    // the bytes written to the panel's system program area
    QByteArray filler;     // free bytes, stored inverted
};

// The system program container "sysbin.dll" (a data file despite its name),
// little-endian:
//
//   head        234 bytes, free text padded with zeros
//   version     double; Designer's system program version is round(version x 10)
//   filler      int32 L, then L bytes stored inverted (bitwise NOT)
//   count       uint16 number of entries
//   entries     int16 system ID; file name; second name; int64 size; the
//               program bytes; uint16 marker 0x1234; filler as above
//   tail filler as above
//   total       int64, the container's length - 8
//
// A name is a uint16 byte count, the bytes each raised by 76 (modulo 256),
// and one more byte (0).
class SysbinContainer
{
public:
    static constexpr int HeadSize = 234;
    static constexpr quint16 EntryMarker = 0x1234;
    static constexpr int NameShift = 76;
    static constexpr int MaxId = 9999;

    QByteArray head;
    double version = 0;
    QByteArray filler;
    QList<SysbinEntry> entries;
    QByteArray tailFiller;

    // The version number Designer takes from the container.
    int designerVersion() const;

    QByteArray toBytes() const;

    // The container held in bytes; nothing, with the reason in error, when the
    // bytes are cut short, an entry marker is wrong or the length field does
    // not match.
    static std::optional<SysbinContainer> parse(const QByteArray& bytes, QString* error);
};
