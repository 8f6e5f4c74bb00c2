// Find on a 2 MB text page: from the keystroke to the find bar's counter (the engine's find,
// then the browser's counting script), against the engine's own count_matches of the same
// text in the same run. Runs a real engine under a display (xvfb-run -a).

#include "sitetools/page/FindStats.h"
#include "LoadedPage.h"

#include <benchmark/benchmark.h>
#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <chrono>
#include <string>

using namespace vimek;

namespace {

using Clock = std::chrono::steady_clock;

std::string bigPage()
{
    const std::string words[] = {"alpha", "bravo", "charlie", "delta", "echo", "foxtrot", "golf", "hotel"};
    std::string body;
    body.reserve(2'100'000);
    for (int i = 0; body.size() < 2'000'000; ++i) {
        body += "<p>";
        for (int j = 0; j < 12; ++j)
            body += words[(i * 7 + j * 3) % 8] + " ";
        if (i % 50 == 0)
            body += "needle ";
        body += "</p>\n";
    }
    return "<html><body>" + body + "</body></html>";
}

using Fixture = bench::LoadedPage;
using bench::spinUntil;

// The browser's path: the engine's find of a new query, then the counting script.
double ours(Fixture& f, const std::string& query)
{
    bool done = false;
    auto start = Clock::now();
    f.page.find(query, false, [&](bool found) {
        if (!found) {
            done = true;
            return;
        }
        f.page.evaluateScript(findCountScript(query), ScriptWorld::named("vimek-agent"), [&](std::optional<nlohmann::json>) { done = true; });
    });
    spinUntil(done);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double anchor(Fixture& f, const std::string& query)
{
    bool done = false;
    WebKitFindController* controller = webkit_web_view_get_find_controller(f.page.view());
    gulong id = g_signal_connect(controller, "counted-matches", G_CALLBACK(+[](WebKitFindController*, guint, gpointer d) {
        *static_cast<bool*>(d) = true;
    }), &done);
    auto start = Clock::now();
    webkit_find_controller_count_matches(controller, query.c_str(), WEBKIT_FIND_OPTIONS_CASE_INSENSITIVE, 100000);
    spinUntil(done);
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    g_signal_handler_disconnect(controller, id);
    return ms;
}

void FindOnPage(benchmark::State& state)
{
    static Fixture* fixture = [] {
        gtk_init();
        return new Fixture(bigPage());
    }();
    // Queries change on every keystroke, so each is a new search, as typing makes it.
    const std::string queries[] = {"needle", "needl", "foxtrot", "golf h", "echo f"};
    double oursTotal = 0, anchorTotal = 0;
    int runs = 0;
    for (auto _ : state) {
        for (const auto& q : queries) {
            anchorTotal += anchor(*fixture, q);
            oursTotal += ours(*fixture, q);
            ++runs;
        }
    }
    state.SetLabel("Find on a 2 MB page, keystroke to counter|engine's count_matches");
    state.counters["ours_ms"] = oursTotal / runs;
    state.counters["anchor_ms"] = anchorTotal / runs;
    state.counters["target_ratio"] = 1.5;
}

} // namespace

BENCHMARK(FindOnPage)->Iterations(4)->Unit(benchmark::kMillisecond);
