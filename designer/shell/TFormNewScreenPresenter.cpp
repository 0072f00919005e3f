/*
 * Proposes the first free screen number, with its neighbours as links. It also checks a chosen
 * number against the offered range and the project's used numbers.
 */
#include "TFormNewScreenPresenter.h"

#include "TFormScreenNumbers.h"
#include "TProgramObj.h"

std::optional<Tpageobjpty> TFormNewScreenPresenter::preset() const
{
    const auto free = TFormScreenNumbers::firstFree(project_);
    if (!free)
        return std::nullopt;
    Tpageobjpty values;
    values.ScreenNo = *free;
    // With 5 free, the links become 4 and 6, each passed through clampLink.
    values.UpScreen = TFormScreenNumbers::clampLink(*free - 1);
    values.DownScreen = TFormScreenNumbers::clampLink(*free + 1);
    return values;
}

std::optional<ScreenCommandsTexts::Message> TFormNewScreenPresenter::refusal(const Tpageobjpty& values) const
{
    // The range check comes first, so an out-of-range number is reported as such even if it is
    // also in use.
    if (!TFormScreenNumbers::offered(values.ScreenNo))
        return ScreenCommandsTexts::numberOutOfRange();
    if (!project_.IsScreenNoFree(values.ScreenNo))
        return ScreenCommandsTexts::newScreenNumberUsed(values.ScreenNo);
    return std::nullopt;
}
