// One line of inline Markdown (emphasis, code, links, citations): the markup it becomes
// is valid UTF-8 that a label accepts, and no link leaves its own attribute.

#include "FuzzSupport.h"
#include "LabelMarkup.h"

#include "ai/panel/markdown/InlineMarkup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text = vimek::fuzz::text(data, size);
    if (!vimek::fuzz::isValidUTF8(text))
        return 0;
    std::string markup = vimek::inlineMarkup(text);
    vimek::fuzz::requireValidUTF8(markup, "the markup");
    vimek::fuzz::requireLabelMarkup(markup);
    return 0;
}
