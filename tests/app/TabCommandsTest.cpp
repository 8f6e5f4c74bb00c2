/*
 * Runs tab and window commands against a real browser model with fake pages and checks the tabs,
 * palette and spaces that result. The fixture registers the default settings, and a test then
 * changes only the keys it is about. State is prepared through the browser's own methods, after
 * which a command is usually run by name through runWindowCommand. The last test covers the choice
 * of the front window instead.
 */
#include "../model/BrowserFixture.h"

#include "app/DefaultSettings.h"
#include "app/FrontWindow.h"
#include "app/TabCommands.h"
#include "app/WindowCommands.h"
#include "model/Overlay.h"

namespace vimek::test {
namespace {

class TabCommands : public BrowserFixture {
protected:
    // The base fixture is complete when this body runs, so `settings` exists and every test starts
    // with the defaults in place.
    TabCommands() { registerDefaultSettings(settings); }

    std::vector<std::string> urls(const Browser& b) const
    {
        std::vector<std::string> result;
        for (auto& t : b.tabs())
            result.push_back(t->record().url);
        return result;
    }
};

TEST_F(TabCommands, new_tab_follows_the_new_tab_page_setting)
{
    struct Case {
        const char* page;
        const char* homepage;
        size_t tabs;
        // None: no palette may be open after the command.
        std::optional<PaletteMode> palette;
        // The start of the active tab's address, or null where no tab is expected.
        const char* url;
    };
    // "start", "url" with no homepage and an unknown value all open just the palette, without a
    // tab. "blank" makes a tab and puts the address palette over it. The homepage "example.org"
    // has https added in front, while the single word "example" becomes a search.
    const Case cases[] = {
        {"start", "", 0, PaletteMode::NewTab, nullptr},
        {"blank", "", 1, PaletteMode::Address, ""},
        {"url", "", 0, PaletteMode::NewTab, nullptr},
        {"url", "example.org", 1, std::nullopt, "https://example.org"},
        {"url", "example", 1, std::nullopt, "https://duckduckgo.com/?q=example"},
        {"odd", "", 0, PaletteMode::NewTab, nullptr},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " / " + c.homepage);
        Browser::resetAllForTesting();
        auto b = open();
        // Changed while the window is already open, so the command has to read the settings when
        // it runs.
        settings.set("newTabPage", c.page);
        settings.set("homepage", c.homepage);
        newTabCommand(*b);
        ASSERT_EQ(b->tabs().size(), c.tabs);
        EXPECT_EQ(b->overlay() ? std::optional(b->overlay()->mode) : std::nullopt, c.palette);
        if (c.url) {
            ASSERT_NE(b->activeTab(), nullptr);
            // rfind with position 0 tests for a prefix, so something added after the expected
            // text, such as a final slash, is accepted.
            EXPECT_EQ(b->activeTab()->record().url.rfind(c.url, 0), 0u) << b->activeTab()->record().url;
        }
    }
}

TEST_F(TabCommands, reopen_walks_back_through_closed_tabs_with_fresh_ids)
{
    auto b = open();
    openTabForURL(*b, "https://a.test/");
    openTabForURL(*b, "https://b.test/");
    // This is b.test, which is closed first and so comes back last: reopening takes the most
    // recently closed tab, here a.test.
    Uuid closedID = b->activeTab()->id();
    b->closeTab();
    b->closeTab();
    ASSERT_EQ(b->closed().size(), 2u);

    runWindowCommand(*b, "reopen-closed-tab", std::nullopt);
    ASSERT_NE(b->activeTab(), nullptr);
    EXPECT_EQ(b->activeTab()->record().url, "https://a.test/");
    runWindowCommand(*b, "reopen-closed-tab", std::nullopt);
    EXPECT_EQ(b->activeTab()->record().url, "https://b.test/");
    // The reopened tab is a new one with the old address, so an id kept from before the closing
    // doesn't find it.
    EXPECT_NE(b->activeTab()->id(), closedID);
    EXPECT_TRUE(b->closed().empty());

    // Nothing left: nothing happens.
    runWindowCommand(*b, "reopen-closed-tab", std::nullopt);
    EXPECT_EQ(b->tabs().size(), 2u);
}

TEST_F(TabCommands, reopened_tab_keeps_pin_but_lands_in_the_current_space_when_its_own_is_gone)
{
    auto b = open();
    Uuid first = b->activeSpaceID();
    b->addSpace(std::string("Work"));
    Uuid work = b->activeSpaceID();
    openTabForURL(*b, "https://pinned.test/");
    b->togglePin();
    // Prepares the last two checks: a custom title isn't brought back, and a missing home address
    // is filled in from the tab's own address.
    b->activeTab()->updateRecord([](TabRecord& r) {
        r.customTitle = "Mine";
        r.homeURL.reset();
    });
    b->closeTab();
    ASSERT_EQ(b->closed().size(), 1u);
    // The order matters. The tab is closed while its space exists, then the space is left and
    // deleted, so the closed entry names a space that is gone.
    b->selectSpace(first);
    b->deleteSpace(work);

    runWindowCommand(*b, "reopen-closed-tab", std::nullopt);
    Tab* t = b->activeTab();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->record().space, first);
    EXPECT_TRUE(t->record().pinned);
    EXPECT_EQ(t->record().homeURL, "https://pinned.test/");
    EXPECT_FALSE(t->record().customTitle.has_value());
}

TEST_F(TabCommands, a_closed_address_that_does_not_parse_reopens_empty)
{
    auto b = open();
    // The text is accepted on opening, but it can't be parsed when the tab is reopened. The tab
    // still comes back, with an empty address.
    openTabForURL(*b, "not an address");
    b->closeTab();
    runWindowCommand(*b, "reopen-closed-tab", std::nullopt);
    ASSERT_NE(b->activeTab(), nullptr);
    EXPECT_EQ(b->activeTab()->record().url, "");
}

TEST_F(TabCommands, links_open_after_the_current_tab_and_the_last_is_selected)
{
    auto b = open();
    openTabForURL(*b, "https://one.test/");
    openTabForURL(*b, "https://two.test/");
    // Goes back to the first tab, so that the next one has to land between the two. With the last
    // tab selected, "after the current tab" and "at the end" would look the same.
    b->selectTabAtIndex(0);
    openTabForURL(*b, "https://three.test/");
    EXPECT_EQ(urls(*b), (std::vector<std::string>{"https://one.test/", "https://three.test/", "https://two.test/"}));
    EXPECT_EQ(b->activeTab()->record().url, "https://three.test/");
}

TEST_F(TabCommands, reload_from_the_menu_ends_a_crash_of_the_current_tab)
{
    auto b = open();
    openTabForURL(*b, "https://one.test/");
    Tab& tab = *b->activeTab();
    ASSERT_TRUE(tab.hasPage());
    // The fixture's pages are FakePage objects, which this unchecked cast relies on.
    auto* page = static_cast<FakePage*>(tab.page());
    page->currentURL = "https://one.test/";
    // A second crash within a minute leaves the tab crashed for the user to reload.
    page->contentProcessEnded.emit();
    page->contentProcessEnded.emit();
    ASSERT_TRUE(tab.crashed());
    // Read after both crashes, so a reload made in answer to the first one isn't taken for the one
    // the command must make.
    int reloads = page->reloads;

    runWindowCommand(*b, "reload", std::nullopt);
    EXPECT_FALSE(tab.crashed());
    EXPECT_EQ(page->reloads, reloads + 1);
}

TEST_F(TabCommands, close_tab_closes_the_palette_before_the_tab)
{
    auto b = open();
    openTabForURL(*b, "https://one.test/");
    b->setOverlay(Overlay{PaletteMode::Search});
    // The first run only takes the palette away and the tab stays; it takes a second run to close
    // the tab.
    runWindowCommand(*b, "close-tab", std::nullopt);
    EXPECT_FALSE(b->overlay());
    EXPECT_EQ(b->tabs().size(), 1u);
    runWindowCommand(*b, "close-tab", std::nullopt);
    EXPECT_TRUE(b->tabs().empty());
}

TEST_F(TabCommands, command_center_toggles_and_the_palette_commands_always_open)
{
    auto b = open();
    // Gives the mode of the open palette, or nothing, so one comparison checks both whether it is
    // open and in which mode.
    auto palette = [&] { return b->overlay() ? std::optional(b->overlay()->mode) : std::nullopt; };
    runWindowCommand(*b, "command-center", std::nullopt);
    EXPECT_EQ(palette(), PaletteMode::Search);
    runWindowCommand(*b, "command-center", std::nullopt);
    EXPECT_FALSE(palette());
    runWindowCommand(*b, "open-location", std::nullopt);
    EXPECT_EQ(palette(), PaletteMode::Address);
    // Run while the address palette is still open: the mode is switched, where a toggling command
    // might have closed it.
    runWindowCommand(*b, "search-history", std::nullopt);
    EXPECT_EQ(palette(), PaletteMode::Search);
}

TEST_F(TabCommands, page_commands_without_a_page_do_nothing)
{
    auto b = open();
    // The result says whether the name is known, not whether anything was done. With no tab open
    // each of these still returns true, and the unknown name below returns false.
    for (const char* name : {"reload", "stop", "back", "forward", "pin-tab", "step-tab", "select-tab", "step-space"})
        EXPECT_TRUE(runWindowCommand(*b, name, 1)) << name;
    EXPECT_FALSE(runWindowCommand(*b, "no-such-command", std::nullopt));
}

TEST_F(TabCommands, space_numbers_past_the_count_do_nothing)
{
    auto b = open();
    Uuid first = b->activeSpaceID();
    b->addSpace(std::string("Two"));
    Uuid second = b->activeSpaceID();
    // Space numbers start at 1. With two spaces, 1 and 2 select them in order, and 5 leaves the
    // selection as it was.
    runWindowCommand(*b, "select-space", 1);
    EXPECT_EQ(b->activeSpaceID(), first);
    runWindowCommand(*b, "select-space", 5);
    EXPECT_EQ(b->activeSpaceID(), first);
    runWindowCommand(*b, "select-space", 2);
    EXPECT_EQ(b->activeSpaceID(), second);
}

TEST_F(TabCommands, front_window_prefers_the_key_window_then_the_first_ordinary_one)
{
    EXPECT_EQ(frontBrowser(nullptr), nullptr);
    auto priv = open(Privacy::Private);
    // A private window is the answer only as long as no ordinary one is open; once there is one,
    // it wins although the private window was opened earlier.
    EXPECT_EQ(frontBrowser(nullptr), priv.get());
    auto ordinary = open();
    auto second = open();
    EXPECT_EQ(frontBrowser(nullptr), ordinary.get());
    // A key window passed in is returned as it is, even a private one.
    EXPECT_EQ(frontBrowser(priv.get()), priv.get());
    EXPECT_EQ(frontBrowser(second.get()), second.get());
}

} // namespace
} // namespace vimek::test
