/*
 * Checks the sites page's functions for hidden elements, zoom levels and the hints that count
 * things. They keep no state of their own: each takes the Settings, reads the stored dictionary
 * and, for a change, writes it back. The tests therefore store JSON by hand, call a function and
 * look at the stored value again, with odd entries mixed in on purpose.
 */
#include "TempDir.h"
#include "platform/ManualTimeSource.h"
#include "platform/Settings.h"
#include "settings/SitesSettings.h"

#include <gtest/gtest.h>

using namespace vimek;
using json::Json;

namespace {

class SitesSettingsTest : public ::testing::Test {
protected:
    test::TempDir dir;
    ManualTimeSource time;
    Settings settings{dir.path() / "settings.json", time};
};

} // namespace

TEST_F(SitesSettingsTest, counts_say_none_one_or_many)
{
    EXPECT_EQ(sites_page::boostsHint(0), "None yet.");
    EXPECT_EQ(sites_page::boostsHint(1), "1 site boosted.");
    EXPECT_EQ(sites_page::boostsHint(12), "12 sites boosted.");
    EXPECT_EQ(sites_page::rulesHint(0), "None yet.");
    EXPECT_EQ(sites_page::rulesHint(1), "1 rule.");
    EXPECT_EQ(sites_page::rulesHint(2), "2 rules.");
}

TEST_F(SitesSettingsTest, show_again_and_forget_change_only_their_site_as_stored_now)
{
    // The sites differ on purpose: news.test hides ".ad" twice, 2048.test begins with a digit, and
    // js.test also carries a script.
    settings.set("siteRules", Json::parse(R"J({"news.test": {"css": "", "hide": [".ad", ".banner", ".ad"]},
        "2048.test": {"hide": ["#pop"]}, "js.test": {"hide": [".x"], "js": "run()"}})J"));
    auto sites = sites_page::hiddenSites(settings);
    ASSERT_EQ(sites.size(), 3u);
    EXPECT_EQ(sites[0].host, "2048.test"); // digits before letters
    // Listing keeps the selectors as stored, the repeated one included.
    EXPECT_EQ(sites[2].selectors, (std::vector<std::string>{".ad", ".banner", ".ad"}));

    // Hidden elsewhere after the page was drawn: kept through the page's own change.
    auto rules = *settings.value("siteRules");
    rules["late.test"] = Json::parse(R"J({"hide": [".late"]})J");
    settings.set("siteRules", rules);

    // Both copies of ".ad" go at once: [".ad", ".banner", ".ad"] becomes [".banner"]. If one
    // stayed, the element would still be hidden.
    sites_page::showAgain(settings, "news.test", ".ad");
    EXPECT_EQ((*settings.value("siteRules"))["news.test"]["hide"], Json::parse(R"J([".banner"])J"));
    EXPECT_TRUE(settings.value("siteRules")->contains("late.test"));
    sites_page::showAgain(settings, "news.test", ".banner");
    // The three sites from the start and late.test make 4.
    EXPECT_EQ(sites_page::hiddenSites(settings).size(), 4u); // the site stays, with nothing hidden

    sites_page::forget(settings, "news.test");
    // Unlike news.test, which goes entirely, js.test stays with an empty hide list because it has
    // a script.
    sites_page::forget(settings, "js.test");
    const Json after = *settings.value("siteRules");
    EXPECT_FALSE(after.contains("news.test"));
    // A site's own script is not the page's to remove.
    EXPECT_EQ(after["js.test"], Json::parse(R"J({"hide": [], "js": "run()"})J"));
    EXPECT_TRUE(after.contains("late.test"));
}

TEST_F(SitesSettingsTest, zoom_rows_cut_to_whole_percent_and_skip_what_is_not_a_zoom)
{
    // Only the first three are zooms. A text, a number far too large for a percentage and a
    // negative one are skipped without spoiling the rows beside them.
    settings.set("siteZoom", Json::parse(R"J({"b.test": 1.25, "a.test": 0.67, "c.test": 1.1, "d.test": "big",
        "e.test": 1e300, "f.test": -2})J"));
    auto rows = sites_page::zoomRows(settings);
    ASSERT_EQ(rows.size(), 3u);
    // Rows come by host name, so a.test is first although b.test was written first.
    EXPECT_EQ(rows[0].host, "a.test");
    EXPECT_EQ(rows[0].percent, "67%");
    EXPECT_EQ(rows[1].percent, "125%");
    EXPECT_EQ(rows[2].percent, "110%");
    // When the whole value has the wrong type, the page shows no rows and does not fail.
    settings.set("siteZoom", "not a dictionary");
    EXPECT_TRUE(sites_page::zoomRows(settings).empty());
}
