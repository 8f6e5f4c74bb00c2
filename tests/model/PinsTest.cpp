#include "BrowserFixture.h"

using namespace vimek;
using namespace vimek::test;

class Pins : public BrowserFixture {
protected:
    std::shared_ptr<Browser> b = open();
    Tab& add(const std::string& url) { return b->openTab(b->makeTab(record(b->activeSpaceID(), url))); }
};

TEST_F(Pins, pin_favorite_and_unpin_transitions)
{
    Tab& t = add("https://www.a.example/x");
    add("https://b.example/");
    b->togglePin(&t);
    EXPECT_TRUE(t.record().pinned);
    EXPECT_EQ(t.record().homeURL, "https://www.a.example/x");
    EXPECT_EQ(b->tabs().back().get(), &t);
    EXPECT_EQ(b->toast(), "Pinned. Closing it brings it back to a.example");

    b->toggleFavorite(&t);
    EXPECT_TRUE(t.record().isFavorite());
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
    b->placeDroppedTab(fav.id(), a.id(), false, std::nullopt);
    EXPECT_EQ(b->tabs().front()->id(), fav.id());
    EXPECT_FALSE(fav.record().pinned || fav.record().favorite || fav.record().homeURL);

    Tab& inFolder = add("in folder");
    inFolder.updateRecord([&](TabRecord& r) { r.folder = folder.id; });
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
    b->moveTabToFolder(fav, here);
    EXPECT_FALSE(fav.record().pinned);
    EXPECT_FALSE(fav.record().isFavorite());
    EXPECT_EQ(fav.record().space, b->activeSpaceID());
    EXPECT_EQ(fav.record().folder, here);
    EXPECT_TRUE(b->favoriteTabs().empty());
    (void)folderID;
}
