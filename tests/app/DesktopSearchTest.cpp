/*
 * Exercises desktop search from trigger to answer: when a re-index is asked for, what goes into
 * the index, and how the session bus reads it back. Bookmarks and the Reading List feed
 * indexForSpotlight, which fills a DesktopSearchIndex; SearchProvider then answers D-Bus calls
 * from that index. The fixture gives each test its own stores in a temporary directory and a clock
 * moved by hand, so the waits take no real time. The provider test is the exception: it needs a
 * real session bus and main loop, and is skipped when there is no bus.
 */
#include "MainLoop.h"
#include "TempDir.h"
#include "app/DesktopSearchIndex.h"
#include "app/DesktopServices.h"
#include "app/SearchProvider.h"
#include "library/Bookmarks.h"
#include "library/ReadingList.h"
#include "platform/ManualTimeSource.h"
#include "platform/Settings.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <memory>

namespace vimek::test {
namespace {

class DesktopSearch : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse. dir and time come first because
    // the settings and stores below are built from them.
    TempDir dir;
    ManualTimeSource time{Date{800000000.0}};
    Settings settings{dir / "settings.json", time};
    Bookmarks bookmarks{dir / "bookmarks.json", nullptr};
    ReadingList readingList{dir / "reading-list.json", time, nullptr};
    DesktopSearchIndex index;
};

TEST_F(DesktopSearch, RunsFiveSecondsAfterLaunchAndThreeAfterTheLastChange)
{
    std::vector<double> runs;
    const Date start = time.now();
    // The callback only notes when it ran, in seconds since start; nothing is indexed here. runs
    // and start are declared before services, so they outlive the callback that refers to them.
    DesktopServices services(bookmarks, readingList, time, [&] { runs.push_back(time.now().since(start)); });
    time.advance(4.9);
    EXPECT_TRUE(runs.empty());
    time.advance(0.1);
    EXPECT_EQ(runs, std::vector<double>{5.0});

    // Ten bookmarks within a second; a Reading List change meanwhile starts the wait again.
    for (int i = 0; i < 10; ++i) {
        bookmarks.add("https://b" + std::to_string(i) + ".example/", "");
        if (i == 5)
            readingList.add("https://r.example/", "R");
        time.advance(0.1);
    }
    // The loop leaves the clock at about 6.0, one step after the tenth bookmark at 5.9, so the run
    // is due at 8.9. Advancing 2.8 stops at 8.8, just short, and 0.2 more passes it. The recorded
    // time is near 8.9 and not 9.0: the callback sees the clock at the moment it was due, not at
    // the end of the advance.
    const double last = time.now().since(start) - 0.1;
    time.advance(2.8);
    EXPECT_EQ(runs.size(), 1u);
    time.advance(0.2);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_NEAR(runs[1], last + 3, 1e-6);
    time.advance(10);
    EXPECT_EQ(runs.size(), 2u) << "one run for the burst";

    readingList.add("https://r2.example/", "R2");
    time.advance(3);
    EXPECT_EQ(runs.size(), 3u);
}

TEST_F(DesktopSearch, IndexHoldsBookmarkLinksAndReadingListPagesWithinTheirLimits)
{
    // Of these entries only two can be indexed: the folder has no address, the second link repeats
    // the first, and the last bookmark is no URL. The address serves as the id, so a repeat adds
    // nothing.
    bookmarks.addFolder("Work");
    bookmarks.add("https://one.example/", "One");
    bookmarks.add("https://one.example/", "One again");
    bookmarks.add("not a url", "Broken");
    readingList.add("https://later.example/", "Later");
    indexForSpotlight(settings, bookmarks, readingList, index);
    std::vector<std::string> ids;
    for (auto& item : index.items())
        ids.push_back(item.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"https://one.example/", "https://later.example/"}));
    EXPECT_EQ(index.items()[0].domain, bookmarksSearchDomain);
    EXPECT_EQ(index.items()[1].domain, readingListSearchDomain);
    // Case is ignored, and all terms must be found in the same item: "one" and "later" each match
    // something, but no item has both.
    EXPECT_EQ(index.find({"LATER"}), std::vector<std::string>{"https://later.example/"});
    EXPECT_EQ(index.find({"one", "example"}), std::vector<std::string>{"https://one.example/"});
    EXPECT_TRUE(index.find({"one", "later"}).empty());

    // With the setting off, a run empties the index instead of leaving the old entries to be
    // found. Turned on again, the next run refills it from the stores.
    settings.set("vimek.spotlight.enabled", false);
    indexForSpotlight(settings, bookmarks, readingList, index);
    EXPECT_TRUE(index.items().empty());
    settings.set("vimek.spotlight.enabled", true);
    indexForSpotlight(settings, bookmarks, readingList, index);
    EXPECT_EQ(index.items().size(), 2u);

    // Given in one change each: adding them one by one rewrites the file every time, which
    // the sanitizer build takes minutes over.
    auto marks = bookmarks.items();
    for (int i = 0; i < 2100; ++i)
        marks.push_back(Bookmark::link("https://b.example/" + std::to_string(i), ""));
    bookmarks.setItems(std::move(marks));
    auto pages = readingList.items();
    for (int i = 0; i < 510; ++i)
        pages.push_back({Uuid::random(), "https://r.example/" + std::to_string(i), "", time.now()});
    readingList.setItems(std::move(pages));
    indexForSpotlight(settings, bookmarks, readingList, index);
    size_t links = 0, reading = 0;
    for (auto& item : index.items())
        (item.domain == bookmarksSearchDomain ? links : reading) += 1;
    // The limit counts links before unusable ones are dropped: three from above and 1997 new ones
    // make 2000, and of the first three only one survives, so 1998 remain. The folder takes no
    // place in the count.
    EXPECT_EQ(links, desktopSearchBookmarkLimit - 2) << "the first 2000 links, one of them a duplicate and one no URL";
    EXPECT_EQ(reading, desktopSearchReadingListLimit);
}

// The provider on the session bus, called the way GNOME Shell calls it.
TEST_F(DesktopSearch, ProviderAnswersFromTheIndexAndOpensOnlyItsPages)
{
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!bus)
        GTEST_SKIP() << "no session bus";
    std::vector<std::string> opened;
    int activated = 0;
    index.replace({{"https://one.example/", bookmarksSearchDomain, "One", "https://one.example/"},
        {"https://two.example/", readingListSearchDomain, "", "https://two.example/"}});
    SearchProvider provider(bus, index, {[&](const std::string& url) { opened.push_back(url); }, [&] { ++activated; }});
    ASSERT_TRUE(provider.registered());

    // Calls this connection's own bus name, so one process both asks and answers. The call is
    // asynchronous and the main loop is pumped until the reply comes, because a blocking call
    // would hold up the loop that has to serve it. The result is null when the call fails;
    // otherwise the caller owns it and must unref it.
    auto call = [&](const char* method, GVariant* parameters) {
        GVariant* reply = nullptr;
        bool done = false;
        g_dbus_connection_call(bus, g_dbus_connection_get_unique_name(bus), SearchProvider::objectPath,
            "org.gnome.Shell.SearchProvider2", method, parameters, nullptr, G_DBUS_CALL_FLAGS_NONE, 5000, nullptr,
            +[](GObject* source, GAsyncResult* result, gpointer data) {
                // The pair was allocated for this one callback, which takes it over and frees it.
                // Its pointers lead to locals of the lambda, hence the wait for done before
                // returning.
                std::unique_ptr<std::pair<GVariant**, bool*>> out(static_cast<std::pair<GVariant**, bool*>*>(data));
                *out->first = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, nullptr);
                *out->second = true;
            },
            new std::pair<GVariant**, bool*>(&reply, &done));
        EXPECT_TRUE(pumpMainLoopUntil([&] { return done; }));
        return reply;
    };
    const char* terms[] = {"EXAMPLE", nullptr};
    GVariant* found = call("GetInitialResultSet", g_variant_new("(^as)", terms));
    ASSERT_TRUE(found);
    gchar* text = g_variant_print(found, FALSE);
    EXPECT_STREQ(text, "(['https://one.example/', 'https://two.example/'],)");
    g_free(text);
    g_variant_unref(found);

    // An id the index doesn't hold gets no entry, so two ids give one result. That item has an
    // empty title, and its address stands in as the name.
    const char* ids[] = {"https://two.example/", "https://gone.example/", nullptr};
    GVariant* metas = call("GetResultMetas", g_variant_new("(^as)", ids));
    ASSERT_TRUE(metas);
    text = g_variant_print(metas, FALSE);
    EXPECT_STREQ(text, "([{'id': <'https://two.example/'>, 'name': <'https://two.example/'>, "
                       "'description': <'https://two.example/'>}],)");
    g_free(text);
    g_variant_unref(metas);

    const char* none[] = {nullptr};
    // Only an id found in the index is opened, so a caller on the bus can't pass in an address of
    // its own. A null reply is accepted here, since the list of opened pages is what decides.
    for (const char* id : {"https://gone.example/", "javascript:alert(1)", "https://one.example/"})
        if (GVariant* reply = call("ActivateResult", g_variant_new("(s^asu)", id, none, 0u)))
            g_variant_unref(reply);
    EXPECT_EQ(opened, std::vector<std::string>{"https://one.example/"});
    if (GVariant* reply = call("LaunchSearch", g_variant_new("(^asu)", terms, 0u)))
        g_variant_unref(reply);
    EXPECT_EQ(activated, 1);
    g_object_unref(bus);
}

} // namespace
} // namespace vimek::test
