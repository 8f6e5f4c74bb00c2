#pragma once

#include "platform/Error.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vimek::files {

namespace fs = std::filesystem;

// Reads a whole file. A missing file is an error like any other; use exists() to tell.
Result<std::string> read(const fs::path& path);

// Writes a file so that readers see either the old or the new content, never a mix:
// a temporary file beside it, fsync, then rename over the original.
Result<void> writeAtomically(const fs::path& path, std::string_view content);

// Moves a file that could not be used out of the way as "NAME.damaged.EXT" beside it
// (replacing an older one), so that nothing writes over what the user might still want.
// Returns the new path.
Result<fs::path> moveAside(const fs::path& path);

// "session.json" -> "session.damaged.json".
fs::path damagedPath(const fs::path& path);

std::optional<double> modificationTimeUnix(const fs::path& path);

// Creates a folder with its parents; failure is reported but usually ignored by callers.
Result<void> ensureDirectory(const fs::path& path);

} // namespace vimek::files
