/*
 * Drives a real Tab through a FakePage and a RecordingTabHost, so that engine events can be
 * emitted by hand and their effects read back. A test loads a tab, emits failures, commits,
 * finishes, crashes or script messages on the page, and then looks at the page's loads and error
 * pages, the tab's record, or what the host noted down. Time comes from a manual clock. Events
 * have to be emitted in the order an engine would send them, as a commit and a finish each do
 * their own part of the work.
 */
#include "FakePage.h"
#include "RecordingTabHost.h"
#include "TempDir.h"
#include "tab/ErrorPage.h"
#include "tab/Tab.h"
#include "tab/UserAgents.h"

#include <gtest/gtest.h>

using namespace vimek;
using namespace vimek::test;

namespace {

class TabNavigationTest : public ::testing::Test {
protected:
    TabNavigationTest()
        : host(std::make_shared<RecordingTabHost>(dir / "settings.json", clock))
    {
        // The fixture keeps only a plain pointer to the page it hands over. It is replaced
        // whenever another page is made, so with two tabs it points to the newer one's page.
        host->pages = [this] {
            auto p = std::make_unique<FakePage>();
            page = p.get();
            return p;
        };
    }
    std::unique_ptr<Tab> loadedTab(const std::string& url)
    {
        TabRecord r;
        r.url = url;
        auto tab = std::make_unique<Tab>(r, host);
        tab->load();
        return tab;
    }

    // The order of these members matters: host is built from dir and clock, and members are
    // constructed in the order they are declared.
    TempDir dir;
    ManualTimeSource clock;
    std::shared_ptr<RecordingTabHost> host;
    FakePage* page = nullptr;
};

} // namespace

TEST_F(TabNavigationTest, a_failure_shows_the_error_page_for_the_failing_address_and_a_cancel_shows_nothing)
{
    auto tab = loadedTab("http://127.0.0.1:9/a");
    // A cancelled load and one interrupted by a download are not errors to the user, so the page
    // that was there stays.
    page->failedBeforeCommit.emit({PageLoadFailure::Cancelled, "http://127.0.0.1:9/a", "stopped"});
    page->failedBeforeCommit.emit({PageLoadFailure::Interrupted, "http://127.0.0.1:9/a", "download"});
    EXPECT_TRUE(page->alternateHTML.empty());

    page->failedBeforeCommit.emit({PageLoadFailure::CannotConnect, "http://127.0.0.1:9/a", "Could not <b>connect</b>"});
    ASSERT_EQ(page->alternateHTML.size(), 1u);
    EXPECT_EQ(page->alternateHTML[0].second, "http://127.0.0.1:9/a");
    const auto& html = page->alternateHTML[0].first;
    // The engine's message goes into HTML and is escaped, so markup in it shows as text. The
    // second check below it makes sure that an http address gets no offer of an http version.
    EXPECT_NE(html.find("Could not &lt;b&gt;connect&lt;/b&gt;"), std::string::npos);
    EXPECT_NE(html.find("href=\"http://127.0.0.1:9/a\">Try again"), std::string::npos);
    EXPECT_EQ(html.find("not secure"), std::string::npos);
    EXPECT_EQ(tab->record().url, "http://127.0.0.1:9/a");
    // The error page's own load is no visit.
    page->finished.emit();
    EXPECT_TRUE(host->visits.empty());
}

TEST_F(TabNavigationTest, a_secure_connection_failure_offers_the_http_version_with_an_escaped_address)
{
    auto tab = loadedTab("https://bad.test/a?x=\"'<");
    // The failure names no address here, so the tab's own has to be used for the error page.
    page->failedBeforeCommit.emit({PageLoadFailure::InsecureConnection, std::nullopt, "bad certificate"});
    ASSERT_EQ(page->alternateHTML.size(), 1u);
    const auto& html = page->alternateHTML[0].first;
    // The address sits inside a quoted attribute, so the quotes and the angle bracket must be
    // escaped or they would end it early. The address handed over as the page's base, checked
    // next, stays unescaped.
    EXPECT_NE(html.find("href=\"http://bad.test/a?x=&quot;&#39;&lt;\">Open the http version (not secure)"), std::string::npos);
    EXPECT_EQ(page->alternateHTML[0].second, "https://bad.test/a?x=\"'<");
}

TEST_F(TabNavigationTest, only_an_address_the_browser_upgraded_falls_back_to_http_and_only_once)
{
    auto tab = loadedTab("https://chosen.test/");
    page->failedBeforeCommit.emit({PageLoadFailure::CannotConnect, "https://chosen.test/", "refused"});
    EXPECT_EQ(page->alternateHTML.size(), 1u) << "an https address the user chose stays https";

    EXPECT_TRUE(TabNavigation::isUpgradeOf("typed.test", "https://typed.test/"));
    EXPECT_FALSE(TabNavigation::isUpgradeOf("https://typed.test", "https://typed.test/"));
    // The note has to be made before the load fails, since it is what separates an address the
    // browser upgraded from one the user chose.
    tab->navigation().noteUpgradedToHttps("https://typed.test:443/p");
    tab->navigate("https://typed.test:443/p");
    page->failedBeforeCommit.emit({PageLoadFailure::TimedOut, "https://typed.test:443/p", "timed out"});
    ASSERT_FALSE(page->loadedURLs.empty());
    // The port goes along with the scheme: 443 belongs to https, and plain http sent there would
    // fail as well.
    EXPECT_EQ(page->loadedURLs.back(), "http://typed.test/p");
    EXPECT_EQ(tab->record().url, "http://typed.test/p");

    // The same address again without a new note: the first fall back used it up, so this failure
    // ends in an error page. That makes two, counting the one for chosen.test.
    tab->navigate("https://typed.test:443/p");
    page->failedBeforeCommit.emit({PageLoadFailure::TimedOut, "https://typed.test:443/p", "timed out"});
    EXPECT_EQ(page->loadedURLs.back(), "https://typed.test:443/p");
    EXPECT_EQ(page->alternateHTML.size(), 2u);
}

TEST_F(TabNavigationTest, a_visible_tab_is_reloaded_after_a_crash_but_not_twice_within_a_minute)
{
    auto tab = loadedTab("http://127.0.0.1/a");
    auto background = loadedTab("http://127.0.0.1/b");
    FakePage* backgroundPage = page;
    // The current tab is the visible one. The other tab is only marked as crashed and keeps its
    // single load, so a page nobody looks at does not start again by itself.
    host->current = tab.get();

    backgroundPage->contentProcessEnded.emit();
    EXPECT_TRUE(background->crashed());
    EXPECT_EQ(backgroundPage->loadedURLs.size(), 1u);

    // Taken from the tab, because page now points to the background tab's page.
    FakePage* first = static_cast<FakePage*>(tab->page());
    first->contentProcessEnded.emit();
    EXPECT_FALSE(tab->crashed());
    EXPECT_EQ(first->loadedURLs.size(), 2u);
    // Half a minute later is still too soon for a second automatic reload. The count stays at 2,
    // the first load and one reload, which keeps a page that crashes each time from reloading
    // forever.
    clock.advance(30);
    first->contentProcessEnded.emit();
    EXPECT_TRUE(tab->crashed());
    EXPECT_EQ(first->loadedURLs.size(), 2u);
}

TEST_F(TabNavigationTest, commit_and_finish_apply_zoom_scroll_visits_and_site_rules)
{
    host->settings.set("siteZoom", {{"127.0.0.1", 1.5}});
    host->settings.set("siteRules", {{"127.0.0.1", {{"css", "p{}"}, {"hide", {".ad"}}}}});
    auto tab = loadedTab("http://127.0.0.1/a");
    tab->setMuted(true);
    // The quarter of a second between load and commit is what lastPageOpenMS reports as 250.
    clock.advance(0.25);
    page->committed.emit();
    EXPECT_EQ(page->zoomSet, 1.5);
    EXPECT_EQ(page->muted, true);
    EXPECT_EQ(host->settings.intValue("lastPageOpenMS"), 250);

    // The fraction is cut off and not rounded, so 420.9 scrolls to 420. The value is cleared after
    // use, or a later page in this tab would jump to the same place.
    tab->savedScroll = 420.9;
    // The record still holds the page before's title; the visit takes the page's own.
    tab->updateRecord([](TabRecord& r) { r.title = "The page before"; });
    page->currentTitle = "Page | Site | Site";
    page->finished.emit();
    bool scrolled = false, styled = false;
    for (const auto& s : page->scripts) {
        scrolled |= s == "window.scrollTo(0,420)";
        styled |= s.find("__vimek_site") != std::string::npos && s.find(".ad { display: none !important; }") != std::string::npos;
    }
    EXPECT_TRUE(scrolled);
    EXPECT_TRUE(styled);
    EXPECT_FALSE(tab->savedScroll);
    ASSERT_EQ(host->visits.size(), 1u);
    // The site name that the title repeats at its end is kept once.
    EXPECT_EQ(host->visits[0].second, "Page | Site");
    EXPECT_GE(host->saves, 1);
    // A finished load also asks the memory saver for its pass.
    EXPECT_EQ(host->trims, 1);

    // Another site's page is reset to zoom 1; a private window records no visit.
    host->privateWindow = true;
    tab->navigate("http://localhost/b");
    page->committed.emit();
    EXPECT_EQ(page->zoomSet, 1.0);
    page->finished.emit();
    EXPECT_EQ(host->visits.size(), 1u);
}

TEST_F(TabNavigationTest, script_messages_are_checked_before_use)
{
    auto tab = loadedTab("http://127.0.0.1/a");
    page->scriptMessage.emit("vimek", {{"t", "hover"}, {"h", "http://127.0.0.1/next"}});
    EXPECT_EQ(tab->hoverLink(), std::string("http://127.0.0.1/next"));
    page->scriptMessage.emit("vimek", {{"t", "hover"}, {"h", ""}});
    EXPECT_EQ(tab->hoverLink(), std::nullopt);

    page->scriptMessage.emit("vimek", {{"t", "ctx"}, {"h", "http://127.0.0.1/menu"}});
    EXPECT_EQ(tab->navigation().contextLink(), std::string("http://127.0.0.1/menu"));
    page->scriptMessage.emit("vimek", {{"t", "ctx"}, {"h", ""}});
    EXPECT_EQ(tab->navigation().contextLink(), std::nullopt);

    // Malformed bodies and other handlers change nothing.
    const nlohmann::json junk[] = {nullptr, 5, "hover", nlohmann::json::array({"hover"}), {{"t", 1}}, {{"t", "nope"}},
        {{"t", "hover"}, {"h", 42}}};
    for (const auto& body : junk)
        page->scriptMessage.emit("vimek", body);
    // This body is well formed and would set the link under "vimek"; only the handler's name is
    // different.
    page->scriptMessage.emit("vimekpw", {{"t", "hover"}, {"h", "http://127.0.0.1/x"}});
    EXPECT_EQ(tab->hoverLink(), std::nullopt);

    // The reading view that closed itself takes the tab out of reading mode.
    tab->setReading(true);
    page->scriptMessage.emit("vimek", {{"t", "reader-closed"}, {"h", ""}});
    EXPECT_FALSE(tab->isReading());

    page->scriptMessage.emit("vimek", {{"t", "compat"}, {"h", ""}});
    EXPECT_EQ(host->unsupportedReports, 1);
    // Once the user has dismissed the notice for this host, the same message adds no further
    // report.
    host->settings.set("compatDismissedSites", {"127.0.0.1"});
    page->scriptMessage.emit("vimek", {{"t", "compat"}, {"h", ""}});
    EXPECT_EQ(host->unsupportedReports, 1);
}

TEST_F(TabNavigationTest, policy_effects_reach_the_window_and_always_answers_are_remembered)
{
    auto tab = loadedTab("http://127.0.0.1/a");
    NavigationRequest click;
    click.url = "http://127.0.0.1/b";
    click.type = NavigationType::LinkActivated;
    click.mouseButton = 1;
    click.userGesture = true;
    click.modifiers = KeyModifiers::Control;
    // The click is cancelled in this tab because the address opens in a new one; allowing it as
    // well would load it twice.
    EXPECT_EQ(page->askPolicy(click), PolicyVerdict::Cancel);
    ASSERT_EQ(host->opened.size(), 1u);
    EXPECT_EQ(host->opened[0].focus, TabFocus::Background);
    EXPECT_EQ(host->opened[0].from, tab.get());

    click.url = "mailto:me@127.0.0.1";
    click.modifiers = 0;
    // Both answers are yes: open the application and remember the choice.
    host->nextAnswer = {true, true};
    EXPECT_EQ(page->askPolicy(click), PolicyVerdict::Cancel);
    ASSERT_EQ(host->questions.size(), 1u);
    EXPECT_EQ(host->questions[0].applicationName, "Mail");
    EXPECT_EQ(host->questions[0].pageName, "127.0.0.1");
    EXPECT_EQ(host->launched.size(), 1u);
    // The clock has to move past the pause between launches, or the policy would cancel the second
    // one. The remembered answer then launches again without a second question.
    clock.advance(5);
    EXPECT_EQ(page->askPolicy(click), PolicyVerdict::Cancel);
    EXPECT_EQ(host->questions.size(), 1u);
    EXPECT_EQ(host->launched.size(), 2u);

    // With no application for the scheme there is nothing to offer, so the click is cancelled
    // without a question.
    host->schemeApplication.reset();
    click.url = "weird:thing";
    EXPECT_EQ(page->askPolicy(click), PolicyVerdict::Cancel);
    EXPECT_EQ(host->questions.size(), 1u);
}

TEST_F(TabNavigationTest, a_new_page_starts_with_its_sites_user_agent_so_the_first_load_is_not_repeated)
{
    host->settings.set("userAgent", "firefox");
    host->settings.set("chromeIdentitySites", nlohmann::json::array({"chrome.test"}));
    struct Case {
        std::string url;
        std::optional<std::string> userAgent;
    };
    const Case cases[] = {
        {"http://127.0.0.1/a", std::string(firefoxUserAgent)},
        {"https://www.chrome.test/", std::string(chromeUserAgent)},
    };
    for (const auto& c : cases) {
        auto tab = loadedTab(c.url);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->customUserAgent(), c.userAgent) << c.url;
        // The load the browser started goes ahead at once: no cancel and second start.
        ASSERT_EQ(page->loadedURLs.size(), 1u) << c.url;
        NavigationRequest start;
        start.url = c.url;
        start.frame = FrameTarget::MainFrame;
        // Allow shows that the page already had the right identity when the policy was asked. A
        // difference would have meant a cancel and a second entry in loadedURLs.
        EXPECT_EQ(page->askPolicy(start), PolicyVerdict::Allow) << c.url;
        EXPECT_EQ(page->loadedURLs.size(), 1u) << c.url;
    }

    // The engine's own identity is left alone for the default choice.
    host->settings.set("userAgent", "safari");
    auto plain = loadedTab("http://127.0.0.1/b");
    EXPECT_EQ(page->customUserAgent(), std::nullopt);
}
