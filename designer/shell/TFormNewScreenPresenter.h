#pragma once

#include "ScreenCommandsTexts.h"
#include "Tpageobjpty.h"

#include <optional>

class TProgramObj;

// The rules of the new-screen dialog: what it proposes and which answers
// the New screen command refuses.
class TFormNewScreenPresenter
{
public:
    explicit TFormNewScreenPresenter(const TProgramObj& project) : project_(project) {}

    // The smallest free number with its neighbours as the up and down links
    // and no description; nothing when every offered number is in use.
    std::optional<Tpageobjpty> preset() const;
    // Why values cannot become a new screen, or nothing when they can.
    std::optional<ScreenCommandsTexts::Message> refusal(const Tpageobjpty& values) const;

private:
    const TProgramObj& project_;
};
