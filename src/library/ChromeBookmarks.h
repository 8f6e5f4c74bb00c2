#pragma once

#include "library/OtherBrowsers.h"
#include "platform/Error.h"

#include <string_view>
#include <vector>

namespace vimek {

// The links of a Chromium-family "Bookmarks" file: the bookmarks bar, then "Other
// bookmarks", the mobile ones and any other root, each depth first in its own order. Only
// addresses beginning with "http" are taken; the others are counted in `notWebAddresses`.
// A file that is not JSON, or nests deeper than any real one, fails with a message; JSON
// without roots gives no links.
Result<BookmarksRead> parseChromeBookmarks(std::string_view bytes);

} // namespace vimek
