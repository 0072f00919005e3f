#pragma once

#include "TPanelStatus.h"

#include <QString>
#include <QStringList>
#include <optional>

// Whether the panel's system program is renewed: as the versions say, always,
// or never (the user's choice on the command line).
enum class TSystemPolicy
{
    Auto,
    Always,
    Never,
};

// What Designer knows before it decides: its own versions and settings.
struct TDownloadSettings
{
    int plcCode = 0;
    int language = 0;
    TSystemPolicy systemPolicy = TSystemPolicy::Auto;
    bool maintenance = false;     // Donotdownplcsys.tmp: the panel's system counts as old
    bool systemAlways = false;    // write.sys: the system program goes with every download
    int programSystemVersion = 0; // of the system program container
    // Of this program's picture library; nothing when it has none to send.
    std::optional<int> programPictureVersion;
    bool picturesAllowed = true;     // the user may keep the panel's pictures
    int userMenu = 0;                // [USERMENU] USER: above 0 the user's own text set
    bool menuTextsAvailable = false; // a built-in text set can be made
};

// The built-in text sets: the current language's (103) or the user's own (106).
enum class TTextSet
{
    None = 0,
    Language = 103,
    User = 106,
};

struct TDownloadPlan
{
    bool updateSystem = false;
    bool updatePictures = false;
    TTextSet textSet = TTextSet::None;
    QStringList reasons; // one line per decision, for the user and the debug log
};

// The decisions after the panel's status report: the system program when the
// panel's is older or made for another PLC model, the picture library when
// the system is renewed or the panel's is older, the built-in texts when the
// user has their own set, the pictures are renewed or the panel speaks
// another language. Parts this program cannot supply are left out.
TDownloadPlan DecideDownload(const TPanelStatus& panel, const TDownloadSettings& settings);

// The name byte of the image for a text set: the language number modulo 255,
// 250 for the user's set.
int TextSetImageId(TTextSet set, int language);
