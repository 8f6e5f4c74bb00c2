// One line of inline Markdown (emphasis, code, links, citations): the markup it becomes
// is valid UTF-8 that Pango accepts, and no link leaves its own attribute.

#include "FuzzSupport.h"

#include "ai/panel/markdown/InlineMarkup.h"

#include <pango/pango.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string_view text = vimek::fuzz::text(data, size);
    if (!vimek::fuzz::isValidUTF8(text))
        return 0;
    std::string markup = vimek::inlineMarkup(text);
    vimek::fuzz::requireValidUTF8(markup, "the markup");
    GError* error = nullptr;
    if (!pango_parse_markup(markup.c_str(), static_cast<int>(markup.size()), 0, nullptr, nullptr, nullptr, &error)) {
        std::string message = error ? error->message : "";
        g_clear_error(&error);
        vimek::fuzz::fail("the markup is not valid Pango markup: " + message, markup);
    }
    return 0;
}
