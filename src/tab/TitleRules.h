#pragma once

#include <string>
#include <string_view>

namespace vimek {

// A page title without surrounding spaces and tabs and without a repeated neighbouring
// piece ("Inbox · Mail · Mail" -> "Inbox · Mail"). Used for tab rows and history.
std::string cleanTitle(std::string_view title);

// Trims spaces and tabs (not line breaks) from both ends.
std::string trimSpacesAndTabs(std::string_view text);

// An address without its fragment and without trailing slashes, to tell whether a pinned
// tab has wandered from its home page.
std::string urlCompareKey(std::string_view address);

} // namespace vimek
