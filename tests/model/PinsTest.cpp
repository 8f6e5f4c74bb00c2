/*
 * Pins, favorites, folders and renames are mostly kept as fields of a tab's record, and folders as
 * a list in its space. The tests call the window's commands and then read the record, the order of
 * `tabs()` and the toast. Where a state is awkward to reach by commands, they write it straight
 * into the record with `updateRecord` first. A tab's home address goes with being pinned: pinning
 * sets it, and unpinning or ending a favorite clears it.
 */
#include "BrowserFixture.h"

using namespace vimek;
using namespace vimek::test;

class Pins : public BrowserFixture {
protected:
    // The window is opened after the base class is built and before the test body runs, so each
    // test begins with one ordinary window.
    std::shared_ptr<Browser> b = open();
    // The new tab is opened without being selected; tests that depend on the current tab select it
    // themselves.
    Tab& add(const std::string& url) { return b->openTab(b->makeTab(record(b->activeSpaceID(), url))); }
};

TEST_F(Pins, pin_favorite_and_unpin_transitions)
{
    Tab& t = add("https://www.a.example/x");
    add("https://b.example/");
    b->togglePin(&t);
    EXPECT_TRUE(t.record().pinned);
    EXPECT_EQ(t.record().homeURL, "https://www.a.example/x");
    // The tab was opened first, so pinning has moved it behind the ordinary one.
    EXPECT_EQ(b->tabs().back().get(), &t);
    EXPECT_EQ(b->toast(), "Pinned. Closing it brings it back to a.example");

    b->toggleFavorite(&t);
    EXPECT_TRUE(t.record().isFavorite());
    // Another space is made current so that the unpinned favorite has somewhere to go other than
    // the space it was opened in.
    b->addSpace("Other");
    b->togglePin(&t); // an unpinned favorite becomes an ordinary tab of the space shown
    EXPECT_FALSE(t.record().pinned || t.record().favorite || t.record().homeURL);
    EXPECT_EQ(t.record().space, b->activeSpaceID());
    EXPECT_EQ(b->toast(), "Unpinned");
}

TEST_F(Pins, dropping_applies_the_target_rows_flags)
{
    Tab& a = add("a");
    Tab& fav = add("fav");
    TabFolder folder;
    b->updateSpace(b->activeSpaceID(), [&](Space& s) { s.folders = std::vector<TabFolder>{folder}; });
    fav.updateRecord([](TabRecord& r) {
        r.favorite = true;
        r.pinned = true;
        r.homeURL = "fav";
    });
    // The drop lands before `a`, an ordinary row, so the tab takes the front place and loses all
    // three marks: pinned, favorite and home.
    b->placeDroppedTab(fav.id(), a.id(), false, std::nullopt);
    EXPECT_EQ(b->tabs().front()->id(), fav.id());
    EXPECT_FALSE(fav.record().pinned || fav.record().favorite || fav.record().homeURL);

    Tab& inFolder = add("in folder");
    inFolder.updateRecord([&](TabRecord& r) { r.folder = folder.id; });
    // There is no row to drop before here, and the two `true` values ask for a pinned favorite.
    // The tab then leaves its folder and takes its current address as home.
    b->placeDroppedTab(inFolder.id(), std::nullopt, true, true);
    EXPECT_TRUE(inFolder.record().isFavorite());
    EXPECT_FALSE(inFolder.record().folder);
    EXPECT_EQ(inFolder.record().homeURL, "in folder");
}

TEST_F(Pins, moving_a_favorite_into_a_folder_ends_the_favorite)
{
    Tab& fav = add("fav");
    b->toggleFavorite(&fav);
    b->createFolder("Reading");
    Uuid folderID = b->activeSpace().folders->back().id;
    b->addSpace("Elsewhere");
    b->createFolder("Here");
    Uuid here = b->activeSpace().folders->back().id;
    // The folder is in the space shown, not in the one where the favorite was opened. The tab has
    // to change its space together with its folder, or it would point to a folder its space does
    // not have.
    b->moveTabToFolder(fav, here);
    EXPECT_FALSE(fav.record().pinned);
    EXPECT_FALSE(fav.record().isFavorite());
    EXPECT_EQ(fav.record().space, b->activeSpaceID());
    EXPECT_EQ(fav.record().folder, here);
    EXPECT_TRUE(b->favoriteTabs().empty());
    (void)folderID;
}

TEST_F(Pins, back_to_the_pinned_page_navigates_and_selects_other_tabs)
{
    Tab& current = add("https://current.example/");
    Tab& pin = add("https://home.example/away");
    b->togglePin(&pin);
    // Pinning took the current address as home, so the home is changed by hand to make going back
    // a real move.
    pin.updateRecord([](TabRecord& r) { r.homeURL = "https://home.example/"; });
    b->selectTab(current);
    b->backToPinnedPage(pin);
    EXPECT_EQ(pin.record().url, "https://home.example/");
    EXPECT_EQ(b->activeTab(), &pin);

    pin.updateRecord([](TabRecord& r) { r.url = "https://home.example/again"; });
    b->backToPinnedPage(pin); // already current: navigates only
    EXPECT_EQ(pin.record().url, "https://home.example/");
    // The record alone could change without any loading, so the fake page's list of loaded
    // addresses is checked as well.
    EXPECT_EQ(static_cast<FakePage*>(pin.page())->loadedURLs.back(), "https://home.example/");

    b->backToPinnedPage(current); // no home: nothing
    EXPECT_EQ(current.record().url, "https://current.example/");
    EXPECT_EQ(b->activeTab(), &pin);

    pin.updateRecord([](TabRecord& r) { r.url = "https://www.new.example/page"; });
    // The home now becomes the address the pin is showing. It is the reverse of going back, which
    // makes the address follow the home.
    b->setPinHome(pin);
    EXPECT_EQ(pin.record().homeURL, "https://www.new.example/page");
    EXPECT_EQ(b->toast(), "This pin now comes back to new.example");
}

TEST_F(Pins, a_duplicate_is_a_fresh_loose_tab_after_its_source)
{
    Tab& fav = add("https://fav.example/");
    add("https://after.example/");
    b->toggleFavorite(&fav);
    fav.updateRecord([](TabRecord& r) { r.customTitle = "Mine"; });
    b->duplicateTab(&fav);
    ASSERT_EQ(b->tabs().size(), 3u);
    // The copy sits between its source and the tab that followed it. It takes the address but gets
    // its own id, and none of the marks nor the custom title come along.
    Tab& copy = *b->tabs()[1];
    EXPECT_EQ(b->activeTab(), &copy);
    EXPECT_NE(copy.id(), fav.id());
    EXPECT_EQ(copy.record().url, "https://fav.example/");
    EXPECT_FALSE(copy.record().pinned || copy.record().favorite || copy.record().customTitle || copy.record().homeURL);

    // A tab with an empty address has nothing to copy. The count of 4 is the three tabs from
    // before plus this one.
    Tab& blank = add("");
    b->duplicateTab(&blank);
    EXPECT_EQ(b->tabs().size(), 4u);
}

TEST_F(Pins, folder_edits_fold_rename_exactly_and_remove)
{
    b->createFolder("Reading");
    b->createFolder("Other");
    Uuid id = b->activeFolders()[0].id;
    Tab& inside = add("https://in.example/");
    inside.updateRecord([&](TabRecord& r) { r.folder = id; });
    EXPECT_TRUE(isUnpinnedTabInFolder(inside, id));
    b->togglePin(&inside);
    EXPECT_FALSE(isUnpinnedTabInFolder(inside, id)) << "a pin keeps its folder but is not listed in it";

    Uuid space = b->activeSpaceID();
    b->updateSpace(space, [&](Space& s) { s.toggleFolder(id); });
    EXPECT_TRUE(b->activeFolders()[0].collapsed);
    b->updateSpace(space, [&](Space& s) { s.toggleFolder(id); });
    EXPECT_FALSE(b->activeFolders()[0].collapsed);
    // A folder keeps the name exactly as given, spaces included, whereas `renameTab` trims a tab's
    // title.
    b->updateSpace(space, [&](Space& s) { s.renameFolder(id, "  spaced  "); });
    EXPECT_EQ(b->activeFolders()[0].name, "  spaced  ");
    b->updateSpace(space, [&](Space& s) { s.removeFolder(id); });
    ASSERT_EQ(b->activeFolders().size(), 1u);
    EXPECT_EQ(b->activeFolders()[0].name, "Other");

    Space bare;
    // `folders` is optional, and a space that never had any must not end up with an empty list
    // just because an unknown id was looked for.
    bare.removeFolder(id);
    bare.toggleFolder(id);
    EXPECT_FALSE(bare.folders) << "a space without folders stays without";
}

TEST_F(Pins, renaming_reveals_a_hiding_column_and_selecting_a_tab_hides_it_again)
{
    Tab& t = add("https://a.example/");
    Tab& other = add("https://b.example/");
    b->selectTab(t);

    settings.set("autoHideColumn", true);
    b->startRename(t);
    EXPECT_EQ(b->renamingTab(), t.id());
    EXPECT_TRUE(b->revealColumn());
    EXPECT_FALSE(settings.value("revealColumn")) << "the reveal is the window's, never a stored setting";

    // Spaces, tabs and line breaks are cut from both ends, and the rename ends with it. A title of
    // nothing but such characters, as in the next call, removes the custom title instead of
    // storing an empty one.
    b->renameTab(t, "  \n Mine \t");
    EXPECT_EQ(t.record().customTitle, "Mine");
    EXPECT_FALSE(b->renamingTab());
    b->renameTab(t, " \n ");
    EXPECT_FALSE(t.record().customTitle);

    // Choosing another tab ends the reveal that the rename began, although the rename itself was
    // already over.
    b->selectTab(other);
    EXPECT_FALSE(b->revealColumn());

    settings.set("autoHideColumn", false);
    b->startRename(other);
    EXPECT_FALSE(b->revealColumn()) << "a column that stays shown needs no reveal";

    settings.set("layout", "top");
    // The rename begun just above is still open, and it has to be cleared so that the check below
    // speaks only of the refused one.
    b->setRenamingTab(std::nullopt);
    b->startRename(other);
    EXPECT_FALSE(b->renamingTab());
    EXPECT_EQ(b->toast(), "Rename works in the side column. Unfold it with Ctrl+Shift+S.");
}
