/*
 * Drives a whole browser through closing, archiving, undoing, moving tabs between spaces and the
 * timed clean-up, then looks at its tabs, archive, closed list and toast. Tabs are added under
 * short names that become addresses, and the list helpers turn them back, so expected orders read
 * as plain words. Undo goes through the button of the current toast, so what happens between an
 * action and the press matters. Restored tabs get new ids and are looked up again by position or
 * as the active tab.
 */
#include "BrowserFixture.h"

using namespace vimek;
using namespace vimek::test;

class Archive : public BrowserFixture {
protected:
    // Initialised after the base fixture is complete, so open() can use what the fixture set up.
    std::shared_ptr<Browser> b = open();
    // Tabs are named by the host of their address: "one" is https://one.example/.
    static std::string address(const std::string& name) { return "https://" + name + ".example/"; }
    static std::string name(const TabRecord& r)
    {
        auto host = r.url.substr(8);
        return host.substr(0, host.find(".example/"));
    }
    // The tab goes into whichever space is active, so tests with several spaces must select the
    // right one first.
    Tab& add(const std::string& tabName, bool pinned = false)
    {
        return b->openTab(b->makeTab(record(b->activeSpaceID(), address(tabName), pinned)));
    }
    std::vector<std::string> urls() const
    {
        std::vector<std::string> result;
        for (auto& t : b->tabs())
            result.push_back(name(t->record()));
        return result;
    }
    std::vector<std::string> archivedURLs() const
    {
        std::vector<std::string> result;
        for (auto& r : b->archive())
            result.push_back(name(r));
        return result;
    }
};

TEST_F(Archive, a_reopened_closed_tab_is_new_selected_and_leaves_the_list)
{
    Tab& keep = add("keep");
    Tab& pin = b->openTab(b->makeTab(record(b->activeSpaceID(), "https://pin.example/away", true)));
    pin.updateRecord([](TabRecord& r) {
        r.customTitle = "Mine";
        r.homeURL.reset(); // a pin without home closes for real
    });
    b->addSpace("Doomed");
    Uuid doomed = b->activeSpaceID();
    Tab& orphan = b->openTab(b->makeTab(record(doomed, "not an address")));
    b->selectTab(keep);
    Uuid pinID = pin.id();
    b->closeTab(&pin);
    b->closeTab(&orphan);
    // Deleting the space leaves the closed record of its tab in the list, so two are still
    // expected.
    b->deleteSpace(doomed);
    ASSERT_EQ(b->closed().size(), 2u);

    // The list runs from oldest to newest: index 0 is the pin, which was closed first.
    b->reopenClosedTab(b->closed()[0]);
    Tab* back = b->activeTab();
    ASSERT_TRUE(back);
    EXPECT_NE(back->id(), pinID);
    EXPECT_TRUE(back->record().pinned);
    // The home address had been cleared, so the pin takes the address it was closed on as its new
    // home. The custom title is not brought back.
    EXPECT_EQ(back->record().homeURL, "https://pin.example/away");
    EXPECT_FALSE(back->record().customTitle);
    EXPECT_EQ(b->closed().size(), 1u);

    b->reopenClosedTab(b->closed()[0]); // its space is gone: the active space takes it
    EXPECT_EQ(b->activeTab()->record().space, b->activeSpaceID());
    // Text that is no address is not loaded; the tab comes back blank.
    EXPECT_EQ(b->activeTab()->record().url, "");
    EXPECT_TRUE(b->closed().empty());
}

TEST_F(Archive, bulk_close_toasts_count_as_written)
{
    struct Case {
        int others;
        const char* toast;
    };
    for (const Case& k :
        { Case { 0, "No other tabs to close" }, Case { 1, "Closed 1 tab" }, Case { 2, "Closed 2 tabs" } }) {
        // Each case starts with a new browser, so tabs and toasts of the case before do not count.
        Browser::resetAllForTesting();
        b = open();
        Tab& keep = add("keep");
        add("pinned", true);
        for (int i = 0; i < k.others; ++i)
            add("other" + std::to_string(i));
        b->closeOtherTabs(keep);
        EXPECT_EQ(b->toast(), k.toast);
        EXPECT_EQ(b->tabs().size(), 2u) << "the pin and the kept tab stay";
    }

    // This goes on with the browser of the last case, where "keep" is the one loose tab left and
    // so has nothing below it.
    Tab& last = *b->sidebarTabs().back();
    b->closeTabsBelow(last);
    EXPECT_EQ(b->toast(), "No tabs below to close");
    // The old toast must go first, or it would hide that the next call shows none.
    b->dismissToast();
    b->closeTabsBelow(*b->pinnedTabs().front()); // not a loose tab: nothing at all
    EXPECT_FALSE(b->toast());
}

TEST_F(Archive, undo_of_close_other_tabs_brings_them_back_after_the_kept_tab_in_order)
{
    Tab& one = add("one");
    Tab& keep = add("keep");
    Tab& two = add("two");
    Tab& three = add("three");
    two.updateRecord([](TabRecord& r) { r.customTitle = "Second"; });
    Uuid oldID = one.id();
    b->selectTab(three); // closing the current tab selects the kept one first
    b->closeOtherTabs(keep);
    EXPECT_EQ(urls(), (std::vector<std::string> { "keep" }));
    EXPECT_EQ(b->activeTab(), &keep);
    EXPECT_EQ(b->closed().size(), 3u);

    b->pressToastButton();
    // The closed tabs are reopened from the last one back, each directly after the current tab:
    // three, then two, then one gives one, two, three. "one" stood before "keep" and now follows
    // it.
    EXPECT_EQ(urls(), (std::vector<std::string> { "keep", "one", "two", "three" }));
    EXPECT_EQ(b->activeTab(), &keep);
    EXPECT_NE(b->tabs()[1]->id(), oldID);
    EXPECT_EQ(b->tabs()[2]->record().customTitle, "Second");
    EXPECT_TRUE(b->closed().empty());

    // With new tabs placed at the end they come back at the end, in reverse order.
    settings.set("newTabPosition", "end");
    b->closeTabsBelow(keep);
    EXPECT_EQ(b->toast(), "Closed 3 tabs");
    b->pressToastButton();
    EXPECT_EQ(urls(), (std::vector<std::string> { "keep", "three", "two", "one" }));
}

TEST_F(Archive, pins_and_favorites_are_never_archived_and_the_archive_keeps_the_newest_300)
{
    Tab& pin = add("pin", true);
    Tab& fav = add("fav");
    b->toggleFavorite(&fav);
    b->archiveTab(pin);
    b->archiveTab(fav);
    // For a pin or a favourite the call does nothing: the tab stays open as well.
    EXPECT_EQ(b->tabs().size(), 2u);
    EXPECT_TRUE(b->archive().empty());

    // Fills the archive exactly to its limit with a0 to a299, so the next tab pushes out a0.
    for (int i = 0; i < 300; ++i)
        b->archiveTab(add("a" + std::to_string(i)));
    ASSERT_EQ(b->archive().size(), 300u);
    b->archiveTab(add("a300"));
    EXPECT_EQ(b->archive().size(), 300u);
    EXPECT_EQ(name(b->archive().front()), "a1");
    EXPECT_EQ(name(b->archive().back()), "a300");
    EXPECT_TRUE(b->closed().empty()) << "archiving passes through the closed list";

    for (int i = 0; i < 5; ++i)
        add("today" + std::to_string(i));
    b->archiveTabs();
    EXPECT_EQ(b->archive().size(), 300u);
    // The archive held a1 to a300. Five more tabs push out a1 to a5.
    EXPECT_EQ(name(b->archive().front()), "a6");
    EXPECT_EQ(name(b->archive().back()), "today4");
}

TEST_F(Archive, clear_todays_tabs_and_undo)
{
    Tab& pin = add("pin", true);
    Tab& one = add("one");
    add("two");
    b->selectTab(one);
    b->archiveTabs();
    EXPECT_EQ(b->toast(), "Archived 2 tabs");
    // The current tab was archived, and the pin is not selected in its place.
    EXPECT_FALSE(b->activeTab());
    EXPECT_EQ(archivedURLs(), (std::vector<std::string> { "one", "two" }));

    b->pressToastButton();
    // No current tab: each comes back at the end, so in reverse order, none selected.
    EXPECT_EQ(urls(), (std::vector<std::string> { "pin", "two", "one" }));
    EXPECT_FALSE(b->activeTab());
    EXPECT_TRUE(b->archive().empty());

    b->selectTab(pin);
    // The order is now pin, two, one, so this closes "one" and leaves "two" to be archived.
    b->closeTabsBelow(*b->sidebarTabs().front()); // leaves one loose tab
    b->archiveTabs();
    EXPECT_EQ(b->toast(), "Archived 1 tab");
    // The pin was current and is not archived, so the selection stays.
    EXPECT_EQ(b->activeTab(), &pin);

    b->dismissToast();
    b->archiveTabs(); // nothing loose left
    EXPECT_FALSE(b->toast());
}

TEST_F(Archive, restoring_from_the_archive_selects_when_asked_and_keeps_the_custom_title)
{
    Tab& keep = add("keep");
    Tab& old = add("old");
    old.updateRecord([](TabRecord& r) { r.customTitle = "Old one"; });
    b->selectTab(keep);
    b->archiveTab(old);
    // A copy, because restoring takes the record out of the archive while its id is still needed
    // below.
    TabRecord saved = b->archive().front();
    b->restoreArchivedTab(saved, Select::Yes);
    Tab* back = b->activeTab();
    ASSERT_TRUE(back);
    EXPECT_NE(back->id(), saved.id);
    EXPECT_EQ(back->record().url, "https://old.example/");
    EXPECT_EQ(back->record().customTitle, "Old one");
    EXPECT_TRUE(b->archive().empty());

    // Undo by ids skips records no longer archived.
    b->archiveTab(*back);
    Uuid archivedID = b->archive().front().id;
    // The random id matches nothing and is passed over; the second id is still restored.
    b->undoArchive({ Uuid::random(), archivedID });
    EXPECT_EQ(b->tabs().size(), 2u);
    // Undoing does not select what it brings back, unlike a restore with Select::Yes.
    EXPECT_EQ(b->activeTab(), &keep);
    // The record left the archive with the first undo, so using its id again must not open a
    // second copy.
    b->undoArchive({ archivedID });
    EXPECT_EQ(b->tabs().size(), 2u);
}

TEST_F(Archive, moving_the_current_tab_leaves_the_space_with_its_first_loose_tab_or_pin)
{
    Uuid home = b->activeSpaceID();
    b->addSpace("There");
    Uuid there = b->activeSpaceID();
    b->selectSpace(home);
    Tab& pin = add("pin", true);
    Tab& a = add("a");
    Tab& c = add("c");
    b->selectSpace(there);
    Tab& resident = b->openTab(b->makeTab(record(there, "https://resident.example/")));
    // Gives the target space a current tab of its own, which the move must leave alone.
    b->selectTab(resident);
    b->selectSpace(home);
    b->selectTab(c);
    b->moveTabToSpace(c, there);
    EXPECT_EQ(c.record().space, there);
    // The target space keeps the current tab it had; the moved tab is not forced on it.
    EXPECT_EQ(std::find_if(b->spaces().begin(), b->spaces().end(), [&](const Space& s) { return s.id == there; })
                  ->activeTab,
        resident.id());
    EXPECT_EQ(b->activeSpaceID(), home);
    // The first loose tab takes over, although the pin was added before it.
    EXPECT_EQ(b->activeTab(), &a);
    EXPECT_TRUE(a.hasPage());

    b->moveTabToSpace(a, there);
    // With no loose tab left, the pin is next in line; once it moves too, the space has no current
    // tab.
    EXPECT_EQ(b->activeTab(), &pin);
    b->moveTabToSpace(pin, there);
    EXPECT_FALSE(b->activeTab());
    EXPECT_TRUE(pin.record().pinned);

    b->moveTabToSpace(pin, Uuid::random()); // no such space: the tab stays put
    EXPECT_EQ(pin.record().space, there);
}

TEST_F(Archive, the_housekeeping_tick_archives_tabs_left_longer_than_the_limit)
{
    settings.set("sleepMinutes", 30);
    settings.set("closeTabsAfterHours", 1);
    Tab& current = add("current");
    Tab& atLimit = add("atlimit");
    Tab& over = add("over");
    Tab& pin = add("pin", true);
    Tab& playing = add("playing");
    Tab& agent = add("agent");
    b->selectTab(current);
    // The timer fires 60 s from the window's start; shape each tab's last-seen time so it
    // is exactly at, or just over, the hour then.
    Date tick = time.now().plus(60);
    // The limit is one hour, 3600 seconds. A tab at exactly 3600 stays, and one at 3601 goes.
    atLimit.updateRecord([&](TabRecord& r) { r.lastActive = tick.plus(-3600); });
    // These four are equally old, but the pin, the playing tab and the agent's tab are exempt, so
    // "over" alone is archived.
    for (Tab* t : { &over, &pin, &playing, &agent })
        t->updateRecord([&](TabRecord& r) { r.lastActive = tick.plus(-3601); });
    playing.setPlaying(true);
    agent.setAgentOwned(true);
    time.advance(60);
    EXPECT_EQ(archivedURLs(), (std::vector<std::string> { "over" }));
    // Six tabs were added and one was archived.
    EXPECT_EQ(b->tabs().size(), 5u);

    // Sleeping turned off ("Never") leaves archiving to its own setting: the forgotten tab
    // still goes. Archiving off archives nothing.
    settings.set("sleepMinutes", 0);
    // The next tick comes 60 seconds later, when this tab has been left for 7260 seconds, well
    // over the limit.
    atLimit.updateRecord([&](TabRecord& r) { r.lastActive = tick.plus(-7200); });
    time.advance(60);
    EXPECT_EQ(archivedURLs(), (std::vector<std::string> {"over", "atlimit"}));
    settings.set("closeTabsAfterHours", 0);
    // The agent's tab loses its exemption and is past the hour by now, so the archive staying at
    // two shows that 0 turns archiving off.
    agent.setAgentOwned(false);
    time.advance(60);
    EXPECT_EQ(b->archive().size(), 2u);
}

TEST_F(Archive, clearing_the_archive_can_be_undone_behind_what_was_archived_since)
{
    for (const char* n : {"one", "two", "three"})
        b->archiveTab(add(n));
    std::vector<Uuid> before;
    for (auto& r : b->archive())
        before.push_back(r.id);

    b->clearArchive();
    EXPECT_TRUE(b->archive().empty());
    EXPECT_EQ(b->toast(), "Cleared 3 archived tabs");
    EXPECT_EQ(b->toastAction()->title, "Undo");
    // The button must still undo the clearing after another tab has been archived.
    b->archiveTab(add("later"));

    b->pressToastButton();
    std::vector<Uuid> after;
    for (auto& r : b->archive())
        after.push_back(r.id);
    ASSERT_EQ(after.size(), 4u);
    // The cleared records return in front of "later" in their old order. They keep their ids,
    // unlike tabs that are reopened.
    EXPECT_EQ(std::vector<Uuid>(after.begin(), after.begin() + 3), before);
    EXPECT_EQ(archivedURLs().back(), "later");

    // Within the cap, the oldest go first.
    b->clearArchive();
    // The four cleared records would go in front of a full archive, making four too many. The
    // oldest are dropped, which are those same four, so "new0" stays first.
    for (size_t i = 0; i < Browser::archiveLimit; ++i)
        b->archiveTab(add("new" + std::to_string(i)));
    b->pressToastButton();
    EXPECT_EQ(b->archive().size(), Browser::archiveLimit);
    EXPECT_EQ(archivedURLs().front(), "new0");
}
