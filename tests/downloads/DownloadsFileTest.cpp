/*
 * Checks how the downloads list is written as JSON and read back, and what is lost or changed on
 * the way. Saving applies the length limit, leaves out private items and turns running ones into
 * failed ones. Decoding works on text alone and accepts or refuses it as a whole, while loading
 * also moves a damaged file out of the way.
 */
#include "TempDir.h"

#include "downloads/DownloadsFile.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace vimek;

namespace {

// The fields follow from n, apart from the random id, so whole items can be compared after a round
// trip. Dates rise with n.
DownloadItem makeItem(int n, DownloadState state = DownloadState::Done)
{
    DownloadItem item;
    item.id = Uuid::random();
    item.name = "file " + std::to_string(n) + ".zip";
    item.dest = "/tmp/file " + std::to_string(n) + ".zip";
    item.source = "http://127.0.0.1/file" + std::to_string(n) + ".zip";
    item.state = state;
    item.date = Date{1000.0 + n};
    return item;
}

// Position decides what is kept, not the date: items 0 to 199 stay although their dates are the
// earliest here. Callers must therefore pass the list newest first.
TEST(DownloadsFile, KeepsTheNewest200InOrder)
{
    test::TempDir dir;
    DownloadsFile file(dir / "downloads.json");
    std::vector<DownloadItem> items;
    for (int i = 0; i < 250; ++i)
        items.push_back(makeItem(i));
    file.save(items);
    auto loaded = file.load();
    ASSERT_EQ(loaded.items.size(), 200u);
    EXPECT_FALSE(loaded.damaged);
    for (size_t i = 0; i < 200; ++i)
        EXPECT_EQ(loaded.items[i], items[i]);
}

TEST(DownloadsFile, StoresRunningAsInterruptedAndLeavesOutWhatIsMissing)
{
    test::TempDir dir;
    DownloadsFile file(dir / "downloads.json");
    DownloadItem running = makeItem(1, DownloadState::Running);
    DownloadItem bare = makeItem(2, DownloadState::Cancelled);
    bare.dest.reset();
    bare.source.reset();
    DownloadItem hidden = makeItem(3);
    hidden.privacy = DownloadPrivacy::Private;
    file.save({running, bare, hidden});

    auto stored = nlohmann::json::parse(dir.read("downloads.json"));
    ASSERT_EQ(stored.size(), 2u) << "private downloads are never written";
    EXPECT_EQ(stored[0]["state"], "failed");
    EXPECT_EQ(stored[0]["note"], "Interrupted");
    // A field without a value is left out of the object, not written as null.
    EXPECT_FALSE(stored[1].contains("dest"));
    EXPECT_FALSE(stored[1].contains("source"));

    auto loaded = file.load().items;
    ASSERT_EQ(loaded.size(), 2u);
    // A download cannot go on after a restart, so it comes back as failed and can be tried again.
    EXPECT_EQ(loaded[0].state, DownloadState::Failed);
    EXPECT_TRUE(loaded[0].canRetry());
    EXPECT_FALSE(loaded[1].dest);
}

// Decoding reports the running state as stored and leaves it to its callers to treat it as
// interrupted. A source that is no address costs only that field, not the item.
TEST(DownloadsFile, ReadsAStoredRunningItemAndDropsABadSource)
{
    auto decoded = DownloadsFile::decode(
        R"([{"id":"0C7E6A52-1D5A-4B8E-9D3A-2F1E0B9C8D7A","name":"a","source":"not a url","state":"running","date":5.5,"note":""}])");
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->size(), 1u);
    EXPECT_EQ((*decoded)[0].state, DownloadState::Running);
    EXPECT_FALSE((*decoded)[0].source);
    EXPECT_DOUBLE_EQ((*decoded)[0].date.seconds, 5.5);
}

TEST(DownloadsFile, AnyBadElementMakesTheWholeFileUnreadable)
{
    const char* good = R"({"id":"0C7E6A52-1D5A-4B8E-9D3A-2F1E0B9C8D7A","name":"a","state":"done","date":1,"note":""})";
    // In turn: a missing note, an unknown state, a malformed id and a name of the wrong type.
    std::string cases[] = {
        R"({"id":"0C7E6A52-1D5A-4B8E-9D3A-2F1E0B9C8D7A","name":"a","state":"done","date":1})",
        R"({"id":"0C7E6A52-1D5A-4B8E-9D3A-2F1E0B9C8D7A","name":"a","state":"paused","date":1,"note":""})",
        R"({"id":"not-a-uuid","name":"a","state":"done","date":1,"note":""})",
        R"({"id":"0C7E6A52-1D5A-4B8E-9D3A-2F1E0B9C8D7A","name":5,"state":"done","date":1,"note":""})",
    };
    // The good element must decode alone first; otherwise the refusals below could be due to it.
    ASSERT_TRUE(DownloadsFile::decode(std::string("[") + good + "]"));
    for (const auto& bad : cases)
        EXPECT_FALSE(DownloadsFile::decode(std::string("[") + good + "," + bad + "]")) << bad;
    EXPECT_FALSE(DownloadsFile::decode("{not json"));
}

TEST(DownloadsFile, AnUnreadableFileIsMovedAsideBeforeAnythingWritesOverIt)
{
    test::TempDir dir;
    dir.write("downloads.json", "[{\"broken\":");
    DownloadsFile file(dir / "downloads.json");
    // Loading itself renames the file, so a later save cannot destroy the text that could not be
    // read.
    auto loaded = file.load();
    EXPECT_TRUE(loaded.damaged);
    EXPECT_TRUE(loaded.items.empty());
    EXPECT_EQ(dir.read("downloads.damaged.json"), "[{\"broken\":");
    EXPECT_FALSE(std::filesystem::exists(dir / "downloads.json"));

    // A file that does not exist is the normal first start, not damage.
    DownloadsFile missing(dir / "none.json");
    EXPECT_FALSE(missing.load().damaged);
}

} // namespace
