#include "../model/BrowserFixture.h"
#include "model/FolderSyncPayload.h"
#include "settings/GeneralSettings.h"

using namespace vimek;
using namespace vimek::test;

// Choosing a folder that already holds another computer's file takes that file in first,
// so writing this computer's own file loses nothing of it.
namespace {
class SyncFolder : public BrowserFixture {};
} // namespace

TEST_F(SyncFolder, choosing_a_folder_merges_the_other_computers_file_before_writing)
{
    auto b = open();
    auto& f = *this;
    std::filesystem::create_directories(f.dir.path() / "sync");
    FolderSyncPayload theirs;
    theirs.machine = "other-desktop";
    theirs.saved = Date::fromUnix(10);
    Space space;
    space.name = "From the desktop";
    theirs.spaces = {space};
    f.dir.write("sync/Vimek Sync.json", json::encode(theirs));
    // This computer wrote elsewhere later than that file was saved.
    f.settings.set("syncLastMerged", 1e9);

    EXPECT_EQ(syncFolderHint(f.settings), "Off");
    chooseSyncFolder(*b, f.dir.path() / "sync");
    EXPECT_EQ(syncFolderHint(f.settings), (f.dir.path() / "sync").string());
    ASSERT_EQ(b->spaces().size(), 2u);
    auto written = json::decode<FolderSyncPayload>(f.dir.read("sync/Vimek Sync.json"));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->machine, folderSyncMachineName());
    EXPECT_EQ(written->spaces.size(), 2u);
}
