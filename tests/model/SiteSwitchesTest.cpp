/*
 * Checks the per-site controls of a browser window: switches kept in settings lists, permissions,
 * clearing stored data and handing an address to another browser. The tests call the window's
 * methods, then read the settings, the toast, or what the fake page and data store recorded. A tab
 * has to go through show() first, because the page and store helpers dereference the page that
 * selecting the tab loads.
 */
#include "BrowserFixture.h"

#include "tab/UserAgents.h"

using namespace vimek;
using namespace vimek::test;

namespace {

class SiteSwitches : public BrowserFixture {
protected:
    SiteSwitches()
    {
        // The fake rebuild calls done() before it returns, so whatever waits for it has already
        // run when the next expectation is checked.
        services.reloadContentBlockers = [this](std::function<void()> done) {
            ++rebuilds;
            done();
        };
        b = open();
    }
    FakePage& page(Tab& tab) { return *static_cast<FakePage*>(tab.page()); }
    FakeDataStore& storeOf(Tab& tab) { return *static_cast<FakeDataStore*>(page(tab).store.get()); }
    Tab& show(const std::string& url, std::optional<Uuid> space = std::nullopt)
    {
        Tab& tab = b->openTab(b->makeTab(record(space.value_or(b->activeSpaceID()), url)));
        b->selectTab(tab);
        return tab;
    }

    std::shared_ptr<Browser> b;
    int rebuilds = 0;
};

} // namespace

TEST_F(SiteSwitches, ASwitchFlippedTwiceLeavesOneEntryAtMost)
{
    Tab& tab = show("https://news.test/");
    // Each flip takes whether the host should end up listed. Ad blocking and JavaScript list the
    // sites where the feature is off, so their lambdas pass !listed; the other two list the sites
    // where it is on.
    struct {
        const char* key;
        std::function<void(bool)> flip; // true: the host ends up listed
    } const lists[] = {
        {"adblockAllowedSites", [&](bool listed) { b->toggleAdblockForSite(!listed, "news.test"); }},
        {"jsBlockedSites", [&](bool listed) { b->toggleJavaScriptForSite(!listed, "news.test"); }},
        {"vimek.shortcuts.siteOwns", [&](bool listed) { b->setSiteOwnsKeys(listed, "news.test"); }},
        {"chromeIdentitySites", [&](bool listed) { b->toggleChromeIdentity(listed, "news.test"); }},
    };
    for (const auto& list : lists) {
        // An unrelated entry is there from the start: two flips on must append one host after it,
        // and two flips off must remove that host and nothing else.
        settings.set(list.key, json::Json::array({"other.test"}));
        list.flip(true);
        list.flip(true);
        EXPECT_EQ(stringList(settings, list.key), (std::vector<std::string>{"other.test", "news.test"})) << list.key;
        list.flip(false);
        list.flip(false);
        EXPECT_EQ(stringList(settings, list.key), (std::vector<std::string>{"other.test"})) << list.key;
    }
    EXPECT_EQ(rebuilds, 4);
    // Four flips for each of the two lists, repeats included. The lower bound leaves room for
    // reloads by the other switches.
    EXPECT_GE(page(tab).reloads, 4 + 4) << "ads and JavaScript reload the page";
}

TEST_F(SiteSwitches, AdBlockingSaysWhatItDid)
{
    show("https://news.test/");
    b->toggleAdblockForSite(false, "news.test");
    EXPECT_EQ(b->toast(), "Ads allowed on news.test");
    b->toggleAdblockForSite(true, "news.test");
    EXPECT_EQ(b->toast(), "Blocking ads on news.test again");
}

TEST_F(SiteSwitches, ClearingSiteDataUsesTheCurrentSpacesStoreAndSaysWhatHappened)
{
    b->addSpace("Own");
    Uuid own = b->activeSpaceID();
    // The space needs its own profile before the tab is shown, as the page gets its store when it
    // loads.
    b->updateSpace(own, [](Space& s) { s.separateProfile = true; });
    Tab& tab = show("https://shop.test/", own);
    FakeDataStore& store = storeOf(tab);
    ASSERT_EQ(store.tag, own.string());

    struct {
        WebsiteDataStore::ClearResult answer;
        const char* toast;
        int reloads;
    } const cases[] = {
        {2, "Cleared cookies and data for shop.test. You're signed out there.", 1},
        {0, "Nothing was stored for shop.test.", 0},
        {std::unexpected(std::string("disk full")), "Couldn't clear data for shop.test: disk full", 0},
    };
    // One page serves the three cases and its reload count keeps growing, so each case compares
    // with the count before its own call.
    for (const auto& c : cases) {
        store.clearAnswer = c.answer;
        int before = page(tab).reloads;
        b->clearSiteData("shop.test");
        EXPECT_EQ(b->toast(), c.toast);
        EXPECT_EQ(page(tab).reloads - before, c.reloads) << c.toast;
    }
    // The request that found nothing and the one that failed reached the store too.
    EXPECT_EQ(store.clearedSites.size(), 3u);
    auto* shared = static_cast<FakeDataStore*>(dataStores.defaultStore().get());
    EXPECT_TRUE(shared->clearedSites.empty()) << "the window's own store keeps its data";
}

TEST_F(SiteSwitches, PermissionsAreStoredUnderTheSiteKey)
{
    settings.set("sitePermissions", json::Json::object({{"WWW.Cam.test|camera", true}}));
    EXPECT_EQ(b->sitePermission("WWW.Cam.test", "camera"), std::optional<bool>(true)) << "an older entry is still read";
    b->setSitePermission("WWW.Cam.test", "camera", false);
    EXPECT_EQ(*settings.value("sitePermissions"), json::Json::object({{"https://cam.test|camera", false}}));
    EXPECT_EQ(b->sitePermission("www.cam.test", "camera"), std::optional<bool>(false));
    // No value erases the entry, which differs from storing false: the site then has no answer of
    // its own.
    b->setSitePermission("cam.test", "camera", std::nullopt);
    EXPECT_EQ(*settings.value("sitePermissions"), json::Json::object());
    EXPECT_EQ(b->sitePermission("cam.test", "camera"), std::nullopt);
}

TEST_F(SiteSwitches, BlockingAutoplayReachesTheSitesOpenPages)
{
    Tab& tab = show("https://video.test/a");
    b->setSitePermission("video.test", "autoplay", false);
    ASSERT_FALSE(page(tab).scripts.empty());
    EXPECT_EQ(page(tab).scripts.back(), "window.__vimekNoAutoplay = true");
}

TEST_F(SiteSwitches, OpenInAnotherBrowserHandsOverTheCurrentAddress)
{
    std::vector<std::pair<std::string, std::string>> opened;
    services.otherBrowser = [] { return std::optional<OtherBrowser>(OtherBrowser{"firefox.desktop", "Firefox"}); };
    services.openInOtherBrowser = [&](const OtherBrowser& other, const std::string& url) { opened.emplace_back(other.id, url); };
    // A fresh window, opened once both hooks are set, has no tab yet, so the first openInApp() has
    // nothing to hand over.
    b = open();
    b->openInApp();
    EXPECT_TRUE(opened.empty()) << "no current tab";
    show("https://page.test/x");
    b->openInApp();
    EXPECT_EQ(opened, (std::vector<std::pair<std::string, std::string>>{{"firefox.desktop", "https://page.test/x"}}));
}
