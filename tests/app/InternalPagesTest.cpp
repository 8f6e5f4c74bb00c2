/*
 * Drives InternalPages through three hooks, which give the front window, open a new one and
 * present one, and checks which window ends up showing the settings or the tour. The hooks record
 * into opened and presented, so a test can tell a reused window from a new one. The later tests
 * check how a shown page is replaced or put away.
 */
#include "../model/BrowserFixture.h"
#include "app/InternalPages.h"

using namespace vimek;

namespace {

class InternalPagesTest : public test::BrowserFixture {
protected:
    InternalPages pages(Browser* front)
    {
        return InternalPages({[front] { return front; },
            [this]() -> Browser& {
                // The list keeps a share in the window, so the reference returned here stays valid
                // after the hook ends.
                opened.push_back(open());
                return *opened.back();
            },
            [this](Browser& b) { presented.push_back(&b); }});
    }

    std::vector<std::shared_ptr<Browser>> opened;
    std::vector<Browser*> presented;
};

} // namespace

TEST_F(InternalPagesTest, settings_show_in_the_front_window_over_a_closed_palette)
{
    auto window = open();
    window->setOverlay(Overlay{PaletteMode::Search});
    pages(window.get()).showSettingsPane("sites");
    EXPECT_EQ(window->page(), InternalPage::settings("sites"));
    EXPECT_FALSE(window->overlay());
    EXPECT_EQ(presented, std::vector<Browser*>{window.get()});
    EXPECT_TRUE(opened.empty());
}

TEST_F(InternalPagesTest, with_no_window_a_new_one_opens_for_the_tour)
{
    pages(nullptr).showWelcomeTour();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]->page(), InternalPage::welcome());
}

TEST_F(InternalPagesTest, another_section_replaces_the_page_and_selecting_a_tab_puts_it_away)
{
    auto window = open();
    auto shown = pages(window.get());
    shown.showSettingsPane("general");
    shown.showSettingsPane("ai");
    EXPECT_EQ(window->page(), InternalPage::settings("ai"));
    Tab& tab = window->newTab("https://example.org/");
    window->selectTab(tab);
    EXPECT_FALSE(window->page());
}

TEST_F(InternalPagesTest, closing_the_settings_gives_the_keyboard_to_the_page)
{
    auto window = open();
    Tab& tab = window->newTab("https://example.org/");
    window->selectTab(tab);
    // Lets work queued by selecting the tab run first, so that it does not count as focus given by
    // closing the settings.
    time.advance(1);
    pages(window.get()).showSettingsPane("tabs");
    auto* page = dynamic_cast<test::FakePage*>(tab.page());
    ASSERT_TRUE(page);
    // Read while the settings are open, so the one extra focus expected below comes from closing
    // them.
    const int before = page->focusCount;
    window->closeSettings();
    time.advance(0.1);
    EXPECT_FALSE(window->page());
    EXPECT_EQ(page->focusCount, before + 1);
}
