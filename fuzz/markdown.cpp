// Answers in Markdown: every block's inline text becomes markup Pango accepts.

#include "FuzzSupport.h"

#include "ai/panel/markdown/InlineMarkup.h"
#include "ai/panel/markdown/Markdown.h"

#include <pango/pango.h>

namespace {

void requireMarkup(const std::string& markup)
{
    GError* error = nullptr;
    if (!pango_parse_markup(markup.c_str(), static_cast<int>(markup.size()), 0, nullptr, nullptr, nullptr, &error)) {
        std::string message = error ? error->message : "";
        g_clear_error(&error);
        vimek::fuzz::fail("the markup is not valid Pango markup: " + message, markup);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text = vimek::fuzz::text(data, size);
    // Answers reach the panel as valid UTF-8; the client replaces what is not.
    if (!vimek::fuzz::isValidUTF8(text))
        return 0;
    for (const auto& block : vimek::Markdown::parse(text)) {
        requireMarkup(vimek::inlineMarkup(block.text));
        for (const auto& item : block.items)
            requireMarkup(vimek::inlineMarkup(item));
        for (const auto& row : block.rows)
            for (const auto& cell : row)
                requireMarkup(vimek::inlineMarkup(cell));
    }
    return 0;
}
