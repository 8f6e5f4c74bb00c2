/*
 * Tests the menu of a tab from both sides: which items tabMenuItems offers for a given state, and
 * what runTabMenuCommand then does. The items are flattened into one string so that a whole menu
 * can be compared at once. Commands name their tab by id, with an optional folder or space id as
 * the destination and a set of callbacks for work outside the window, such as copying.
 */
#include "../model/BrowserFixture.h"
#include "sidebar/TabMenuModel.h"

using namespace vimek;
using namespace vimek::test;

namespace {

class TabMenu : public BrowserFixture {
protected:
    // Opening alone does not give the tab a page; that takes selectTab or load().
    Tab& add(const std::string& url, bool pinned = false)
    {
        return b->openTab(b->makeTab(record(b->activeSpaceID(), url, pinned)));
    }
    // The menu's titles, dividers as "-", submenus as "Title[child, child]".
    static std::string titles(const std::vector<TabMenuItem>& items)
    {
        std::string out;
        for (auto& item : items) {
            if (!out.empty())
                out += ", ";
            if (item.kind == TabMenuItem::Kind::Divider)
                out += "-";
            else
                out += item.title;
            if (item.kind == TabMenuItem::Kind::Submenu)
                out += "[" + titles(item.children) + "]";
        }
        return out;
    }
    std::shared_ptr<Browser> b = open();
};

} // namespace

TEST_F(TabMenu, items_follow_the_tabs_state)
{
    Tab& current = add("https://current.example/");
    Tab& other = add("https://other.example/");
    Tab& pin = add("https://pin.example/home", true);
    // With the home address equal to the current one the pin counts as being at home, so the items
    // for going back stay out of its menu.
    pin.updateRecord([](TabRecord& r) { r.homeURL = r.url; });
    b->selectTab(current);

    const std::string common = "Pin, Rename…, Duplicate, Copy Link, -, Mute Tab";
    struct Case {
        const char* name;
        // Runs just before the menu is built, and its effects last. The page loaded in the third
        // row still gives the favorite its sleep item, and the folder and space made for the
        // favorite show up in the last row, so the rows depend on their order.
        std::function<Tab&()> setUp;
        std::string expected;
    };
    const Case cases[] = {
        {"the current tab: no split items and no sleep", [&]() -> Tab& { return current; },
            "Add to Favorites, " + common
                + ", Move to Folder[New Folder…], -, Archive, Close Other Tabs, Close Tabs Below, Close Tab"},
        {"another tab without a page", [&]() -> Tab& { return other; },
            "Add to Favorites, " + common
                + ", Open in Split View, Move to Folder[New Folder…], -, Archive, Close Other Tabs, Close Tabs "
                  "Below, Close Tab"},
        {"another tab with a page can sleep",
            [&]() -> Tab& {
                // Loads the page without selecting the tab, since the current tab is offered no
                // sleep item.
                other.load();
                return other;
            },
            "Add to Favorites, " + common
                + ", Open in Split View, Sleep This Tab, Move to Folder[New Folder…], -, Archive, Close Other "
                  "Tabs, Close Tabs Below, Close Tab"},
        {"a pin on its home page", [&]() -> Tab& { return pin; },
            "Add to Favorites, Unpin, Rename…, Duplicate, Copy Link, -, Mute Tab, Open in Split View, Move to "
            "Folder[New Folder…], -, Close (Back to Pinned Page)"},
        {"a pin that wandered off, muted",
            [&]() -> Tab& {
                // Leaving the home address is what brings in the two items at the top of this
                // menu.
                pin.updateRecord([](TabRecord& r) { r.url = "https://pin.example/elsewhere"; });
                pin.setMuted(true);
                return pin;
            },
            "Back to Pinned Page, Pin This Page Instead, -, Add to Favorites, Unpin, Rename…, Duplicate, Copy "
            "Link, -, Unmute Tab, Open in Split View, Move to Folder[New Folder…], -, Close (Back to Pinned Page)"},
        {"a favorite in a folder-holding space with a second space",
            [&]() -> Tab& {
                b->createFolder("Reading");
                b->addSpace("Work");
                // Adding "Work" switched the window to it, so the first space is selected again.
                // Its own name is then missing from the list of spaces to move to.
                b->selectSpace(b->spaces().front().id);
                b->toggleFavorite(&other);
                return other;
            },
            "Remove from Favorites, Unpin, Rename…, Duplicate, Copy Link, -, Mute Tab, Open in Split View, "
            "Sleep This Tab, Move to Folder[New Folder…, Reading], Move to Space[Work], -, Close (Back to Pinned "
            "Page)"},
        {"a tab in a folder can leave it",
            [&]() -> Tab& {
                b->moveTabToFolder(current, b->activeSpace().folders->front().id);
                return current;
            },
            "Add to Favorites, " + common
                + ", Move to Folder[New Folder…, Reading, -, Out of the Folder], Move to Space[Work], -, Archive, "
                  "Close Other Tabs, Close Tabs Below, Close Tab"},
    };
    for (const Case& c : cases) {
        Tab& tab = c.setUp();
        EXPECT_EQ(titles(tabMenuItems(*b, tab, {.splitView = true})), c.expected) << c.name;
    }
}

TEST_F(TabMenu, split_view_items_are_left_out_until_the_split_view_is_built)
{
    Tab& current = add("https://current.example/");
    Tab& other = add("https://other.example/");
    b->selectTab(current);
    // Neither the current tab nor another one may show the item while the feature flag is left at
    // its default.
    for (Tab* tab : {&current, &other}) {
        std::string shown = titles(tabMenuItems(*b, *tab));
        EXPECT_EQ(shown.find("Split View"), std::string::npos) << shown;
    }
    // Shows that the flag alone brings the item in for the same tab, so the absence above is not
    // just a matter of wording.
    EXPECT_NE(titles(tabMenuItems(*b, other, {.splitView = true})).find("Open in Split View"), std::string::npos);
}

TEST_F(TabMenu, folder_commands_keep_or_end_the_pin_as_chosen)
{
    Tab& pin = add("https://pin.example/", true);
    // A new folder needs no destination id, and the empty braces pass no copy callback.
    runTabMenuCommand(*b, pin.id(), TabMenuCommand::NewFolder, std::nullopt, {});
    // The folder list is optional, so its presence is tested before its size. Stopping here on
    // failure keeps front() from being called on an empty list.
    ASSERT_TRUE(b->activeSpace().folders && b->activeSpace().folders->size() == 1);
    const TabFolder& made = b->activeSpace().folders->front();
    EXPECT_EQ(made.name, "New Folder");
    EXPECT_FALSE(made.collapsed);
    EXPECT_EQ(pin.record().folder, made.id);
    EXPECT_TRUE(pin.record().pinned) << "New Folder… keeps the pin";

    runTabMenuCommand(*b, pin.id(), TabMenuCommand::MoveToFolder, made.id, {});
    EXPECT_FALSE(pin.record().pinned) << "an existing folder unpins";
    runTabMenuCommand(*b, pin.id(), TabMenuCommand::OutOfFolder, std::nullopt, {});
    EXPECT_FALSE(pin.record().folder);
}

TEST_F(TabMenu, copy_link_puts_the_whole_address_out_and_toasts_it)
{
    Tab& t = add("https://www.example.com/a/b?c=d");
    std::string copied;
    runTabMenuCommand(*b, t.id(), TabMenuCommand::CopyLink, std::nullopt, {[&](const std::string& s) { copied = s; }});
    EXPECT_EQ(copied, "https://www.example.com/a/b?c=d");
    EXPECT_EQ(b->toast(), "Copied https://www.example.com/a/b?c=d");
}

TEST_F(TabMenu, commands_for_a_tab_that_closed_meanwhile_do_nothing)
{
    Tab& t = add("https://gone.example/");
    // The id is copied before the tab closes, so nothing afterwards has to read the tab itself.
    Uuid id = t.id();
    b->closeTab(&t);
    // Counted after the closing, so a tab added by Duplicate would show up as a difference.
    size_t count = b->tabs().size();
    runTabMenuCommand(*b, id, TabMenuCommand::Duplicate, std::nullopt, {});
    EXPECT_EQ(b->tabs().size(), count);
}

TEST_F(TabMenu, move_to_space_moves_the_tab_and_the_window_stays)
{
    Tab& t = add("https://move.example/");
    b->addSpace("Work");
    Uuid work = b->activeSpaceID();
    // Going back to the first space makes this a move out of the active space, and lets the last
    // check show that the window does not follow the tab.
    b->selectSpace(b->spaces().front().id);
    runTabMenuCommand(*b, t.id(), TabMenuCommand::MoveToSpace, work, {});
    EXPECT_EQ(t.record().space, work);
    EXPECT_EQ(b->activeSpaceID(), b->spaces().front().id);
}
