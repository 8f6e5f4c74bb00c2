// Real pointer and key input, sent to the virtual display with xdotool, on a WebKitGTK view
// shown in a window: the engine's own reports of modifiers and frames reach the policy.
#include "MainLoop.h"
#include "PageServer.h"
#include "RecordingTabHost.h"
#include "TempDir.h"
#include "tab/gtk/PageKeyRouting.h"
#include "tab/gtk/WebKitDataStores.h"
#include "tab/gtk/WebKitPageFactory.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <signal.h>

using namespace vimek;
using namespace vimek::test;

namespace {

// Keeps the main loop running for the given time instead of sleeping, so that input, drawing and
// page events are still handled meanwhile.
void settle(int milliseconds)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    pumpMainLoopUntil([&] { return std::chrono::steady_clock::now() > until; });
}

// Runs xdotool with the arguments; the window id is put in for "%W".
bool xdotool(const std::string& arguments)
{
    std::string command = "xdotool " + arguments + " >/dev/null 2>&1";
    // Only a zero exit status counts as success, so a missing xdotool gives false as well.
    return std::system(command.c_str()) == 0;
}

// A link filling a known box at the top left of the page, so a click at (60, 40) of the
// window hits it.
std::string linkPage(const std::string& target)
{
    // With no body margin the box covers x from 10 to 310 and y from 10 to 90 of the page. A
    // borderless frame at the page's corner keeps the same numbers, so one click position serves
    // for both.
    return "<title>Links</title><style>body{margin:0}a{position:absolute;left:10px;top:10px;width:300px;height:80px;"
           "display:block;background:#ddd}</style><a id=l href='"
        + target + "'>link</a>";
}

// Gives each test its own window, server, data folder and recording host. A test calls show first,
// which loads the tab and finds the window's id; clickAt and run need that id and that tab.
class RealInputTest : public ::testing::Test {
protected:
    // Real input goes to whatever window lies under the pointer: the display is the test
    // process's own, so no other test's window is ever there.
    static void SetUpTestSuite() { gtk_init(); }

    RealInputTest()
        : stores(dir / "data", dir / "cache")
        , host(std::make_shared<RecordingTabHost>(dir / "settings.json", mainLoopTime()))
    {
        WebKitPageOptions options;
        options.softwareRendering = true;
        factory = std::make_unique<WebKitPageFactory>(options);
        // Called when a tab needs a page, so Tab::load gets a real WebKit page here in place of a
        // fake one.
        host->pages = [this] { return factory->makePage(stores.defaultStore()); };
        // Shared by all tests of the process, which gives each window a title of its own for
        // xdotool to search by.
        static int windows = 0;
        title = "vimek-input-" + std::to_string(++windows);
        window = GTK_WINDOW(gtk_window_new());
        gtk_window_set_title(window, title.c_str());
        gtk_window_set_default_size(window, 800, 500);
    }
    ~RealInputTest() override
    {
        // The tab goes first, while its host, factory and window still exist.
        tab.reset();
        gtk_window_destroy(window);
        // Lets the main loop finish taking the window down before the next test puts up its own at
        // the pointer.
        settle(50);
    }

    // Shows a tab at `url` in the window and waits until the page has finished and the
    // window is on screen; false when xdotool cannot find the window.
    bool show(const std::string& url)
    {
        TabRecord r;
        r.url = url;
        // A second call in the same test replaces the tab but keeps the window, so the title still
        // finds it.
        tab = std::make_unique<Tab>(r, host);
        tab->load();
        gtk_window_set_child(window, static_cast<WebKitPage*>(tab->page())->widget());
        gtk_window_present(window);
        // Not loading could also be true before the load has begun, so the page must have an
        // address too.
        if (!pumpMainLoopUntil([&] { return gtk_widget_get_mapped(GTK_WIDGET(window)) && !tab->page()->isLoading() && !tab->page()->url().empty(); }))
            return false;
        settle(300);
        // The anchors keep "vimek-input-1" from also finding "vimek-input-10".
        FILE* out = popen(("xdotool search --name '^" + title + "$' 2>/dev/null").c_str(), "r");
        if (!out)
            return false;
        char line[64] = {};
        bool found = fgets(line, sizeof line, out) != nullptr;
        pclose(out);
        // Only the first line is read. Text that is no number gives 0, which counts as not found.
        windowID = std::strtoul(line, nullptr, 10);
        return found && windowID != 0;
    }
    // Clicks at (x, y) of the window with the keys held, e.g. "ctrl" or "ctrl+shift".
    bool clickAt(int x, int y, const std::string& keys = "", int button = 1)
    {
        std::string id = std::to_string(windowID);
        // All steps go into one xdotool run, in order. With "ctrl" the command moves the pointer,
        // waits 0.1 seconds, then does "keydown ctrl click 1 keyup ctrl". The release matters, as
        // a key left down would alter later input on the same display.
        std::string command = "mousemove --window " + id + " " + std::to_string(x) + " " + std::to_string(y) + " sleep 0.1";
        if (!keys.empty())
            command += " keydown " + keys;
        command += " click " + std::to_string(button);
        if (!keys.empty())
            command += " keyup " + keys;
        return xdotool(command);
    }
    // Turns the asynchronous script call into a plain one by pumping the main loop until the
    // answer arrives. No value comes back if the wait ends first.
    std::optional<nlohmann::json> run(const std::string& script)
    {
        std::optional<nlohmann::json> answer;
        bool done = false;
        tab->page()->evaluateScript(script, ScriptWorld::page(), [&](std::optional<nlohmann::json> a) {
            answer = std::move(a);
            done = true;
        });
        pumpMainLoopUntil([&] { return done; });
        return answer;
    }

    // Members are destroyed from the bottom up, so the folder declared first outlives the stores
    // and the host that use it.
    TempDir dir;
    PageServer server;
    WebKitDataStores stores;
    std::shared_ptr<RecordingTabHost> host;
    std::unique_ptr<WebKitPageFactory> factory;
    std::string title;
    GtkWindow* window = nullptr;
    unsigned long windowID = 0;
    std::unique_ptr<Tab> tab;
};

} // namespace

TEST_F(RealInputTest, ctrl_ctrl_shift_and_the_glance_key_on_a_link_open_a_background_tab_a_front_tab_and_a_peek)
{
    server.serveHtml("/links", linkPage("/target"));
    server.serveHtml("/target", "<title>Target</title>");
    ASSERT_TRUE(show(server.url("/links"))) << "the window never came up for xdotool";
    std::string target = server.url("/target");

    struct Case {
        const char* keys;
        // No value means that the click should open no tab and show a peek instead.
        std::optional<TabFocus> tab;
        bool peek;
    } cases[] = {
        {"ctrl", TabFocus::Background, false},
        {"ctrl+shift", TabFocus::Front, false},
        {"alt", std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        // The host's lists grow over the whole test, so each case compares with the sizes from
        // just before its click.
        size_t opened = host->opened.size();
        size_t peeks = host->peeks.size();
        ASSERT_TRUE(clickAt(60, 40, c.keys));
        // Waits for either outcome, so a click that does the wrong thing fails at once on the
        // checks below instead of running out of time.
        ASSERT_TRUE(pumpMainLoopUntil([&] { return host->opened.size() > opened || host->peeks.size() > peeks; }, 10));
        if (c.tab) {
            ASSERT_EQ(host->opened.size(), opened + 1);
            EXPECT_EQ(host->opened.back().url, target);
            EXPECT_EQ(host->opened.back().focus, *c.tab);
            EXPECT_EQ(host->opened.back().from, tab.get());
        } else {
            ASSERT_EQ(host->peeks.size(), peeks + 1);
            EXPECT_EQ(host->peeks.back(), target);
        }
        // Gives an unwanted navigation of this tab time to show before the address is checked.
        settle(200);
        EXPECT_EQ(tab->record().url, server.url("/links")) << "the clicking tab stays on its page";
    }
    EXPECT_EQ(server.hits("/target"), 0) << "nothing loaded the link in this tab";
}

TEST_F(RealInputTest, a_link_clicked_inside_an_iframe_leaves_the_tab_alone)
{
    server.serveHtml("/inner", linkPage("/inner-target"));
    server.serveHtml("/inner-target", "<title>Inner target</title><p>inside</p>");
    server.serveHtml("/outer", "<title>Outer</title><style>body{margin:0}iframe{border:0;width:600px;height:300px}</style>"
                               "<iframe src='/inner'></iframe>");
    ASSERT_TRUE(show(server.url("/outer")));
    // The outer page can be there before its frame is, and a click that comes too early would miss
    // the link.
    ASSERT_TRUE(pumpMainLoopUntil([&] { return server.hits("/inner") > 0; }));
    settle(300);

    ASSERT_TRUE(clickAt(60, 40));
    ASSERT_TRUE(pumpMainLoopUntil([&] { return server.hits("/inner-target") > 0; }, 10)) << "the frame followed its link";
    settle(300);
    // The record and the live page are checked separately, since either could have taken over the
    // frame's address.
    EXPECT_EQ(tab->record().url, server.url("/outer"));
    EXPECT_EQ(tab->page()->url(), server.url("/outer"));
    EXPECT_TRUE(host->opened.empty());
    EXPECT_TRUE(host->peeks.empty());
}

TEST_F(RealInputTest, a_clicked_link_reaches_the_server_without_its_tracking_parameters)
{
    server.serveHtml("/links", linkPage("/dest?utm_source=mail&id=7"));
    server.serveHtml("/dest", "<title>Destination</title>");
    ASSERT_TRUE(show(server.url("/links")));

    ASSERT_TRUE(clickAt(60, 40));
    // Waits for the cleaned address in the record, which shows that the click led to a finished
    // load.
    ASSERT_TRUE(pumpMainLoopUntil([&] { return tab->record().url == server.url("/dest?id=7") && !tab->page()->isLoading(); }, 10));
    std::vector<std::string> queries;
    for (const auto& request : server.requests())
        if (request.path == "/dest")
            queries.push_back(request.query);
    // Comparing the whole list also rules out a second request, such as one with the parameters
    // that was then replaced.
    EXPECT_EQ(queries, std::vector<std::string>{"id=7"}) << "the address with its parameters never went out";
}

TEST_F(RealInputTest, redirects_page_script_navigations_and_frame_links_keep_their_parameters)
{
    // A box at the same place as linkPage's link, that navigates by script when clicked:
    // the click is the user's, the navigation is the page's.
    auto scriptedPage = [](const std::string& target) {
        return "<title>Scripted</title><style>body{margin:0}div{position:absolute;left:10px;top:10px;width:300px;"
               "height:80px;background:#ddd}</style><div onclick=\"location.href='"
            + target + "'\">go</div>";
    };
    server.serveHtml("/via-redirect", linkPage("/hop"));
    // The clicked link itself has no parameters. They first appear in the redirect's Location,
    // after the click has been handled.
    server.serve("/hop", PageServer::Response{302, "text/html", "", {{"Location", "/dest?utm_source=hop&id=1"}}});
    server.serveHtml("/via-script", scriptedPage("/dest?utm_source=script&id=2"));
    server.serveHtml("/inner", linkPage("/dest?utm_source=frame&id=3"));
    server.serveHtml("/via-frame", "<title>Outer</title><style>body{margin:0}iframe{border:0;width:600px;height:300px}</style>"
                                   "<iframe src='/inner'></iframe>");
    server.serveHtml("/dest", "<title>Destination</title>");

    struct Case {
        const char* start;
        const char* query;
        // What stripping would have left, for example "id=1" from "utm_source=hop&id=1". It must
        // not turn up in the server's log.
        const char* cleaned;
    } cases[] = {
        {"/via-redirect", "utm_source=hop&id=1", "id=1"},
        {"/via-script", "utm_source=script&id=2", "id=2"},
        {"/via-frame", "utm_source=frame&id=3", "id=3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        ASSERT_TRUE(show(server.url(c.start)));
        if (std::string(c.start) == "/via-frame") {
            ASSERT_TRUE(pumpMainLoopUntil([&] { return server.hits("/inner") > 0; }));
        }
        settle(300);
        ASSERT_TRUE(clickAt(60, 40));
        // Searches the whole log, which still holds earlier cases. Each case has its own query, so
        // an old request cannot satisfy a later wait.
        auto arrived = [&] {
            for (const auto& request : server.requests())
                if (request.path == "/dest" && request.query == c.query)
                    return true;
            return false;
        };
        ASSERT_TRUE(pumpMainLoopUntil(arrived, 10)) << "the navigation went out as the page made it";
        // A cleaned second load would come after the first request, so the log is read only after
        // a pause.
        settle(300);
        for (const auto& request : server.requests()) {
            if (request.path == "/dest") {
                EXPECT_NE(request.query, c.cleaned) << "nothing loaded it again cleaned";
            }
        }
    }
}

TEST_F(RealInputTest, a_site_that_owns_its_shortcuts_gets_ctrl_t_and_other_sites_leave_it_to_the_browser)
{
    // The page notes each key pressed with Ctrl in window.keys, which lets the test read
    // afterwards whether the press got through to it.
    server.serveHtml("/app", "<title>App</title><script>document.addEventListener('keydown', (e) => {"
                             " if (e.ctrlKey) { window.keys = (window.keys || '') + e.key; e.preventDefault(); } });</script>"
                             "<p style='height:400px'>app</p>");
    // The application's accelerators, as the window gets them from its application: a
    // capture-phase controller of global scope, there before the router.
    int browserShortcuts = 0;
    GtkEventController* accels = gtk_shortcut_controller_new();
    gtk_event_controller_set_propagation_phase(accels, GTK_PHASE_CAPTURE);
    gtk_shortcut_controller_set_scope(GTK_SHORTCUT_CONTROLLER(accels), GTK_SHORTCUT_SCOPE_GLOBAL);
    gtk_shortcut_controller_add_shortcut(GTK_SHORTCUT_CONTROLLER(accels),
        gtk_shortcut_new(gtk_keyval_trigger_new(GDK_KEY_t, GDK_CONTROL_MASK),
            gtk_callback_action_new(
                [](GtkWidget*, GVariant*, gpointer count) -> gboolean {
                    ++*static_cast<int*>(count);
                    // TRUE marks the key as handled, so it goes no further once the browser's
                    // shortcut has acted.
                    return TRUE;
                },
                &browserShortcuts, nullptr)));
    // The widget takes ownership of the controller, so nothing here frees it.
    gtk_widget_add_controller(GTK_WIDGET(window), accels);
    routePageKeys(window);

    ASSERT_TRUE(show(server.url("/app")));
    // The click and the focus call put the keyboard in the page, so that the key press really is
    // one the page could claim.
    ASSERT_TRUE(clickAt(200, 200));
    tab->page()->focus();
    settle(200);

    ASSERT_TRUE(xdotool("key --window " + std::to_string(windowID) + " ctrl+t"));
    ASSERT_TRUE(pumpMainLoopUntil([&] { return browserShortcuts == 1; }, 5)) << "an ordinary site leaves Ctrl+T to the browser";
    settle(300);
    // Empty text shows that the page never saw the key the browser took.
    EXPECT_EQ(run("window.keys || ''"), nlohmann::json(""));

    // The setting changes while the page is open, and the very next key press has to follow it
    // without a reload.
    host->settings.set("vimek.shortcuts.siteOwns", std::vector<std::string>{"127.0.0.1"});
    ASSERT_TRUE(xdotool("key --window " + std::to_string(windowID) + " ctrl+t"));
    ASSERT_TRUE(pumpMainLoopUntil([&] { return run("window.keys || ''") == nlohmann::json("t"); }, 5)) << "the page got Ctrl+T";
    // The count is still the one from the first press.
    EXPECT_EQ(browserShortcuts, 1) << "and the browser's shortcut did not act";
}

TEST_F(RealInputTest, a_right_click_on_a_link_builds_the_menu_from_the_engine_items_and_the_link)
{
    server.serveHtml("/links", linkPage("/target"));
    ASSERT_TRUE(show(server.url("/links")));
    std::vector<PageMenuFacts> seen;
    std::vector<std::vector<PageMenuEntry>> shown;
    // The tab's own builder is kept before the hook is replaced, so the wrapper can record the
    // facts and the entries and still return the real menu.
    auto build = tab->page()->contextMenu;
    ASSERT_TRUE(build);
    tab->page()->contextMenu = [&](const PageMenuFacts& facts) {
        seen.push_back(facts);
        shown.push_back(build(facts));
        return shown.back();
    };

    ASSERT_TRUE(clickAt(60, 40, "", 3));
    ASSERT_TRUE(pumpMainLoopUntil([&] { return !seen.empty(); }, 10));
    // Closes the menu, which would otherwise take the next click.
    xdotool("key Escape");
    EXPECT_EQ(seen[0].link, std::optional<std::string>(server.url("/target")));
    const auto& engine = seen[0].engineItems;
    EXPECT_NE(std::find(engine.begin(), engine.end(), EngineMenuItem::OpenLinkInNewWindow), engine.end());
    // The link's own items lead, the engine's new window is a new tab, hiding comes last.
    std::vector<std::string> titles;
    for (const auto& entry : shown[0])
        titles.push_back(entry.title);
    // Has to stop the test if it fails, since the lines below index the list directly.
    ASSERT_GE(titles.size(), 4u);
    EXPECT_EQ(titles[0], "Peek at Link");
    EXPECT_EQ(titles[1], "Open Link in Split View");
    EXPECT_NE(std::find(titles.begin(), titles.end(), "Open Link in New Tab"), titles.end());
    EXPECT_EQ(titles.back(), "Hide Something on This Page");

    settle(300);
    // Emptied so that the next wait can only end with the second click's menu.
    seen.clear();
    // This point lies outside the link's box, which ends at x 310 and y 90.
    ASSERT_TRUE(clickAt(600, 300, "", 3));
    ASSERT_TRUE(pumpMainLoopUntil([&] { return !seen.empty(); }, 10));
    xdotool("key Escape");
    EXPECT_FALSE(seen[0].link) << "plain page space has no link";
}
