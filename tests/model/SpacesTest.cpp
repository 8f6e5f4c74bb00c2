/*
 * Checks how a window adds, steps through, deletes and restores its spaces, and which data store
 * each one uses. The tests change the spaces through the window, then read the list, the active id
 * and the toast. A space just added is the active one, and several tests rely on that to fetch its
 * id. A deleted space comes back through the button on the toast.
 */
#include "BrowserFixture.h"

using namespace vimek;
using namespace vimek::test;

class Spaces : public BrowserFixture {
protected:
    std::shared_ptr<Browser> b = open();
};

TEST_F(Spaces, new_spaces_take_palette_colours_names_and_icons_in_order)
{
    // The window starts with one space, so the new ones sit at index 1 to 3 and are called Space 2
    // to Space 4.
    for (int i = 0; i < 3; ++i)
        b->addSpace();
    ASSERT_EQ(b->spaces().size(), 4u);
    const char* colours[] = {"#F1D6DC", "#D8E4F4", "#EFE3C4"};
    const char* icons[] = {"doc.text", "bookmark", "star"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(b->spaces()[i + 1].color, colours[i]);
        EXPECT_EQ(b->spaces()[i + 1].name, "Space " + std::to_string(i + 2));
        EXPECT_EQ(b->spaces()[i + 1].icon, icons[i]);
    }
    EXPECT_TRUE(b->editingSpace());
    EXPECT_EQ(b->activeSpaceID(), b->spaces().back().id);

    // A lower-case colour counts as the palette's; with all eight used, count mod 8.
    b->updateSpace(b->spaces()[0].id, [](Space& s) { s.color = "#e3d8f1"; });
    // Five more make nine. The one at index 8 is added when eight exist, and 8 mod 8 is 0, the
    // first palette colour again.
    for (int i = 0; i < 5; ++i)
        b->addSpace("n");
    EXPECT_EQ(b->spaces()[4].color, "#CFE8D4");
    EXPECT_EQ(b->spaces()[8].color, Browser::spacePalette()[8 % 8]);
}

TEST_F(Spaces, a_new_space_announces_the_open_editor_with_the_switch)
{
    // Views redraw on the change signal; the last announcement of addSpace must already
    // show the new space as active with its editor open, or the editor never appears.
    std::vector<std::pair<Uuid, bool>> seen;
    // Both values are read inside the handler, so an entry holds what a view would see at that
    // moment, not the state after addSpace() has returned.
    b->signalChanged().connect([&] { seen.emplace_back(b->activeSpaceID(), b->editingSpace()); });
    b->addSpace();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().first, b->spaces().back().id);
    EXPECT_TRUE(seen.back().second);

    // Going to another space closes the editor of the new one.
    b->selectSpace(b->spaces().front().id);
    EXPECT_FALSE(b->editingSpace());

    // A space given a name opens no editor.
    b->setEditingSpace(false);
    // Drops the earlier announcements, so back() can only come from adding the named space.
    seen.clear();
    b->addSpace("Named");
    ASSERT_FALSE(seen.empty());
    EXPECT_FALSE(seen.back().second);
}

TEST_F(Spaces, stepping_does_not_wrap_and_sets_the_direction)
{
    b->addSpace("two");
    b->addSpace("three");
    // The third space is active after the two additions, so a step forward has nowhere to go.
    b->stepSpace(1);
    EXPECT_EQ(b->activeSpaceID(), b->spaces()[2].id);
    b->selectSpace(b->spaces()[0].id);
    // Going from index 2 to 0 counts as backward, although selectSpace() did it and not a step.
    EXPECT_EQ(b->spaceStepDirection(), -1);
    b->stepSpace(-1);
    EXPECT_EQ(b->activeSpaceID(), b->spaces()[0].id);
    b->stepSpace(2);
    EXPECT_EQ(b->spaceStepDirection(), 1);
}

TEST_F(Spaces, delete_and_undo_restore_place_tabs_and_ids)
{
    Uuid first = b->activeSpaceID();
    b->addSpace("Work");
    Uuid work = b->activeSpaceID();
    b->addSpace("Last");
    b->selectSpace(work);
    Tab& t1 = b->openTab(b->makeTab(record(work, "https://1.example/")));
    Tab& t2 = b->openTab(b->makeTab(record(work, "https://2.example/")));
    Tab& fav = b->openTab(b->makeTab(record(work, "https://fav.example/")));
    // A favorite outlives the space it was opened in, so the toast counts two of the three tabs
    // and one remains after the delete.
    fav.updateRecord([](TabRecord& r) { r.favorite = true; });
    // The ids are copied now, because the references cannot be relied on once the window has let
    // go of the tabs.
    Uuid id1 = t1.id(), id2 = t2.id();
    b->selectTab(t1);

    b->deleteSpace(work);
    EXPECT_EQ(b->spaces().size(), 2u);
    EXPECT_EQ(b->activeSpaceID(), first);
    EXPECT_EQ(b->tabs().size(), 1u);
    EXPECT_EQ(b->toast(), "Deleted Work and its 2 tabs");
    // The deleted tabs do not enter the closed list; undoing the delete is what brings them back.
    EXPECT_TRUE(b->closed().empty());

    b->pressToastButton();
    ASSERT_EQ(b->spaces().size(), 3u);
    EXPECT_EQ(b->spaces()[1].id, work);
    EXPECT_EQ(b->activeSpaceID(), work);
    ASSERT_EQ(b->tabs().size(), 3u);
    // The favorite stayed in the window and so holds index 0; the restored tabs follow it in their
    // old order.
    EXPECT_EQ(b->tabs()[1]->id(), id1);
    EXPECT_EQ(b->tabs()[2]->id(), id2);
}

TEST_F(Spaces, delete_counts_and_refusals)
{
    // A window has to keep at least one space, so this call changes nothing.
    b->deleteSpace(b->activeSpaceID()); // the only space
    EXPECT_EQ(b->spaces().size(), 1u);
    b->addSpace("One tab");
    b->openTab(b->makeTab(record(b->activeSpaceID(), "x")));
    b->deleteSpace(b->activeSpaceID());
    EXPECT_EQ(b->toast(), "Deleted One tab and its 1 tab");
    b->addSpace("Empty");
    b->deleteSpace(b->activeSpaceID());
    EXPECT_EQ(b->toast(), "Deleted Empty and its 0 tabs");
}

TEST_F(Spaces, each_space_with_its_own_data_gets_its_own_store)
{
    b->addSpace("Own");
    Uuid own = b->activeSpaceID();
    b->updateSpace(own, [](Space& s) { s.separateProfile = true; });
    Tab& ownTab = b->openTab(b->makeTab(record(own, "https://own.example/")));
    Tab& plainTab = b->openTab(b->makeTab(record(b->spaces()[0].id, "https://plain.example/")));
    // Selecting loads the pages whose stores are read below; storeOf dereferences page().
    b->selectTab(ownTab);
    b->selectTab(plainTab);
    auto storeOf = [](Tab& t) { return static_cast<FakeDataStore*>(static_cast<FakePage*>(t.page())->store.get()); };
    EXPECT_EQ(storeOf(ownTab)->tag, own.string());
    EXPECT_EQ(storeOf(plainTab)->tag, "default");
    EXPECT_EQ(b->dataStoreForSpace(own), b->dataStoreForSpace(own));
    // The page and both lookups share one store, so the provider was asked for a space's store a
    // single time.
    EXPECT_EQ(dataStores.spaceRequests, 1);

    auto p = open(Privacy::Private);
    // In a private window the flag has no effect: the space stays on the window's own store, which
    // is not persistent.
    p->updateSpace(p->activeSpaceID(), [](Space& s) { s.separateProfile = true; });
    EXPECT_TRUE(p->usesWindowDataStore(p->activeSpaceID()));
    EXPECT_FALSE(p->dataStoreForSpace(p->activeSpaceID())->isPersistent());
}
