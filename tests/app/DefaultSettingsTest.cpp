/*
 * Pins the default settings: their keys, values and JSON kinds, how they read through Settings,
 * and how old material names are carried over. A hand-written table is compared with
 * defaultSettings in both directions, so a missing key and an extra one both fail. The remaining
 * tests use a settings file in a temporary folder that starts out empty, register the defaults on
 * it and read them back. Registering only supplies fallbacks, so a stored value wins over a
 * default and removing it brings the default back.
 */
#include "TempDir.h"

#include "app/DefaultSettings.h"
#include "platform/ManualTimeSource.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

using namespace vimek;
using json::Json;

namespace {

// Kept apart from the value because JSON equality treats 248 and 248.0 as equal; comparing values
// alone would miss a double turned into an integer.
enum class Kind { Bool, Integer, Double, String, Strings };

struct Expected {
    const char* key;
    Kind kind;
    Json value;
};

const std::vector<Expected>& expectedDefaults()
{
    // Built on the first call and shared after that, so callers may take begin and end from
    // separate calls and still walk one vector.
    static const std::vector<Expected> table = {
        {"theme", Kind::String, "system"},
        {"layout", Kind::String, "side"},
        {"folded", Kind::Bool, false},
        {"columnWidth", Kind::Double, 248.0},
        {"letters", Kind::Bool, false},
        {"autoHideColumn", Kind::Bool, false},
        {"engine", Kind::String, "duckduckgo"},
        {"adblock", Kind::Bool, true},
        {"sleepMinutes", Kind::Integer, 30},
        {"memorySaver", Kind::Bool, true},
        {"floatOnAppSwitch", Kind::Bool, false},
        {"confirmQuit", Kind::Bool, true},
        {"keepWindowOnLastTab", Kind::Bool, true},
        {"restoreSession", Kind::Bool, true},
        {"httpsFirst", Kind::Bool, true},
        {"showReadingProgress", Kind::Bool, false},
        {"showPinCounts", Kind::Bool, true},
        {"askWhereToSave", Kind::Bool, false},
        {"showWhereLinksGo", Kind::Bool, true},
        {"offerToSavePasswords", Kind::Bool, true},
        {"touchIDBeforeFilling", Kind::Bool, false},
        {"showBookmarksBar", Kind::Bool, false},
        {"closeTabsAfterHours", Kind::Integer, 0},
        {"agentsEnabled", Kind::Bool, false},
        {"agentPort", Kind::Integer, 7710},
        {"agentAutoApprove", Kind::Bool, false},
        {"agentUserTabs", Kind::Bool, false},
        {"agentJavaScript", Kind::Bool, false},
        {"material", Kind::String, "solid"},
        {"translucency", Kind::Double, 0.82},
        {"glanceModifier", Kind::String, "option"},
        {"externalLinks", Kind::String, "tab"},
        {"newTabPosition", Kind::String, "next"},
        {"closeGoesBack", Kind::Bool, true},
        {"compactMode", Kind::Bool, false},
        {"stripTracking", Kind::Bool, true},
        {"searchSuggestions", Kind::Bool, true},
        {"userAgent", Kind::String, "safari"},
        {"customUserAgent", Kind::String, ""},
        {"newTabPage", Kind::String, "start"},
        {"homepage", Kind::String, ""},
        {"clearHistoryOnQuit", Kind::Bool, false},
        {"pageRadius", Kind::Double, 10.0},
        {"chromeIdentitySites", Kind::Strings, Json::array({"chromewebstore.google.com", "chrome.google.com"})},
        {"glassGrain", Kind::Bool, true},
        {"tabHoverPreviews", Kind::Bool, true},
        {"blockThirdPartyScripts", Kind::Bool, false},
        {"clearSiteDataOnQuit", Kind::Bool, false},
        {"aiEnabled", Kind::Bool, false},
        {"aiConfirmActions", Kind::Bool, true},
    };
    return table;
}

bool hasKind(const Json& value, Kind kind)
{
    switch (kind) {
    case Kind::Bool:
        return value.is_boolean();
    case Kind::Integer:
        return value.is_number_integer();
    case Kind::Double:
        // True just for numbers held as floating point, so a whole value such as 10.0 must be
        // written with its fraction to pass.
        return value.is_number_float();
    case Kind::String:
        return value.is_string();
    case Kind::Strings:
        // An empty array passes too; the comparison of values is what checks the contents.
        return value.is_array() && std::all_of(value.begin(), value.end(), [](const Json& v) { return v.is_string(); });
    }
    return false;
}

struct DefaultSettingsFixture : ::testing::Test {
    test::TempDir dir;
    ManualTimeSource time;
    Settings settings{dir / "settings.json", time};
};

} // namespace

TEST(DefaultSettings, HoldExactlyTheListedKeysWithTheirValuesAndKinds)
{
    Json defaults = defaultSettings();
    ASSERT_TRUE(defaults.is_object());
    // Adding or dropping a default means changing this number as well as the table.
    EXPECT_EQ(defaults.size(), 50u);
    EXPECT_EQ(defaults.size(), expectedDefaults().size());
    for (const auto& expected : expectedDefaults()) {
        // Stops the test here, because the at() call below throws for a key that is not there.
        ASSERT_TRUE(defaults.contains(expected.key)) << expected.key;
        const Json& value = defaults.at(expected.key);
        EXPECT_TRUE(hasKind(value, expected.kind)) << expected.key << " is " << value.type_name();
        EXPECT_EQ(value, expected.value) << expected.key;
    }
    // The other direction: the counts above would show that a key is extra, and this says which
    // one.
    for (auto it = defaults.begin(); it != defaults.end(); ++it) {
        bool listed = std::any_of(expectedDefaults().begin(), expectedDefaults().end(),
            [&](const Expected& e) { return it.key() == e.key; });
        EXPECT_TRUE(listed) << "unexpected default " << it.key();
    }
}

TEST_F(DefaultSettingsFixture, AFreshAccountReadsTheRegisteredValues)
{
    registerDefaultSettings(settings);
    EXPECT_TRUE(settings.boolValue("confirmQuit"));
    EXPECT_TRUE(settings.boolValue("restoreSession"));
    EXPECT_TRUE(settings.boolValue("adblock"));
    EXPECT_EQ(settings.intValue("agentPort"), 7710);
    // intValue alone would not show whether the number is held as an integer, so the stored kind
    // is checked as well.
    EXPECT_TRUE(settings.value("agentPort")->is_number_integer());
    EXPECT_EQ(settings.doubleValue("columnWidth"), 248.0);
    EXPECT_EQ(settings.doubleValue("translucency"), 0.82);
    ASSERT_TRUE(settings.value("customUserAgent"));
    // The fallback "absent" tells an empty default from no default: getting "" back shows that the
    // key is registered.
    EXPECT_EQ(settings.stringValue("customUserAgent", "absent"), "");
    EXPECT_EQ(settings.stringValue("homepage", "absent"), "");
    // Registering writes nothing: defaults are not stored values.
    EXPECT_FALSE(settings.isStored("adblock"));
    // Keys read without a default, and keys nothing reads any more, stay absent.
    for (const char* key : {"updateFeedURL", "welcomed", "appIcon", "adblockAllowedSites", "syncFolder",
             "vimek.handoff.enabled", "floatOnLeave"})
        EXPECT_FALSE(settings.value(key)) << key;
}

TEST_F(DefaultSettingsFixture, ServiceDefaultsArriveOnlyWithTheirOwnCall)
{
    registerDefaultSettings(settings);
    EXPECT_FALSE(settings.value("vimek.spotlight.enabled"));
    // Adds the service keys on top of the defaults registered before; until then they read as
    // absent.
    registerServiceDefaultSettings(settings);
    EXPECT_TRUE(settings.boolValue("vimek.handoff.enabled"));
    EXPECT_TRUE(settings.boolValue("vimek.spotlight.enabled"));
    // A stored false must win over the registered true.
    settings.set("vimek.handoff.enabled", false);
    EXPECT_FALSE(settings.boolValue("vimek.handoff.enabled"));
}

TEST_F(DefaultSettingsFixture, OldMaterialsBecomeGlass)
{
    // Names are matched exactly, so "Frosted" with a capital is left as it is, and values that are
    // already current pass through unchanged.
    struct {
        const char* stored; // nullptr: nothing stored
        const char* after;
    } const cases[] = {
        {"translucent", "glass"},
        {"frosted", "glass"},
        {"clear", "glass"},
        {"solid", "solid"},
        {"glass", "glass"},
        {"Frosted", "Frosted"},
        {nullptr, "solid"},
    };
    registerDefaultSettings(settings);
    // The cases share one settings object, so each begins by storing its own value or removing the
    // one left by the case before.
    for (const auto& c : cases) {
        if (c.stored)
            settings.set("material", c.stored);
        else
            settings.remove("material");
        migrateMaterial(settings);
        EXPECT_EQ(settings.stringValue("material"), c.after) << (c.stored ? c.stored : "(none)");
        // The "solid" read above is then the registered default. The migration must not write it
        // to the file, or it would turn into a choice of the user's that later defaults could not
        // change.
        if (!c.stored) {
            EXPECT_FALSE(settings.isStored("material"));
        }
    }
}
