/*
 * Defines the privacy presets as lists of setting keys with values, finds the one the settings
 * match, and writes one out. The chosen mode itself is not remembered: it is worked out from the
 * switches at each call. Matching and applying read the same lists, so a switch added to
 * switches() takes part in both.
 */
#include "sitetools/privacy/PrivacyModes.h"

#include "platform/Settings.h"

namespace vimek {

namespace {

// The first three switches are on in each mode; the four parameters are bare booleans, so their
// order here must match the calls below.
std::vector<std::pair<std::string, bool>> switches(bool suggestions, bool clearHistory, bool clearSiteData, bool blockScripts)
{
    return {
        {"adblock", true},
        {"stripTracking", true},
        {"httpsFirst", true},
        {"searchSuggestions", suggestions},
        {"clearHistoryOnQuit", clearHistory},
        {"clearSiteDataOnQuit", clearSiteData},
        {"blockThirdPartyScripts", blockScripts},
    };
}

} // namespace

const std::vector<PrivacyMode>& privacyModes()
{
    // Built once and kept for the program's life, so the pointers currentPrivacyMode hands out
    // stay valid.
    static const std::vector<PrivacyMode> modes = {
        {"everyday", "Everyday", "Ads and trackers blocked, sites work as they should.", switches(true, false, false, false),
            {"Ads and trackers blocked", "Tracking tags removed from links", "HTTPS first", "Search suggestions as you type"}},
        {"private", "Private", "Everyday, and nothing you type leaves until you press Return.",
            switches(false, true, false, false),
            {"Everything in Everyday", "No search suggestions, so keystrokes stay here", "History cleared when Vimek quits"}},
        {"lockdown", "Lockdown", "Private, plus no third-party scripts and no cookies kept. Some sites will break.",
            switches(false, true, true, true),
            {"Everything in Private", "Scripts from other sites blocked (allow a site from its site menu)",
                "Cookies and site data erased when Vimek quits, so you sign in again"}},
    };
    return modes;
}

const PrivacyMode* currentPrivacyMode(const Settings& settings)
{
    for (const auto& mode : privacyModes()) {
        bool all = true;
        // With Private applied and suggestions then switched on, suggestions rule out Private and
        // Lockdown, clearing history rules out Everyday, and the result is null.
        for (const auto& [key, value] : mode.values)
            all = all && settings.boolValue(key, false) == value;
        if (all)
            return &mode;
    }
    return nullptr;
}

void applyPrivacyMode(Settings& settings, const PrivacyMode& mode, const std::function<void()>& reloadBlockers)
{
    for (const auto& [key, value] : mode.values)
        settings.set(key, value);
    if (reloadBlockers)
        reloadBlockers();
}

} // namespace vimek
