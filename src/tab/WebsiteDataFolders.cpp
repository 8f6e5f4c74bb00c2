/*
 * Empties website data folders under a data root and a cache root, which share one layout, and
 * skips the folders named as open. A marker file in the profile carries an unfinished clearing
 * over to a later launch.
 */
#include "tab/WebsiteDataFolders.h"

#include <system_error>

namespace vimek {

namespace fs = std::filesystem;

namespace {

void emptyFolder(const fs::path& folder)
{
    std::error_code error;
    if (!fs::is_directory(folder, error))
        return;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        // Its own error code lets an entry that cannot be removed be passed over while the loop
        // goes on.
        std::error_code ignored;
        fs::remove_all(entry.path(), ignored);
    }
}

void emptyRoot(const fs::path& root, const std::set<std::string>& open)
{
    if (!open.contains("Default"))
        emptyFolder(root / "Default");
    std::error_code error;
    const fs::path spaces = root / "Spaces";
    if (!fs::is_directory(spaces, error))
        return;
    for (const auto& entry : fs::directory_iterator(spaces, error)) {
        if (open.contains(entry.path().filename().string()))
            continue;
        if (entry.is_directory(error))
            emptyFolder(entry.path());
    }
}

} // namespace

void emptyWebsiteDataFolders(const fs::path& dataRoot, const fs::path& cacheRoot, const std::set<std::string>& open)
{
    emptyRoot(dataRoot, open);
    emptyRoot(cacheRoot, open);
}

fs::path clearPendingMarker(const fs::path& profile)
{
    return profile / "clear-site-data.pending";
}

bool finishPendingClear(const fs::path& profile, const fs::path& dataRoot, const fs::path& cacheRoot)
{
    std::error_code error;
    const fs::path marker = clearPendingMarker(profile);
    if (!fs::exists(marker, error))
        return false;
    // No open set is passed, so no folder is spared. The marker goes last: if the process dies
    // midway, the next call starts the clearing again.
    emptyWebsiteDataFolders(dataRoot, cacheRoot);
    fs::remove(marker, error);
    return true;
}

} // namespace vimek
