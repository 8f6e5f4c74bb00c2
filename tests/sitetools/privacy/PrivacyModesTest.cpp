/*
 * Applies the privacy modes to a settings file in a temporary directory and checks each switch,
 * the reload callback and the mode then reported as current. A mode is not remembered as such: it
 * is recognised by comparing the switches, so one changed by hand leaves no current mode.
 */
#include "TempDir.h"

#include "platform/ManualTimeSource.h"
#include "platform/Settings.h"
#include "sitetools/privacy/PrivacyModes.h"

#include <gtest/gtest.h>

using namespace vimek;

namespace {

struct PrivacyModesTest : ::testing::Test {
    test::TempDir dir;
    ManualTimeSource time;
    Settings settings{dir / "settings.json", time};

    const PrivacyMode& mode(const std::string& id)
    {
        for (const auto& m : privacyModes())
            if (m.id == id)
                return m;
        // An unknown id throws, which fails the test with the name in the message.
        throw std::runtime_error("no mode " + id);
    }
};

TEST_F(PrivacyModesTest, EachModeSetsAllSevenSwitches)
{
    struct Row {
        const char* key;
        bool everyday, privately, lockdown;
    } table[] = {
        {"adblock", true, true, true},
        {"stripTracking", true, true, true},
        {"httpsFirst", true, true, true},
        {"searchSuggestions", true, false, false},
        {"clearHistoryOnQuit", false, true, true},
        {"clearSiteDataOnQuit", false, false, true},
        {"blockThirdPartyScripts", false, false, true},
    };
    // Lockdown first, then everyday: switches lockdown turned on go off again.
    int reloads = 0;
    applyPrivacyMode(settings, mode("lockdown"), [&] { ++reloads; });
    for (const auto& row : table)
        EXPECT_EQ(settings.boolValue(row.key), row.lockdown) << row.key;
    EXPECT_EQ(currentPrivacyMode(settings)->id, "lockdown");
    // Lockdown left this switch on, and true is also the fallback for a missing key, so false here
    // proves that the mode was written before the callback ran.
    applyPrivacyMode(settings, mode("everyday"), [&] {
        ++reloads;
        // The list is rebuilt once, from the settings as the mode left them.
        EXPECT_FALSE(settings.boolValue("blockThirdPartyScripts", true));
    });
    for (const auto& row : table)
        EXPECT_EQ(settings.boolValue(row.key), row.everyday) << row.key;
    EXPECT_EQ(reloads, 2);
    // An empty callback is allowed.
    applyPrivacyMode(settings, mode("private"), {});
    for (const auto& row : table)
        EXPECT_EQ(settings.boolValue(row.key), row.privately) << row.key;
}

TEST_F(PrivacyModesTest, TheCurrentModeIsNoneForAnOwnMix)
{
    // These four on and the other three off is exactly the everyday row of the table above.
    settings.registerDefaults({{"adblock", true}, {"stripTracking", true}, {"httpsFirst", true}, {"searchSuggestions", true}});
    EXPECT_EQ(currentPrivacyMode(settings)->id, "everyday") << "registered defaults count, missing keys read false";
    applyPrivacyMode(settings, mode("private"), {});
    EXPECT_EQ(currentPrivacyMode(settings)->id, "private");
    // Private with suggestions on fits no mode: everyday has suggestions too, but does not clear
    // history on quit.
    settings.set("searchSuggestions", true);
    EXPECT_EQ(currentPrivacyMode(settings), nullptr);
    settings.set("searchSuggestions", false);
    settings.set("adblockAllowedSites", json::Json::array({"example.com"}));
    EXPECT_EQ(currentPrivacyMode(settings)->id, "private") << "other settings are never looked at";
}

} // namespace
