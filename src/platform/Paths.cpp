/*
 * Works out the browser's folders from environment variables, with fallbacks under the home
 * directory. The profile folder joins applicationSupport() and profileName(), and is the one
 * folder created here.
 */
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
    // An unset, empty or relative value is passed over, so the result never depends on the working
    // directory through this variable.
    if (value && *value && g_path_is_absolute(value))
        return value;
    const char* home = std::getenv("HOME");
    // GLib's answer stands in when HOME is unset or empty.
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

Result<std::string> profileName()
{
    const char* value = std::getenv("VIMEK_PROFILE");
    if (!value)
        return std::string("Vimek");
    std::string name = value;
    // Only a slash or the exact names “.” and “..” are refused, so “Work.old” passes while “a/b”
    // does not.
    if (!name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos)
        return name;
    return fail("VIMEK_PROFILE is “" + name + "”, but it must be the name of one folder, such as “Work”, which Vimek keeps in "
        + applicationSupport().string() + ". A path, “.”, “..” or an empty name is not accepted, so Vimek did not start.");
}

std::filesystem::path profileDirectory()
{
    auto name = profileName();
    // g_error() logs the message and aborts the process, so the name is not dereferenced without a
    // value.
    if (!name)
        g_error("%s", name.error().message.c_str());
    auto folder = applicationSupport() / *name;
    (void)files::ensureDirectory(folder);
    return folder;
}

std::filesystem::path downloadsDirectory()
{
    // GLib returns null when no such folder is configured.
    if (const char* dir = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD))
        return dir;
    return fromEnvironment("HOME", "") / "Downloads";
}

} // namespace vimek::paths
