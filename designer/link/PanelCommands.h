#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// The commands the panel understands. Designer sends 1 to 6; the others are
// only named in the serial trace.
enum PanelCommand : std::uint8_t
{
    EraseSystemBlock = 1, // erase one 512-byte block of the system program area
    WriteSystem = 2,
    EraseApplicationBlock = 3, // erase one 512-byte block of the application memory
    WriteApplication = 4,
    QueryStatus = 5, // the panel answers with its status report
    FinishDownload = 6,
    WriteFactoryData = 7,
    ReadFactoryData = 8,
    SetClock = 9,
    ReadClock = 10,
};

// How long the panel's reply to a command is and how long it may take.
struct TCommandInfo
{
    int replyLength = 0;
    int timeoutMs = 0;
};

// The reply length and time-out of a command; nothing for commands that keep
// those of the command before (9, 10 and unknown ones).
std::optional<TCommandInfo> CommandReplyInfo(std::uint8_t command);

// The name of a command in the serial trace; empty for an unknown one.
QString CommandTraceName(std::uint8_t command);
