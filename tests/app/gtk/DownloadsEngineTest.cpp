/*
 * Sends downloads through a real WebKit page and checks the manager's items, the files on disk and
 * the toasts. A navigation that becomes a download reaches the sink set on the data stores, which
 * offers it to the engine, and the engine reports to Downloads. A retry goes the other way:
 * Downloads calls its startDownload hook, and the engine starts the address on the open tab's
 * view. Everything runs on the main loop, so tests pump it before they look.
 */
#include "MainLoop.h"
#include "PageServer.h"
#include "RecordingTabHost.h"
#include "TempDir.h"

#include "downloads/Downloads.h"
#include "downloads/gtk/WebKitDownloads.h"
#include "tab/gtk/WebKitDataStores.h"
#include "tab/gtk/WebKitPage.h"
#include "tab/gtk/WebKitPageFactory.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <fstream>
#include <random>

using namespace vimek;
using namespace vimek::test;

namespace {

namespace fs = std::filesystem;

// Real pages on the test display hand their downloads to the manager through the engine's
// network session, as the running program does; the files land in a private folder.
class DownloadsEngine : public ::testing::Test {
protected:
    static void SetUpTestSuite() { gtk_init(); }

    DownloadsEngine()
        : stores(dir / "data", dir / "cache")
        , host(std::make_shared<RecordingTabHost>(dir / "settings.json", mainLoopTime()))
    {
        WebKitPageOptions options;
        options.softwareRendering = true;
        factory = std::make_unique<WebKitPageFactory>(options);
        host->pages = [this] { return factory->makePage(stores.defaultStore()); };

        DownloadsHooks hooks;
        hooks.time = &mainLoopTime();
        hooks.downloadsFolder = [this] { return folder; };
        hooks.toast = [this](const std::string& text) { toasts.push_back(text); };
        // Needs an open tab whose page is a WebKitPage; without one it returns false and starts
        // nothing. `engine` is read when the hook is called, so it may be set after the hook is
        // handed over.
        hooks.startDownload = [this](const std::string& url, DownloadPrivacy privacy) {
            auto* page = tab ? dynamic_cast<WebKitPage*>(tab->page()) : nullptr;
            if (!page)
                return false;
            engine->start(page->view(), url, privacy);
            return true;
        };
        // The manager comes first because the engine is built on a reference to it. Members are
        // destroyed in reverse order, so the engine also goes before the manager.
        downloads = std::make_unique<Downloads>(DownloadsFile(dir / "downloads.json"), std::move(hooks));
        engine = std::make_unique<gtk::WebKitDownloads>(*downloads);
        stores.setDownloadSink([this](WebKitDownload* d, bool persistent) {
            engine->offer(d, persistent ? DownloadPrivacy::Ordinary : DownloadPrivacy::Private, {});
        });
    }

    // The sink captures this fixture and uses `engine`, which is destroyed before `stores`.
    // Clearing it first keeps a late download from reaching an engine that is gone.
    ~DownloadsEngine() override { stores.setDownloadSink({}); }

    void openStart()
    {
        server.serveHtml("/start", "<title>Start</title><p>start</p>");
        TabRecord r;
        r.url = server.url("/start");
        tab = std::make_unique<Tab>(r, host);
        tab->load();
        ASSERT_TRUE(pumpMainLoopUntil([&] { return tab->record().url == server.url("/start") && !tab->page()->isLoading(); }));
    }

    // The tests count on the newest item being at the front. The list must not be empty, and since
    // this is a reference into it, they copy the id before the list changes.
    const DownloadItem& top() const { return downloads->items().front(); }
    // Looks the item up by id on every turn, as the list may change while the loop runs. An item
    // that is missing counts as not settled. Any end will do, failure and cancellation included,
    // so callers check the state themselves.
    bool settled(const Uuid& id)
    {
        return pumpMainLoopUntil([&] {
            auto* item = downloads->item(id);
            return item && item->state != DownloadState::Running;
        }, 30);
    }
    std::vector<std::string> folderNames() const
    {
        std::vector<std::string> names;
        // With an error code a folder that does not exist gives an empty list instead of an
        // exception. The names are sorted because directory order is unspecified.
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    static std::string randomBytes(size_t n)
    {
        // The fixed seed gives the same bytes on every run. Each call starts the generator again,
        // so a shorter result is the beginning of a longer one: the 70000 bytes of the zip equal
        // the first 70000 of the PDF.
        std::mt19937 gen(42);
        std::string out(n, '\0');
        for (auto& c : out)
            c = static_cast<char>(gen() & 0xFF);
        return out;
    }
    static std::string readFile(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    TempDir dir;
    fs::path folder = dir / "Downloads";
    PageServer server;
    WebKitDataStores stores;
    std::shared_ptr<RecordingTabHost> host;
    std::unique_ptr<WebKitPageFactory> factory;
    std::vector<std::string> toasts;
    std::unique_ptr<Downloads> downloads;
    std::unique_ptr<gtk::WebKitDownloads> engine;
    std::unique_ptr<Tab> tab;
};

TEST_F(DownloadsEngine, AnAttachmentAndAZipArriveByteExactUnderFreeNamesWhileThePageStays)
{
    std::string pdf = randomBytes(300000);
    std::string zip = randomBytes(70000);
    PageServer::Response attachment{200, "application/pdf", pdf, {{"Content-Disposition", "attachment; filename=\"report.pdf\""}}};
    server.serve("/get-report", attachment);
    server.serve("/files/a.zip", PageServer::Response{200, "application/zip", zip, {}});
    // Both names are taken beforehand, one by a folder and one by a file, so the downloads must
    // become "a 2.zip" and "report 2.pdf", with the number before the extension.
    fs::create_directories(folder / "a.zip");
    std::ofstream(folder / "report.pdf") << "mine";
    openStart();

    tab->page()->loadURL(server.url("/get-report"));
    ASSERT_TRUE(pumpMainLoopUntil([&] { return !downloads->items().empty(); }));
    Uuid first = top().id;
    ASSERT_TRUE(settled(first));
    EXPECT_EQ(top().state, DownloadState::Done) << top().note;
    EXPECT_EQ(top().name, "report 2.pdf");
    EXPECT_EQ(readFile(folder / "report 2.pdf"), pdf);
    EXPECT_EQ(readFile(folder / "report.pdf"), "mine");

    tab->page()->loadURL(server.url("/files/a.zip"));
    ASSERT_TRUE(pumpMainLoopUntil([&] { return downloads->items().size() == 2; }));
    ASSERT_TRUE(settled(top().id));
    EXPECT_EQ(top().name, "a 2.zip");
    EXPECT_EQ(readFile(folder / "a 2.zip"), zip);
    EXPECT_EQ(top().source, server.url("/files/a.zip"));
    EXPECT_EQ(toasts.back(), "Downloaded a 2.zip");

    // The result of this wait is not checked; it only lets the page settle before its address is
    // compared.
    pumpMainLoopUntil([&] { return !tab->page()->isLoading(); }, 3);
    EXPECT_EQ(tab->page()->url(), server.url("/start")) << "the page that started the download stays";
}

TEST_F(DownloadsEngine, ADownloadCancelledMidBodyLeavesNoFileAndNoToast)
{
    PageServer::Stream slow;
    // 50 MiB in chunks of 32768 bytes makes 1600 chunks; at 30 ms apiece the body takes about 48
    // seconds, so the cancel falls well inside it.
    slow.total = 50 * 1024 * 1024;
    slow.chunk = 32768;
    slow.intervalMs = 30;
    slow.headers["Content-Disposition"] = "attachment; filename=\"big.bin\"";
    server.serveStream("/big", slow);
    openStart();
    tab->page()->loadURL(server.url("/big"));
    // Waits for a destination and some received bytes, so that the cancel meets a transfer already
    // under way and not one that has yet to choose its file.
    ASSERT_TRUE(pumpMainLoopUntil([&] {
        if (downloads->items().empty())
            return false;
        auto progress = downloads->progress(top().id);
        return top().dest && progress && progress->completed > 0;
    }));
    EXPECT_EQ(downloads->progress(top().id)->total, slow.total);
    Uuid id = top().id;
    toasts.clear();
    downloads->cancel(id);
    // Gives late signals of the cancelled transfer time to arrive, since one of them could still
    // change the state, add a note or raise a toast.
    drainMainLoop(500);
    EXPECT_EQ(top().state, DownloadState::Cancelled);
    EXPECT_EQ(top().note, "");
    // The message is evaluated only when the check fails, and then there is a toast for front() to
    // return.
    EXPECT_TRUE(toasts.empty()) << toasts.front();
    EXPECT_EQ(folderNames(), std::vector<std::string>{}) << "nothing is left in the Downloads folder";
}

TEST_F(DownloadsEngine, ADroppedConnectionFailsWithTheReasonAndRetryStartsOneNewItem)
{
    PageServer::Stream dropping;
    dropping.total = 4 * 1024 * 1024;
    // The connection ends after 256 KiB, four chunks of 65536 bytes, out of the 4 MiB body.
    dropping.dropAfter = 256 * 1024;
    dropping.chunk = 65536;
    dropping.headers["Content-Disposition"] = "attachment; filename=\"data.bin\"";
    server.serveStream("/data", dropping);
    openStart();
    tab->page()->loadURL(server.url("/data"));
    ASSERT_TRUE(pumpMainLoopUntil([&] { return !downloads->items().empty(); }));
    Uuid id = top().id;
    ASSERT_TRUE(settled(id));
    EXPECT_EQ(top().state, DownloadState::Failed);
    ASSERT_FALSE(top().note.empty());
    EXPECT_EQ(toasts.back(), "Download failed: " + top().note);
    EXPECT_EQ(folderNames(), std::vector<std::string>{});

    // The network is back: trying again fetches the address anew, adopted once although
    // the page's network session announces the download as well.
    PageServer::Stream whole = dropping;
    // Without a drop point the same path now serves the full 4 MiB, in 16 chunks.
    whole.dropAfter.reset();
    whole.chunk = 262144;
    server.serveStream("/data", whole);
    downloads->retry(id);
    // The retry replaces the failed item: the count stays at 1 while the id changes, so the new id
    // has to be read from the top.
    ASSERT_EQ(downloads->items().size(), 1u);
    EXPECT_NE(top().id, id);
    ASSERT_TRUE(settled(top().id));
    drainMainLoop(300);
    ASSERT_EQ(downloads->items().size(), 1u);
    EXPECT_EQ(top().state, DownloadState::Done) << top().note;
    EXPECT_EQ(top().name, "data.bin");
    EXPECT_EQ(fs::file_size(folder / "data.bin"), whole.total);
}

} // namespace
