/*
 * Turns the panel's status report and Designer's settings into a download plan: whether the system
 * program, the picture library and the built-in texts are renewed. DecideDownload runs three
 * checks in a fixed order, each taking the previous result. A renewed system takes the pictures
 * along, and renewed pictures take the texts along. Every check appends one line to the plan's
 * reasons in the user's language, and the system comparison also goes to the download log.
 * TextSetImageId maps the chosen set to its image's name byte.
 */
#include "TDownloadPlan.h"

#include "LanguageText.h"
#include "LogWriters.h"

namespace {

// A decision line in the user's language, with the program's own words when
// the language file lacks it.
QString text(const TDownloadSettings& s, int key, const char* fallback)
{
    return LanguageText(s.language, key, QString::fromUtf8(fallback));
}

// An explicit policy wins over everything else. In Auto, maintenance or write.sys renews first,
// then an older panel version, then a panel made for another PLC code. A panel keeps its system
// only when it is at least as new as this program and made for the same PLC: panel 5 with program
// 7 renews, while panel 8 with program 7 and the same code keeps.
bool systemOutdated(const TPanelStatus& panel, const TDownloadSettings& s, QStringList& reasons)
{
    switch (s.systemPolicy) {
    case TSystemPolicy::Always:
        reasons << text(s, 1101, "system program: renewed, as asked");
        return true;
    case TSystemPolicy::Never:
        reasons << text(s, 1102, "system program: kept, as asked");
        return false;
    case TSystemPolicy::Auto:
        break;
    }
    if (s.maintenance || s.systemAlways) {
        reasons << text(s, 1103, "system program: renewed (maintenance or write.sys)");
        return true;
    }
    if (panel.systemVersion < s.programSystemVersion) {
        reasons << text(s, 1104, "system program: renewed, the panel has version %1, this program %2")
                       .arg(panel.systemVersion)
                       .arg(s.programSystemVersion);
        return true;
    }
    if (panel.identifier != s.plcCode) {
        reasons << text(s, 1105,
                        "system program: renewed, the panel's is made for PLC %1, the project is for %2")
                       .arg(panel.identifier)
                       .arg(s.plcCode);
        return true;
    }
    reasons << text(s, 1106, "system program: kept, the panel has version %1").arg(panel.systemVersion);
    return false;
}

bool picturesOutdated(const TPanelStatus& panel, const TDownloadSettings& s, bool updateSystem,
                      QStringList& reasons)
{
    if (!s.picturesAllowed) {
        reasons << text(s, 1107, "picture library: kept, as asked");
        return false;
    }
    if (!s.programPictureVersion) {
        reasons << text(s, 1108, "picture library: kept, this program has none to send");
        return false;
    }
    // A renewed system always takes the pictures along, even when the panel's library is as new as
    // this program's; otherwise only a lower panel version renews them.
    const bool outdated = updateSystem || panel.pictureVersion < *s.programPictureVersion;
    reasons << (outdated
                    ? text(s, 1109, "picture library: renewed, the panel has version %1, this program %2")
                    : text(s, 1110, "picture library: kept, the panel has version %1, this program %2"))
                   .arg(panel.pictureVersion)
                   .arg(*s.programPictureVersion);
    return outdated;
}

TTextSet textSetFor(const TPanelStatus& panel, const TDownloadSettings& s, bool updatePictures,
                    QStringList& reasons)
{
    TTextSet set = TTextSet::None;
    // A user set (userMenu above 0) wins even when the languages match. With userMenu 0, pictures
    // kept, panel language 1 and setting 2, the result is the language set, 103.
    if (s.userMenu > 0)
        set = TTextSet::User;
    else if (updatePictures || panel.languageCode != s.language)
        set = TTextSet::Language;
    // A set that cannot be made drops to None, with its own reason line instead of the usual one.
    if (set != TTextSet::None && !s.menuTextsAvailable) {
        reasons << text(s, 1111, "built-in texts: kept, this program has no text set to send");
        return TTextSet::None;
    }
    reasons << (set == TTextSet::None ? text(s, 1112, "built-in texts: kept")
                                      : text(s, 1113, "built-in texts: text set %1 sent").arg(int(set)));
    return set;
}

} // namespace

TDownloadPlan DecideDownload(const TPanelStatus& panel, const TDownloadSettings& settings)
{
    TDownloadPlan plan;
    // The order is needed because pictures read updateSystem and texts read updatePictures.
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
        // Language 3 gives 3, and language 258 gives 3 as well.
        return language % 255;
    case TTextSet::User:
        return 250;
    case TTextSet::None:
        break;
    }
    return 0;
}
