#pragma once

#include "platform/HtmlEscape.h"
#include "tab/Page.h"

#include <optional>
#include <string>
#include <string_view>

namespace vimek {

// The built-in page "Can't open this page" for a navigation that failed before it
// committed: the engine's description, a "Try again" link to the failing address and,
// when given, an offer of another address (the http version of an https address whose
// secure connection failed).
std::string errorPageHTML(const std::string& description, const std::string& failingAddress,
    const std::optional<std::string>& offer);

// The http version of an https address (same host, port, path and query); none for any
// other address.
std::optional<std::string> httpVersionOf(const std::string& address);

} // namespace vimek
