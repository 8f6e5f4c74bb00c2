/*
 * Adds up disk blocks rather than file lengths.
 */
#include "app/InstalledSize.h"

#include "app/AppResources.h"

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace vimek {

namespace {

std::uintmax_t allocated(const fs::path& path)
{
    struct stat info {};
    // lstat looks at a link itself, so links count as 0, as do folders and paths that cannot be
    // examined.
    if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return 0;
    // Linux counts st_blocks in units of 512 bytes whatever the file system's own block size: 8
    // blocks are 4096 bytes.
    return static_cast<std::uintmax_t>(info.st_blocks) * 512;
}

} // namespace

std::uintmax_t allocatedSize(const std::vector<fs::path>& paths)
{
    std::uintmax_t total = 0;
    for (const auto& path : paths) {
        std::error_code error;
        if (!fs::is_directory(fs::symlink_status(path, error))) {
            total += allocated(path);
            continue;
        }
        // An error ends the walk of this path only, and what was added before it stays in the
        // total.
        for (fs::recursive_directory_iterator it(path, fs::directory_options::skip_permission_denied, error), end;
             !error && it != end; it.increment(error))
            total += allocated(it->path());
    }
    return total;
}

std::uintmax_t installedSize(const fs::path& program)
{
    std::vector<fs::path> paths = {program};
    for (const auto& folder : resourceFolders(program)) {
        std::error_code error;
        if (fs::is_directory(folder, error)) {
            paths.push_back(folder);
            break;
        }
    }
    return allocatedSize(paths);
}

} // namespace vimek
