#pragma once

#include "ScreenCommandsTexts.h"

#include <optional>

class TProgramObj;

// The rules of the set-screen-number dialog for screen current.
class TFormScreenNoPresenter
{
public:
    enum class Verdict
    {
        Unchanged, // the number the screen has: nothing to do, nothing to say
        Renumber,
        Refused, // message says why
    };
    struct Decision
    {
        Verdict verdict = Verdict::Unchanged;
        std::optional<ScreenCommandsTexts::Message> message;
    };

    TFormScreenNoPresenter(const TProgramObj& project, int current) : project_(project), current_(current) {}

    // The screen's own number; for a screen whose number the dialog cannot
    // offer (an old file), the smallest free one.
    int preset() const;
    Decision decide(int newNo) const;

private:
    const TProgramObj& project_;
    int current_;
};
