#include "MainLoop.h"
#include "PageServer.h"
#include "RecordingTabHost.h"
#include "TempDir.h"

#include "platform/Settings.h"
#include "sitetools/boosts/Boosts.h"
#include "tab/gtk/WebKitDataStores.h"
#include "tab/gtk/WebKitPage.h"
#include "tab/gtk/WebKitPageFactory.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

using namespace vimek;
using namespace vimek::test;

namespace {

// A site's boost in real pages: its style arrives as written and its script runs on every
// finished load.
class BoostPages : public ::testing::Test {
protected:
    static void SetUpTestSuite() { gtk_init(); }

    BoostPages()
        : stores(dir / "data", dir / "cache")
        , host(std::make_shared<RecordingTabHost>(dir / "settings.json", mainLoopTime()))
        , boosts(host->settings)
    {
        WebKitPageOptions options;
        options.softwareRendering = true;
        factory = std::make_unique<WebKitPageFactory>(options);
        host->pages = [this] { return factory->makePage(stores.defaultStore()); };
        host->boosts = [this](const std::string& site, bool finished) {
            return boosts.scriptsFor(site, finished ? PageMoment::Finished : PageMoment::Committed);
        };
    }

    // Turns the page's asynchronous answer into a return value by pumping the main loop until the
    // callback has run. `done` is kept apart from `answer` because the callback may itself bring
    // nullopt, which would look like no reply yet.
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
    void openAt(const std::string& url)
    {
        TabRecord r;
        r.url = url;
        tab = std::make_unique<Tab>(r, host);
        tab->load();
        ASSERT_TRUE(pumpMainLoopUntil([&] { return tab->record().url == url && !tab->page()->isLoading(); }));
    }

    TempDir dir;
    PageServer server;
    WebKitDataStores stores;
    std::shared_ptr<RecordingTabHost> host;
    Boosts boosts;
    std::unique_ptr<WebKitPageFactory> factory;
    std::unique_ptr<Tab> tab;
};

TEST_F(BoostPages, TheStyleArrivesVerbatimAndTheScriptRunsOnEachFinishedLoad)
{
    Boost boost;
    // After C++ unescaping the style holds both kinds of quote, two backslashes, a closing script
    // tag and line breaks. Each could end or alter a script string the style was pasted into
    // unescaped.
    boost.css = "p::after { content: \"it's \\\\ </script>\" }\n/* two\nlines */";
    // The counter lives on the document's window, so a reload starts it afresh: one run gives 1, a
    // second run in the same document gives 2.
    boost.js = "window.__runs = (window.__runs || 0) + 1; document.title = 'runs ' + window.__runs;";
    boosts.set("127.0.0.1", boost);
    server.serveHtml("/page", "<title>Page</title><p>text");
    openAt(server.url("/page"));
    ASSERT_TRUE(pumpMainLoopUntil([&] {
        auto text = run("document.getElementById('__vimek_boost')?.textContent ?? null");
        return text && text->is_string();
    }));
    EXPECT_EQ(run("document.getElementById('__vimek_boost').textContent"), nlohmann::json(boost.css));
    EXPECT_EQ(run("document.getElementById('__vimek_boost').parentNode.nodeName"), nlohmann::json("HEAD"));
    EXPECT_EQ(run("document.querySelectorAll('#__vimek_boost').length"), nlohmann::json(1));
    ASSERT_TRUE(pumpMainLoopUntil([&] { return run("window.__runs") == nlohmann::json(1); }));

    tab->page()->reload();
    ASSERT_TRUE(pumpMainLoopUntil([&] { return run("window.__runs ?? 0") == nlohmann::json(1) && !tab->page()->isLoading(); }));
    drainMainLoop(300);
    EXPECT_EQ(run("window.__runs"), nlohmann::json(1)) << "once per finished load of the new document";
}

TEST_F(BoostPages, APageWithoutAHeadGetsTheStyleOnItsRoot)
{
    Boost boost;
    boost.css = "svg{color:red}";
    boosts.set("127.0.0.1", boost);
    PageServer::Response svg{200, "image/svg+xml", "<svg xmlns='http://www.w3.org/2000/svg'><text>x</text></svg>", {}};
    server.serve("/image.svg", svg);
    openAt(server.url("/image.svg"));
    // An SVG document has no head. Its node names keep their lower case, unlike the "HEAD" of an
    // HTML page.
    ASSERT_TRUE(pumpMainLoopUntil([&] {
        return run("document.getElementById('__vimek_boost')?.parentNode?.nodeName ?? null") == nlohmann::json("svg");
    }));

    Boost off = boost;
    off.on = false;
    boosts.set("127.0.0.1", off);
    tab->page()->reload();
    ASSERT_TRUE(pumpMainLoopUntil([&] { return !tab->page()->isLoading(); }));
    // Nothing signals that a style was not added, so the page gets time in which one could still
    // appear.
    drainMainLoop(300);
    EXPECT_EQ(run("document.getElementById('__vimek_boost') === null"), nlohmann::json(true)) << "an off boost adds nothing";
}

} // namespace
