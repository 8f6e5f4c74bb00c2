#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vimek {

// Whether a query parameter name (any case) is one of the known tracking parameters or
// starts with "utm_".
bool isTrackingParameterName(std::string_view name);

// The address without its tracking parameters, or none when nothing was removed. "si" is
// only removed on hosts that contain "youtube" or "spotify", where it tracks shares; other
// parameters keep their order, names and values exactly as written, and an address left
// with no parameters has no "?" at all.
std::optional<std::string> stripTrackingParams(const std::string& address);

} // namespace vimek
