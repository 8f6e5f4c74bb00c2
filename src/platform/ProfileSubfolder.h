#pragma once

#include <filesystem>
#include <string>

namespace vimek {

// The folder `name` inside the profile folder, created with its parents when missing. A
// failure to create it is ignored: the path is returned in any case, and whoever writes
// there finds out.
std::filesystem::path profileSubfolder(const std::string& name);

} // namespace vimek
