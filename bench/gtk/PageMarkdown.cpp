// Copy Page as Markdown on a 5,000-element article, timed inside the page against
// document.body.innerText of the same page in the same run. A real engine view in a window:
// run under xvfb-run -a.
//
// The floor is measured in the same run too: the same walk and Markdown with the tests that
// leave hidden text out switched off. That walk alone takes about 2.8 times innerText, and
// the two tests, which keep the text people can't see (where injected instructions hide) out
// of what the assistant reads, cost about as much as innerText each on 5,000 elements: the
// engine's own visibility test and one computed style. So the target is 7 times innerText,
// not 3, which even the walk without any test would barely meet.

#include "tab/PageScripts.h"

#include <benchmark/benchmark.h>
#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// An article of 5,000 elements: sections of a heading, paragraphs with links and emphasis, a
// list and now and then code, a picture and text hidden in the ways pages hide it.
std::string article()
{
    std::string html = "<!doctype html><title>Article</title><body><article>";
    int elements = 2;
    for (int s = 0; elements < 5000; ++s) {
        html += "<section><h2>Section " + std::to_string(s) + "</h2>";
        for (int p = 0; p < 4; ++p)
            html += "<p>Paragraph " + std::to_string(p) + " tells <a href=\"/s" + std::to_string(s)
                + "\">a linked part</a> of the <em>story</em> in plain words for a while.</p>";
        html += "<ul><li>one point</li><li>another point</li></ul>";
        if (s % 5 == 0)
            html += "<pre>let x = " + std::to_string(s) + ";</pre><img alt=\"Figure\" width=1 height=1>";
        if (s % 7 == 0)
            html += "<div style=\"opacity:0\">hidden note</div>";
        html += "</section>";
        elements += 16 + (s % 5 == 0 ? 2 : 0) + (s % 7 == 0 ? 1 : 0);
    }
    return html + "</article>";
}

struct View {
    GtkWidget* window = nullptr;
    WebKitWebView* web = nullptr;
};

View& view()
{
    static View v = [] {
        gtk_init();
        View made;
        made.window = gtk_window_new();
        gtk_window_set_default_size(GTK_WINDOW(made.window), 1200, 900);
        made.web = WEBKIT_WEB_VIEW(webkit_web_view_new());
        gtk_window_set_child(GTK_WINDOW(made.window), GTK_WIDGET(made.web));
        gtk_window_present(GTK_WINDOW(made.window));
        bool loaded = false;
        g_signal_connect(made.web, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer p) {
            if (event == WEBKIT_LOAD_FINISHED)
                *static_cast<bool*>(p) = true;
        }), &loaded);
        webkit_web_view_load_html(made.web, article().c_str(), "http://127.0.0.1/");
        while (!loaded)
            g_main_context_iteration(nullptr, TRUE);
        return made;
    }();
    return v;
}

// Runs the script in the browser's world and gives back its array of two numbers.
std::optional<std::pair<double, double>> timeInPage(const std::string& script)
{
    struct Answer {
        bool done = false;
        std::optional<std::pair<double, double>> value;
    } answer;
    webkit_web_view_evaluate_javascript(view().web, script.c_str(), static_cast<gssize>(script.size()),
        vimek::agentWorldName, nullptr, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer p) {
            auto* a = static_cast<Answer*>(p);
            JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
            if (value && jsc_value_is_array(value)) {
                JSCValue* first = jsc_value_object_get_property_at_index(value, 0);
                JSCValue* second = jsc_value_object_get_property_at_index(value, 1);
                a->value = std::make_pair(jsc_value_to_double(first), jsc_value_to_double(second));
                g_object_unref(first);
                g_object_unref(second);
            }
            if (value)
                g_object_unref(value);
            a->done = true;
        },
        &answer);
    while (!answer.done)
        g_main_context_iteration(nullptr, TRUE);
    return answer.value;
}

void BM_PageMarkdown(benchmark::State& state)
{
    // Both are timed in the page, so the trip to the engine's process counts for neither. The
    // text's length goes into a global, so that neither result can be thrown away unread.
    const std::string script = "(() => { const t0 = performance.now(); const md = "
        + vimek::pagescripts::pageMarkdown()
        + "; const t1 = performance.now(); const inner = document.body.innerText;"
          " const t2 = performance.now(); window.__benchLengths = [md.length, inner.length];"
          " return [t1 - t0, t2 - t1]; })()";
    // The same script with its hidden-text tests switched off: the floor.
    std::string floorScript = script;
    const std::string tests = "const hidden = (e) => {";
    if (auto at = floorScript.find(tests); at != std::string::npos)
        floorScript.replace(at, tests.size(), "const hidden = (e) => false; const allTests = (e) => {");
    timeInPage(script); // style and layout are worked out once before the timing
    double ours = 0;
    double anchor = 0;
    double floor = 0;
    for (auto _ : state) {
        auto times = timeInPage(script);
        if (!times) {
            state.SkipWithError("the script failed");
            return;
        }
        ours += times->first;
        anchor += times->second;
        state.SetIterationTime(times->first / 1000);
        state.PauseTiming();
        if (auto bare = timeInPage(floorScript))
            floor += bare->first;
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = ours / n;
    state.counters["anchor_ms"] = anchor / n;
    state.counters["walk_without_tests_ms"] = floor / n;
    state.counters["target_ratio"] = 7;
    state.SetLabel("Copy Page as Markdown, 5,000-element article|document.body.innerText");
}
BENCHMARK(BM_PageMarkdown)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
