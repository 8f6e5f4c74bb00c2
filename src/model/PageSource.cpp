/*
 * Builds a small HTML page that shows another page's source as text. Title and source both pass
 * through the same escaping, which suits element content, not attribute values.
 */
#include "model/PageSource.h"

namespace vimek {

std::string escapedSource(const std::string& source)
{
    std::string out;
    out.reserve(source.size() + source.size() / 8);
    // One pass over the original characters: "a<b&c" becomes "a&lt;b&amp;c".
    for (char c : source) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else
            out += c;
    }
    return out;
}

std::string sourceTabTitle(const std::string& title)
{
    return "Source of " + (title.empty() ? std::string("page") : title);
}

std::string sourcePageHTML(const std::string& source, const std::string& title)
{
    return "<!doctype html><meta charset=utf-8><title>" + escapedSource(sourceTabTitle(title))
        + "</title><style>:root{color-scheme:light dark}body{margin:0}pre{font:12px/1.5 ui-monospace,monospace;"
          "padding:16px;white-space:pre-wrap;word-break:break-all}</style><pre>"
        + escapedSource(source) + "</pre>";
}

} // namespace vimek
