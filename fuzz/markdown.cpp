// Answers in Markdown: every block's inline text becomes markup a label accepts.

#include "FuzzSupport.h"
#include "LabelMarkup.h"

#include "ai/panel/markdown/InlineMarkup.h"
#include "ai/panel/markdown/Markdown.h"


extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text = vimek::fuzz::text(data, size);
    // Answers reach the panel as valid UTF-8; the client replaces what is not.
    if (!vimek::fuzz::isValidUTF8(text))
        return 0;
    for (const auto& block : vimek::Markdown::parse(text)) {
        vimek::fuzz::requireLabelMarkup(vimek::inlineMarkup(block.text));
        for (const auto& item : block.items)
            vimek::fuzz::requireLabelMarkup(vimek::inlineMarkup(item));
        for (const auto& row : block.rows)
            for (const auto& cell : row)
                vimek::fuzz::requireLabelMarkup(vimek::inlineMarkup(cell));
    }
    return 0;
}
