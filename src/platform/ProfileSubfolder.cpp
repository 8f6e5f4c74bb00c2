/*
 * Joins the name to the profile folder, which profileDirectory() has already tried to create.
 */
#include "platform/ProfileSubfolder.h"

#include "platform/Files.h"
#include "platform/Paths.h"

namespace vimek {

std::filesystem::path profileSubfolder(const std::string& name)
{
    auto folder = paths::profileDirectory() / name;
    (void)files::ensureDirectory(folder);
    return folder;
}

} // namespace vimek
