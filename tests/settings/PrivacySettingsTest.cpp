/*
 * Checks the privacy page's logic without any window: the mode chooser, the adblock rule count and
 * the clean-ups that ask first. Each test has its own settings file in a temporary directory and
 * starts from registered defaults, so the mode is worked out from known switch values. The chooser
 * test changes settings and reads the mode and its options back from them. The clean-up test
 * answers a fake prompt by hand and ends the clearing itself, so it decides when each step
 * happens.
 */
#include "FakePage.h"
#include "FakePromptPresenter.h"
#include "TempDir.h"
#include "library/History.h"
#include "platform/ManualTimeSource.h"
#include "platform/Settings.h"
#include "settings/PrivacySettings.h"
#include "sitetools/privacy/PrivacyModes.h"

#include <gtest/gtest.h>

using namespace vimek;

namespace {

class PrivacySettingsTest : public ::testing::Test {
protected:
    PrivacySettingsTest()
    {
        // The registered defaults of the seven switches.
        settings.registerDefaults(json::Json{{"adblock", true}, {"stripTracking", true}, {"httpsFirst", true},
            {"searchSuggestions", true}, {"clearHistoryOnQuit", false}, {"clearSiteDataOnQuit", false},
            {"blockThirdPartyScripts", false}});
    }
    std::vector<std::string> optionLabels()
    {
        std::vector<std::string> labels;
        for (const auto& [id, label] : privacyModeOptions(settings).options)
            labels.push_back(label);
        return labels;
    }

    // Members are built in this order and destroyed in reverse: settings needs the directory's
    // path and the time source, so both must come before it.
    test::TempDir dir;
    ManualTimeSource time;
    Settings settings{dir.path() / "settings.json", time};
};

} // namespace

TEST_F(PrivacySettingsTest, the_chooser_offers_your_own_mix_only_off_the_presets)
{
    EXPECT_EQ(selectedPrivacyMode(settings), "everyday");
    EXPECT_EQ(optionLabels(), (std::vector<std::string>{"Everyday", "Private", "Lockdown"}));
    // One switch away from its default is enough to match no preset, so the mode becomes custom
    // and a fourth option appears.
    settings.set("blockThirdPartyScripts", true);
    EXPECT_EQ(selectedPrivacyMode(settings), "custom");
    EXPECT_EQ(optionLabels(), (std::vector<std::string>{"Everyday", "Private", "Lockdown", "Your own mix"}));
    int reloads = 0;
    // Index 2 is Lockdown. The callback counts reloads: one apply must ask for one, however many
    // switches it changes.
    applyPrivacyMode(settings, privacyModes()[2], [&] { ++reloads; });
    EXPECT_EQ(selectedPrivacyMode(settings), "lockdown");
    EXPECT_EQ(optionLabels().size(), 3u);
    EXPECT_EQ(reloads, 1);
    // Each key of the preset must be stored outright, not left to a registered default that
    // happens to agree.
    for (const auto& [key, value] : privacyModes()[2].values)
        EXPECT_TRUE(settings.isStored(key)) << key;
}

TEST_F(PrivacySettingsTest, the_rule_count_leaves_out_the_last_rule)
{
    // Makes a JSON array of 300 empty objects, with a comma before each but the first. Leaving out
    // the last gives 299.
    std::string rules = "[";
    for (int i = 0; i < 300; ++i)
        rules += std::string(i ? "," : "") + "{}";
    rules += "]";
    EXPECT_EQ(adblockRuleCount(rules), 299u);
    EXPECT_EQ(adblockHint(1234), "1234 ad and tracker networks stopped inside WebKit, before the page loads.");
    // No text, an object, broken JSON and an empty array all count 0. The empty array is the edge
    // case: taking one rule off nothing must not go below zero.
    for (const std::optional<std::string>& bad : {std::optional<std::string>(), std::optional<std::string>("{}"),
             std::optional<std::string>("[1,"), std::optional<std::string>("[]")})
        EXPECT_EQ(adblockRuleCount(bad), 0u);
}

TEST_F(PrivacySettingsTest, clean_ups_happen_only_when_confirmed)
{
    test::FakePromptPresenter prompts;
    test::FakeDataStores stores;
    History history(dir.path() / "history.json", time, nullptr);
    PrivacyCleanups cleanups({&settings, &prompts, std::nullopt, &history, &stores});
    std::vector<CleanupResult> results;
    auto note = [&](CleanupResult r) { results.push_back(r); };

    settings.set("sitePermissions", json::Json{{"a.test|camera", true}});
    cleanups.forgetPermissions(note);
    prompts.answer(1); // Cancel
    EXPECT_TRUE(settings.isStored("sitePermissions"));
    // The cancelled question is used up, so the clean-up is started again. Answer 0 confirms.
    cleanups.forgetPermissions(note);
    ASSERT_EQ(prompts.asked.back().promptContent.title, "Forget every site permission?");
    prompts.answer(0);
    EXPECT_FALSE(settings.isStored("sitePermissions"));

    // Escape on the site-data question clears nothing.
    cleanups.clearSiteData(note);
    prompts.answer(1);
    EXPECT_TRUE(stores.clearing.empty());
    cleanups.clearSiteData(note);
    prompts.answer(0);
    // Confirming only starts the clearing. The fake keeps the completion callback, and the test
    // runs it to say the stores are done.
    ASSERT_EQ(stores.clearing.size(), 1u);
    stores.clearing.front()();
    // Four questions but two results: the cancelled ones report nothing.
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].text, "Permissions forgotten");
    EXPECT_EQ(results[1].text, "Site data cleared");
}
