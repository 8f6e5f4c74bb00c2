/*
 * Tests what happens when a dragged tab is let go over the parts of the sidebar. A drop is
 * described by a TabDrop and a text holding the tab's id; performTabDrop, performFolderDrop and
 * performSpaceDrop look the tab up in the window, then change its record, its place in the tab
 * list, or both. The fixture keeps one named tab of each kind, so the tests can speak of "pinned"
 * or "folder" instead of positions. The last test compares the per-space lists with the window's
 * own.
 */
#include "../model/BrowserFixture.h"
#include "sidebar/SpaceLists.h"
#include "sidebar/TabDrop.h"

using namespace vimek;
using namespace vimek::test;

namespace {

// A window with one tab of each kind in the active space, a second space, and a target
// row of each kind to drop onto.
class Drops : public BrowserFixture {
protected:
    Drops() { build(); }
    // A fresh window each time, so one table can try every case on the same starting state.
    void build()
    {
        // The old window is let go before the shared Browser state is reset. The map holds plain
        // pointers to that window's tabs, so it is emptied before new ones are stored.
        b.reset();
        Browser::resetAllForTesting();
        tabs.clear();
        b = open();
        // Adding a space also makes it the active one, which is how its id is read here. The first
        // space is then selected again so that the tabs below open there.
        b->addSpace("Other", "#CFE8D4", "leaf");
        other = b->activeSpaceID();
        b->selectSpace(b->spaces().front().id);
        b->createFolder("Reading");
        folder = b->activeSpace().folders->back().id;
        for (auto kind : {"loose", "pinned", "favorite", "folder", "rowLoose", "rowPinned", "tileFavorite"}) {
            TabRecord r = record(b->activeSpaceID(), std::string("https://") + kind + ".example/");
            std::string k = kind;
            if (k == "pinned" || k == "rowPinned")
                r.pinned = true;
            if (k == "favorite" || k == "tileFavorite") {
                r.pinned = true;
                r.favorite = true;
                r.homeURL = r.url;
                // Favorites start out under the second space, so the later space check proves that
                // a drop among ordinary tabs moves them to the active one.
                r.space = other;
            }
            if (k == "folder")
                r.folder = folder;
            tabs[k] = &b->openTab(b->makeTab(r));
        }
    }
    // The kind must be one of the names opened in build(). For another name the map would insert a
    // null pointer, which is dereferenced here.
    Uuid id(const std::string& kind) { return tabs[kind]->id(); }
    // Searches the window's whole tab list, not one section, so positions of pinned, favorite and
    // loose tabs can be compared with each other. Gives SIZE_MAX when the tab is not there.
    size_t indexOf(const std::string& kind)
    {
        for (size_t i = 0; i < b->tabs().size(); ++i)
            if (b->tabs()[i]->id() == id(kind))
                return i;
        return SIZE_MAX;
    }

    std::shared_ptr<Browser> b;
    Uuid other;
    Uuid folder;
    std::map<std::string, Tab*> tabs;
};

// The flags are listed in the order of the record checks below. For the folder and the home
// address only their presence counts, not their value.
struct Expect {
    bool pinned;
    bool favorite;
    bool inFolder;
    bool homeSet;
    // The tab the dropped one lands before; empty: at the end.
    std::string before;
};

} // namespace

TEST_F(Drops, each_target_gives_each_kind_of_tab_its_record_and_place)
{
    enum class Target { Row, PinnedRow, FavoriteTile, FavoritesGrid, PinnedBlock, ClearArea, Divider, Chip };
    struct Case {
        Target target;
        std::string dragged;
        Expect expect;
    };
    // Dropping among loose tabs ends a pin and clears the home address, but a tab in a folder
    // keeps its folder. Dropping among pins or favorites takes the tab out of its folder and sets
    // a home. A favorite dropped on the pinned block stays a favorite and moves to the end.
    const Case cases[] = {
        {Target::Row, "pinned", {false, false, false, false, "rowLoose"}},
        {Target::Row, "favorite", {false, false, false, false, "rowLoose"}},
        {Target::Row, "folder", {false, false, true, false, "rowLoose"}},
        {Target::PinnedRow, "loose", {true, false, false, true, "rowPinned"}},
        {Target::PinnedRow, "folder", {true, false, false, true, "rowPinned"}},
        {Target::FavoriteTile, "loose", {true, true, false, true, "tileFavorite"}},
        {Target::FavoriteTile, "folder", {true, true, false, true, "tileFavorite"}},
        {Target::FavoritesGrid, "pinned", {true, true, false, true, ""}},
        {Target::PinnedBlock, "folder", {true, false, false, true, ""}},
        {Target::PinnedBlock, "favorite", {true, true, false, true, ""}},
        {Target::ClearArea, "favorite", {false, false, false, false, ""}},
        {Target::ClearArea, "folder", {false, false, true, false, ""}},
        {Target::Divider, "pinned", {false, false, false, false, "loose"}},
        {Target::Chip, "favorite", {false, false, false, false, "rowLoose"}},
    };
    for (const Case& c : cases) {
        // Every drop changes records and order, so each case needs a new window. The targets are
        // made after this because they are taken from its tabs.
        build();
        auto& f = *this;
        TabDrop drop;
        switch (c.target) {
        case Target::Row: drop = TabDrop::onRow(*f.tabs["rowLoose"]); break;
        case Target::PinnedRow: drop = TabDrop::onRow(*f.tabs["rowPinned"]); break;
        case Target::FavoriteTile: drop = TabDrop::onTile(*f.tabs["tileFavorite"]); break;
        case Target::FavoritesGrid: drop = TabDrop::onFavoritesGrid(); break;
        case Target::PinnedBlock: drop = TabDrop::onPinnedBlock(); break;
        case Target::ClearArea: drop = TabDrop::onClearArea(); break;
        case Target::Divider: drop = TabDrop::onTodayDivider(*f.b); break;
        case Target::Chip: drop = TabDrop::onChip(*f.tabs["rowLoose"]); break;
        }
        SCOPED_TRACE(c.dragged + " onto target " + std::to_string(static_cast<int>(c.target)));
        ASSERT_TRUE(performTabDrop(*f.b, drop, f.id(c.dragged).string()));
        const TabRecord& r = f.tabs[c.dragged]->record();
        EXPECT_EQ(r.pinned, c.expect.pinned);
        EXPECT_EQ(r.isFavorite(), c.expect.favorite);
        EXPECT_EQ(r.folder.has_value(), c.expect.inFolder);
        EXPECT_EQ(r.homeURL.has_value(), c.expect.homeSet);
        // A tab that ends up as a favorite may keep another space, so its space is not compared.
        if (!c.expect.favorite) {
            EXPECT_EQ(r.space, f.b->activeSpaceID());
        }
        if (c.expect.before.empty()) {
            EXPECT_EQ(f.indexOf(c.dragged), f.b->tabs().size() - 1);
        } else {
            EXPECT_EQ(f.indexOf(c.dragged) + 1, f.indexOf(c.expect.before));
        }
    }
}

TEST_F(Drops, text_that_names_no_tab_of_this_window_is_refused_and_moves_nothing)
{
    std::vector<std::string> order;
    for (auto& t : b->tabs())
        order.push_back(t->record().url);
    // A drag is under way here so that the check after the loop can show that refused drops still
    // end it.
    b->setDraggingTab(id("loose"));
    // The texts are an address of a tab that is open, nothing, a well-formed id that no tab has,
    // and a real id with a trailing space. The last shows that the id must match without trimming.
    for (std::string text : {std::string("https://loose.example/"), std::string(""), Uuid::random().string(),
             id("loose").string() + " "}) {
        EXPECT_FALSE(performTabDrop(*b, TabDrop::onClearArea(), text)) << text;
        EXPECT_FALSE(performFolderDrop(*b, folder, text)) << text;
        EXPECT_FALSE(performSpaceDrop(*b, other, text)) << text;
    }
    EXPECT_FALSE(b->draggingTab());
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(b->tabs()[i]->record().url, order[i]);
}

TEST_F(Drops, lower_case_uuid_text_is_read_and_a_tab_dropped_on_itself_stays)
{
    std::string lower = id("loose").string();
    // std::tolower needs a value that fits an unsigned char, hence the inner cast.
    for (auto& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    size_t before = indexOf("rowLoose");
    // A drop onto itself counts as accepted, although nothing moves.
    EXPECT_TRUE(performTabDrop(*b, TabDrop::onRow(*tabs["rowLoose"]), id("rowLoose").string()));
    EXPECT_EQ(indexOf("rowLoose"), before);
    EXPECT_TRUE(performTabDrop(*b, TabDrop::onClearArea(), lower));
    EXPECT_EQ(indexOf("loose"), b->tabs().size() - 1);
}

TEST_F(Drops, the_divider_of_an_empty_list_appends)
{
    auto& f = *this;
    // Pinning both loose tabs leaves today's list empty, as the tab in the folder is not part of
    // it. The divider then has no first tab to aim at, so the drop goes to the end and still ends
    // the pin.
    for (auto kind : {"loose", "rowLoose"})
        f.b->togglePin(f.tabs[kind]);
    f.tabs["folder"]->updateRecord([&](TabRecord& r) { r.folder = f.folder; });
    ASSERT_TRUE(f.b->sidebarTabs().empty());
    EXPECT_FALSE(TabDrop::onTodayDivider(*f.b).target);
    EXPECT_TRUE(performTabDrop(*f.b, TabDrop::onTodayDivider(*f.b), f.id("pinned").string()));
    EXPECT_EQ(f.indexOf("pinned"), f.b->tabs().size() - 1);
    EXPECT_FALSE(f.tabs["pinned"]->record().pinned);
}

TEST_F(Drops, folder_drop_files_an_unpinned_tab_and_space_drop_moves_with_a_toast)
{
    size_t place = indexOf("pinned");
    EXPECT_TRUE(performFolderDrop(*b, folder, id("pinned").string()));
    EXPECT_EQ(tabs["pinned"]->record().folder, folder);
    EXPECT_FALSE(tabs["pinned"]->record().pinned);
    // Filing into a folder changes the record but not the place in the window's list.
    EXPECT_EQ(indexOf("pinned"), place);

    Uuid active = b->activeSpaceID();
    EXPECT_TRUE(performSpaceDrop(*b, other, id("loose").string()));
    EXPECT_EQ(tabs["loose"]->record().space, other);
    EXPECT_EQ(b->toast(), "Moved to Other");
    EXPECT_EQ(b->activeSpaceID(), active);

    // The first toast has to go, or the check below would find it instead of showing that no new
    // one appeared.
    b->dismissToast();
    EXPECT_TRUE(performSpaceDrop(*b, other, id("loose").string()));
    EXPECT_FALSE(b->toast()) << "a tab already in the space shows no toast";
}

TEST_F(Drops, space_lists_of_the_active_space_match_the_windows_own)
{
    auto lists = spaceLists(*b, b->activeSpaceID());
    EXPECT_EQ(lists.pinned, b->pinnedTabs());
    EXPECT_EQ(lists.loose, b->sidebarTabs());
    ASSERT_EQ(lists.folders.size(), 1u);
    EXPECT_EQ(lists.folders[0].second, std::vector<Tab*>{tabs["folder"]});
    // A tab whose folder is gone counts as today's tab.
    b->emptyFolder(folder);
    EXPECT_EQ(spaceLists(*b, b->activeSpaceID()).loose, b->sidebarTabs());
    // An unknown space id gives an empty list, not a failure.
    EXPECT_TRUE(spaceLists(*b, Uuid::random()).loose.empty());
}
