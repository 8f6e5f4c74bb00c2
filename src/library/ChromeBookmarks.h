#pragma once

#include "library/OtherBrowsers.h"
#include "platform/Error.h"

#include <string_view>
#include <vector>

namespace vimek {

// The links of the bookmarks bar of a Chromium-family "Bookmarks" file, depth first in
// the bar's order. Only addresses beginning with "http" are taken. A file that is not JSON
// fails with the parser's message; JSON without a bookmarks bar gives no links.
Result<std::vector<ImportedBookmark>> parseChromeBookmarks(std::string_view bytes);

} // namespace vimek
