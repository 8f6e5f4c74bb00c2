/*
 * Checks what the start page lists and how it behaves in a window. History entries are fed one by
 * one into VisitedLists, which yields the frequent and recent sites; bookmark trees are flattened
 * into links and cut into rows. Plain functions decide tile counts, tips and search text. The
 * StartPageWindow tests use a Browser to check pinned tiles and opening bookmarks.
 */
#include "window/BookmarkMenus.h"
#include "window/StartLists.h"

#include "../model/BrowserFixture.h"

#include <gtest/gtest.h>

using namespace vimek;
using namespace vimek::test;

namespace {

// The default title makes an entry count as titled, so tests name a title only when it matters.
HistoryEntry entry(std::string url, std::int64_t visits, double last, std::string title = "T")
{
    return {std::move(url), std::move(title), visits, Date{last}};
}

std::vector<std::string> urls(const std::vector<HistoryEntry>& entries)
{
    std::vector<std::string> out;
    for (const auto& e : entries)
        out.push_back(e.url);
    return out;
}

// Adds entries in the order given, which need not be sorted; the lists have to do the ordering
// themselves.
VisitedLists listsOf(const std::vector<HistoryEntry>& entries)
{
    VisitedLists lists;
    for (const auto& e : entries)
        lists.add(e);
    return lists;
}

} // namespace

TEST(StartLists, frequent_sites_go_by_visits_then_by_the_last_visit_and_untitled_never_show)
{
    // a-old and a-new tie at 5 visits, so the later visit, 200 against 100, puts a-new first. The
    // untitled entry has the most visits and the latest one, so it would lead if it were counted.
    auto lists = listsOf({entry("c", 3, 300), entry("a-old", 5, 100), entry("untitled", 50, 900, ""),
        entry("a-new", 5, 200)});
    EXPECT_EQ(urls(lists.frequentlyVisited()), (std::vector<std::string>{"a-new", "a-old", "c"}));
    // All three titled sites are among the first four frequent ones, which leaves nothing for the
    // recent list.
    EXPECT_EQ(urls(lists.recentlyVisited()), std::vector<std::string>{});

    EXPECT_TRUE(listsOf({}).frequentlyVisited().empty());
    EXPECT_TRUE(listsOf({}).recentlyVisited().empty());
}

TEST(StartLists, recent_sites_leave_out_only_the_first_four_frequent_ones)
{
    // Ten titled sites: s0 visited most and longest ago, s9 least and last.
    std::vector<HistoryEntry> history;
    // Visits fall from 100 to 91 while the last visit rises from 1000 to 1009, so the two orders
    // are exactly opposite. The frequent list stops at eight and the recent one at five.
    for (int i = 0; i < 10; ++i)
        history.push_back(entry("s" + std::to_string(i), 100 - i, 1000 + i));
    auto lists = listsOf(history);
    EXPECT_EQ(urls(lists.frequentlyVisited()),
        (std::vector<std::string>{"s0", "s1", "s2", "s3", "s4", "s5", "s6", "s7"}));
    // s4 to s7 may show in both lists; s0 to s3 never show twice.
    EXPECT_EQ(urls(lists.recentlyVisited()), (std::vector<std::string>{"s9", "s8", "s7", "s6", "s5"}));

    // The newest sites are also the most visited: the recent list reaches further back.
    std::vector<HistoryEntry> busy;
    // Here visits and dates rise together, so b9 to b6 are the first four frequent sites and are
    // left out of the recent list. Keeping just the five newest entries would leave only b5; nine
    // have to be considered to fill five places.
    for (int i = 0; i < 10; ++i)
        busy.push_back(entry("b" + std::to_string(i), i, 1000 + i));
    EXPECT_EQ(urls(listsOf(busy).recentlyVisited()), (std::vector<std::string>{"b5", "b4", "b3", "b2", "b1"}));
}

TEST(StartLists, the_frequent_section_shows_four_tiles_under_pins_and_eight_without)
{
    struct Case {
        bool pins;
        size_t frequent, shown;
    };
    // The limit is 4 with pins and 8 without, and fewer sites give fewer tiles: 3 stay 3.
    for (auto c : {Case{true, 8, 4}, Case{false, 8, 8}, Case{true, 3, 3}, Case{false, 0, 0}})
        EXPECT_EQ(frequentTileCount(c.pins, c.frequent), c.shown) << c.pins << " " << c.frequent;
}

TEST(StartLists, bookmark_links_come_in_tree_order_at_most_twelve_in_rows_of_three)
{
    // 13 links spread over nested folders.
    std::vector<Bookmark> tree;
    int n = 0;
    // Numbers the links in the order they are made. The tree below is built in reading order, so
    // the titles also give the expected order: L1, then L2 to L8 inside Outer with L3 to L7 in
    // Inner, then L9 to L13.
    auto next = [&n] { ++n; return Bookmark::link("https://e.test/" + std::to_string(n), "L" + std::to_string(n)); };
    tree.push_back(next());
    Bookmark outer = Bookmark::folder("Outer");
    outer.children->push_back(next());
    Bookmark inner = Bookmark::folder("Inner");
    for (int i = 0; i < 5; ++i)
        inner.children->push_back(next());
    outer.children->push_back(inner);
    outer.children->push_back(next());
    // push_back copies the folder, so its children have to be in place before it joins the tree.
    tree.push_back(outer);
    tree.push_back(Bookmark::folder("Empty"));
    for (int i = 0; i < 5; ++i)
        tree.push_back(next());
    // One more than the limit of twelve, so that the cut is really tested: L13 must be missing.
    ASSERT_EQ(n, 13);

    auto links = startBookmarks(tree);
    ASSERT_EQ(links.size(), 12u);
    for (size_t i = 0; i < links.size(); ++i)
        EXPECT_EQ(links[i].title, "L" + std::to_string(i + 1));
    auto rows = bookmarkRows(links);
    ASSERT_EQ(rows.size(), 4u);
    for (const auto& row : rows)
        EXPECT_EQ(row.size(), 3u);

    // Seven links fill two rows of three and leave one over; the last row stays short and is not
    // padded.
    std::vector<Bookmark> seven(links.begin(), links.begin() + 7);
    std::vector<size_t> sizes;
    for (const auto& row : bookmarkRows(seven))
        sizes.push_back(row.size());
    EXPECT_EQ(sizes, (std::vector<size_t>{3, 3, 1}));
    EXPECT_TRUE(bookmarkRows({}).empty());
}

TEST(StartLists, tips_and_the_search_text_follow_the_window)
{
    // Tips show only when all three flags are false; each one alone hides them.
    EXPECT_TRUE(showsStartTips(false, false, false));
    EXPECT_FALSE(showsStartTips(true, false, false));
    EXPECT_FALSE(showsStartTips(false, true, false));
    EXPECT_FALSE(showsStartTips(false, false, true));

    struct Case {
        bool ai, isPrivate;
        const char* engine;
        const char* text;
        const char* symbol;
    };
    // Asking needs AI on and a window that is not private. The second row has AI on but is
    // private, so it falls back to the text that names the search engine and to the plain symbol.
    for (auto c : {Case{true, false, "Google", "Search, enter an address, or ask", "sparkle.magnifyingglass"},
             Case{true, true, "Google", "Search Google or enter an address", "magnifyingglass"},
             Case{false, false, "DuckDuckGo", "Search DuckDuckGo or enter an address", "magnifyingglass"},
             Case{false, true, "Kagi", "Search Kagi or enter an address", "magnifyingglass"}}) {
        auto look = startSearchLook(c.ai, c.isPrivate, c.engine);
        EXPECT_EQ(look.text, c.text) << c.ai << c.isPrivate;
        EXPECT_EQ(look.symbol, c.symbol);
        EXPECT_EQ(look.canAsk, c.ai && !c.isPrivate);
    }
    EXPECT_EQ(glanceTipText("shift"), "Shift-click any link");
    EXPECT_EQ(glanceTipText("option"), "Alt-click any link");
    EXPECT_EQ(glanceTipText(""), "Alt-click any link");
}

class StartPageWindow : public BrowserFixture {};

TEST_F(StartPageWindow, two_favorites_and_nine_pins_make_eight_tiles_favorites_first)
{
    auto b = open();
    std::vector<Tab*> made;
    for (int i = 0; i < 11; ++i) {
        b->openURL("https://site" + std::to_string(i) + ".test/", NewTab::Yes);
        // A tab opened with NewTab::Yes becomes the current one, so activeTab gives the tab just
        // made and made[i] matches site i.
        made.push_back(b->activeTab());
    }
    b->toggleFavorite(made[0]);
    b->toggleFavorite(made[1]);
    for (int i = 2; i < 11; ++i)
        b->togglePin(made[i]);
    // A renamed pin shows the name it was given, even an empty one; a pin shows its home.
    made[2]->updateRecord([](TabRecord& r) { r.customTitle = ""; });
    made[3]->updateRecord([](TabRecord& r) { r.homeURL = "https://home.test/"; });

    // Two favorites and nine pins are eleven candidates; the first eight fill the tiles, so
    // made[8] to made[10] are left out.
    auto tiles = pinnedTiles(*b);
    ASSERT_EQ(tiles.size(), 8u);
    EXPECT_EQ(tiles[0].tab, made[0]->id());
    EXPECT_EQ(tiles[1].tab, made[1]->id());
    EXPECT_EQ(tiles[2].tab, made[2]->id());
    EXPECT_EQ(tiles[2].title, "");
    EXPECT_EQ(tiles[3].url, "https://home.test/");
    EXPECT_EQ(tiles[7].tab, made[7]->id());
}

TEST_F(StartPageWindow, bookmarks_open_in_place_and_script_links_open_nothing)
{
    auto b = open();
    EXPECT_TRUE(openBookmark(*b, Bookmark::link("https://a.test/", "A"), NewTab::No));
    ASSERT_EQ(b->tabs().size(), 1u); // no current tab: a new one
    // Now there is a current tab, so NewTab::No changes its address and the count stays at 1.
    EXPECT_TRUE(openBookmark(*b, Bookmark::link("https://b.test/", "B"), NewTab::No));
    ASSERT_EQ(b->tabs().size(), 1u);
    EXPECT_EQ(b->activeTab()->record().url, "https://b.test/");
    EXPECT_TRUE(openBookmark(*b, Bookmark::link("https://c.test/", "C"), NewTab::Yes));
    EXPECT_EQ(b->tabs().size(), 2u);

    // The second link has a leading space and mixed case, so comparing the raw text with
    // "javascript:" would let it through.
    for (const char* script : {"javascript:alert(1)", " JavaScript:void(0)"})
        EXPECT_FALSE(openBookmark(*b, Bookmark::link(script, "evil"), NewTab::No)) << script;
    EXPECT_FALSE(openBookmark(*b, Bookmark::folder("F"), NewTab::No));
    // The refused links and the folder left everything alone: still two tabs, with the last good
    // address in the current one.
    EXPECT_EQ(b->tabs().size(), 2u);
    EXPECT_EQ(b->activeTab()->record().url, "https://c.test/");
}
