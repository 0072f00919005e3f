#pragma once

#include <QString>

// The simulator's own messages. Language 1 shows the Chinese texts the panel
// tools always had; every other language the English ones.
namespace RunTexts {

enum Id {
    DriverNotLoaded,   // "调入驱动失败!"
    PortNotOpened,     // "串口打开失败!"
    InputWrong,        // "输入有错,请重新输入!"
    InputRefused,      // "输入有误码"
    NotANumber,        // %1: the text
    NoAnswer,          // %1: milliseconds
    RequestFailed,     // a request the driver answered as failed
    LateAnswer,        // an answer to a request that had already ended
    WriteFailed,       // a write that failed
    VirtualPlc,        // the run is against the virtual PLC
    DriverVersion,     // %1: the version
};

QString Text(Id id, int language);

} // namespace RunTexts
