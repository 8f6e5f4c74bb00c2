// The welcome tour's steps: how long each takes from building the tour on that step to its
// first frame painted in a shown window, against a target of one frame (16 ms). The anchor,
// measured in the same run and window, is a single label put in the window's place: the
// frame clock's own wait and the cost of painting a window of that size.
//
// Needs a display: run it as `xvfb-run -a build/bench/bench_WelcomeSteps`.

#include "ShownWindow.h"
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
using namespace vimek::bench;
using namespace vimek::gtk;

namespace {

constexpr double firstFrameTargetMs = 16;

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
    ShownWindow shown(1200, 800);
    if (!shown.shown()) {
        state.SkipWithError("the window was never shown");
        return;
    }
    constexpr int anchorRuns = 20;
    double anchor = 0;
    for (int i = 0; i < anchorRuns; ++i)
        anchor += shown.firstFrame([] { return Gtk::make_managed<Gtk::Label>("A page"); });
    double total = 0;
    for (auto _ : state) {
        double seconds = shown.firstFrame([&] {
            auto* view = Gtk::make_managed<WelcomeView>(settings, hooks);
            view->tour().goTo(step);
            return view;
        });
        state.SetIterationTime(seconds);
        total += seconds;
    }
    state.counters["ours_ms"] = state.iterations() ? total * 1000 / static_cast<double>(state.iterations()) : 0;
    state.counters["anchor_ms"] = anchor * 1000 / anchorRuns;
    state.counters["target_ms"] = firstFrameTargetMs;
    state.SetLabel(std::string("welcome tour step \"") + welcomeSteps[step]
        + "\": build, first layout and paint|one label in the window");
}
BENCHMARK(BM_WelcomeStepFirstFrame)->DenseRange(0, 4)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
