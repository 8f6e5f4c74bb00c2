/*
 * Compares each window's address with the one recorded for it and reports only differences, so
 * `published` must be the same map from call to call.
 */
#include "app/Handoff.h"

#include <glib.h>

namespace vimek {

namespace {

bool isWebPage(const std::string& url)
{
    // Parsing fails for an empty or relative address, so past this check there is a scheme to
    // compare.
    GUri* uri = g_uri_parse(url.c_str(), G_URI_FLAGS_NONE, nullptr);
    if (!uri)
        return false;
    const char* scheme = g_uri_get_scheme(uri);
    bool web = g_ascii_strcasecmp(scheme, "http") == 0 || g_ascii_strcasecmp(scheme, "https") == 0;
    g_uri_unref(uri);
    return web;
}

} // namespace

std::vector<HandoffChange> handoffActivities(
    const std::vector<HandoffWindow>& windows, bool enabled, HandoffPublished& published)
{
    std::vector<HandoffChange> changes;
    for (auto& window : windows) {
        if (window.isPrivate)
            continue;
        // Switched off and no page both become "", so turning the setting off withdraws once and
        // later calls stay quiet.
        const std::string text = enabled && window.url ? *window.url : std::string();
        auto last = published.find(window.id);
        if (last != published.end() && last->second == text)
            continue;
        published[window.id] = text;
        if (enabled && isWebPage(text))
            changes.push_back({window.id, HandoffActivity{text, window.title}});
        else
            changes.push_back({window.id, std::nullopt});
    }
    return changes;
}

} // namespace vimek
