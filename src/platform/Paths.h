#pragma once

#include <filesystem>

namespace vimek::paths {

// $XDG_DATA_HOME, else ~/.local/share: where applications keep their own data.
std::filesystem::path applicationSupport();

// $XDG_CONFIG_HOME/vimek, else ~/.config/vimek: where settings.json lives.
std::filesystem::path configDirectory();

// $XDG_CACHE_HOME/vimek, else ~/.cache/vimek.
std::filesystem::path cacheDirectory();

// The profile folder: the folder named by $VIMEK_PROFILE (a folder name, not a path;
// "Vimek" when unset) inside the application-support folder. Created whenever it is asked
// for; a failure to create it is ignored.
std::filesystem::path profileDirectory();

// The user's Downloads folder.
std::filesystem::path downloadsDirectory();

} // namespace vimek::paths
