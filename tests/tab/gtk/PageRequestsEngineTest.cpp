// The engine's own requests reach the tab's window the way the browser means them to:
// camera and microphone as one question, the location through the top frame's relay only.
#include "MainLoop.h"
#include "PageServer.h"
#include "RecordingTabHost.h"
#include "TempDir.h"
#include "tab/gtk/WebKitDataStores.h"
#include "tab/gtk/WebKitPageFactory.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

using namespace vimek;
using namespace vimek::test;

namespace {

class PageRequestsEngine : public ::testing::Test {
protected:
    static void SetUpTestSuite() { gtk_init(); }

    PageRequestsEngine()
        : stores(dir / "data", dir / "cache")
        , host(std::make_shared<RecordingTabHost>(dir / "settings.json", mainLoopTime()))
    {
        WebKitPageOptions options;
        options.softwareRendering = true;
        factory = std::make_unique<WebKitPageFactory>(options);
        host->pages = [this] { return factory->makePage(stores.defaultStore()); };
    }

    std::unique_ptr<Tab> loadedTab(const std::string& path)
    {
        TabRecord r;
        r.url = server.url(path);
        auto tab = std::make_unique<Tab>(r, host);
        tab->load();
        // Capture waits while the page is not on screen.
        GtkWidget* window = gtk_window_new();
        gtk_window_set_default_size(GTK_WINDOW(window), 400, 300);
        gtk_window_set_child(GTK_WINDOW(window), static_cast<WebKitPage*>(tab->page())->widget());
        gtk_window_present(GTK_WINDOW(window));
        windows.push_back(window);
        EXPECT_TRUE(pumpMainLoopUntil([&] { return !tab->page()->isLoading() && !tab->page()->url().empty(); }));
        // The stand-in devices count from the next document on.
        static_cast<WebKitPage*>(tab->page())->useMockCaptureDevices();
        auto reloaded = std::make_shared<bool>(false);
        tab->page()->finished.connect([reloaded] { *reloaded = true; });
        tab->page()->reload();
        EXPECT_TRUE(pumpMainLoopUntil([&] { return *reloaded; }));
        return tab;
    }
    // Runs an asynchronous page script that ends by setting document.title; gives the title
    // it set (the marker "=" aside).
    std::string titleAfter(Tab& tab, const std::string& script)
    {
        tab.page()->evaluateScript("document.title = '-'", ScriptWorld::page(), {});
        pumpMainLoopUntil([&] { return tab.page()->title() == "-"; }, 5);
        tab.page()->evaluateScript(script + "; 1", ScriptWorld::page(), {});
        pumpMainLoopUntil([&] { return tab.page()->title().starts_with("="); }, 15);
        auto title = tab.page()->title();
        return title.starts_with("=") ? title.substr(1) : title;
    }

    TempDir dir;
    PageServer server;
    WebKitDataStores stores;
    std::shared_ptr<RecordingTabHost> host;
    std::unique_ptr<WebKitPageFactory> factory;
    std::vector<GtkWidget*> windows;

    ~PageRequestsEngine() override
    {
        for (auto* window : windows)
            gtk_window_destroy(GTK_WINDOW(window));
    }
};

} // namespace

TEST_F(PageRequestsEngine, camera_and_microphone_on_a_loopback_page_are_one_question)
{
    server.serveHtml("/call", "<title>call</title>");
    auto tab = loadedTab("/call");
    host->permissionAnswer = true;
    auto title = titleAfter(*tab, "navigator.mediaDevices.getUserMedia({video: true, audio: true})"
                                  ".then((s) => document.title = '=tracks ' + s.getTracks().length)"
                                  ".catch((e) => document.title = '=refused ' + e.name)");
    EXPECT_EQ(title, "tracks 2");
    ASSERT_EQ(host->permissionAsks.size(), 1u);
    // The question names the page's origin: answers belong to scheme, host and port.
    EXPECT_EQ(host->permissionAsks[0], (std::pair<std::string, std::string>(tab->record().url, "camera and microphone")));

    // A denial in another page (the engine keeps a grant for the page it was given to).
    host->permissionAnswer = false;
    auto other = loadedTab("/call");
    title = titleAfter(*other, "navigator.mediaDevices.getUserMedia({video: true})"
                             ".then(() => document.title = '=granted')"
                             ".catch((e) => document.title = '=refused ' + e.name)");
    EXPECT_EQ(title, "refused NotAllowedError");
    EXPECT_EQ(host->permissionAsks.back().second, "camera");
}

TEST_F(PageRequestsEngine, the_location_is_never_asked_without_a_gesture_nor_from_a_frame)
{
    server.serveHtml("/map", "<title>map</title><iframe id=f src='/inner'></iframe>");
    server.serveHtml("/inner", "<title>inner</title>");
    auto tab = loadedTab("/map");
    // A script that asks by itself (no press of the user's came before) is denied quietly.
    const std::string ask = "navigator.geolocation.getCurrentPosition(() => document.title = '=position', "
                            "(e) => document.title = '=error ' + e.code + ' ' + e.message)";
    EXPECT_EQ(titleAfter(*tab, ask), "error 1 User denied Geolocation");
    EXPECT_TRUE(host->permissionAsks.empty());

    // A subframe's request is refused without a question.
    EXPECT_EQ(titleAfter(*tab, "const g = document.getElementById('f').contentWindow.navigator.geolocation;"
                               "g.getCurrentPosition(() => document.title = '=frame position', "
                               "(e) => document.title = '=frame error ' + e.code)"),
        "frame error 1");
    EXPECT_TRUE(host->permissionAsks.empty());

    // The page's own world reaches neither the relay's handler nor the tracker report's.
    EXPECT_EQ(titleAfter(*tab, "const handlers = (window.webkit && window.webkit.messageHandlers) || {};"
                               "document.title = '=relay ' + typeof handlers.vimeknotify + ' bridge ' + typeof handlers.vimekplus"),
        "relay undefined bridge undefined");
    EXPECT_TRUE(host->permissionAsks.empty());
}
