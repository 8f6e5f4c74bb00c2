/*
 * Builds the unshown answer from a spec's cancel index, if any.
 */
#include "platform/PromptSpec.h"

namespace vimek {

PromptResult PromptResult::unshown(const PromptSpec& promptSpec)
{
    return PromptResult{promptSpec.cancel.value_or(-1), {}, false};
}

} // namespace vimek
