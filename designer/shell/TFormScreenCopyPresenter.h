#pragma once

#include "ScreenCommandsTexts.h"

#include <optional>

class TProgramObj;

// The rules of the copy-screen dialog for copying screen source.
class TFormScreenCopyPresenter
{
public:
    TFormScreenCopyPresenter(const TProgramObj& project, int source) : project_(project), source_(source) {}

    int source() const { return source_; }
    // The smallest free number; when every number is in use, a number other
    // than the source's (the copy then replaces that screen).
    int preset() const;
    QString label() const { return ScreenCommandsTexts::copyLabel(source_); }
    // Why the dialog must stay open for this target, or nothing.
    std::optional<ScreenCommandsTexts::Message> refusal(int target) const;
    // The question to ask before the copy replaces an existing screen.
    std::optional<ScreenCommandsTexts::Message> overwriteQuestion(int target) const;

private:
    const TProgramObj& project_;
    int source_;
};
