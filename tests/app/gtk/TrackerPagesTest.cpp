#include "MainLoop.h"
#include "PageServer.h"
#include "RecordingTabHost.h"
#include "TempDir.h"

#include "platform/HostNames.h"
#include "platform/Settings.h"
#include "sitetools/privacy/PrivacyReport.h"
#include "tab/gtk/WebKitDataStores.h"
#include "tab/gtk/WebKitPage.h"
#include "tab/gtk/WebKitPageFactory.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

using namespace vimek;
using namespace vimek::test;

namespace {

// Real pages tell the privacy report what they load: a test list names "localhost", and a
// page of 127.0.0.1 loads from localhost in two frames and through fetch.
class TrackerPages : public ::testing::Test {
protected:
    static void SetUpTestSuite() { gtk_init(); }

    TrackerPages()
        : stores(dir / "data", dir / "cache")
        , host(std::make_shared<RecordingTabHost>(dir / "settings.json", mainLoopTime()))
        , trackers(TrackerHosts::fromRuleFile(
              nlohmann::json::array({{{"trigger", {{"url-filter", TrackerHosts::hostFilter("localhost")}}}}}).dump()))
        , report(host->settings, mainLoopTime(), [this]() -> const TrackerHosts& { return trackers; })
    {
        WebKitPageOptions options;
        options.softwareRendering = true;
        factory = std::make_unique<WebKitPageFactory>(options);
        host->pages = [this] { return factory->makePage(stores.defaultStore()); };
        // Every batch raises `reports`, even one that adds nothing to the count, so a test can
        // wait for a second batch that should change nothing.
        host->hostsReported = [this](Tab& tab, const std::vector<std::string>& hosts) {
            ++reports;
            report.record(hosts, TrackerSource{tab.id(), siteKey(tab.record().url), true});
        };
        // Without this step the reloaded page would still be the one already counted, and the
        // count would not rise again.
        host->committed = [this](Tab& tab) { report.prunePages(tab.id(), {tab.id()}); };
    }

    // Adds up all days, so callers need not know the key of the current one.
    std::int64_t counted() const
    {
        std::int64_t sum = 0;
        for (const auto& [key, day] : report.dayCounts())
            sum += day.count();
        return sum;
    }

    // The order matters: the stores and the host keep their files in `dir`, so it comes first and
    // goes last. The tab is destroyed before the factory, host and stores it depends on.
    TempDir dir;
    PageServer server;
    WebKitDataStores stores;
    std::shared_ptr<RecordingTabHost> host;
    TrackerHosts trackers;
    PrivacyReport report;
    std::unique_ptr<WebKitPageFactory> factory;
    std::unique_ptr<Tab> tab;
    int reports = 0;
};

TEST_F(TrackerPages, ATrackerLoadedByTwoFramesCountsOncePerPageAndAgainAfterTheNextCommit)
{
    std::string pixel = server.url("/pixel.gif", "localhost");
    server.serve("/pixel.gif", PageServer::Response{200, "image/gif", "GIF89a", {}});
    server.serveHtml("/frame", "<img src='" + pixel + "?frame'>");
    // Three ways to reach localhost: an image here, the same image in a frame, and a fetch. The
    // frame's "?frame" makes its address differ from the page's. The fetch may fail, so its error
    // is swallowed; only the request matters.
    server.serveHtml("/page", "<title>Page</title><img src='" + pixel + "'><iframe src='" + server.url("/frame")
            + "'></iframe><script>fetch('" + server.url("/api", "localhost") + "').catch(() => {});</script>");

    TabRecord record;
    record.url = server.url("/page");
    tab = std::make_unique<Tab>(record, host);
    tab->load();
    ASSERT_TRUE(pumpMainLoopUntil([&] { return counted() > 0; }, 15));
    // Both frames' batches arrive (800 ms after their first host); the second changes nothing.
    ASSERT_TRUE(pumpMainLoopUntil([&] { return reports >= 2; }, 10));
    // Longer than the 800 ms batch delay, so a late batch that wrongly added to the count would
    // show here.
    drainMainLoop(1200);
    EXPECT_EQ(counted(), 1);
    EXPECT_EQ(report.pageCount(tab->id()), 1u);
    const auto& day = report.dayCounts().begin()->second;
    EXPECT_EQ(day.sites, (std::map<std::string, std::int64_t>{{"127.0.0.1", 1}}));
    EXPECT_EQ(day.trackers, (std::map<std::string, std::int64_t>{{"localhost", 1}}));

    tab->page()->reload();
    ASSERT_TRUE(pumpMainLoopUntil([&] { return counted() == 2; }, 15));
}

// The data of one site goes from the one store asked; another store keeps its own.
TEST_F(TrackerPages, ClearingASiteEmptiesOnlyTheStoreItIsAskedOf)
{
    server.serve("/cookie", PageServer::Response{200, "text/html", "<title>Cookie</title>", {{"Set-Cookie", "sid=1; Path=/"}}});
    auto space = stores.storeForSpace(Uuid::random());
    auto def = stores.defaultStore();
    std::vector<std::unique_ptr<Page>> pages;
    // Puts the same cookie into both stores. The vector keeps the pages alive while they load.
    for (auto& store : {def, space}) {
        pages.push_back(factory->makePage(store));
        pages.back()->loadURL(server.url("/cookie"));
    }
    // Gives "" both for a store without the cookie and for a wait that ran out, so the check below
    // asks repeatedly until the value is there.
    auto cookie = [&](const std::shared_ptr<WebsiteDataStore>& store) {
        std::optional<std::string> header;
        store->cookieHeader(server.url("/cookie"), [&](std::string h) { header = h; });
        pumpMainLoopUntil([&] { return header.has_value(); });
        return header.value_or("");
    };
    ASSERT_TRUE(pumpMainLoopUntil([&] { return cookie(def) == "sid=1" && cookie(space) == "sid=1"; }, 15));

    std::optional<WebsiteDataStore::ClearResult> cleared;
    space->clearSite("127.0.0.1", [&](WebsiteDataStore::ClearResult r) { cleared = r; });
    ASSERT_TRUE(pumpMainLoopUntil([&] { return cleared.has_value(); }, 15));
    // Two layers: the outer optional says that the callback came, the inner result holds either a
    // number or an error.
    ASSERT_TRUE(cleared->has_value()) << cleared->error();
    EXPECT_GT(**cleared, 0);
    EXPECT_EQ(cookie(space), "");
    EXPECT_EQ(cookie(def), "sid=1");

    // Without the reset the next wait would end at once on the first result.
    cleared.reset();
    space->clearSite("127.0.0.1", [&](WebsiteDataStore::ClearResult r) { cleared = r; });
    ASSERT_TRUE(pumpMainLoopUntil([&] { return cleared.has_value(); }, 15));
    EXPECT_EQ(*cleared, WebsiteDataStore::ClearResult(0)) << "nothing left to clear";
}

} // namespace
