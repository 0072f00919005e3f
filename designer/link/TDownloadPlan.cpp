#include "TDownloadPlan.h"

#include "LogWriters.h"

namespace {

bool systemOutdated(const TPanelStatus& panel, const TDownloadSettings& s, QStringList& reasons)
{
    switch (s.systemPolicy) {
    case TSystemPolicy::Always:
        reasons << QStringLiteral("system program: renewed, as asked");
        return true;
    case TSystemPolicy::Never:
        reasons << QStringLiteral("system program: kept, as asked");
        return false;
    case TSystemPolicy::Auto:
        break;
    }
    if (s.maintenance || s.systemAlways) {
        reasons << QStringLiteral("system program: renewed (maintenance or write.sys)");
        return true;
    }
    if (panel.systemVersion < s.programSystemVersion) {
        reasons << QStringLiteral("system program: renewed, the panel has version %1, this program %2")
                       .arg(panel.systemVersion)
                       .arg(s.programSystemVersion);
        return true;
    }
    if (panel.identifier != s.plcCode) {
        reasons << QStringLiteral(
                       "system program: renewed, the panel's is made for PLC %1, the project is for %2")
                       .arg(panel.identifier)
                       .arg(s.plcCode);
        return true;
    }
    reasons << QStringLiteral("system program: kept, the panel has version %1").arg(panel.systemVersion);
    return false;
}

bool picturesOutdated(const TPanelStatus& panel, const TDownloadSettings& s, bool updateSystem,
                      QStringList& reasons)
{
    if (!s.picturesAllowed) {
        reasons << QStringLiteral("picture library: kept, as asked");
        return false;
    }
    if (!s.programPictureVersion) {
        reasons << QStringLiteral("picture library: kept, this program has none to send");
        return false;
    }
    const bool outdated = updateSystem || panel.pictureVersion < *s.programPictureVersion;
    reasons << QStringLiteral("picture library: %1, the panel has version %2, this program %3")
                   .arg(outdated ? QStringLiteral("renewed") : QStringLiteral("kept"))
                   .arg(panel.pictureVersion)
                   .arg(*s.programPictureVersion);
    return outdated;
}

TTextSet textSetFor(const TPanelStatus& panel, const TDownloadSettings& s, bool updatePictures,
                    QStringList& reasons)
{
    TTextSet set = TTextSet::None;
    if (s.userMenu > 0)
        set = TTextSet::User;
    else if (updatePictures || panel.languageCode != s.language)
        set = TTextSet::Language;
    if (set != TTextSet::None && !s.menuTextsAvailable) {
        reasons << QStringLiteral("built-in texts: kept, this program has no text set to send");
        return TTextSet::None;
    }
    reasons << (set == TTextSet::None ? QStringLiteral("built-in texts: kept")
                                      : QStringLiteral("built-in texts: text set %1 sent").arg(int(set)));
    return set;
}

} // namespace

TDownloadPlan DecideDownload(const TPanelStatus& panel, const TDownloadSettings& settings)
{
    TDownloadPlan plan;
    plan.updateSystem = systemOutdated(panel, settings, plan.reasons);
    AppendDownloadLog(QStringLiteral("PC所选标识=%1，ZD740所读标识=%2,版本号PC=%3，ZD740=%4")
                          .arg(settings.plcCode)
                          .arg(panel.identifier)
                          .arg(settings.programSystemVersion)
                          .arg(panel.systemVersion));
    AppendDownloadLog(plan.updateSystem ? QStringLiteral("更新系统") : QStringLiteral("没有更新系统"));
    plan.updatePictures = picturesOutdated(panel, settings, plan.updateSystem, plan.reasons);
    plan.textSet = textSetFor(panel, settings, plan.updatePictures, plan.reasons);
    return plan;
}

int TextSetImageId(TTextSet set, int language)
{
    switch (set) {
    case TTextSet::Language:
        return language % 255;
    case TTextSet::User:
        return 250;
    case TTextSet::None:
        break;
    }
    return 0;
}
