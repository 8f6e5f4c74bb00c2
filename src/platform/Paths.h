#pragma once

#include "platform/Error.h"

#include <filesystem>
#include <string>

namespace vimek::paths {

// $XDG_DATA_HOME, else ~/.local/share: where applications keep their own data.
std::filesystem::path applicationSupport();

// $XDG_CONFIG_HOME/vimek, else ~/.config/vimek: where settings.json lives.
std::filesystem::path configDirectory();

// $XDG_CACHE_HOME/vimek, else ~/.cache/vimek.
std::filesystem::path cacheDirectory();

// The name of the profile folder: $VIMEK_PROFILE, or "Vimek" when it is not set. The
// value must be one folder name; a path ("/", an absolute path), ".", ".." or an empty
// value would put the profile somewhere else, so it gives an error saying so instead.
Result<std::string> profileName();

// The profile folder: the folder named by profileName() inside the application-support
// folder. Created whenever it is asked for; a failure to create it is ignored. The program
// checks profileName() before anything asks for this, so a bad name ends it with its
// message here only when that check was left out.
std::filesystem::path profileDirectory();

// The user's Downloads folder.
std::filesystem::path downloadsDirectory();

} // namespace vimek::paths
