#include "platform/Paths.h"

#include "platform/Files.h"

#include <glib.h>

#include <cstdlib>
#include <string>

namespace vimek::paths {

namespace {

std::filesystem::path fromEnvironment(const char* variable, const char* fallbackUnderHome)
{
    const char* value = std::getenv(variable);
    if (value && *value && g_path_is_absolute(value))
        return value;
    const char* home = std::getenv("HOME");
    std::filesystem::path base = home && *home ? home : g_get_home_dir();
    return base / fallbackUnderHome;
}

} // namespace

std::filesystem::path applicationSupport()
{
    return fromEnvironment("XDG_DATA_HOME", ".local/share");
}

std::filesystem::path configDirectory()
{
    return fromEnvironment("XDG_CONFIG_HOME", ".config") / "vimek";
}

std::filesystem::path cacheDirectory()
{
    return fromEnvironment("XDG_CACHE_HOME", ".cache") / "vimek";
}

std::filesystem::path profileDirectory()
{
    std::string name = "Vimek";
    if (const char* value = std::getenv("VIMEK_PROFILE"); value && *value)
        name = value;
    auto folder = applicationSupport() / name;
    (void)files::ensureDirectory(folder);
    return folder;
}

std::filesystem::path downloadsDirectory()
{
    if (const char* dir = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD))
        return dir;
    return fromEnvironment("HOME", "") / "Downloads";
}

} // namespace vimek::paths
