/*
 * Holds the screen-saver table and the panel settings copied between a TProgramObj and the dialog.
 * load decodes the stored saver code to a list index and apply encodes it back; the other fields
 * go across as they are. The setters clamp to the limits declared in the header.
 */
#include "TFormPanelSettingsModel.h"

#include "TLanguage.h"
#include "TProgramObj.h"

#include <algorithm>

namespace {

// Index 0 holds the backlight-always-off code and index 1 the never code. From index 2 on, the
// delay codes rise, which saverIndexOf relies on.
constexpr TFormPanelSettingsModel::SaverChoice Choices[] = {
    {313, "背光常关", TFormPanelSettingsModel::BacklightAlwaysOff},
    {332, "从不", TFormPanelSettingsModel::SaverNever},
    {333, "1 分钟后", 1},
    {334, "2 分钟后", 2},
    {335, "3 分钟后", 3},
    {336, "5 分钟后", 5},
    {337, "10分钟后", 10},
    {338, "15分钟后", 15},
    {339, "20分钟后", 20},
    {340, "30分钟后", 30},
    {341, "45分钟后", 45},
    {342, "1 小时后", 60},
};
constexpr int FirstDelayIndex = 2;

} // namespace

std::span<const TFormPanelSettingsModel::SaverChoice> TFormPanelSettingsModel::saverChoices()
{
    return Choices;
}

QString TFormPanelSettingsModel::saverText(int index)
{
    // An out-of-range index gives an empty string; a missing or empty translation falls back to
    // the table text.
    if (index < 0 || index >= int(std::size(Choices)))
        return {};
    const QString builtIn = QString::fromUtf8(Choices[index].text);
    const QString found = TLanguage::caption(Choices[index].key, builtIn);
    return found.isEmpty() ? builtIn : found;
}

int TFormPanelSettingsModel::saverIndexOf(int code)
{
    if (code == BacklightAlwaysOff)
        return 0;
    // Zero, negative codes and codes of SaverNever or higher all read as never.
    if (code <= 0 || code >= SaverNever)
        return NeverIndex;
    // Returns the first delay entry whose code is not smaller: code 4 gives index 5 (code 5), and
    // code 7 gives index 6 (code 10).
    for (int i = FirstDelayIndex; i < int(std::size(Choices)); ++i) {
        if (code <= Choices[i].code)
            return i;
    }
    // Codes above the largest delay, such as 100, show the last entry, index 11.
    return int(std::size(Choices)) - 1;
}

std::uint8_t TFormPanelSettingsModel::saverCodeAt(int index)
{
    // Any index outside the table, including -1 for no selection, writes BacklightAlwaysOff.
    if (index < 0 || index >= int(std::size(Choices)))
        return BacklightAlwaysOff;
    return Choices[index].code;
}

void TFormPanelSettingsModel::load(const TProgramObj& project)
{
    initialScreen_ = project.InitialScreen;
    password_ = project.PanelPassword;
    waitTime_ = project.WaitTime;
    saverIndex_ = saverIndexOf(project.SaverWait);
    saverShowsScreen_ = project.SaverShowsScreen;
    saverScreen_ = project.SaverScreen;
    ctrlRegType_ = project.CtrlRegType;
    ctrlRegAddr_ = project.CtrlRegAddr;
    ctrlRegStation_ = project.CtrlRegStation;
    autoChangeScreen_ = project.AutoChangeScreen;
    reportScreenNo_ = project.ReportScreenNo;
    useRtc_ = project.UseRtc;
    alarmBuzzer_ = project.AlarmBuzzer;
    alarmBacklight_ = project.AlarmBacklight;
}

void TFormPanelSettingsModel::apply(TProgramObj& project) const
{
    project.AlarmBuzzer = alarmBuzzer_;
    project.AlarmBacklight = alarmBacklight_;
    project.InitialScreen = initialScreen_;
    project.PanelPassword = password_;
    project.SaverWait = saverCodeAt(saverIndex_);
    project.SaverShowsScreen = saverShowsScreen_;
    project.SaverScreen = saverScreen_;
    project.CtrlRegType = ctrlRegType_;
    project.CtrlRegAddr = ctrlRegAddr_;
    project.CtrlRegStation = ctrlRegStation_;
    project.AutoChangeScreen = autoChangeScreen_;
    project.ReportScreenNo = reportScreenNo_;
    project.UseRtc = useRtc_;
    project.WaitTime = waitTime_;
}

void TFormPanelSettingsModel::setInitialScreen(int n)
{
    initialScreen_ = std::clamp(n, MinScreen, MaxScreen);
}

void TFormPanelSettingsModel::setPassword(int n)
{
    password_ = std::clamp(n, MinPassword, MaxPassword);
}

void TFormPanelSettingsModel::setWaitTime(int n)
{
    waitTime_ = std::clamp(n, MinWaitTime, MaxWaitTime);
}

void TFormPanelSettingsModel::setSaverIndex(int index)
{
    // Allows -1 for an empty combo: 20 becomes the last index, 11, and -3 becomes -1, which apply
    // writes as BacklightAlwaysOff.
    saverIndex_ = std::clamp(index, -1, int(std::size(Choices)) - 1);
}
