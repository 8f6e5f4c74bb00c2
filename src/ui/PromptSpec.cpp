/*
 * Builds a result holding the spec's cancel value, or -1 without one.
 */
#include "ui/PromptSpec.h"

namespace vimek {

PromptResult PromptResult::unshown(const PromptSpec& spec)
{
    return PromptResult{spec.cancel.value_or(-1), {}, false};
}

} // namespace vimek
