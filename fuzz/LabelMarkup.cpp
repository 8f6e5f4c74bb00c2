#include "LabelMarkup.h"

#include "FuzzSupport.h"

#include <pango/pango.h>

namespace vimek::fuzz {

void requireLabelMarkup(const std::string& markup)
{
    // A label takes out its links before Pango reads the rest: each must be exactly
    // <a href="..."> with an attribute value that holds no quote or tag, and links do not
    // nest.
    std::string rest;
    bool inLink = false;
    std::size_t at = 0;
    while (at < markup.size()) {
        if (markup.compare(at, 3, "<a ") == 0) {
            if (inLink)
                fail("a link inside a link", markup);
            if (markup.compare(at, 9, "<a href=\"") != 0)
                fail("a link with another attribute than href", markup);
            auto close = markup.find('"', at + 9);
            if (close == std::string::npos || close + 1 >= markup.size() || markup[close + 1] != '>')
                fail("a link's address is not closed", markup);
            auto href = markup.substr(at + 9, close - at - 9);
            if (href.find_first_of("<>") != std::string::npos)
                fail("a link's address holds a tag", markup);
            inLink = true;
            at = close + 2;
        } else if (markup.compare(at, 4, "</a>") == 0) {
            if (!inLink)
                fail("a link closed that was not opened", markup);
            inLink = false;
            at += 4;
        } else {
            rest += markup[at++];
        }
    }
    if (inLink)
        fail("a link is not closed", markup);
    GError* error = nullptr;
    if (!pango_parse_markup(rest.c_str(), static_cast<int>(rest.size()), 0, nullptr, nullptr, nullptr, &error)) {
        std::string message = error ? error->message : "";
        g_clear_error(&error);
        fail("the markup is not valid Pango markup: " + message, markup);
    }
}

} // namespace vimek::fuzz
