#include "ui/DialogKeys.h"

namespace vimek {

std::optional<int> returnAnswer(const PromptSpec& promptSpec, ReturnOrigin origin)
{
    if (origin == ReturnOrigin::Field || !promptSpec.buttons.empty())
        return 0;
    return std::nullopt;
}

std::optional<int> escapeAnswer(const PromptSpec& promptSpec)
{
    // Without a cancel button Escape stands for the default answer, except where that
    // answer destroys something: a key pressed to get away must never confirm a deletion.
    if (!promptSpec.cancel)
        return promptSpec.destructive ? std::nullopt : std::optional<int>(0);
    if (*promptSpec.cancel == 0)
        return 0;
    const int cancel = *promptSpec.cancel;
    if (cancel >= 1 && cancel < static_cast<int>(promptSpec.buttons.size()))
        return cancel;
    return std::nullopt;
}

} // namespace vimek
