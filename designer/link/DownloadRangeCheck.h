#pragma once

#include <QString>
#include <optional>

class TProgramObj;

// A value range the panel could not work with, found before anything is sent.
struct TRangeFailure
{
    int screenNo = 0;
    // 1 a register's input limits, 2 its engineering limits, 3 a bar graph's
    // scale, 4 a trend chart's scale: the upper value is not above the lower.
    int code = 0;
    // The object: its place in the screen's list (from 1) and its corner in dots.
    int objectNo = 0;
    int x = 0;
    int y = 0;
};

// The first object, screen by screen in the project's order, whose upper
// limit is not greater than its lower one. Registers count only with their
// limits on; the engineering limits only when the limits apply to them.
std::optional<TRangeFailure> CheckDownloadRanges(const TProgramObj& project);

// The message box of a range failure in language n: caption key 410; text
// key 411, "[screen]", " : ", the text of key 411 + code and the object named
// by key 1261 (its place in the screen's list and its X and Y).
QString RangeFailureCaption(int language);
QString RangeFailureText(const TRangeFailure& failure, int language);
