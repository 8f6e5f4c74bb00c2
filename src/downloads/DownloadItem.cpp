/*
 * Maps download states to their stored text and back through one table, and checks whether a
 * destination is on disk.
 */
#include "downloads/DownloadItem.h"

#include <array>

namespace vimek {

namespace {

// Indexed by the enum's value, so the order must match DownloadState.
constexpr std::array<std::string_view, 4> stateNames{"running", "done", "failed", "cancelled"};

} // namespace

std::string_view downloadStateName(DownloadState state) { return stateNames[static_cast<size_t>(state)]; }

std::optional<DownloadState> downloadStateNamed(std::string_view text)
{
    for (size_t i = 0; i < stateNames.size(); ++i)
        if (stateNames[i] == text)
            return static_cast<DownloadState>(i);
    return std::nullopt;
}

bool DownloadItem::fileExists() const
{
    // With an error code, a failed check gives false instead of throwing.
    std::error_code ignored;
    return dest && std::filesystem::exists(*dest, ignored);
}

} // namespace vimek
