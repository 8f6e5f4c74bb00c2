#include "ui/DialogKeys.h"

namespace vimek {

std::optional<int> returnAnswer(const PromptSpec& spec, ReturnOrigin origin)
{
    if (origin == ReturnOrigin::Field || !spec.buttons.empty())
        return 0;
    return std::nullopt;
}

std::optional<int> escapeAnswer(const PromptSpec& spec)
{
    if (!spec.cancel || *spec.cancel == 0)
        return 0;
    const int cancel = *spec.cancel;
    if (cancel >= 1 && cancel < static_cast<int>(spec.buttons.size()))
        return cancel;
    return std::nullopt;
}

} // namespace vimek
