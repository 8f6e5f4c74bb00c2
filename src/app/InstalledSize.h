#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace vimek {

// The bytes the files at `paths` take on disk (their allocated blocks), folders walked
// through without following links, so a link into a system folder adds nothing.
std::uintmax_t allocatedSize(const std::vector<std::filesystem::path>& paths);

// The browser's own installed files: the program at `program` and the folder of files it
// ships with (the first of its resource folders that exists).
std::uintmax_t installedSize(const std::filesystem::path& program);

} // namespace vimek
