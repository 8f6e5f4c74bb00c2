#include "ui/DialogKeys.h"

namespace vimek {

std::optional<int> returnAnswer(const PromptContent& promptContent, ReturnOrigin origin, int button)
{
    // Return presses the button that has the keyboard, whichever it is: a user who moved
    // to Cancel with Tab means Cancel. The default button answers only from elsewhere.
    if (origin == ReturnOrigin::Button) {
        if (button >= 0 && button < static_cast<int>(promptContent.buttons.size()))
            return button;
        return std::nullopt;
    }
    if (origin == ReturnOrigin::Field || !promptContent.buttons.empty())
        return 0;
    return std::nullopt;
}

std::optional<int> escapeAnswer(const PromptContent& promptContent)
{
    // Without a cancel button Escape stands for the default answer, except where that
    // answer destroys something: a key pressed to get away must never confirm a deletion.
    if (!promptContent.cancel)
        return promptContent.destructive ? std::nullopt : std::optional<int>(0);
    if (*promptContent.cancel == 0)
        return 0;
    const int cancel = *promptContent.cancel;
    if (cancel >= 1 && cancel < static_cast<int>(promptContent.buttons.size()))
        return cancel;
    return std::nullopt;
}

} // namespace vimek
