#pragma once

#include <string>
#include <string_view>

namespace vimek {

// Where a page comes from, as the browser writes it for the user wherever a page asks for
// something or shows itself without an address bar (a peek, a popup, a permission prompt, a
// notification): the host alone for an https site on its usual port, and the scheme and
// port too whenever they say something ("http://127.0.0.1:8811", "example.com:8443"). A
// page with no site of its own reads as what it is ("data: page", "about:blank",
// "file:///home/ann/x.html"), and a blob: page as the site that made it, so the header of a
// page can never be empty or taken from what the page chose to say about itself.
std::string shownOrigin(std::string_view address);

} // namespace vimek
