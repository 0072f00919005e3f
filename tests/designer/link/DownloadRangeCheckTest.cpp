/*
 * Tests CheckDownloadRanges, which walks a project and returns the first object whose upper value
 * is not above its lower one. The failure carries a code, the screen number, the object's position
 * on that screen and its X and Y. RangeFailureCaption and RangeFailureText build the message from
 * the language file. The codes seen here are 1 for register limits, 2 for engineering limits, 3
 * for bar graph scale, 4 for trend chart scale, and 0 for none.
 */
#include "DownloadRangeCheck.h"

#include "TLcdBZTU.h"
#include "TLcdFText.h"
#include "TProgramObj.h"
#include "TempProgramFolder.h"
#include "Tlcdqushitu.h"

#include <gtest/gtest.h>

namespace {

struct Case
{
    const char* name;
    int typeCode;
    std::int64_t upper, lower; // input limits or scale
    bool limitsOn;
    int limitOn;
    std::int64_t engUpper, engLower;
    int code; // 0: no failure
};

// Copies the case's limits into whichever of the three kinds the object turns out to be; any other
// kind is left as created.
void set(TLCDBlockObj& object, const Case& c)
{
    if (auto* r = dynamic_cast<TLcdFText*>(&object)) {
        r->LimitEnabled = c.limitsOn, r->LimitOn = c.limitOn;
        r->InputMax = c.upper, r->InputMin = c.lower, r->EngMax = c.engUpper, r->EngMin = c.engLower;
    } else if (auto* bar = dynamic_cast<TLcdBZTU*>(&object)) {
        bar->FullScale = c.upper, bar->ZeroScale = c.lower;
    } else if (auto* trend = dynamic_cast<Tlcdqushitu*>(&object)) {
        trend->FullScale = c.upper, trend->ZeroScale = c.lower;
    }
}

TEST(DownloadRangeCheck, UpperValuesMustExceedLowerOnes)
{
    // Equal values fail just as reversed ones do. Engineering limits are checked only when limitOn
    // is 1: the sound register case passes with engineering 1 below 9. The 64-bit case needs
    // values outside the 32-bit int range to compare correctly.
    const Case cases[] = {
        {"register limits off", 415, 5, 5, false, 0, 0, 0, 0},
        {"register limits equal", 415, 5, 5, true, 0, 9, 1, 1},
        {"register limits reversed", 415, -1, 0, true, 0, 9, 1, 1},
        {"register limits sound", 415, 6, 5, true, 0, 1, 9, 0},
        {"engineering limits equal", 415, 6, 5, true, 1, 3, 3, 2},
        {"engineering limits sound", 415, 6, 5, true, 1, 4, 3, 0},
        {"bar graph flat", 416, 100, 100, false, 0, 0, 0, 3},
        {"bar graph sound, 64-bit", 416, 4294967295LL, -2147483648LL, false, 0, 0, 0, 0},
        {"trend chart reversed", 417, 0, 10, false, 0, 0, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TProgramObj project;
        project.AddScreen(7, "", 7, 7);
        set(*project.AddObject(7, c.typeCode, 0, 0), c);
        const auto failure = CheckDownloadRanges(project);
        EXPECT_EQ(failure ? failure->code : 0, c.code);
        if (failure) {
            EXPECT_EQ(failure->screenNo, 7);
        }
    }
}

TEST(DownloadRangeCheck, FirstFailureInProjectOrderAndItsMessageNamesTheObject)
{
    TProgramObj project;
    project.AddScreen(9, "", 9, 9);
    // Screen 1's bar graph is added after screen 9 exists, yet it is reported first, so the order
    // follows the project's screens, not when objects were added.
    static_cast<TLcdBZTU*>(project.AddObject(1, 416, 0, 0))->FullScale = 0;
    project.AddObject(9, 413, 0, 0);
    project.AddObject(9, 417, 0, 0); // sound
    auto* trend = static_cast<Tlcdqushitu*>(project.AddObject(9, 417, 40, 8));
    trend->FullScale = 0;
    auto failure = CheckDownloadRanges(project);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->screenNo, 1);
    EXPECT_EQ(failure->code, 3);
    EXPECT_EQ(failure->objectNo, 1);

    // A deleted object no longer counts.
    project.Screens.front()->Objects.front()->DeleteMark = true;
    failure = CheckDownloadRanges(project);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->screenNo, 9);
    // The unchecked object and the sound trend on screen 9 still count toward objectNo, which
    // starts at 1.
    EXPECT_EQ(failure->code, 4);
    // The third object of its screen, where the user placed it.
    EXPECT_EQ(failure->objectNo, 3);
    EXPECT_EQ(failure->x, trend->X);
    EXPECT_EQ(failure->y, trend->Y);

    TempProgramFolder folder;
    // Lang003.dat gives language 3 the caption key 410, the screen word 411, the object name 415
    // and the format 1261, whose %1 to %3 take objectNo, X and Y.
    folder.write("lang/Lang003.dat", "[CAPTION]\r\nCAPTIONM410=Range\r\nCAPTIONM411=Screen\r\n"
                                     "CAPTIONM415=trend\r\nCAPTIONM1261=(no. %1, X %2, Y %3)\r\n");
    EXPECT_EQ(RangeFailureCaption(3), "Range");
    EXPECT_EQ(RangeFailureText(*failure, 3),
              QStringLiteral("Screen[9] : trend (no. 3, X %1, Y %2)").arg(trend->X).arg(trend->Y));
}

} // namespace
