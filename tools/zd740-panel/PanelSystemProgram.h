#pragma once

#include <QByteArray>
#include <optional>

// The emulator's own system programs: stand-ins for the panel firmware that
// Designer writes into the system program area. They carry no code, only a
// header the emulator recognises after a system update, so that it can report
// the identifier and version of the program it was given, as a real panel
// does after restarting with new firmware.
//
// Layout (little-endian):
//   0   16  "ZD740-PANEL-SYS" and a 0 byte
//   16   2  system ID (the PLC code the program is made for)
//   18   1  version number as the status report gives it (e.g. 10 for 1.0)
//   19   1  0
//   20   4  program length in bytes, these 64 header bytes and the sum included
//   24  40  "zd740-panel system program", zero padded
//   64 ...  32-byte text lines "zd740-panel id NNNN vVVV OOOOO.\n" (O = offset)
//   last 2  16-bit sum of all bytes before it, high byte first
class PanelSystemProgram
{
public:
    struct Info
    {
        int id = 0;
        int version = 0;
        int size = 0;
    };

    static constexpr int HeaderSize = 64;
    static constexpr int MinimumSize = 128;
    static constexpr int MaximumSize = 0xF400; // the size of the panel's system program area in use

    // A program of size bytes (clamped to MinimumSize..MaximumSize); the same
    // arguments always give the same bytes.
    static QByteArray make(int id, int version, int size);

    // The program's header when bytes (the system program area from address
    // 0, or a program file) start with an intact program of this kind.
    static std::optional<Info> identify(const QByteArray& bytes);
};
