/*
 * Checks the scale limits of registers, bar graphs and trend charts before a download and turns
 * the first failure into a localized message. CheckDownloadRanges walks the screens and their
 * objects in stored order and stops at the first object with a nonzero fault code; the failure
 * records the screen, the code, the object's place and its corner, and RangeFailureText builds its
 * text from language keys.
 */
#include "DownloadRangeCheck.h"

#include "LanguageText.h"
#include "TLcdBZTU.h"
#include "TLcdFText.h"
#include "TProgramObj.h"
#include "Tlcdqushitu.h"
#include "Tpageobj.h"

namespace {

// The reason code of one object, 0 when its ranges are sound.
int rangeFault(const TLCDBlockObj& object)
{
    // Each static_cast relies on TypeCode matching the object's real class.
    switch (object.TypeCode) {
    case TObjectKind::Register: {
        const auto& r = static_cast<const TLcdFText&>(object);
        if (!r.LimitEnabled)
            return 0;
        if (r.InputMax <= r.InputMin)
            return 1;
        // Engineering limits are checked only when LimitOn is 1; any other value lets them be
        // reversed.
        return r.LimitOn == 1 && r.EngMax <= r.EngMin ? 2 : 0;
    }
    case TObjectKind::BarGraph: {
        const auto& bar = static_cast<const TLcdBZTU&>(object);
        return bar.FullScale <= bar.ZeroScale ? 3 : 0;
    }
    case TObjectKind::TrendChart: {
        const auto& trend = static_cast<const Tlcdqushitu&>(object);
        return trend.FullScale <= trend.ZeroScale ? 4 : 0;
    }
    default:
        return 0;
    }
}

} // namespace

std::optional<TRangeFailure> CheckDownloadRanges(const TProgramObj& project)
{
    for (const auto& screen : project.Screens) {
        int objectNo = 0;
        for (const auto& object : screen->Objects) {
            // Deleted objects are still counted, so objectNo stays the object's place in the
            // screen's list.
            ++objectNo;
            if (const int code = object->DeleteMark ? 0 : rangeFault(*object))
                return TRangeFailure{screen->ScreenNo, code, objectNo, object->X, object->Y};
        }
    }
    return std::nullopt;
}

QString RangeFailureCaption(int language)
{
    return LanguageText(language, 410);
}

QString RangeFailureText(const TRangeFailure& failure, int language)
{
    // The user finds the object by its place on the screen.
    const QString object = LanguageText(language, 1261, QStringLiteral("(object %1 at X %2, Y %3)"))
                               .arg(failure.objectNo)
                               .arg(failure.x)
                               .arg(failure.y);
    // The code picks one of keys 412 to 415: a bar graph fault (code 3) on screen 2 gives key
    // 411's text, "[2] : ", key 414's text and the object note.
    return LanguageText(language, 411) + QStringLiteral("[%1] : ").arg(failure.screenNo) +
           LanguageText(language, 411 + failure.code) + u' ' + object;
}
