/*
 * Tests merging a sync file from another computer into an open window. The fixture points the
 * syncFolder setting at a temporary folder, and writeOther() puts an encoded payload there with a
 * chosen machine name and save time. mergeFolderSync() then decides by machine, date and
 * readability whether to take it. The syncLastMerged setting carries the date from one merge to
 * the next.
 */
#include "BrowserFixture.h"
#include "model/FolderSyncPayload.h"

using namespace vimek;
using namespace vimek::test;

namespace {

class FolderSyncMerge : public BrowserFixture {
protected:
    FolderSyncMerge()
    {
        b = open();
        std::filesystem::create_directories(dir.path() / "sync");
        settings.set("syncFolder", (dir.path() / "sync").string());
    }
    // Another computer's file: one space of its own and two pins, one of them open here.
    void writeOther(const std::string& machine, double savedUnix)
    {
        FolderSyncPayload payload;
        payload.machine = machine;
        payload.saved = Date::fromUnix(savedUnix);
        Space theirs;
        theirs.name = "Theirs";
        theirs.color = "#CFE8D4";
        theirs.icon = "leaf";
        // The window's own space travels in the file too, so a merge has to recognise it by
        // identity: one space here plus two in the file must give two, not three.
        payload.spaces = {b->spaces().front(), theirs};
        TabRecord here = record(theirs.id, "https://here.test/", true);
        TabRecord fresh = record(theirs.id, "https://fresh.test/", true);
        fresh.title = "Fresh";
        payload.pins = {here, fresh};
        theirSpace = theirs.id;
        dir.write("sync/Vimek Sync.json", json::encode(payload));
    }

    std::shared_ptr<Browser> b;
    Uuid theirSpace;
};

} // namespace

TEST_F(FolderSyncMerge, another_computers_file_adds_its_spaces_and_new_pins_once)
{
    // Opened as an ordinary tab, which is enough to keep the file's pin for the same address from
    // being added.
    b->openTab(b->makeTab(record(b->activeSpaceID(), "https://here.test/")));
    // Earlier than the file's 200, so the file counts as new.
    settings.set("syncLastMerged", 100.0);
    writeOther("other-laptop", 200);
    ASSERT_TRUE(b->mergeFolderSync());
    ASSERT_EQ(b->spaces().size(), 2u);
    EXPECT_EQ(b->spaces().back().name, "Theirs");
    std::vector<std::string> pinned;
    for (const auto& tab : b->tabs())
        if (tab->record().pinned)
            pinned.push_back(tab->record().url);
    EXPECT_EQ(pinned, std::vector<std::string>{"https://fresh.test/"});
    EXPECT_EQ(b->toast(), "Synced from other-laptop");
    // The merge moves the stored time past 200, which is why the second call finds the same file
    // too old.
    EXPECT_GT(settings.doubleValue("syncLastMerged"), 200);
    // Merged once: the same file again changes nothing.
    EXPECT_FALSE(b->mergeFolderSync());
    // The tab that was open and the one new pin.
    EXPECT_EQ(b->tabs().size(), 2u);
}

TEST_F(FolderSyncMerge, an_older_file_waits_unless_the_folder_was_just_chosen)
{
    settings.set("syncLastMerged", 500.0);
    writeOther("other-laptop", 200);
    EXPECT_FALSE(b->mergeFolderSync());
    EXPECT_EQ(b->spaces().size(), 1u);
    // A folder just chosen: its file was never merged here, whatever its date.
    EXPECT_TRUE(b->mergeFolderSync(false));
    EXPECT_EQ(b->spaces().size(), 2u);
}

TEST_F(FolderSyncMerge, this_computers_own_file_or_a_damaged_one_is_never_merged)
{
    // The date lies far ahead and false lifts the date check as well, so the machine name is the
    // one thing left to refuse the file.
    writeOther(folderSyncMachineName(), 1e12);
    EXPECT_FALSE(b->mergeFolderSync(false));
    dir.write("sync/Vimek Sync.json", "{not json");
    EXPECT_FALSE(b->mergeFolderSync(false));
    EXPECT_EQ(b->spaces().size(), 1u);
    // A refused file must not leave a merge time behind, or a later valid file could be taken for
    // an old one.
    EXPECT_FALSE(settings.isStored("syncLastMerged"));
}
