/*
 * Fallback behaviour for a window that overrides none of this: shared settings, and GIO's default
 * handler for a scheme or address.
 */
#include "tab/TabNavigationHost.h"

#include "platform/Settings.h"

#include <gio/gio.h>

namespace vimek {

Settings& TabNavigationHost::tabSettings()
{
    return Settings::shared();
}

std::optional<std::string> TabNavigationHost::applicationNameForScheme(const std::string& scheme)
{
    GAppInfo* app = g_app_info_get_default_for_uri_scheme(scheme.c_str());
    if (!app)
        return std::nullopt;
    std::string name = g_app_info_get_display_name(app);
    // The lookup hands its caller a reference, released once the name is copied.
    g_object_unref(app);
    return name;
}

void TabNavigationHost::openExternally(const std::string& url)
{
    g_app_info_launch_default_for_uri_async(url.c_str(), nullptr, nullptr, nullptr, nullptr);
}

} // namespace vimek
