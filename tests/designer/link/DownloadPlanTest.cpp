/*
 * Checks DecideDownload, which compares the status a panel reports with the download settings and
 * returns a TDownloadPlan. The plan says whether the system program and the picture library go,
 * and which built-in text set goes, with lines the user reads. TextSetImageId gives the byte that
 * names the text set inside the image. Each table-driven test changes a few settings fields per
 * case and keeps the rest.
 */
#include "AppPaths.h"
#include "TDownloadPlan.h"
#include "TempProgramFolder.h"

#include <gtest/gtest.h>

namespace {

// Builds a valid status from the panel's system program version, picture library version, language
// and model identifier. The identifier is compared with the settings' plcCode, so panel(10, 0, 1,
// 3) against plcCode 2 counts as another model.
TPanelStatus panel(int system, int pictures, int language, int identifier)
{
    return {true, system, pictures, language, identifier};
}

TEST(DownloadPlan, SystemProgramRenewedWhenOlderOrMadeForAnotherModel)
{
    TDownloadSettings s;
    s.plcCode = 2, s.language = 1, s.programSystemVersion = 10;
    struct Case
    {
        const char* name;
        TPanelStatus panel;
        TSystemPolicy policy;
        bool maintenance;
        bool system;
    } cases[] = {
        {"same version, same model", panel(10, 0, 1, 2), TSystemPolicy::Auto, false, false},
        {"newer panel", panel(11, 0, 1, 2), TSystemPolicy::Auto, false, false},
        {"older panel", panel(9, 0, 1, 2), TSystemPolicy::Auto, false, true},
        {"other model", panel(10, 0, 1, 3), TSystemPolicy::Auto, false, true},
        {"maintenance", panel(10, 0, 1, 2), TSystemPolicy::Auto, true, true},
        {"always", panel(10, 0, 1, 2), TSystemPolicy::Always, false, true},
        {"never, though older", panel(1, 0, 1, 3), TSystemPolicy::Never, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // s is shared by every case, so each case must set both systemPolicy and maintenance or it
        // would inherit the previous case's values.
        s.systemPolicy = c.policy;
        s.maintenance = c.maintenance;
        // The last case shows that Never outweighs an older version, another model and maintenance
        // at once. Every decision, kept or not, carries at least one reason line.
        const TDownloadPlan plan = DecideDownload(c.panel, s);
        EXPECT_EQ(plan.updateSystem, c.system);
        EXPECT_FALSE(plan.updatePictures); // this program has no picture library
        EXPECT_FALSE(plan.reasons.isEmpty());
    }
}

TEST(DownloadPlan, PicturesAndTextSetsFollowTheSystemAndTheLanguage)
{
    TDownloadSettings s;
    s.plcCode = 2, s.language = 1, s.programSystemVersion = 10, s.programPictureVersion = 4;
    s.menuTextsAvailable = true;
    struct Case
    {
        const char* name;
        TPanelStatus panel;
        int userMenu;
        bool picturesAllowed;
        bool pictures;
        TTextSet texts;
    } cases[] = {
        {"all current", panel(10, 4, 1, 2), 0, true, false, TTextSet::None},
        {"older pictures", panel(10, 3, 1, 2), 0, true, true, TTextSet::Language},
        {"system renewed", panel(9, 4, 1, 2), 0, true, true, TTextSet::Language},
        {"other language", panel(10, 4, 3, 2), 0, true, false, TTextSet::Language},
        {"user's own texts", panel(10, 4, 1, 2), 1, true, false, TTextSet::User},
        {"pictures kept by request", panel(10, 3, 1, 2), 0, false, false, TTextSet::None},
    };
    // Pictures go when the panel's library is older than version 4 or its system program is
    // renewed, unless picturesAllowed is off. Sending pictures also sends this language's text
    // set. A panel in another language gets that set too, and userMenu 1 swaps in the User set.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.userMenu = c.userMenu;
        s.picturesAllowed = c.picturesAllowed;
        const TDownloadPlan plan = DecideDownload(c.panel, s);
        EXPECT_EQ(plan.updatePictures, c.pictures);
        EXPECT_EQ(plan.textSet, c.texts);
    }
    // A text set is never promised when none can be made.
    s.menuTextsAvailable = false;
    EXPECT_EQ(DecideDownload(panel(10, 4, 3, 2), s).textSet, TTextSet::None);
}

TEST(DownloadPlan, ImageNameByteOfTheTextSet)
{
    // The Language set is named by its language number, so 3 gives 3, yet 256 gives 1 rather than
    // 0. The User set gives 250 and None gives 0.
    EXPECT_EQ(TextSetImageId(TTextSet::Language, 3), 3);
    EXPECT_EQ(TextSetImageId(TTextSet::Language, 256), 1);
    EXPECT_EQ(TextSetImageId(TTextSet::User, 3), 250);
    EXPECT_EQ(TextSetImageId(TTextSet::None, 3), 0);
}

// The lines the user reads come from the language file, with the program's
// own words when there is none.
TEST(DownloadPlan, DecisionLinesSpeakTheUsersLanguage)
{
    TDownloadSettings s;
    s.plcCode = 2, s.programSystemVersion = 10;
    struct Case
    {
        const char* folder; // null: a program folder without language files
        int language;
        QStringList lines;
    };
    const Case cases[] = {
        {ZD740_BIN_DIR,
         1,
         {"系统程序: 保留, 屏的版本为 10", "图片库: 保留, 本程序没有图片库可发送", "内置文本: 保留"}},
        {ZD740_BIN_DIR,
         3,
         {"system program: kept, the panel has version 10",
          "picture library: kept, this program has none to send", "built-in texts: kept"}},
        {nullptr,
         1,
         {"system program: kept, the panel has version 10",
          "picture library: kept, this program has none to send", "built-in texts: kept"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        TempProgramFolder bare;
        if (c.folder)
            AppPaths::setProgramFolder(QString::fromUtf8(c.folder));
        s.language = c.language;
        // Panel and program agree on everything here, so every line says kept. With the language
        // files, language 1 reads in Chinese; without them the same case falls back to the English
        // words.
        EXPECT_EQ(DecideDownload(panel(10, 0, c.language, 2), s).reasons, c.lines);
    }
}

} // namespace
