/*
 * Checks how a window turns typed text into a navigation and how it reuses a page loaded ahead of
 * time. The tests add tabs to the one window that the fixture opens, call openURL or preload, and
 * compare the tab list, the tab records and the loads noted by the fake pages. GoogleTest builds a
 * new fixture for each test, so no tab or preloaded page carries over from one to the next.
 */
#include "BrowserFixture.h"

using namespace vimek;
using namespace vimek::test;

class OpenURL : public BrowserFixture {
protected:
    OpenURL()
    {
        services.searchTemplate = [] { return std::string("https://search.example/?q=%s"); };
        b = open();
    }
    Tab& add(const std::string& url) { return b->openTab(b->makeTab(record(b->activeSpaceID(), url))); }
    // The cast is unchecked and holds only for tabs whose page was made by the fixture's fakes.
    FakePage* fake(Tab& t) { return static_cast<FakePage*>(t.page()); }
    std::shared_ptr<Browser> b;
};

TEST_F(OpenURL, typed_text_navigates_the_current_tab_or_opens_a_selected_tab_after_it)
{
    Tab& first = add("https://one.example/");
    add("https://two.example/");
    b->selectTab(first);
    b->setOverlay(Overlay { PaletteMode::Address });

    b->openURL("https://three.example/", NewTab::No);
    EXPECT_EQ(b->tabs().size(), 2u);
    EXPECT_EQ(first.record().url, "https://three.example/");
    EXPECT_EQ(fake(first)->loadedURLs.back(), "https://three.example/");
    EXPECT_FALSE(b->overlay());

    // The first tab is still current and a second one follows it, so index 1 rather than 2 shows
    // that the new tab goes right after the current one. The text is no address, so it replaces %s
    // in the search template, with its space written as %20.
    b->openURL("hello world", NewTab::Yes);
    ASSERT_EQ(b->tabs().size(), 3u);
    Tab& opened = *b->tabs()[1];
    EXPECT_EQ(b->activeTab(), &opened);
    EXPECT_EQ(opened.record().url, "https://search.example/?q=hello%20world");
    ASSERT_TRUE(opened.hasPage());
    EXPECT_EQ(fake(opened)->loadedURLs, std::vector<std::string> { opened.record().url });
}

TEST_F(OpenURL, without_a_current_tab_a_new_tab_is_opened_and_saved)
{
    b->openURL("https://alone.example/", NewTab::No);
    ASSERT_EQ(b->tabs().size(), 1u);
    EXPECT_EQ(b->activeTab(), b->tabs()[0].get());
    EXPECT_TRUE(b->savePending());
}

TEST_F(OpenURL, text_without_an_address_changes_nothing_and_leaves_the_palette_open)
{
    Tab& t = add("https://one.example/");
    b->selectTab(t);
    b->setOverlay(Overlay { PaletteMode::Search });
    for (const char* text : { "", "   ", "\n" }) {
        b->openURL(text, NewTab::Yes);
        EXPECT_EQ(b->tabs().size(), 1u) << text;
        EXPECT_TRUE(b->overlay()) << text;
    }
}

TEST_F(OpenURL, the_preloaded_page_is_shown_without_a_new_load)
{
    Tab& current = add("https://one.example/");
    b->selectTab(current);
    b->preload("https://pre.example/");
    ASSERT_EQ(b->preloadedURL(), "https://pre.example/");
    FakePage* preloaded = factories[0]->made.back();
    EXPECT_EQ(preloaded->loadedURLs, std::vector<std::string> { "https://pre.example/" });

    // Another address leaves the preload where it is.
    b->openURL("https://other.example/", NewTab::Yes);
    EXPECT_EQ(b->preloadedURL(), "https://pre.example/");

    // The previous call selected its new tab, so the first one is selected again to make
    // NewTab::No act on it.
    b->selectTab(current);
    b->openURL("https://pre.example/", NewTab::No);
    EXPECT_EQ(current.page(), preloaded);
    EXPECT_EQ(current.record().url, "https://pre.example/");
    // One load in total: the one preload made. Showing the page must not add a second.
    EXPECT_EQ(preloaded->loadedURLs.size(), 1u);
    // The fallback of -1 tells a stored 0 from a value that was never written.
    EXPECT_EQ(settings.intValue("lastPageOpenMS", -1), 0);
    EXPECT_FALSE(b->preloadedURL());

    b->preload("https://pre2.example/");
    FakePage* second = factories[0]->made.back();
    b->openURL("https://pre2.example/", NewTab::Yes);
    EXPECT_EQ(b->activeTab()->page(), second);
    EXPECT_EQ(b->tabs().size(), 3u);
}

TEST_F(OpenURL, preloading_skips_repeats_other_schemes_and_private_windows)
{
    b->preload("https://pre.example/");
    // Counted after the first preload, so a page made by any of the three calls below would show
    // up as a difference.
    size_t made = factories[0]->made.size();
    b->preload("https://pre.example/");
    b->preload("about:blank");
    b->preload("");
    EXPECT_EQ(factories[0]->made.size(), made);
    EXPECT_EQ(b->preloadedURL(), "https://pre.example/");
    bool gone = false;
    // The flag tells the test that the page is gone without touching the page, whose pointer would
    // then be dangling.
    factories[0]->made.back()->destroyed = &gone;
    Browser::windowClosing(*b); // a closing window lets its hidden page go
    EXPECT_TRUE(gone);
    EXPECT_FALSE(b->preloadedURL());

    auto p = open(Privacy::Private);
    p->preload("https://pre.example/");
    EXPECT_FALSE(p->preloadedURL());
}
