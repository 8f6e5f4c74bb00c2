/*
 * Tests how folders with a feed get their entries. Browser::fetchFolderFeed() hands the address to
 * a FeedSource and writes the answer into a LiveFeeds store under the folder's id. The fake source
 * queues the callbacks, so a test decides when and with what each fetch is answered, even after
 * the store is gone. Most of the tests pass a store of their own, while createFolder() fills the
 * shared one.
 */
#include "BrowserFixture.h"

using namespace vimek;
using namespace vimek::test;

namespace {

// Holds every fetch until the test answers it, as the library's downloader would answer
// later on the main loop.
class FakeFeedSource final : public FeedSource {
public:
    void fetch(const std::string& url, Done done) override
    {
        urls.push_back(url);
        pending.push_back(std::move(done));
    }
    // Answers the oldest fetch first. One must be pending, as front() on an empty vector is
    // undefined.
    void answer(std::optional<std::vector<FeedItem>> items)
    {
        // Taken out of the queue before it is called, so a callback that starts another fetch
        // finds the queue in order.
        auto done = std::move(pending.front());
        pending.erase(pending.begin());
        done(std::move(items));
    }
    std::vector<std::string> urls;
    std::vector<Done> pending;
};

std::vector<FeedItem> entries(int count)
{
    std::vector<FeedItem> items;
    for (int i = 0; i < count; ++i)
        items.push_back({ "Entry " + std::to_string(i), "https://feed.example/" + std::to_string(i) });
    return items;
}

} // namespace

class LiveFolders : public BrowserFixture {
protected:
    LiveFolders()
    {
        // Set before open(), so that the window fetches through the fake and not over the network.
        services.feeds = &feeds;
        b = open();
    }
    TabFolder folderWithFeed(std::optional<std::string> feed)
    {
        TabFolder f;
        f.name = "News";
        f.feed = std::move(feed);
        return f;
    }
    FakeFeedSource feeds;
    LiveFeeds store;
    std::shared_ptr<Browser> b;
};

TEST_F(LiveFolders, entries_are_kept_up_to_fifteen)
{
    struct Case {
        int given;
        size_t kept;
    };
    // 16 and 15 sit on either side of the limit. With 0 the store still holds a list, an empty
    // one, which differs from having no list at all.
    for (const Case& k : { Case { 40, 15 }, Case { 16, 15 }, Case { 15, 15 }, Case { 3, 3 }, Case { 0, 0 } }) {
        TabFolder folder = folderWithFeed("https://feed.example/rss");
        b->fetchFolderFeed(folder, store);
        feeds.answer(entries(k.given));
        ASSERT_TRUE(store.itemsFor(folder.id)) << k.given;
        EXPECT_EQ(store.itemsFor(folder.id)->size(), k.kept) << k.given;
        if (k.kept) {
            // The cut is made at the end: of 40 entries, 0 to 14 stay.
            EXPECT_EQ(store.itemsFor(folder.id)->front().title, "Entry 0");
        }
    }
}

TEST_F(LiveFolders, no_answer_keeps_the_old_entries_and_an_empty_feed_empties_them)
{
    TabFolder folder = folderWithFeed("https://feed.example/rss");
    b->fetchFolderFeed(folder, store);
    feeds.answer(entries(4));
    b->fetchFolderFeed(folder, store);
    // nullopt means the fetch failed, so the 4 entries stay; the empty vector further down is a
    // real answer and replaces them.
    feeds.answer(std::nullopt);
    EXPECT_EQ(store.itemsFor(folder.id)->size(), 4u);
    b->fetchFolderFeed(folder, store);
    feeds.answer(std::vector<FeedItem> {});
    EXPECT_TRUE(store.itemsFor(folder.id)->empty());
}

TEST_F(LiveFolders, only_web_addresses_are_fetched)
{
    // An empty string, text without a scheme, and two schemes other than http and https: each is
    // turned away before the source is called.
    for (const char* feed : { "", "not a url", "file:///etc/passwd", "ftp://feed.example/rss" })
        b->fetchFolderFeed(folderWithFeed(feed), store);
    b->fetchFolderFeed(folderWithFeed(std::nullopt), store);
    EXPECT_TRUE(feeds.urls.empty());
    b->fetchFolderFeed(folderWithFeed("http://feed.example/atom"), store);
    EXPECT_EQ(feeds.urls, std::vector<std::string> { "http://feed.example/atom" });
}

TEST_F(LiveFolders, a_late_answer_after_the_store_went_is_dropped)
{
    auto shortLived = std::make_unique<LiveFeeds>();
    b->fetchFolderFeed(folderWithFeed("https://feed.example/rss"), *shortLived);
    // The fetch is still pending here, so its callback outlives the store it was meant to fill.
    shortLived.reset();
    feeds.answer(entries(2)); // must not touch the freed store
    SUCCEED();
}

TEST_F(LiveFolders, a_folder_made_with_a_feed_is_fetched_at_once)
{
    b->createFolder("Blog", "https://blog.example/feed");
    ASSERT_EQ(b->activeFolders().size(), 1u);
    EXPECT_EQ(b->activeFolders()[0].feed, "https://blog.example/feed");
    EXPECT_EQ(feeds.urls, std::vector<std::string> { "https://blog.example/feed" });
    // Copied, so the id does not depend on the folder list staying unchanged while the answer is
    // handled.
    Uuid id = b->activeFolders()[0].id;
    feeds.answer(entries(2));
    // createFolder() is given no store, so its entries land in the shared one rather than in the
    // fixture's.
    ASSERT_TRUE(LiveFeeds::shared().itemsFor(id));
    EXPECT_EQ(LiveFeeds::shared().itemsFor(id)->size(), 2u);
    EXPECT_TRUE(b->activeFolders(Uuid::random()).empty());
}
