#pragma once

class TFormmatinLCDNEW;

// The Alarm list, Auto jump to screen(D) and Auto jump to screen(M)
// commands: each opens its dialog on a copy of the open project's list, and
// OK applies the copy as one undo step that leaves the project modified.
class TAlarmCommands
{
public:
    static void install(TFormmatinLCDNEW& window);

    static void RunAlarmList(TFormmatinLCDNEW& window);
    static void RunScreenJump(TFormmatinLCDNEW& window);
    static void RunAlarmPage(TFormmatinLCDNEW& window);
};
