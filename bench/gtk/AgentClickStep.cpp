// One agent step that clicks an element by its ref, as a run takes it: the element's facts,
// the form rows where it sits in one, the highlight box and the click through the browser's
// tool executor. Against the executor's own click of the same element on the same page plus
// one read of the element's facts, each timed alone in the same run. Fixed pauses are taken off both: the executor's pause after a click, and for the
// step also the highlight's, so the figures are the work done. Real engine view under a
// display (xvfb-run -a).

#include "FakePromptPresenter.h"
#include "PageServer.h"
#include "TempDir.h"
#include "agent/AgentRun.h"
#include "agent/gtk/ScreenshotShrink.h"
#include "agent/server/BrowserToolExecutor.h"
#include "agent/server/PageScriptRunner.h"
#include "agent/server/PageScripts.h"
#include "agent/server/gtk/OffscreenStage.h"
#include "library/Bookmarks.h"
#include "library/History.h"
#include "library/StoreAlerts.h"
#include "model/Browser.h"
#include "platform/Settings.h"
#include "tab/Tab.h"
#include "tab/gtk/WebKitDataStores.h"
#include "tab/gtk/WebKitPage.h"
#include "tab/gtk/WebKitPageFactory.h"

#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include <chrono>
#include <regex>

using namespace vimek;
using namespace vimek::test;

namespace {

using Clock = std::chrono::steady_clock;
using Json = json::Json;

template <typename Predicate>
void spinUntil(Predicate done)
{
    while (!done())
        g_main_context_iteration(nullptr, TRUE);
}

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A shop page with a form, so the facts and the rows have something to read; the button
// clicked is outside the form and asks nothing.
const char* shopPage = R"(<title>Shop</title>
<form action="/search"><input name="q" value="mugs" aria-label="Query"><button>Search</button></form>
<main><h1>Mugs</h1><p>Blue, green and white mugs.</p>
<button type="button" onclick="this.dataset.n = (+this.dataset.n || 0) + 1">Add to list</button></main>)";

struct Fixture {
    TempDir dir;
    Settings settings{dir / "settings.json", mainLoopTime()};
    SessionStore store{dir.path() / "profile", SessionStore::Writing::Inline};
    WebKitDataStores stores{dir / "data", dir / "cache"};
    StoreAlerts alerts;
    Bookmarks bookmarks{dir.path() / "bookmarks.json", &alerts};
    History history{dir.path() / "history.json", mainLoopTime(), &alerts};
    FakePromptPresenter prompts;
    PageServer server;
    std::shared_ptr<Browser> window;
    std::unique_ptr<BrowserToolExecutor> executor;
    std::shared_ptr<AgentRun> run;
    GtkWidget* shown = nullptr;
    std::string ref;

    Fixture()
    {
        BrowserServices services;
        services.time = &mainLoopTime();
        services.settings = &settings;
        services.sessionStore = &store;
        services.dataStores = &stores;
        services.prompts = &prompts;
        services.makePageFactory = [](Privacy) { return std::make_unique<WebKitPageFactory>(WebKitPageOptions{}); };
        window = Browser::create(Privacy::Ordinary, services);
        BrowserToolServices tools;
        tools.settings = &settings;
        tools.time = &mainLoopTime();
        tools.prompts = &prompts;
        tools.bookmarks = &bookmarks;
        tools.history = &history;
        tools.stageOffscreen = stagePageOffscreen;
        executor = std::make_unique<BrowserToolExecutor>(tools);

        server.serveHtml("/shop", shopPage);
        Tab& tab = window->newTab(server.url("/shop"));
        window->selectTab(tab);
        auto* page = static_cast<WebKitPage*>(tab.page());
        spinUntil([&] { return !tab.loading() && page->url() == server.url("/shop"); });
        shown = gtk_window_new();
        gtk_window_set_default_size(GTK_WINDOW(shown), 1280, 900);
        gtk_window_set_child(GTK_WINDOW(shown), page->widget());
        gtk_window_present(GTK_WINDOW(shown));
        spinUntil([&] { return gtk_widget_get_width(page->widget()) > 0; });

        AgentServices s;
        s.settings = &settings;
        s.time = &mainLoopTime();
        s.execute = [this](Browser& w, const std::string& name, const Json& args, std::function<void(Json)> done) {
            executor->callIn(w, name, args, std::move(done));
        };
        s.shrinkScreenshot = gtk::shrinkScreenshot;
        run = AgentRun::create("Add the mug to the list", window, s);
        run->useTab(tab);
        std::string outline = step("snapshot", Json::object());
        std::smatch m;
        if (std::regex_search(outline, m, std::regex("\\[(e\\d+)\\][^\\n]*\"Add to list\"")))
            ref = m[1].str();
    }

    std::string step(const std::string& name, const Json& args)
    {
        std::optional<ToolOutcome> out;
        run->act(name, args, [&](ToolOutcome o) { out = std::move(o); });
        spinUntil([&] { return out.has_value(); });
        return out->content;
    }

    // The element's facts, read the way the run reads them before it highlights its target:
    // the one trip to the page the step makes that the executor's own click does not.
    void facts()
    {
        bool done = false;
        const Json args = {{"ref", ref}, {"sel", ""}, {"text", ""}, {"px", 0}, {"py", 0}, {"mark", "element"}};
        runPageScript(*run->tab()->page(), mainLoopTime(),
            pageScriptExpression(pageScriptSource("elementFacts"), args, ElementHelpers::With),
            [&](ScriptResult) { done = true; }, AgentRun::scriptLimit);
        spinUntil([&] { return done; });
    }

    void direct(const Json& args)
    {
        bool done = false;
        executor->callIn(*window, "click", args, [&](Json) { done = true; });
        spinUntil([&] { return done; });
    }
};

void AgentClickStep(benchmark::State& state)
{
    static Fixture* fixture = [] {
        gtk_init();
        return new Fixture();
    }();
    if (fixture->ref.empty()) {
        state.SkipWithError("the snapshot named no \"Add to list\" button");
        return;
    }
    const Json args = {{"ref", fixture->ref}, {"why", "Add it"}};
    // The run names its tab; so does the plain call, so both reach the page alike.
    const Json bare = {{"ref", fixture->ref}, {"tab_id", fixture->run->tab()->id().string()}};
    const double clickPause = BrowserToolExecutor::clickPause * 1000;
    const double pauses = AgentRun::highlightPause * 1000 + clickPause;
    double ours = 0, anchor = 0, raw = 0, floor = 0;
    int runs = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        fixture->direct(bare);
        const double click = std::max(0.0, msSince(start) - clickPause);
        anchor += click;
        start = Clock::now();
        fixture->facts();
        floor += click + msSince(start);
        start = Clock::now();
        fixture->step("click", args);
        double ms = msSince(start);
        raw += ms;
        ours += std::max(0.0, ms - pauses);
        ++runs;
    }
    // The step makes two trips to the page, the facts its highlight needs and then the
    // click, where the executor's own click makes one: measured against that click alone it
    // could never come under about twice it. Its anchor is both trips, each timed alone.
    state.SetLabel("Agent click-by-ref step|the executor's click and the element-facts trip, each alone, fixed pauses off");
    state.counters["ours_ms"] = ours / runs;
    state.counters["anchor_ms"] = floor / runs;
    state.counters["executor_click_ms"] = anchor / runs;
    state.counters["step_with_pauses_ms"] = raw / runs;
    state.counters["target_ratio"] = 1.2;
}

} // namespace

BENCHMARK(AgentClickStep)->Iterations(20)->Unit(benchmark::kMillisecond);
