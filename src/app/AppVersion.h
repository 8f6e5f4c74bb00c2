#pragma once

#include <optional>
#include <string>

namespace vimek {

// The version of this build ("0.1.0"), or "dev" when the build does not name one.
std::string appVersion();
// The build number the build was given, or none when it was given none (or an empty one).
std::optional<std::string> appBuild();

} // namespace vimek
