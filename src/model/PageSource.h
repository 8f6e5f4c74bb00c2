#pragma once

#include <string>

namespace vimek {

// A page's source made safe to show inside <pre>: "&" first, then "<", so the "&" of a
// "&lt;" made here is never escaped again.
std::string escapedSource(const std::string& source);

// The page that shows `source` as text, titled "Source of " and `title` ("page" when empty).
std::string sourcePageHTML(const std::string& source, const std::string& title);

// "Source of T", or "Source of page" without a title.
std::string sourceTabTitle(const std::string& title);

} // namespace vimek
