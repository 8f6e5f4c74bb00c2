#pragma once

#include "platform/Error.h"

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace vimek {

// What one package may hold. A hostile archive (a zip bomb, a flood of entries) stops at
// these and writes nothing further.
struct UnpackLimits {
    std::size_t maxEntries = 10'000;
    std::size_t maxExpandedBytes = 256u << 20;
};

// Expands a CRX package or zip archive, held in memory, into `destination` (made when
// missing) and checks that a manifest.json came out at its top. Only plain files and
// folders are written, never outside `destination`: an entry with "..", an absolute path,
// a link or a device fails the whole package. On failure the caller throws the
// destination away; it was a staging folder.
Result<void> unpackExtension(std::string_view package, const std::filesystem::path& destination,
    const UnpackLimits& limits = {});

// Copies an unpacked extension folder into `destination` with the same limits. Symbolic
// links are not followed and not copied, so a link in the folder cannot pull in a file
// from elsewhere. The copy must hold a manifest.json at its top.
Result<void> copyExtensionFolder(const std::filesystem::path& source, const std::filesystem::path& destination,
    const UnpackLimits& limits = {});

} // namespace vimek
