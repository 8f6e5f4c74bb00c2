#pragma once

#include <string>

namespace vimek {

class Settings;

// Who gets a key pressed while a page has the focus.
enum class PageKeyRoute {
    Page,    // the page: the site owns this shortcut
    Browser, // the browser's own shortcut acts; the page never sees the key
    Default, // not one of the shortcuts a web app may take: the usual handling
};

// Web apps (mail, documents, chat) use some of the browser's shortcuts for themselves:
// Ctrl+T, Ctrl+W, Ctrl+L, Ctrl+K, Ctrl+1 to Ctrl+9, and Ctrl+Shift+[ ] { }. On the sites
// the user lets own them the page gets these keys; elsewhere the browser keeps them.
// `key` is the key's character without modifiers, in lower case; only Shift, Control,
// Alt and Super of `modifiers` (KeyModifiers) count, and they must match exactly.
PageKeyRoute routePageKey(unsigned modifiers, const std::string& key, bool siteOwnsKeys);

// Whether the site key is in the user's list of sites that keep their own shortcuts
// ("vimek.shortcuts.siteOwns", exact comparison); no list means none.
bool siteOwnsKeys(const Settings& settings, const std::string& siteKey);

} // namespace vimek
