/*
 * Lists the desktop's https handlers through GIO, picks one to offer, and starts one by its
 * desktop id. Listing and launching query GIO separately, so an entry removed in between matches
 * nothing and openWithBrowser gives false.
 */
#include "app/OtherBrowser.h"

#include "model/DefaultBrowser.h"
#include "platform/TextCase.h"

#include <gio/gio.h>

#include <array>

namespace vimek {

std::optional<OtherBrowser> chooseOtherBrowser(const std::vector<OtherBrowser>& handlers)
{
    // Lower-case fragments looked for anywhere in the id or the name: "chrom" finds both Chrome
    // and Chromium.
    static const std::array<const char*, 6> preferred = {"chrom", "edge", "brave", "vivaldi", "opera", "firefox"};
    std::vector<const OtherBrowser*> others;
    for (const auto& handler : handlers)
        if (handler.id != browserDesktopID)
            others.push_back(&handler);
    // The words are the outer loop, so preference beats the desktop's order: with Firefox listed
    // before Brave, "brave" is tried first and Brave is returned.
    for (const char* word : preferred)
        for (const auto* other : others)
            if (asciiLowered(other->id).find(word) != std::string::npos || asciiLowered(other->name).find(word) != std::string::npos)
                return *other;
    if (others.empty())
        return std::nullopt;
    return *others.front();
}

std::vector<OtherBrowser> httpsHandlers()
{
    std::vector<OtherBrowser> handlers;
    GList* all = g_app_info_get_all_for_type("x-scheme-handler/https");
    for (GList* item = all; item; item = item->next) {
        auto* info = G_APP_INFO(item->data);
        const char* id = g_app_info_get_id(info);
        const char* name = g_app_info_get_display_name(info);
        if (id && name)
            handlers.push_back({id, name});
    }
    g_list_free_full(all, g_object_unref);
    return handlers;
}

bool openWithBrowser(const OtherBrowser& browser, const std::string& url)
{
    bool launched = false;
    GList* all = g_app_info_get_all_for_type("x-scheme-handler/https");
    for (GList* item = all; item && !launched; item = item->next) {
        auto* info = G_APP_INFO(item->data);
        const char* id = g_app_info_get_id(info);
        if (!id || browser.id != id)
            continue;
        // A one-item list on the stack, needed only for the launch call, so it must not go to
        // g_list_free. The cast is there because GList holds non-const pointers.
        GList uris{const_cast<char*>(url.c_str()), nullptr, nullptr};
        GError* error = nullptr;
        launched = g_app_info_launch_uris(info, &uris, nullptr, &error);
        if (!launched) {
            g_warning("Could not open %s in %s: %s", url.c_str(), id, error ? error->message : "unknown error");
            g_clear_error(&error);
        }
    }
    g_list_free_full(all, g_object_unref);
    return launched;
}

} // namespace vimek
