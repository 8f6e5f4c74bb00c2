#pragma once

#include <cstdint>
#include <filesystem>

namespace vimek::about {

// The bytes of a program file that an install keeps: an ELF file without its debugging
// sections and symbol tables (what "strip" removes, and what a build folder's program
// carries hundreds of megabytes of); any other file whole. 0 when it can't be read.
std::uintmax_t strippedSize(const std::filesystem::path& file);

} // namespace vimek::about
