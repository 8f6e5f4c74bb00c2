#pragma once

#include <filesystem>
#include <vector>

namespace vimek {

// The browser's own installed files: the program and the folder of files it ships with
// (never a system folder). What the About page and the welcome tour measure on disk.
std::vector<std::filesystem::path> installedFiles();

} // namespace vimek
