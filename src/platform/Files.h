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

// Moves a file that could not be used out of the way beside it, as "NAME.damaged.EXT", or
// "NAME.damaged-2.EXT", "NAME.damaged-3.EXT" and on when earlier copies are there: a copy
// set aside in an earlier run may hold what the user wants back, so none is ever replaced.
// Returns the new path.
Result<fs::path> moveAside(const fs::path& path);

// Copies a file that could be used only in part beside it, named as moveAside() names its
// copies, before the part that could not be read is written away. Returns the copy's path.
Result<fs::path> copyAside(const fs::path& path);

// "session.json" -> "session.damaged.json"; copy 2 -> "session.damaged-2.json".
fs::path damagedPath(const fs::path& path, int copy = 1);

std::optional<double> modificationTimeUnix(const fs::path& path);

// Creates a folder with its parents; failure is reported but usually ignored by callers.
Result<void> ensureDirectory(const fs::path& path);

} // namespace vimek::files
