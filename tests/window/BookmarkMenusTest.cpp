/*
 * Checks how a list of bookmarks becomes a folder menu, and how its links are opened together as
 * tabs. The tab tests run on a real Browser from the fixture and compare tab order, current tab
 * and change count after openAllInTabs.
 */
#include "window/BookmarkMenus.h"

#include "../model/BrowserFixture.h"

#include <gtest/gtest.h>

using namespace vimek;
using namespace vimek::test;

namespace {

std::vector<std::string> tabURLs(const Browser& b)
{
    std::vector<std::string> out;
    for (const auto& t : b.tabs())
        out.push_back(t->record().url);
    return out;
}

} // namespace

TEST(FolderMenu, links_and_folders_in_order_with_open_all_only_beside_a_link)
{
    Bookmark sub = Bookmark::folder("Sub");
    std::vector<Bookmark> mixed {Bookmark::link("https://a.test/", "A"), sub, Bookmark::link("https://b.test/", "B")};
    auto menu = folderMenu(mixed);
    ASSERT_EQ(menu.entries.size(), 3u);
    EXPECT_FALSE(menu.entries[0].folder);
    EXPECT_TRUE(menu.entries[1].folder);
    EXPECT_EQ(menu.entries[1].node->title, "Sub");
    EXPECT_TRUE(menu.openAll);

    // Two folders and no direct link: there is nothing for "open all" to open at this level.
    EXPECT_FALSE(folderMenu({sub, Bookmark::folder("Other")}).openAll);
    auto empty = folderMenu({});
    EXPECT_TRUE(empty.entries.empty());
    EXPECT_FALSE(empty.openAll);

    // The optional child list is absent here, not just empty; folderItems must give an empty list
    // and not read through it.
    Bookmark childless {Uuid::random(), "Old", std::nullopt, std::nullopt};
    EXPECT_TRUE(folderItems(childless).empty());
}

class OpenAllInTabs : public BrowserFixture {
protected:
    // Six entries of which three open: A, B and C. The link inside the subfolder is not followed,
    // and the script link and the text that is no address are skipped, so callers expect a count
    // of 3.
    std::vector<Bookmark> folder()
    {
        Bookmark sub = Bookmark::folder("Sub");
        sub.children->push_back(Bookmark::link("https://inside.test/", "Inside"));
        return {Bookmark::link("https://a.test/", "A"), sub, Bookmark::link("https://b.test/", "B"),
            Bookmark::link("javascript:alert(1)", "Script"), Bookmark::link("not an address", "Bad"),
            Bookmark::link("https://c.test/", "C")};
    }
};

TEST_F(OpenAllInTabs, next_places_them_after_the_current_tab_in_reverse_and_end_in_order)
{
    struct Case {
        const char* position;
        std::vector<std::string> order;
    };
    // With "next", each tab lands directly after the current one and pushes the earlier ones
    // along: cur A last, then cur B A last, then cur C B A last.
    const Case cases[] = {
        {"next", {"https://cur.test/", "https://c.test/", "https://b.test/", "https://a.test/", "https://last.test/"}},
        {"end", {"https://cur.test/", "https://last.test/", "https://a.test/", "https://b.test/", "https://c.test/"}},
    };
    for (const auto& c : cases) {
        Browser::resetAllForTesting();
        settings.set("newTabPosition", c.position);
        auto b = open();
        b->openURL("https://cur.test/", NewTab::Yes);
        Tab* current = b->activeTab();
        b->openURL("https://last.test/", NewTab::Yes);
        b->selectTab(*current);
        int changes = 0;
        // Connected only after the setup, so that just the three opened tabs are counted. The
        // handler holds a reference to the local counter, so it is disconnected right after the
        // call.
        auto counted = b->signalChanged().connect([&changes] { ++changes; });

        EXPECT_EQ(openAllInTabs(*b, folder()), 3u) << c.position;
        counted.disconnect();
        EXPECT_EQ(tabURLs(*b), c.order) << c.position;
        EXPECT_EQ(b->activeTab(), current) << c.position;
        EXPECT_EQ(changes, 3) << c.position;
        // The burst of changes is one save.
        EXPECT_TRUE(b->savePending());
    }
}

TEST_F(OpenAllInTabs, a_window_without_tabs_gets_background_tabs_and_keeps_the_start_page)
{
    auto b = open();
    EXPECT_EQ(openAllInTabs(*b, folder()), 3u);
    EXPECT_EQ(b->tabs().size(), 3u);
    EXPECT_EQ(b->activeTab(), nullptr);
    // Only direct links count, so a list holding just a folder opens nothing.
    EXPECT_EQ(openAllInTabs(*b, {Bookmark::folder("Only a folder")}), 0u);
}
