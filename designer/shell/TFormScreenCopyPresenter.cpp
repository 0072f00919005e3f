/*
 * Works out what the copy-screen dialog proposes and accepts. preset picks a starting target,
 * refusal blocks targets the copy cannot take, and overwriteQuestion asks before a used number is
 * replaced.
 */
#include "TFormScreenCopyPresenter.h"

#include "TFormScreenNumbers.h"
#include "TProgramObj.h"

int TFormScreenCopyPresenter::preset() const
{
    if (const auto free = TFormScreenNumbers::firstFree(project_))
        return *free;
    // Every offered number is in use. Source 1 gives 2 and any other source gives 1, so the preset
    // never equals the source and refusal does not block it.
    return source_ == TFormScreenNumbers::First ? TFormScreenNumbers::First + 1 : TFormScreenNumbers::First;
}

std::optional<ScreenCommandsTexts::Message> TFormScreenCopyPresenter::refusal(int target) const
{
    if (target == source_)
        return ScreenCommandsTexts::copySameNumber();
    // 0 would name no screen at all, and above 255 the panel cannot show it.
    if (!TFormScreenNumbers::offered(target))
        return ScreenCommandsTexts::numberOutOfRange();
    return std::nullopt;
}

std::optional<ScreenCommandsTexts::Message> TFormScreenCopyPresenter::overwriteQuestion(int target) const
{
    if (project_.IsScreenNoFree(target))
        return std::nullopt;
    return ScreenCommandsTexts::copyOverwrite(target);
}
