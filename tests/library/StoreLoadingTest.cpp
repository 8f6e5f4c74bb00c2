/*
 * Checks stores that read their file on a worker thread and take its contents in on the main loop.
 * Bookmarks, reading list and history are wrapped in the same set of function objects, so one test
 * can put all three through the same steps. The other tests use concrete stores to change one
 * before its file has arrived, or to destroy it by then. They rely on flush() waiting for the
 * worker without turning the loop, so that reading and hand-over can be told apart.
 */
#include "LibraryTestSupport.h"
#include "TempDir.h"

#include "library/Bookmarks.h"
#include "library/History.h"
#include "library/ReadingList.h"
#include "platform/ManualTimeSource.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <thread>

using namespace vimek;

namespace {

namespace fs = std::filesystem;

// One store opened on a file that holds one item, seen through what every store that reads
// its file in the background offers.
struct OpenedStore {
    // Holds the store without naming its type; the shared pointer still destroys it as what it was
    // made as. The functions below point into it, so it must live as long as they are used.
    std::shared_ptr<void> owner;
    std::function<bool()> isLoaded;
    std::function<void(std::function<void()>)> whenLoaded;
    std::function<size_t()> size;
    // Waits until the worker has done everything handed to it, without turning the loop.
    std::function<void()> drainWorker;
};

struct LoadingStore {
    const char* name;
    const char* fileName;
    // File contents in the store's own format, holding exactly one record, so that a size of 1
    // means the file has arrived.
    std::string oneItem;
    std::function<OpenedStore(const fs::path&, ManualTimeSource&, StoreAlerts&)> open;
};

template <typename Store>
OpenedStore opened(std::shared_ptr<Store> store, std::function<size_t(Store&)> size)
{
    // The functions capture this plain pointer and do not keep the store alive themselves; owner
    // in the same OpenedStore does.
    Store* s = store.get();
    return OpenedStore{store, [s] { return s->isLoaded(); },
                       [s](std::function<void()> then) { s->whenLoaded(std::move(then)); },
                       [s, size] { return size(*s); }, [s] { s->flush(); }};
}

// Built once, on the first call. The order is part of the contract: tests below take bookmarks
// from index 0 and the reading list from index 1.
const std::vector<LoadingStore>& loadingStores()
{
    static const std::vector<LoadingStore> kinds = {
        {"bookmarks", "bookmarks.json",
         R"([{"id":"0C7E6A52-1D5A-4B8E-9D3A-2F1E0B9C8D7A","title":"Kept","url":"https://kept.example/"}])",
         [](const fs::path& file, ManualTimeSource&, StoreAlerts& alerts) {
             return opened<Bookmarks>(std::make_shared<Bookmarks>(file, &alerts),
                                      [](Bookmarks& s) { return s.items().size(); });
         }},
        {"reading list", "reading-list.json",
         R"([{"id":"0C7E6A52-1D5A-4B8E-9D3A-2F1E0B9C8D7A","url":"https://kept.example/","title":"Kept","added":1,"read":false}])",
         [](const fs::path& file, ManualTimeSource& time, StoreAlerts& alerts) {
             return opened<ReadingList>(std::make_shared<ReadingList>(file, time, &alerts),
                                        [](ReadingList& s) { return s.items().size(); });
         }},
        {"history", "history.json",
         R"({"https://kept.example/":{"url":"https://kept.example/","title":"Kept","visits":1,"last":1}})",
         [](const fs::path& file, ManualTimeSource& time, StoreAlerts& alerts) {
             return opened<History>(std::make_shared<History>(file, time, &alerts),
                                    [](History& s) { return s.size(); });
         }},
    };
    return kinds;
}

struct StoreLoading : ::testing::Test {
    test::TempDir dir;
    ManualTimeSource time;
    test::AlertLog log;
};

} // namespace

TEST_F(StoreLoading, TheFileArrivesOnTheMainLoopAndWhoeverWaitedGetsIt)
{
    for (const auto& kind : loadingStores()) {
        SCOPED_TRACE(kind.name);
        dir.write(kind.fileName, kind.oneItem);
        // The store belongs to this round of the loop, so it is gone before the next kind is
        // opened.
        auto store = kind.open(dir / kind.fileName, time, log.alerts);
        std::vector<std::string> calls;
        std::thread::id ranOn;
        store.whenLoaded([&] {
            ranOn = std::this_thread::get_id();
            calls.push_back("first saw " + std::to_string(store.size()));
        });
        // Two callbacks are registered to show that they run in the order given. The first also
        // records the size, which proves that the contents are in place before anyone is called.
        store.whenLoaded([&] { calls.push_back("second"); });

        // The worker is done reading, but the main loop has not turned: nothing may have
        // reached the store yet, or it would have been changed from the worker thread.
        store.drainWorker();
        EXPECT_FALSE(store.isLoaded());
        EXPECT_EQ(store.size(), 0u);
        EXPECT_TRUE(calls.empty());

        // This works on the wrapper too, because the template needs nothing but something callable
        // as isLoaded().
        test::waitForLoad(store);
        EXPECT_EQ(store.size(), 1u);
        EXPECT_EQ(calls, (std::vector<std::string>{"first saw 1", "second"}));
        // This thread turns the main loop, so the callback must have run here and not on the
        // worker.
        EXPECT_EQ(ranOn, std::this_thread::get_id());

        bool atOnce = false;
        // Once loaded, the callback runs inside whenLoaded() itself; the loop is not turned before
        // the check.
        store.whenLoaded([&] { atOnce = true; });
        EXPECT_TRUE(atOnce) << "a store already loaded made its caller wait";
    }
    EXPECT_TRUE(log.shown.empty());
}

TEST_F(StoreLoading, BookmarkChangedBeforeTheFileArrivedKeepsWhatTheFileHeld)
{
    dir.write("bookmarks.json", loadingStores()[0].oneItem);
    {
        Bookmarks store(dir / "bookmarks.json", &log.alerts);
        // The loop has not turned since the store was opened, yet both items are there right after
        // add(). The file's contents are taken in before the change, or the next save would
        // overwrite them.
        EXPECT_TRUE(store.add("https://new.example/", "New"));
        ASSERT_EQ(store.items().size(), 2u);
        EXPECT_EQ(store.items()[0].title, "Kept");
        // The change must be on disk before a second store reads the same file.
        store.flush();
    }
    Bookmarks reopened(dir / "bookmarks.json", &log.alerts);
    test::waitForLoad(reopened);
    ASSERT_EQ(reopened.items().size(), 2u);
    EXPECT_EQ(reopened.items()[1].title, "New");
}

TEST_F(StoreLoading, ReadingItemAddedBeforeTheFileArrivedKeepsWhatTheFileHeld)
{
    dir.write("reading-list.json", loadingStores()[1].oneItem);
    {
        ReadingList list(dir / "reading-list.json", time, &log.alerts);
        list.add("https://new.example/", "New");
        ASSERT_EQ(list.items().size(), 2u);
        // New items go to the front here, so the file's item is at index 1, while among the
        // bookmarks it stays at index 0.
        EXPECT_EQ(list.items()[1].title, "Kept");
        list.flush();
    }
    ReadingList reopened(dir / "reading-list.json", time, &log.alerts);
    test::waitForLoad(reopened);
    ASSERT_EQ(reopened.items().size(), 2u);
    EXPECT_EQ(reopened.items()[0].title, "New");
}

TEST_F(StoreLoading, AStoreGoneBeforeItsFileArrivedCallsNobody)
{
    dir.write("bookmarks.json", loadingStores()[0].oneItem);
    // Declared outside the block, so that a late callback would still have a live variable to set.
    bool called = false;
    {
        Bookmarks store(dir / "bookmarks.json", &log.alerts);
        store.whenLoaded([&] { called = true; });
        // Waiting for the worker puts its hand-over in the main loop's queue before the store is
        // destroyed, which is the case wanted here.
        store.flush();
    }
    // The hand-over the worker posted is still queued; it must find the store gone.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    EXPECT_FALSE(called);
}
