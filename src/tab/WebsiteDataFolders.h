#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace vimek {

// Website data of the ordinary windows and of each space with its own data lies on disk in
// "Default" and "Spaces/ID" below a data folder and a cache folder. These helpers clear that
// data by folder, for stores the engine has not opened (the engine clears open ones itself).

// Empties the website data kept under `dataRoot` and `cacheRoot`, except the folders whose
// store is open this run (`open` holds "Default" or a space's id): the folders stay, their
// contents go. Missing folders are fine. Nothing outside the two roots is touched.
void emptyWebsiteDataFolders(const std::filesystem::path& dataRoot, const std::filesystem::path& cacheRoot,
    const std::set<std::string>& open = {});

// The file in the profile folder that says a clearing of website data asked at quit has not
// finished; the next launch then empties the folders before any store is opened.
std::filesystem::path clearPendingMarker(const std::filesystem::path& profile);

// At launch, before any store exists: when the marker is there, empties every website data
// folder and removes the marker. Returns whether it did.
bool finishPendingClear(const std::filesystem::path& profile, const std::filesystem::path& dataRoot,
    const std::filesystem::path& cacheRoot);

} // namespace vimek
