#include "../model/BrowserFixture.h"
#include "model/FolderSyncPayload.h"
#include "settings/GeneralSettings.h"

using namespace vimek;
using namespace vimek::test;

namespace {
class SyncFolder : public BrowserFixture {};
} // namespace

// Choosing a folder stores it and writes this computer's file, taking in first a file
// another computer left there, so nothing of it is written over.
TEST_F(SyncFolder, choosing_a_folder_merges_what_is_there_before_writing)
{
    std::vector<std::string> steps;
    services.mergeSyncFile = [&](Browser& window) {
        steps.push_back(std::filesystem::exists(window.settings().stringValue("syncFolder") + "/Vimek Sync.json")
                ? "merge after write"
                : "merge before write");
        return false;
    };
    auto b = open();
    std::filesystem::create_directories(dir.path() / "sync");
    EXPECT_EQ(syncFolderHint(settings), "Off");
    chooseSyncFolder(*b, dir.path() / "sync");
    EXPECT_EQ(syncFolderHint(settings), (dir.path() / "sync").string());
    EXPECT_EQ(steps, std::vector<std::string>{"merge before write"});
    auto written = json::decode<FolderSyncPayload>(dir.read("sync/Vimek Sync.json"));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->machine, syncMachineName());
}
