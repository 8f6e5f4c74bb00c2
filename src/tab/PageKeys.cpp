/*
 * Sorts a key press in two steps: a combination outside the fixed lists gets the default handling,
 * and for one inside them the caller's `siteOwnsKeys` flag picks page or browser.
 */
#include "tab/PageKeys.h"

#include "platform/Settings.h"
#include "tab/NavigationRequest.h"
#include "tab/UserAgents.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace vimek {

PageKeyRoute routePageKey(unsigned modifiers, const std::string& key, bool siteOwnsKeys)
{
    constexpr unsigned counted = KeyModifiers::Shift | KeyModifiers::Control | KeyModifiers::Alt | KeyModifiers::Super;
    static constexpr std::array<std::string_view, 4> controlKeys = {"t", "w", "l", "k"};
    static constexpr std::array<std::string_view, 4> controlShiftKeys = {"[", "]", "{", "}"};
    // Other modifier bits are dropped, but an extra one of these four defeats the match:
    // Ctrl+Alt+T is Default.
    unsigned m = modifiers & counted;
    bool webAppKey = false;
    // The length is tested before the character is read, so an empty key is harmless, and "0" or
    // "10" does not count as a digit shortcut.
    if (m == KeyModifiers::Control)
        webAppKey = std::find(controlKeys.begin(), controlKeys.end(), key) != controlKeys.end()
            || (key.size() == 1 && key[0] >= '1' && key[0] <= '9');
    else if (m == (KeyModifiers::Control | KeyModifiers::Shift))
        webAppKey = std::find(controlShiftKeys.begin(), controlShiftKeys.end(), key) != controlShiftKeys.end();
    if (!webAppKey)
        return PageKeyRoute::Default;
    return siteOwnsKeys ? PageKeyRoute::Page : PageKeyRoute::Browser;
}

bool siteOwnsKeys(const Settings& settings, const std::string& siteKey)
{
    auto list = stringList(settings, "vimek.shortcuts.siteOwns");
    return std::find(list.begin(), list.end(), siteKey) != list.end();
}

} // namespace vimek
