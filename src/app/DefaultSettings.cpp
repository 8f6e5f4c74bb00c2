/*
 * Builds two JSON objects of default values and passes each to the settings store through its own
 * register function. The first holds the browser's general keys, the second two service keys that
 * come later in launch. A further step rewrites outdated material names, and it expects the first
 * group to be registered by then, so that it reads a default when the user never chose a material.
 */
#include "app/DefaultSettings.h"

#include "platform/Settings.h"

namespace vimek {

// The decimal point is part of a value: columnWidth written as 248 would become an integer, though
// it is meant for the double reader.
json::Json defaultSettings()
{
    using json::Json;
    // Whole numbers and fractions are kept apart on purpose: integer settings are read
    // with the integer reader and the others with the double reader.
    return Json{
        {"theme", "system"},
        {"layout", "side"},
        {"folded", false},
        {"columnWidth", 248.0},
        {"letters", false},
        {"autoHideColumn", false},
        {"engine", "duckduckgo"},
        {"adblock", true},
        {"sleepMinutes", 30},
        {"memorySaver", true},
        {"floatOnAppSwitch", false},
        {"confirmQuit", true},
        {"keepWindowOnLastTab", true},
        {"restoreSession", true},
        {"httpsFirst", true},
        {"showReadingProgress", false},
        {"showPinCounts", true},
        {"askWhereToSave", false},
        {"showWhereLinksGo", true},
        {"offerToSavePasswords", true},
        {"touchIDBeforeFilling", false},
        {"showBookmarksBar", false},
        {"closeTabsAfterHours", 0},
        {"agentsEnabled", false},
        {"agentPort", 7710},
        {"agentAutoApprove", false},
        {"agentUserTabs", false},
        {"agentJavaScript", false},
        {"material", "solid"},
        {"translucency", 0.82},
        {"glanceModifier", "option"},
        {"externalLinks", "tab"},
        {"newTabPosition", "next"},
        {"closeGoesBack", true},
        {"compactMode", false},
        {"stripTracking", true},
        {"searchSuggestions", true},
        {"userAgent", "safari"},
        {"customUserAgent", ""},
        {"newTabPage", "start"},
        {"homepage", ""},
        {"clearHistoryOnQuit", false},
        {"pageRadius", 10.0},
        // The extension store's current host and its older one, where sites are told the
        // browser is Chrome so that they offer their extensions.
        {"chromeIdentitySites", Json::array({"chromewebstore.google.com", "chrome.google.com"})},
        {"glassGrain", true},
        {"tabHoverPreviews", true},
        {"blockThirdPartyScripts", false},
        {"clearSiteDataOnQuit", false},
        {"aiEnabled", false},
        {"aiConfirmActions", true},
    };
}

void registerDefaultSettings(Settings& settings)
{
    settings.registerDefaults(defaultSettings());
}

// indexForSpotlight passes true as its own fallback for the spotlight key, so the two values have
// to stay equal.
json::Json serviceDefaultSettings()
{
    return json::Json{
        {"vimek.handoff.enabled", true},
        {"vimek.spotlight.enabled", true},
    };
}

void registerServiceDefaultSettings(Settings& settings)
{
    settings.registerDefaults(serviceDefaultSettings());
}

// Running it twice is harmless, because "glass" is not among the names it looks for. With no
// stored choice it reads the default "solid" and writes nothing.
void migrateMaterial(Settings& settings)
{
    std::string material = settings.stringValue("material");
    if (material == "translucent" || material == "frosted" || material == "clear")
        settings.set("material", "glass");
}

} // namespace vimek
