/*
 * Asks GIO for the default https handler and compares its desktop id with ours; http is not asked
 * about.
 */
#include "model/DefaultBrowser.h"

#include <gio/gio.h>

#include <cstring>

namespace vimek {

bool isDefaultBrowser()
{
    GAppInfo* handler = g_app_info_get_default_for_uri_scheme("https");
    if (!handler)
        return false;
    // The id may be null, which strcmp must not be given.
    const char* id = g_app_info_get_id(handler);
    bool ours = id && std::strcmp(id, browserDesktopID) == 0;
    g_object_unref(handler);
    return ours;
}

} // namespace vimek
