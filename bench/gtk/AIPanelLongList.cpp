// The assistant panel while a long list streams: an answer of 3,000 list items (about
// 100 KB) arrives from the fake provider in 300 pieces 20 ms apart. Rows:
// - the answer streamed into a shown panel, from the question to the first painted frame
//   that shows the list's end once the answer is in, against the same answer streamed into
//   the same session with no panel shown, in the same run. Target: at most 1.5 times.
// - Stop pressed halfway through the list: from the moment it is pressed to the first
//   painted frame after the answer has stopped. Target: under 100 ms.
//
// Needs a display: run it as `xvfb-run -a build/bench/bench_AIPanelLongList`.

#include "PanelAssistant.h"
#include "ShownWindow.h"
#include "ai/panel/gtk/AIPanel.h"

#include <benchmark/benchmark.h>
#include <glibmm/main.h>
#include <gtk/gtk.h>
#include <gtkmm/window.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace vimek;
using namespace vimek::bench;
using namespace vimek::test;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int itemCount = 3000;
constexpr int itemsPerPiece = 10;
constexpr int pauseMs = 20;
constexpr double drawnTargetRatio = 1.5;
constexpr double stopTargetMs = 100;

FakeReply longList()
{
    std::vector<std::string> events;
    std::string piece;
    for (int i = 1; i <= itemCount; ++i) {
        piece += "- Point " + std::to_string(i) + " of the list, in a few words\n";
        if (i % itemsPerPiece == 0) {
            events.push_back("data: " + nlohmann::json{{"choices", {{{"delta", {{"content", piece}}}}}}}.dump() + "\n\n");
            piece.clear();
        }
    }
    events.push_back("data: [DONE]\n\n");
    auto reply = FakeReply::events(events);
    reply.pauseMs = pauseMs;
    return reply;
}

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Figures {
    double drawnMs = 0; // with the panel, to the frame that shows the end
    double streamMs = 0; // the same stream into the session alone
    double stopMs = 0; // Stop to the painted frame
    std::string error;
};

void iterateUntil(const std::function<bool()>& done, int seconds = 120)
{
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    while (!done() && Clock::now() < deadline)
        Glib::MainContext::get_default()->iteration(true);
}

Figures measure()
{
    Figures f;
    if (!startGtk()) {
        f.error = "no display: run under xvfb-run -a";
        return f;
    }
    Assistant a;
    auto& session = a.assistant->of(*a.browser);

    // The stream alone: the same answer into the session, with no panel to draw it.
    a.provider.enqueue(longList());
    auto start = Clock::now();
    session.send("List everything");
    iterateUntil([&] { return !session.running(); });
    f.streamMs = msSince(start);
    if (session.items().empty() || session.items().back().text.find("Point 3000 ") == std::string::npos) {
        f.error = "the answer did not arrive whole";
        return f;
    }
    session.reset();

    Gtk::Window window;
    window.set_default_size(gtk::AIPanel::width, 900);
    auto panel = std::make_unique<gtk::AIPanel>(*a.browser, session);
    window.set_child(*panel);
    window.present();
    GdkFrameClock* clock = nullptr;
    iterateUntil([&] { return (clock = gtk_widget_get_frame_clock(GTK_WIDGET(window.gobj()))) != nullptr; }, 5);
    if (!clock) {
        f.error = "the window was never shown";
        return f;
    }
    GtkWidget* list = firstScrolledWindow(GTK_WIDGET(panel->gobj()));
    GtkAdjustment* adjustment = list ? gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(list)) : nullptr;
    if (!adjustment) {
        f.error = "the panel has no conversation list";
        return f;
    }
    // Each painted frame counts up, so a wait can ask for a frame after a moment.
    struct Paint {
        int frames = 0;
        bool atEnd = false;
        GtkAdjustment* adjustment;
    } paint{0, false, adjustment};
    gulong handler = g_signal_connect(clock, "after-paint", G_CALLBACK(+[](GdkFrameClock*, gpointer data) {
        auto* p = static_cast<Paint*>(data);
        ++p->frames;
        p->atEnd = gtk_adjustment_get_value(p->adjustment)
            >= gtk_adjustment_get_upper(p->adjustment) - gtk_adjustment_get_page_size(p->adjustment) - 0.5;
    }), &paint);

    // The same answer into the shown panel, to the frame that shows its end.
    a.provider.enqueue(longList());
    start = Clock::now();
    session.send("List everything");
    iterateUntil([&] { return !session.running(); });
    const int framesAtEnd = paint.frames;
    iterateUntil([&] { return paint.frames > framesAtEnd && paint.atEnd; }, 60);
    f.drawnMs = msSince(start);

    // Stop halfway through the list, as a press would come: at a set moment, whatever
    // the main loop is doing then.
    session.reset();
    a.provider.enqueue(longList());
    std::optional<Clock::time_point> pressed;
    int framesAtStop = 0;
    session.send("List everything");
    auto press = Glib::signal_timeout().connect(
        [&] {
            pressed = Clock::now();
            session.stop();
            framesAtStop = paint.frames;
            return false;
        },
        itemCount / itemsPerPiece * pauseMs / 2);
    iterateUntil([&] { return pressed && !session.running() && paint.frames > framesAtStop; });
    press.disconnect();
    if (!pressed || session.running())
        f.error = "Stop did not end the answer";
    else
        f.stopMs = msSince(*pressed);

    g_signal_handler_disconnect(clock, handler);
    window.unset_child();
    panel.reset();
    window.destroy();
    return f;
}

const Figures& figures()
{
    static const Figures measured = measure();
    return measured;
}

void report(benchmark::State& state, double ours, std::optional<double> anchor, const char* label)
{
    const auto& f = figures();
    for (auto _ : state) {
        if (!f.error.empty()) {
            state.SkipWithError(f.error.c_str());
            return;
        }
        state.SetIterationTime(ours / 1000);
    }
    state.counters["ours_ms"] = ours;
    if (anchor) {
        state.counters["anchor_ms"] = *anchor;
        state.counters["target_ratio"] = drawnTargetRatio;
    } else {
        state.counters["target_ms"] = stopTargetMs;
    }
    state.SetLabel(label);
}

void BM_AIPanelLongListDrawn(benchmark::State& state)
{
    report(state, figures().drawnMs, figures().streamMs,
        "AI panel: a 3,000-item list streamed and drawn|the same stream with no panel");
}
void BM_AIPanelLongListStop(benchmark::State& state)
{
    report(state, figures().stopMs, std::nullopt, "AI panel: Stop halfway through a 3,000-item list, to the painted frame|");
}
BENCHMARK(BM_AIPanelLongListDrawn)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AIPanelLongListStop)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
