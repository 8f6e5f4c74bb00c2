/*
 * Answers with the cancel button, no values and an unchecked box.
 */
#include "platform/PromptContent.h"

namespace vimek {

PromptResult PromptResult::unshown(const PromptContent& promptContent)
{
    return PromptResult{promptContent.cancel.value_or(-1), {}, false};
}

} // namespace vimek
