#pragma once

#include "TFormScreenNumbers.h"

#include <QString>
#include <cstdint>
#include <span>

class TProgramObj;

// What the panel settings dialog edits, with the panel's rules: the start
// screen, the panel password, the communication period and the screen saver,
// plus the control-register and alarm options the dialog keeps but never
// shows. Values are copied in unchanged (also out-of-range ones from old
// files) so that OK without edits writes back what was there; only the
// saver delay is always rewritten as one of the panel's list codes.
class TFormPanelSettingsModel
{
public:
    // One entry of the screen-saver list: its language key, its default text
    // and the code the panel receives.
    struct SaverChoice
    {
        int key = 0;
        const char* text = nullptr; // UTF-8
        std::uint8_t code = 0;
    };

    static constexpr std::uint8_t BacklightAlwaysOff = 254;
    static constexpr std::uint8_t SaverNever = 255;
    static constexpr int NeverIndex = 1;
    // 0 is offered too: the panel then starts on its first screen.
    static constexpr int MinScreen = TFormScreenNumbers::FirstLink;
    static constexpr int MaxScreen = TFormScreenNumbers::LastLink;
    static constexpr int MinPassword = 0;
    static constexpr int MaxPassword = 999999;
    static constexpr int MinWaitTime = 0;
    static constexpr int MaxWaitTime = 6000;

    static std::span<const SaverChoice> saverChoices();
    static QString saverText(int index);
    // The list entry that shows a stored code: a code between two list
    // values shows the next longer delay; 0 reads as never.
    static int saverIndexOf(int code);
    // The code written for a list index; no selection means always off.
    static std::uint8_t saverCodeAt(int index);

    void load(const TProgramObj& project);
    void apply(TProgramObj& project) const;

    int initialScreen() const { return initialScreen_; }
    void setInitialScreen(int n);
    int password() const { return password_; }
    void setPassword(int n);
    int waitTime() const { return waitTime_; }
    void setWaitTime(int n);

    int saverIndex() const { return saverIndex_; }
    void setSaverIndex(int index);
    // The backlight-off option means nothing while the saver never starts.
    bool backlightOffEnabled() const { return saverIndex_ != NeverIndex; }
    bool backlightOff() const { return !saverShowsScreen_; }
    // Choosing backlight off replaces showing a screen.
    void chooseBacklightOff() { saverShowsScreen_ = false; }
    bool saverShowsScreen() const { return saverShowsScreen_; }
    bool saverScreenEnabled() const { return saverShowsScreen_; }

    // The control register only matters when one of its options is on.
    bool ctrlRegEnabled() const { return autoChangeScreen_ || reportScreenNo_ || useRtc_; }

private:
    std::int32_t initialScreen_ = 1;
    std::int32_t password_ = 0;
    std::int32_t waitTime_ = 0;
    int saverIndex_ = 0;
    bool saverShowsScreen_ = false;
    std::int32_t saverScreen_ = 1;
    std::int32_t ctrlRegType_ = 0;
    std::int32_t ctrlRegAddr_ = 0;
    std::int32_t ctrlRegStation_ = 1;
    bool autoChangeScreen_ = false;
    bool reportScreenNo_ = false;
    bool useRtc_ = false;
    bool alarmBuzzer_ = false;
    bool alarmBacklight_ = false;
};
