/*
 * Gives just "Version 1.2" when the build is absent or an empty string.
 */
#include "ui/AboutText.h"

namespace vimek {

std::string aboutVersionLine(const std::string& version, const std::optional<std::string>& build)
{
    std::string line = "Version " + version;
    if (build && !build->empty())
        line += " (" + *build + ")";
    return line;
}

} // namespace vimek
