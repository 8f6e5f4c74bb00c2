/*
 * Runs HttpFeedSource against a local page server and checks what its callback receives: a
 * shortened list of entries, an empty list, or no list when the fetch fails. fetchCount turns that
 * asynchronous answer into a return value by running the main loop until the callback fires. The
 * second test puts the same source behind a browser window and follows the items into a LiveFeeds
 * store, first with a good feed and then with a redirect that is refused.
 */
#include "../model/BrowserFixture.h"
#include "MainLoop.h"
#include "PageServer.h"

#include "app/HttpFeedSource.h"

namespace vimek::test {
namespace {

std::string rss(int count)
{
    std::string items;
    for (int i = 0; i < count; ++i)
        items += "<item><title>Entry " + std::to_string(i) + "</title><link>https://feed.example/" + std::to_string(i)
            + "</link></item>";
    return "<?xml version=\"1.0\"?><rss><channel>" + items + "</channel></rss>";
}

PageServer::Response redirectTo(const std::string& location)
{
    return {302, "text/plain", "", {{"Location", location}}};
}

class FeedFetching : public BrowserFixture {
protected:
    // What one fetch of `path` gave: none for no entries at all, else the entries' count.
    std::optional<std::optional<size_t>> fetchCount(const std::string& url)
    {
        std::optional<std::optional<size_t>> got;
        source.fetch(url, [&](std::optional<std::vector<FeedItem>> items) {
            // A failed fetch still fills the outer optional, with an empty inner one, so the wait
            // below can tell an answer without a list from no answer yet.
            got = items ? std::optional(items->size()) : std::nullopt;
        });
        EXPECT_FALSE(got) << "answered inside fetch()";
        pumpMainLoopUntil([&] { return got.has_value(); }, 15);
        return got;
    }

    PageServer server;
    HttpFeedSource source{1.0};
};

TEST_F(FeedFetching, WhatAFetchGives)
{
    server.serve("/rss", PageServer::Response{200, "application/rss+xml", rss(40), {}});
    server.serve("/missing", PageServer::Response{404, "text/html", "<html><body>Not here</body></html>", {}});
    server.serve("/hop1", redirectTo("/hop2"));
    server.serve("/hop2", redirectTo(server.url("/rss")));
    // /loop0 to /loop5 each point one further and /loop6 holds a real feed, so from /loop0 the
    // fifth redirect lands on /loop5 and only a sixth would reach entries.
    for (int i = 0; i < 6; ++i)
        server.serve("/loop" + std::to_string(i), redirectTo("/loop" + std::to_string(i + 1)));
    server.serve("/loop6", PageServer::Response{200, "application/rss+xml", rss(1), {}});
    server.serve("/to-file", redirectTo("file:///etc/passwd"));
    server.serveStream("/huge", PageServer::Stream{"application/rss+xml", {}, HttpFeedSource::bodyLimit + 1024, 65536, 1});
    server.serveStream("/stalled", PageServer::Stream{"application/rss+xml", {}, 1000, 10, 60000});

    struct Case {
        const char* path;
        std::optional<size_t> entries;
    };
    // /rss holds 40 items but 15 come back, so the source cuts the list. A 404 with an HTML body
    // counts as an empty list, unlike a failure, which gives no list.
    const Case cases[] = {
        {"/rss", 15},
        {"/missing", 0},
        {"/hop1", 15},
        {"/loop0", std::nullopt},
        {"/to-file", std::nullopt},
        {"/huge", std::nullopt},
        {"/stalled", std::nullopt},
    };
    for (const auto& c : cases) {
        auto got = fetchCount(server.url(c.path));
        ASSERT_TRUE(got) << c.path << " never answered";
        EXPECT_EQ(*got, c.entries) << c.path;
    }
    EXPECT_EQ(server.hits("/loop5"), 1) << "five redirects are followed";
    EXPECT_EQ(server.hits("/loop6"), 0) << "the sixth is not";
    auto closed = fetchCount("http://127.0.0.1:1/feed");
    ASSERT_TRUE(closed);
    EXPECT_EQ(*closed, std::nullopt);
}

TEST_F(FeedFetching, ALiveFolderKeepsItsEntriesWhenAFetchFails)
{
    server.serve("/feed", PageServer::Response{200, "application/atom+xml",
        R"(<feed><entry><title>Hello</title><link href="https://blog.example/hello"/></entry></feed>)", {}});
    services.feeds = &source;
    auto b = open();
    LiveFeeds store;
    auto id = b->createFolder("Blog", server.url("/feed"));
    ASSERT_TRUE(id);
    TabFolder folder = b->activeFolders().back();
    b->fetchFolderFeed(folder, store);
    ASSERT_TRUE(pumpMainLoopUntil([&] { return store.itemsFor(*id) != nullptr; }, 15));
    EXPECT_EQ(*store.itemsFor(*id), (std::vector<FeedItem>{{"Hello", "https://blog.example/hello"}}));

    server.serve("/feed", redirectTo("file:///etc/passwd"));
    b->fetchFolderFeed(folder, store);
    // A failed fetch brings no change to wait for, so the loop runs for a fixed span before the
    // old entry is looked for.
    drainMainLoop(500);
    EXPECT_EQ(store.itemsFor(*id)->size(), 1u);
}

} // namespace
} // namespace vimek::test
