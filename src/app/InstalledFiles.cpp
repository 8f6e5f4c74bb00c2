/*
 * Finds the running program through /proc and pairs it with the first resource folder that exists.
 */
#include "app/InstalledFiles.h"

#include "app/AppResources.h"

namespace vimek {

std::vector<std::filesystem::path> installedFiles()
{
    std::error_code error;
    auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    // An unreadable link gives an empty list, never a partial one.
    if (error)
        return {};
    std::vector<std::filesystem::path> files = {program};
    for (const auto& folder : resourceFolders(program)) {
        if (std::filesystem::is_directory(folder, error)) {
            files.push_back(folder);
            break;
        }
    }
    return files;
}

} // namespace vimek
