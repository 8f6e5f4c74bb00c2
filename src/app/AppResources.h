#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace vimek {

// Where the files the browser ships with (the content-blocking list and its notice) are
// found: $VIMEK_RESOURCE_DIR when set, else "resources" beside the program (the build
// tree), else "../share/vimek" beside it (an installed program).
std::filesystem::path resourcePath(const std::string& name);

// The shipped content-blocking list "adblock.json" as text, or no value when it is missing
// or unreadable.
std::optional<std::string> shippedAdblockRules();

} // namespace vimek
