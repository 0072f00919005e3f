/*
 * Judges the set-screen-number dialog. preset starts from the screen's own number, and decide
 * sorts a typed number into nothing to do, refused with a reason, or renumber.
 */
#include "TFormScreenNoPresenter.h"

#include "TFormScreenNumbers.h"
#include "TProgramObj.h"

int TFormScreenNoPresenter::preset() const
{
    if (TFormScreenNumbers::offered(current_))
        return current_;
    return TFormScreenNumbers::firstFree(project_).value_or(TFormScreenNumbers::First);
}

TFormScreenNoPresenter::Decision TFormScreenNoPresenter::decide(int newNo) const
{
    // Tested first, so keeping the screen's number is never refused by the range or free checks
    // below.
    if (newNo == current_)
        return {Verdict::Unchanged, std::nullopt};
    if (!TFormScreenNumbers::offered(newNo))
        return {Verdict::Refused, ScreenCommandsTexts::numberOutOfRange()};
    if (!project_.IsScreenNoFree(newNo))
        return {Verdict::Refused, ScreenCommandsTexts::setNumberUsed(newNo)};
    return {Verdict::Renumber, std::nullopt};
}
