#pragma once

#include <QString>

// The simulator's own messages. Language 1 shows the Chinese texts the panel
// tools always had; every other language the English ones.
namespace RunTexts {

enum Id
{
    DriverNotLoaded, // "调入驱动失败!"
    PortNotOpened,   // "串口打开失败!"
    InputWrong,      // "输入有错,请重新输入!"
    InputRefused,    // "输入有误码"
    NotANumber,      // %1: the text
    NoAnswer,        // %1: milliseconds
    RequestFailed,   // a request the driver answered as failed
    LateAnswer,      // an answer to a request that had already ended
    WriteFailed,     // a write that failed
    VirtualPlc,      // the run is against the virtual PLC
    DriverVersion,   // %1: the version

    // The run window and its value dialog.
    RunWindowTitle,  // %1: the screen number
    StopRun,         // "Stop run": the line's button before its first use
    RunCaption,      // "RUN": a stopped part starts again when pressed
    StopCaption,     // "STOP": a running part stops when pressed
    Clear,           // "Clear"
    SingleStep,      // "单步"
    StopRunHint,     // tool tip of the line's button
    TimerHint,       // tool tip of the timer's button
    SingleStepHint,  // tool tip of the single step
    AlarmsTitle,     // heading of the active alarms
    TraceTitle,      // heading of the trace
    StateRunning,    // the cycle timer runs
    StateTimerOff,   // the port is open, the timer off
    StateStopped,    // the line is stopped (port closed)
    StatePortClosed, // the port could not be opened
    StateNoDriver,   // no driver module
    DriverOnDevice,  // %1: the module's file, %2: the device
    InputValueTitle, // "input val"
    Ok,
    Cancel,
    RunCommand,     // the main window's Run command
    RunCommandHint, // "short|long"
    ScreenHeading,  // %1: the screen number
    ClearHint,      // tool tip of Clear
};

QString Text(Id id, int language);

} // namespace RunTexts
