/*
 * Exercises the Bookmarks store on a real file in a temporary directory: adding, renaming, moving,
 * removing and merging an import. A test opens a loaded store through the fixture, changes it, and
 * checks the tree in memory, the announcements made through itemsChanged, and the JSON on disk.
 * Writes are handed over and finished later, so the file is looked at after a flush. Several tests
 * delete or copy the file first, to tell whether a call wrote anything.
 */
#include "LibraryTestSupport.h"
#include "TempDir.h"

#include "library/Bookmarks.h"

#include <gtest/gtest.h>

using namespace vimek;

namespace {

// The directory and the log belong to the fixture and the stores to the test bodies, so a store is
// destroyed before the alerts it points to and before its file's directory.
struct BookmarksFixture : ::testing::Test {
    test::TempDir dir;
    test::AlertLog log;

    std::filesystem::path file() const { return dir / "bookmarks.json"; }
    // A store whose file has been read, as the running browser has it once started.
    std::unique_ptr<Bookmarks> open()
    {
        auto store = std::make_unique<Bookmarks>(file(), &log.alerts);
        test::waitForLoad(*store);
        return store;
    }

    // The file as it is once every handed-over write is done.
    static nlohmann::json written(Bookmarks& store, const std::filesystem::path& path)
    {
        store.flush();
        return test::fileJson(path);
    }
};

// Gives the titles of one level in order. Children aren't visited, so a nested list is passed in
// by itself.
std::vector<std::string> titles(const std::vector<Bookmark>& nodes)
{
    std::vector<std::string> result;
    for (const auto& node : nodes)
        result.push_back(node.title);
    return result;
}

using Titles = std::vector<std::string>;

} // namespace

TEST_F(BookmarksFixture, AddGoesLastAndUsesTheAddressForAnEmptyTitle)
{
    auto store = open();
    int changes = 0;
    store->itemsChanged().connect([&] { ++changes; });
    EXPECT_TRUE(store->add("https://a.example/", "A"));
    EXPECT_TRUE(store->add("https://b.example/", ""));
    EXPECT_TRUE(store->addFolder("Work"));
    // The id is copied out, so it stays good while the list goes on changing.
    Uuid work = store->items()[2].id;
    EXPECT_TRUE(store->add("https://c.example/", "C", work));
    EXPECT_TRUE(store->addFolder("", work));

    EXPECT_EQ(titles(store->items()), (Titles{"A", "https://b.example/", "Work"}));
    // The folder keeps its empty title, as it has no address to fall back on the way a link does.
    EXPECT_EQ(titles(*store->items()[2].children), (Titles{"C", ""}));
    // Five calls succeed and each announces itself once, those inside "Work" included. The file
    // shows 3 records because the other two sit in that folder's list.
    EXPECT_EQ(changes, 5);
    EXPECT_EQ(written(*store, file()).size(), 3u);
}

TEST_F(BookmarksFixture, EveryChangeIsHandedToTheFileBeforeAnyViewHearsOfIt)
{
    // A view that stops the program when it hears of a change (a hang the user kills, a
    // crash) must find the change written already.
    auto store = open();
    std::vector<size_t> seenOnDisk;
    // The listener runs in the middle of the change and flushes there. If the store announced
    // before handing over the write, the first size wouldn't be 1, as the file would be missing or
    // out of date.
    store->itemsChanged().connect([&] {
        store->flush();
        seenOnDisk.push_back(test::fileJson(file()).size());
    });
    store->add("https://a.example/", "A");
    store->addFolder("F");
    store->mergeImported({{"https://b.example/", "B"}}, "Chromium");
    store->remove(store->items()[0].id);
    // Two adds give 1 and 2, the import adds one folder for 3, and the removal brings it back to
    // 2.
    EXPECT_EQ(seenOnDisk, (std::vector<size_t>{1, 2, 3, 2}));
}

TEST_F(BookmarksFixture, ARenameBeingTypedIsWrittenOnceAtItsPauseOrAtQuit)
{
    auto store = open();
    store->add("https://a.example/", "A");
    Uuid a = store->items()[0].id;
    int changes = 0;
    store->itemsChanged().connect([&] { ++changes; });
    for (const char* typed : {"A", "Ab", "Abc"})
        EXPECT_TRUE(store->retitle(a, typed));
    // An unknown id is refused, while retitling to the same text, "A" above, still counts as done.
    EXPECT_FALSE(store->retitle(Uuid::random(), "x"));
    // Each key changes the tree, and neither writes nor announces.
    EXPECT_EQ(store->items()[0].title, "Abc");
    EXPECT_EQ(changes, 0);
    // The first call writes and announces the pending rename. The second finds nothing pending, so
    // the count stays at 1.
    store->settleTitles();
    store->settleTitles();
    EXPECT_EQ(changes, 1) << "one announcement for the whole rename";
    EXPECT_EQ(written(*store, file())[0]["title"], "Abc");

    // Quit before the pause: the flush at quit writes what was typed.
    store->retitle(a, "Typed before quit");
    // No settleTitles comes before this, so flush has to pick up the pending title itself.
    store->flush();
    EXPECT_EQ(test::fileJson(file())[0]["title"], "Typed before quit");
}

TEST_F(BookmarksFixture, AddIntoMissingFolderOrALinkChangesNothing)
{
    auto store = open();
    store->add("https://a.example/", "A");
    store->flush();
    // With the file gone, a write of any kind would bring it back, which the last check would see.
    std::filesystem::remove(file());
    Uuid link = store->items()[0].id;
    EXPECT_FALSE(store->add("https://b.example/", "B", Uuid::random()));
    EXPECT_FALSE(store->addFolder("F", Uuid::random()));
    EXPECT_FALSE(store->add("https://b.example/", "B", link));
    EXPECT_FALSE(store->addFolder("F", link));
    store->flush();
    EXPECT_EQ(store->items().size(), 1u);
    // A link used as a target must not be given a child list, or it would turn into something
    // between a link and a folder.
    EXPECT_FALSE(store->items()[0].children);
    EXPECT_FALSE(std::filesystem::exists(file())) << "a refused change was written";
}

TEST_F(BookmarksFixture, FileRoundTripKeepsAbsentMembersAbsent)
{
    // Covers three ways a member can be missing: a link without "children", one with "children"
    // set to null, and a folder with neither "url" nor "children". The first id is in lower case
    // and must be written in upper case.
    const std::string fixture =
        R"([{"id":"0c7e6a52-1d5a-4b8e-9d3a-2f1e0b9c8d7a","title":"Link","url":"https://a.example/"},)"
        R"({"id":"1C7E6A52-1D5A-4B8E-9D3A-2F1E0B9C8D7A","title":"Folder","children":[)"
        R"({"id":"2C7E6A52-1D5A-4B8E-9D3A-2F1E0B9C8D7A","title":"Inner","url":"https://b.example/","children":null}]},)"
        R"({"id":"3C7E6A52-1D5A-4B8E-9D3A-2F1E0B9C8D7A","title":"Bare folder"}])";
    dir.write("bookmarks.json", fixture);
    auto store = open();
    ASSERT_EQ(store->items().size(), 3u);
    EXPECT_FALSE(store->items()[2].children) << "a folder without a list read as having one";
    // Nothing in the tree has changed, so the write has to be asked for.
    store->save();

    auto document = written(*store, file());
    ASSERT_EQ(document.size(), 3u);
    EXPECT_EQ(document[0], nlohmann::json::parse(
                               R"({"id":"0C7E6A52-1D5A-4B8E-9D3A-2F1E0B9C8D7A","title":"Link","url":"https://a.example/"})"));
    EXPECT_FALSE(document[1].contains("url"));
    EXPECT_FALSE(document[1]["children"][0].contains("children"));
    // Two members are "id" and "title": the absent list is written neither as null nor as an empty
    // array, either of which would make it 3.
    EXPECT_EQ(document[2].size(), 2u);
    EXPECT_EQ(open()->items(), store->items());
}

// The folder comes before the top-level link, so the link inside it is found first. The comparison
// is by exact text: a missing final slash or a scheme in capitals is already another address.
TEST_F(BookmarksFixture, BookmarkForURLFindsTheFirstExactMatchDepthFirst)
{
    auto store = open();
    store->addFolder("F");
    store->add("https://dup.example/", "Inside", store->items()[0].id);
    store->add("https://dup.example/", "Top");
    EXPECT_EQ(store->bookmarkForURL("https://dup.example/")->title, "Inside");
    EXPECT_FALSE(store->bookmarkForURL("https://dup.example"));
    EXPECT_FALSE(store->bookmarkForURL("HTTPS://dup.example/"));
}

TEST_F(BookmarksFixture, RemoveTakesAFolderWithItsContentsAndAlwaysSaves)
{
    auto store = open();
    store->addFolder("F");
    Uuid folder = store->items()[0].id;
    store->addFolder("G", folder);
    store->add("https://deep.example/", "Deep", store->items()[0].children->at(0).id);
    store->add("https://keep.example/", "Keep");
    store->remove(folder);
    EXPECT_EQ(titles(store->items()), (Titles{"Keep"}));
    EXPECT_FALSE(store->bookmarkForURL("https://deep.example/"));

    store->flush();
    // Deleting the file shows that removing an unknown id saves too: the file comes back with the
    // one bookmark left.
    std::filesystem::remove(file());
    store->remove(Uuid::random());
    EXPECT_EQ(written(*store, file()).size(), 1u);
}

TEST_F(BookmarksFixture, MoveLandsLastAndKeepsTheId)
{
    auto store = open();
    store->addFolder("F");
    Uuid folder = store->items()[0].id;
    store->add("https://a.example/", "A", folder);
    store->add("https://b.example/", "B");
    Uuid a = store->items()[0].children->at(0).id;
    EXPECT_TRUE(store->move(a, std::nullopt));
    // The node is taken out and put at the end of the target list, here the top level: F, B
    // becomes F, B, A.
    EXPECT_EQ(titles(store->items()), (Titles{"F", "B", "A"}));
    EXPECT_EQ(store->items()[2].id, a);
    EXPECT_TRUE(store->items()[0].children->empty());

    Uuid b = store->items()[1].id;
    EXPECT_TRUE(store->move(b, folder));
    EXPECT_EQ(titles(store->items()), (Titles{"F", "A"}));
    EXPECT_EQ(store->items()[0].children->at(0).id, b);
    EXPECT_EQ(written(*store, file())[0]["children"][0]["title"], "B");
}

TEST_F(BookmarksFixture, RefusedMovesLoseNothing)
{
    auto store = open();
    store->addFolder("Outer");
    Uuid outer = store->items()[0].id;
    store->addFolder("Inner", outer);
    Uuid inner = store->items()[0].children->at(0).id;
    store->addFolder("Deepest", inner);
    Uuid deepest = store->items()[0].children->at(0).children->at(0).id;
    store->add("https://link.example/", "Link");
    Uuid link = store->items()[1].id;
    store->flush();
    // Both the tree and the file's bytes are kept, so a refused move that takes the node out and
    // then fails to put it back shows up in one or the other.
    const auto before = store->items();
    const auto fileBefore = test::fileText(file());

    // The first three targets lie in the moved folder itself. Carrying out such a move would cut
    // the folder off from the top level together with its contents.
    const std::pair<Uuid, std::optional<Uuid>> refused[] = {
        {outer, outer},          // into itself
        {outer, inner},          // into its child
        {outer, deepest},        // into a deeper descendant
        {outer, Uuid::random()}, // to a folder that is gone
        {outer, link},           // into a link
        {Uuid::random(), std::nullopt},
    };
    for (const auto& [node, target] : refused) {
        EXPECT_FALSE(store->move(node, target));
        EXPECT_EQ(store->items(), before);
    }
    store->flush();
    EXPECT_EQ(test::fileText(file()), fileBefore);

    // The one move that is allowed from inside out.
    EXPECT_TRUE(store->move(deepest, outer));
    EXPECT_EQ(titles(*store->items()[0].children), (Titles{"Inner", "Deepest"}));
}

TEST_F(BookmarksFixture, ImportReplacesOnlyTheFolderAnImportMade)
{
    {
        auto store = open();
        store->addFolder("Chrome");           // the user's own folder
        store->add("https://c.example/", "Chrome"); // a link titled like the browser
        // Two items titled "Chrome" exist already, so the title alone can't tell the store which
        // folder is its own; the import has to add a third. The empty title is kept here, whereas
        // add would put the address in its place.
        store->mergeImported({{"https://one.example/", "One"}, {"https://two.example/", ""}}, "Chrome");
        ASSERT_EQ(store->items().size(), 3u);
        const auto& imported = store->items()[2];
        EXPECT_EQ(imported.title, "Chrome");
        ASSERT_EQ(imported.children->size(), 2u);
        EXPECT_EQ(imported.children->at(1).title, "");
        EXPECT_EQ(imported.children->at(1).url, "https://two.example/");
        store->flush();
    }
    // Across a restart the store still knows which folder the import made.
    auto store = open();
    store->add("https://after.example/", "After");
    // The folder of the earlier import is taken out and the new one goes last, which is why
    // "After" now stands before it.
    store->mergeImported({{"https://three.example/", "Three"}}, "Chrome");
    // An import without links still makes its folder, which stays empty.
    store->mergeImported({}, "Firefox");
    EXPECT_EQ(titles(store->items()), (Titles{"Chrome", "Chrome", "After", "Chrome", "Firefox"}));
    EXPECT_TRUE(store->items()[0].children->empty()) << "the user's folder was replaced";
    EXPECT_EQ(store->items()[3].children->at(0).title, "Three");
    EXPECT_TRUE(store->items()[4].children->empty());
    EXPECT_EQ(written(*store, file()).size(), 5u);
}

// The file is a list of items, so a list of one folder has to load as that folder and not as what
// it contains. The two collectors then look inside it and find one link and one folder.
TEST_F(BookmarksFixture, OneTopLevelFolderLoadsAsOneItem)
{
    dir.write("bookmarks.json",
              R"([{"id":"0C7E6A52-1D5A-4B8E-9D3A-2F1E0B9C8D7A","title":"All","children":[)"
              R"({"id":"1C7E6A52-1D5A-4B8E-9D3A-2F1E0B9C8D7A","title":"x","url":"https://x.example/"}]}])");
    auto store = open();
    ASSERT_EQ(store->items().size(), 1u);
    std::vector<Bookmark> links, folders;
    collectBookmarkLinks(store->items(), links);
    collectBookmarkFolders(store->items(), folders);
    EXPECT_EQ(links.size(), 1u);
    EXPECT_EQ(folders.size(), 1u);
}
