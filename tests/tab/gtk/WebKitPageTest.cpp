/*
 * Drives real WebKit pages, mostly through tabs, against a local server and checks what comes out
 * on the other side. The fixture gives a recording host a callback that makes pages from one
 * factory and one data store, so a tab's load runs the same path as in use. WebKit works
 * asynchronously, so the tests start an action, pump the main loop until a condition holds, and
 * only then compare. Results are read from the tab's record, the host's recordings, the server's
 * request list or a script run in the page.
 */
#include "MainLoop.h"
#include "PageServer.h"
#include "RecordingTabHost.h"
#include "TempDir.h"
#include "tab/gtk/WebKitDataStores.h"
#include "tab/gtk/WebKitPageFactory.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <chrono>

using namespace vimek;
using namespace vimek::test;

namespace {

class WebKitPageTest : public ::testing::Test {
protected:
    // GTK has to be initialised before the first widget is made, and once is enough for the whole
    // suite.
    static void SetUpTestSuite() { gtk_init(); }

    WebKitPageTest()
        : stores(dir / "data", dir / "cache")
        , host(std::make_shared<RecordingTabHost>(dir / "settings.json", mainLoopTime()))
    {
        WebKitPageOptions options;
        // Tabs draw in software here, so these tests need no GPU; the last test builds a second
        // factory for the other setting.
        options.softwareRendering = true;
        factory = std::make_unique<WebKitPageFactory>(options);
        // The factory is looked up when a page is asked for, through this fixture. Tabs are locals
        // of the test bodies, so they are gone before the fixture is.
        host->pages = [this] { return factory->makePage(stores.defaultStore()); };
    }

    // The record carries only the address. The tests call load() themselves, so they can set up
    // the host or the server first.
    std::unique_ptr<Tab> tabAt(const std::string& url)
    {
        TabRecord r;
        r.url = url;
        return std::make_unique<Tab>(r, host);
    }
    static WebKitPage& engine(Tab& tab) { return *static_cast<WebKitPage*>(tab.page()); }
    int finishes(Tab& tab)
    {
        auto count = std::make_shared<int>(0);
        tab.page()->finished.connect([count] { ++*count; });
        counters.push_back(count);
        return 0;
    }
    // Turns the callback of evaluateScript into a return value by pumping the loop until it has
    // run. The answer can be empty, so callers that poll with it test the optional before using
    // its value.
    std::optional<nlohmann::json> run(Tab& tab, const std::string& script, ScriptWorld world = ScriptWorld::page())
    {
        std::optional<nlohmann::json> answer;
        bool done = false;
        tab.page()->evaluateScript(script, world, [&](std::optional<nlohmann::json> a) {
            answer = std::move(a);
            done = true;
        });
        pumpMainLoopUntil([&] { return done; });
        return answer;
    }
    // Needs both conditions. The record holds the address from tabAt before anything is loaded, so
    // a match alone proves little, and an idle page may still be at an older address. When the
    // address is rewritten on the way, pass the final one.
    bool loaded(Tab& tab, const std::string& url)
    {
        return pumpMainLoopUntil([&] { return tab.record().url == url && !tab.page()->isLoading(); });
    }

    // Order matters: the stores and the host are built from paths inside this folder, so it comes
    // first and is destroyed after them.
    TempDir dir;
    PageServer server;
    WebKitDataStores stores;
    std::shared_ptr<RecordingTabHost> host;
    std::unique_ptr<WebKitPageFactory> factory;
    std::vector<std::shared_ptr<int>> counters;
};

} // namespace

TEST_F(WebKitPageTest, commit_and_finish_update_the_address_and_title_and_a_refused_connection_keeps_the_address)
{
    server.serveHtml("/a", "<title>First page</title><p>hello</p>");
    auto tab = tabAt(server.url("/a"));
    tab->load();
    ASSERT_TRUE(loaded(*tab, server.url("/a")));
    // The title is waited for on its own, since loaded() looks only at the address and the loading
    // state.
    ASSERT_TRUE(pumpMainLoopUntil([&] { return tab->record().title == "First page"; }));
    EXPECT_EQ(host->visits.size(), 1u);

    // A port that was just given up: nothing listens there, so the connection is refused.
    std::string refused;
    {
        PageServer gone;
        refused = gone.url("/gone");
    }
    tab->navigate(refused);
    // This condition runs a script, which pumps the loop again from inside the pump. It does so
    // only once loading has stopped; until then the empty optional makes the condition false.
    ASSERT_TRUE(pumpMainLoopUntil([&] {
        auto text = tab->page()->isLoading() ? std::nullopt : run(*tab, "document.title");
        return text && *text == "Can't open this page";
    }));
    EXPECT_EQ(tab->record().url, refused);
    EXPECT_EQ(tab->page()->url(), refused);
    // The error page has to carry the failed address in its link, and not only in the record.
    auto link = run(*tab, "document.querySelector('a.b').getAttribute('href')");
    EXPECT_EQ(link, nlohmann::json(refused));
    EXPECT_EQ(host->visits.size(), 1u) << "the error page is no visit";
}

TEST_F(WebKitPageTest, sleeping_then_waking_restores_the_page_and_its_scroll)
{
    std::string tall = "<title>Tall</title><div style='height:5000px'>top</div>";
    server.serveHtml("/tall", tall);
    auto tab = tabAt(server.url("/tall"));
    tab->load();
    ASSERT_TRUE(loaded(*tab, server.url("/tall")));
    // Set by hand while the page itself was never scrolled, so a large offset after waking cannot
    // be where the page already stood.
    tab->savedScroll = 1234;
    tab->releasePage();
    ASSERT_TRUE(tab->savedState.has_value());
    EXPECT_FALSE(tab->savedState->second.bytes.empty());

    tab->load();
    ASSERT_TRUE(loaded(*tab, server.url("/tall")));
    // Scrolling may come after the load has finished, so it is polled. Asking for 1000 and not
    // exactly 1234 leaves room for rounding, and the 5000 pixel block makes the page tall enough
    // to scroll that far.
    ASSERT_TRUE(pumpMainLoopUntil([&] {
        auto y = run(*tab, "window.scrollY");
        return y && y->is_number() && y->get<double>() >= 1000;
    }));
    // The saved offset is used up by the wake, so a later load does not jump to it again.
    EXPECT_FALSE(tab->savedScroll);
}

TEST_F(WebKitPageTest, tracking_parameters_are_stripped_before_the_request_leaves)
{
    server.serveHtml("/p", "<title>Product</title>");
    // Two of the three parameters must go, one of them in capitals, while id=7 stays: the query
    // becomes id=7.
    auto tab = tabAt(server.url("/p?utm_source=mail&id=7&FBCLID=x"));
    tab->load();
    ASSERT_TRUE(loaded(*tab, server.url("/p?id=7")));
    // Looks at each request the server got for the page, so a first request with the full query
    // would fail here even if the final address were clean.
    for (const auto& request : server.requests()) {
        if (request.path == "/p") {
            EXPECT_EQ(request.query, "id=7");
        }
    }
    EXPECT_EQ(server.hits("/p"), 1);
}

TEST_F(WebKitPageTest, messages_from_one_tabs_page_never_reach_another_tab)
{
    server.serveHtml("/links", "<a id=l href='/next'>next</a>");
    // Both tabs show the same address, so a message matched to its tab by address alone would show
    // up in the second one too.
    auto first = tabAt(server.url("/links"));
    auto second = tabAt(server.url("/links"));
    first->load();
    second->load();
    ASSERT_TRUE(loaded(*first, server.url("/links")));
    ASSERT_TRUE(loaded(*second, server.url("/links")));

    // The page's own world cannot reach the browser's handler at all.
    run(*first, "window.webkit && window.webkit.messageHandlers.vimek ? "
                "window.webkit.messageHandlers.vimek.postMessage({t:'hover',h:'http://127.0.0.1/forged'}) : 0");
    // The event has to bubble for a listener higher up in the document to see a hover over the
    // link.
    run(*first, "document.getElementById('l').dispatchEvent(new MouseEvent('mouseover', {bubbles: true})); 1");
    ASSERT_TRUE(pumpMainLoopUntil([&] { return first->hoverLink().has_value(); }));
    // The link is written as /next, but the tab reports it as a full address.
    EXPECT_EQ(first->hoverLink(), server.url("/next"));
    // That nothing arrives cannot be waited for as a condition, so the loop gets 50 more turns in
    // which a stray message could be delivered.
    for (int i = 0; i < 50; ++i)
        g_main_context_iteration(nullptr, FALSE);
    EXPECT_EQ(second->hoverLink(), std::nullopt);
}

TEST_F(WebKitPageTest, a_renderable_attachment_becomes_a_download)
{
    PageServer::Response attachment;
    attachment.body = "<p>save me</p>";
    // The body is something WebKit could show, so this header alone is what asks for a download.
    attachment.headers["Content-Disposition"] = "attachment; filename=\"report.html\"";
    server.serve("/report", attachment);
    server.serveHtml("/start", "<title>Start</title>");
    std::vector<std::string> downloads;
    stores.setDownloadSink([&](WebKitDownload* download, bool) {
        downloads.push_back(webkit_uri_request_get_uri(webkit_download_get_request(download)));
        // Cancelled as soon as it is noted; the test needs the address and not the file.
        webkit_download_cancel(download);
    });
    auto tab = tabAt(server.url("/start"));
    tab->load();
    ASSERT_TRUE(loaded(*tab, server.url("/start")));
    tab->page()->loadURL(server.url("/report"));
    ASSERT_TRUE(pumpMainLoopUntil([&] { return !downloads.empty(); }));
    EXPECT_EQ(downloads[0], server.url("/report"));
    // The outcome of this wait is not checked; it only lets the load settle before the address is
    // compared.
    pumpMainLoopUntil([&] { return !tab->page()->isLoading(); }, 3);
    EXPECT_EQ(tab->page()->url(), server.url("/start"));
}

TEST_F(WebKitPageTest, a_sign_in_challenge_is_answered_with_the_name_and_password_the_user_gave)
{
    // "ada:secret" in base64.
    server.serve("/locked", [](const PageServer::Request& request) {
        // The first request comes without this header and gets the 401 below, whose challenge
        // makes WebKit ask for a name and password. The repeated request carries them and gets the
        // page.
        auto it = request.headers.find("authorization");
        if (it != request.headers.end() && it->second == "Basic YWRhOnNlY3JldA==")
            return PageServer::Response{200, "text/html", "<title>Inside</title>", {}};
        return PageServer::Response{401, "text/html", "<title>Locked</title>", {{"WWW-Authenticate", "Basic realm=\"test\""}}};
    });
    host->signInAnswer = std::make_pair(std::string("ada"), std::string("secret"));
    auto tab = tabAt(server.url("/locked"));
    tab->load();
    ASSERT_TRUE(pumpMainLoopUntil([&] { return tab->record().title == "Inside"; }));
    // One entry means that the user was asked once, and that the host is named without its port.
    EXPECT_EQ(host->signInHosts, std::vector<std::string>{"127.0.0.1"});
    EXPECT_EQ(host->signInConnections, std::vector<SignInConnection>{SignInConnection::Unencrypted}) << "plain http";

    // A cancelled sign-in cancels the load: the refused page is not shown, and no more is asked.
    host->signInAnswer.reset();
    server.serve("/other", [](const PageServer::Request&) {
        // The realm differs from the first one, so the name and password given for "test" do not
        // settle this challenge and the host is asked again.
        return PageServer::Response{401, "text/html", "<title>Refused</title>", {{"WWW-Authenticate", "Basic realm=\"other\""}}};
    });
    tab->navigate(server.url("/other"));
    ASSERT_TRUE(pumpMainLoopUntil([&] { return host->signInHosts.size() == 2 && !tab->page()->isLoading(); }));
    // Leaves time for a second question to turn up before the count is checked again.
    drainMainLoop(300);
    EXPECT_EQ(host->signInHosts.size(), 2u);
    EXPECT_EQ(tab->page()->title(), "Inside");
}

namespace {

// The text of a PDF file, as poppler reads it.
std::string pdfText(const std::filesystem::path& file)
{
    // Reads the file in a separate Python process, which needs the GObject bindings of Poppler,
    // and joins the text of all its pages. If the process cannot be started the result is empty,
    // and the searches for words then fail.
    const std::string script = "import sys, gi; gi.require_version('Poppler', '0.18'); from gi.repository import Poppler;"
                               "d = Poppler.Document.new_from_file('file://' + sys.argv[1], None);"
                               "print(''.join(d.get_page(i).get_text() for i in range(d.get_n_pages())))";
    gchar* out = nullptr;
    gint status = 0;
    // After -c and the script, the file becomes sys.argv[1]. The array only points into script and
    // file, so both must outlive the call.
    const gchar* argv[] = {"/usr/bin/python3", "-c", script.c_str(), file.c_str(), nullptr};
    if (!g_spawn_sync(nullptr, const_cast<gchar**>(argv), nullptr, G_SPAWN_STDERR_TO_DEV_NULL, nullptr, nullptr, &out,
            nullptr, &status, nullptr))
        return {};
    std::string text = out ? out : "";
    g_free(out);
    return text;
}

} // namespace

TEST_F(WebKitPageTest, the_whole_page_prints_into_a_pdf_without_a_dialog_and_a_bad_folder_is_a_reason)
{
    // The 3000 pixel gap pushes the last words past the first sheet, so finding them shows that
    // more than the first sheet was printed.
    std::string body = "<title>Printed</title><p>First words</p><div style='height:3000px'></div><p>Last words</p>";
    server.serveHtml("/p", body);
    auto tab = tabAt(server.url("/p"));
    tab->load();
    ASSERT_TRUE(loaded(*tab, server.url("/p")));

    struct Case {
        std::filesystem::path path;
        bool succeeds;
    };
    const Case cases[] = {
        {dir.path() / "out.pdf", true},
        {dir.path() / "missing" / "folder" / "out.pdf", false},
    };
    for (const auto& c : cases) {
        // The outer optional says whether the callback has run, the inner one holds the error. Set
        // but empty inside means success, so !result->has_value() is true for out.pdf and false
        // for the missing folder.
        std::optional<std::optional<std::string>> result;
        tab->page()->printToPDF(c.path.string(), [&](std::optional<std::string> error) { result = error; });
        ASSERT_TRUE(pumpMainLoopUntil([&] { return result.has_value(); }, 30)) << c.path;
        EXPECT_EQ(!result->has_value(), c.succeeds) << c.path << " " << result->value_or("");
        if (c.succeeds) {
            auto text = pdfText(c.path);
            EXPECT_NE(text.find("First words"), std::string::npos) << text;
            EXPECT_NE(text.find("Last words"), std::string::npos) << "the whole page, over several sheets: " << text;
        } else {
            EXPECT_FALSE(result->value_or("").empty());
        }
    }
}

TEST_F(WebKitPageTest, a_page_made_off_screen_draws_without_gl_until_it_first_appears)
{
    server.serveHtml("/behind", "<title>Behind</title><p>made before it was shown</p>");
    WebKitPageOptions options;
    options.softwareRendering = false;
    WebKitPageFactory gpuFactory(options);
    auto page = gpuFactory.makePage(stores.defaultStore());
    auto& view = *static_cast<WebKitPage*>(page.get());
    // Read afresh at each call, because the setting is expected to change while the page lives.
    auto policy = [&] { return webkit_settings_get_hardware_acceleration_policy(webkit_web_view_get_settings(view.view())); };
    page->loadURL(server.url("/behind"));
    ASSERT_TRUE(pumpMainLoopUntil([&] { return page->title() == "Behind" && !page->isLoading(); }));
    // The page has loaded completely by now without ever being in a window.
    EXPECT_EQ(policy(), WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);

    GtkWidget* window = gtk_window_new();
    gtk_window_set_default_size(GTK_WINDOW(window), 400, 300);
    gtk_window_set_child(GTK_WINDOW(window), view.widget());
    gtk_window_present(GTK_WINDOW(window));
    // Being mapped is the moment the policy may change, and presenting a window does not map its
    // content at once.
    ASSERT_TRUE(pumpMainLoopUntil([&] { return gtk_widget_get_mapped(view.widget()); }));
    // Only the ban on acceleration has to be gone; which other policy takes its place is left
    // open.
    EXPECT_NE(policy(), WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);

    // The switch keeps the page as it is: no second request, and it still answers.
    std::optional<nlohmann::json> text;
    bool answered = false;
    page->evaluateScript("document.querySelector('p').textContent", ScriptWorld::page(), [&](auto a) {
        text = std::move(a);
        answered = true;
    });
    ASSERT_TRUE(pumpMainLoopUntil([&] { return answered; }));
    EXPECT_EQ(text, nlohmann::json("made before it was shown"));
    size_t loads = 0;
    for (auto& r : server.requests())
        loads += r.path == "/behind";
    EXPECT_EQ(loads, 1u);

    // Software rendering never asks for GL, shown or not.
    auto software = factory->makePage(stores.defaultStore());
    auto* softView = static_cast<WebKitPage*>(software.get());
    // The window is already on screen, so a page put into it is mapped too; the first page's
    // widget is taken out to make room.
    gtk_window_set_child(GTK_WINDOW(window), nullptr);
    gtk_window_set_child(GTK_WINDOW(window), softView->widget());
    ASSERT_TRUE(pumpMainLoopUntil([&] { return gtk_widget_get_mapped(softView->widget()); }));
    EXPECT_EQ(webkit_settings_get_hardware_acceleration_policy(webkit_web_view_get_settings(softView->view())),
        WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    software.reset();
    page.reset();
    // GTK keeps a top-level window alive until it is destroyed, so leaving the test would not
    // remove it.
    gtk_window_destroy(GTK_WINDOW(window));
}
