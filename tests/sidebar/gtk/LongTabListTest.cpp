// Today's tabs when there are hundreds of them: rows exist only around the screen, a row that
// scrolls back into view shows (and acts for) the tab it is given, and a change redraws only
// the rows whose tab it concerns.

#include "SidebarGtkFixture.h"
#include "model/Browser.h"
#include "sidebar/gtk/SpaceTabs.h"
#include "sidebar/gtk/TabRow.h"

#include <gtkmm/adjustment.h>

#include <map>

using namespace vimek;
using namespace vimek::test;

namespace {

constexpr int tabCount = 400;

class LongTabList : public SidebarGtkFixture {
protected:
    void SetUp() override
    {
        for (int i = 0; i < tabCount; ++i)
            tabs.push_back(&add("https://t" + std::to_string(i) + ".example/", "Tab " + std::to_string(i)));
        b->selectTab(*tabs[2]);
        show(260, 640);
        page = column->activePage();
        ASSERT_TRUE(runUntil([&] { return page->todayList().filled(); })) << "the list takes all its tabs";
        settle(0.1);
    }

    // How often each row on screen has redrawn, by the tab it shows.
    std::map<const Tab*, int> updates() const
    {
        std::map<const Tab*, int> counts;
        page->todayList().forEachRow([&](TabRow& r) { counts[&r.tab()] = r.updateCount(); });
        return counts;
    }
    // The tabs whose rows redrew since `before`.
    std::vector<const Tab*> redrawnSince(const std::map<const Tab*, int>& before) const
    {
        std::vector<const Tab*> redrawn;
        for (const auto& [tab, count] : updates()) {
            auto it = before.find(tab);
            if (it == before.end() || it->second != count)
                redrawn.push_back(tab);
        }
        return redrawn;
    }
    bool itemSelected(const Tab& t) const
    {
        TabRow* r = page->row(t.id());
        return r && r->item() && (r->item()->get_state_flags() & Gtk::StateFlags::SELECTED) == Gtk::StateFlags::SELECTED;
    }

    std::vector<Tab*> tabs;
    SpaceTabs* page = nullptr;
};

} // namespace

TEST_F(LongTabList, rows_exist_only_near_the_screen_and_a_change_redraws_only_the_rows_it_concerns)
{
    const int built = page->rowsBuilt();
    EXPECT_LT(built, tabCount / 2 + 20) << "rows for the screen and a margin, not one per tab";
    EXPECT_TRUE(page->row(tabs[0]->id()));
    EXPECT_FALSE(page->row(tabs[tabCount - 1]->id())) << "the last tab is far below the screen";
    EXPECT_TRUE(itemSelected(*tabs[2]));

    // A title from the page redraws its own row and no other.
    auto before = updates();
    tabs[3]->updateRecord([](TabRecord& r) { r.title = "Renamed by the page"; });
    EXPECT_EQ(row(*tabs[3]).titleLabel().get_text(), "Renamed by the page");
    EXPECT_EQ(redrawnSince(before), (std::vector<const Tab*>{tabs[3]}));

    // Selecting another tab redraws the row left and the row selected, and no other.
    before = updates();
    b->selectTab(*tabs[7]);
    auto redrawn = redrawnSince(before);
    std::sort(redrawn.begin(), redrawn.end());
    std::vector<const Tab*> expected{tabs[2], tabs[7]};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(redrawn, expected);
    EXPECT_TRUE(itemSelected(*tabs[7]));
    EXPECT_FALSE(itemSelected(*tabs[2]));

    // A tab far below the screen changes: no row redraws, and none is made for it.
    before = updates();
    tabs[tabCount - 1]->updateRecord([](TabRecord& r) { r.title = "Out of sight"; });
    EXPECT_TRUE(redrawnSince(before).empty());

    // Closing a tab on screen leaves the rows of the others showing them; at most the tab
    // that comes into the rows' range at their far end gets a row.
    TabRow* kept = page->row(tabs[8]->id());
    b->closeTab(tabs[5]);
    EXPECT_LE(page->rowsBuilt(), built + 1);
    ASSERT_TRUE(page->row(tabs[8]->id()));
    EXPECT_EQ(&page->row(tabs[8]->id())->tab(), tabs[8]);
    EXPECT_EQ(page->row(tabs[8]->id()), kept);
    EXPECT_FALSE(page->row(tabs[5]->id()));
}

TEST_F(LongTabList, a_row_given_another_tab_by_a_scroll_shows_and_acts_for_that_tab)
{
    const int built = page->rowsBuilt();
    auto adjustment = page->todayScroller().get_vadjustment();
    adjustment->set_value(adjustment->get_upper() - adjustment->get_page_size());
    Tab& last = *tabs[tabCount - 1];
    ASSERT_TRUE(runUntil([&] { return page->row(last.id()) && page->row(last.id())->get_mapped(); }))
        << "the end of the list is on screen";
    settle(0.1);
    EXPECT_LE(page->rowsBuilt(), built + 8) << "the rows that left the screen show the tabs that came in";
    // GTK keeps rows around the selected item too (tab 2); the middle of the list has none.
    EXPECT_FALSE(page->row(tabs[100]->id()));

    TabRow& recycled = row(last);
    EXPECT_EQ(&recycled.tab(), &last);
    EXPECT_EQ(recycled.titleLabel().get_text(), "Tab 399");
    EXPECT_FALSE(recycled.selectionShown() > 0) << "a row given a background tab shows no selection";

    // The row follows its new tab's changes, and acts for it.
    last.updateRecord([](TabRecord& r) { r.title = "The last page"; });
    EXPECT_EQ(recycled.titleLabel().get_text(), "The last page");
    recycled.click(1);
    EXPECT_EQ(b->activeTab(), &last);
    EXPECT_TRUE(runUntil([&] { return itemSelected(last); }));
    EXPECT_TRUE(runUntil([&] { return recycled.selectionShown() == 1; }));
    // Its item's named actions, as a screen reader runs them, act for the new tab too.
    ASSERT_TRUE(gtk_widget_activate_action(recycled.item()->gobj(), "tab.rename", nullptr));
    EXPECT_EQ(b->renamingTab(), last.id());
    b->setRenamingTab(std::nullopt);
    const size_t open = b->tabs().size();
    ASSERT_TRUE(gtk_widget_activate_action(recycled.item()->gobj(), "tab.close", nullptr));
    EXPECT_EQ(b->tabs().size(), open - 1);
    EXPECT_FALSE(b->tab(last.id())) << "the tab the row showed last is the one closed";

    // Scrolling back gives the first tabs rows again, with their own titles.
    adjustment->set_value(0);
    ASSERT_TRUE(runUntil([&] { return page->row(tabs[5]->id()) && page->row(tabs[5]->id())->get_mapped(); }));
    EXPECT_EQ(row(*tabs[5]).titleLabel().get_text(), "Tab 5");
    EXPECT_EQ(row(*tabs[6]).titleLabel().get_text(), "Tab 6");
}
