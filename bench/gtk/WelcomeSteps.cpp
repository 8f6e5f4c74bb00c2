// The welcome tour's steps: how long each takes from building the tour on that step to its
// first frame painted in a shown window, against a target of one frame (16 ms). The anchor,
// measured in the same run and window, is a single label put in the window's place: the
// frame clock's own wait and the cost of painting a window of that size.
//
// Needs a display: run it as `xvfb-run -a build/bench/bench_WelcomeSteps`.

#include "TempDir.h"
#include "platform/ManualTimeSource.h"
#include "platform/Settings.h"
#include "settings/welcome/gtk/WelcomeView.h"

#include <benchmark/benchmark.h>
#include <glibmm/main.h>
#include <gtk/gtk.h>
#include <gtkmm/init.h>
#include <gtkmm/label.h>
#include <gtkmm/window.h>

#include <chrono>
#include <memory>

using namespace vimek;
using namespace vimek::gtk;

namespace {

constexpr double firstFrameTargetMs = 16;

bool startGtk()
{
    static bool started = [] {
        if (!gtk_init_check())
            return false;
        Gtk::init_gtkmm_internals();
        return true;
    }();
    return started;
}

void runPending()
{
    auto context = Glib::MainContext::get_default();
    while (context->iteration(false)) {
    }
}

void BM_WelcomeStepFirstFrame(benchmark::State& state)
{
    if (!startGtk()) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    const auto step = static_cast<std::size_t>(state.range(0));
    test::TempDir dir;
    ManualTimeSource time(systemNow());
    Settings settings(dir / "settings.json", time);
    WelcomeHooks hooks;
    hooks.importRoot = dir.path();
    hooks.keysFor = [](const std::string&) { return std::string("Ctrl+K"); };
    Gtk::Window window;
    window.set_default_size(1200, 800);
    window.present();
    GdkFrameClock* clock = nullptr;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!(clock = gtk_widget_get_frame_clock(GTK_WIDGET(window.gobj()))) && std::chrono::steady_clock::now() < end)
        Glib::MainContext::get_default()->iteration(true);
    if (!clock) {
        state.SkipWithError("the window was never shown");
        return;
    }
    runPending();
    bool painted = false;
    gulong handler = g_signal_connect(clock, "after-paint", G_CALLBACK(+[](GdkFrameClock*, gpointer flag) {
        *static_cast<bool*>(flag) = true;
    }), &painted);
    // Puts a new child in the window and gives the seconds until its first frame is painted.
    auto firstFrame = [&](const std::function<Gtk::Widget*()>& make) {
        auto start = std::chrono::steady_clock::now();
        Gtk::Widget* child = make();
        painted = false;
        window.set_child(*child);
        auto deadline = start + std::chrono::seconds(5);
        while (!painted && std::chrono::steady_clock::now() < deadline)
            Glib::MainContext::get_default()->iteration(true);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        window.unset_child();
        runPending();
        return seconds;
    };
    constexpr int anchorRuns = 20;
    double anchor = 0;
    for (int i = 0; i < anchorRuns; ++i)
        anchor += firstFrame([] { return Gtk::make_managed<Gtk::Label>("A page"); });
    double total = 0;
    for (auto _ : state) {
        double seconds = firstFrame([&] {
            auto* view = Gtk::make_managed<WelcomeView>(settings, hooks);
            view->tour().goTo(step);
            return view;
        });
        state.SetIterationTime(seconds);
        total += seconds;
    }
    g_signal_handler_disconnect(clock, handler);
    window.destroy();
    runPending();
    state.counters["ours_ms"] = state.iterations() ? total * 1000 / static_cast<double>(state.iterations()) : 0;
    state.counters["anchor_ms"] = anchor * 1000 / anchorRuns;
    state.counters["target_ms"] = firstFrameTargetMs;
    state.SetLabel(std::string("welcome tour step \"") + welcomeSteps[step]
        + "\": build, first layout and paint|one label in the window");
}
BENCHMARK(BM_WelcomeStepFirstFrame)->DenseRange(0, 4)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
