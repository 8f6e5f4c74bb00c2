// The welcome tour's steps: how long each takes from building the tour on that step to its
// first frame painted in a shown window. The anchor, measured in the same run and window, is
// the floor GTK itself sets for that step: a copy of the step's widget tree in GTK's plain
// widgets with the same texts, icons, spacings and style classes (PlainCopy.h), made and
// painted the same way. Each is painted as a window's first frame is, over the whole window:
// the tour's backdrop covers all of it, and the copy must not be spared the part of the window
// it leaves bare because the frame before left it bare too. Target: every step within 1.5
// times its copy. One plain label is timed too (label_ms): a whole window's first frame with
// next to nothing in it.
//
// Needs a display: run it as `xvfb-run -a build/bench/bench_WelcomeSteps`.

#include "PlainCopy.h"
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

constexpr double firstFrameTargetRatio = 1.5;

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
    shown.setFreshFrames(true);
    auto make = [&] {
        auto* view = Gtk::make_managed<WelcomeView>(settings, hooks);
        view->tour().goTo(step);
        return view;
    };
    // The step once more, kept out of the window, for its plain copy to be made from.
    Gtk::Box model;
    model.append(*make());
    double total = 0;
    double anchor = 0;
    double label = 0;
    for (auto _ : state) {
        double seconds = shown.firstFrame(make);
        state.SetIterationTime(seconds);
        total += seconds;
        state.PauseTiming();
        anchor += shown.firstFrameOf([&] { return plainCopy(model.get_first_child()->gobj()); });
        label += shown.firstFrame([] { return Gtk::make_managed<Gtk::Label>("A page"); });
        state.ResumeTiming();
    }
    auto perRun = [&](double sum) {
        return state.iterations() ? sum * 1000 / static_cast<double>(state.iterations()) : 0;
    };
    state.counters["ours_ms"] = perRun(total);
    state.counters["anchor_ms"] = perRun(anchor);
    state.counters["label_ms"] = perRun(label);
    state.counters["target_ratio"] = firstFrameTargetRatio;
    state.SetLabel(std::string("welcome tour step \"") + welcomeSteps[step]
        + "\": build, first layout and paint|the same widgets in plain GTK");
}
BENCHMARK(BM_WelcomeStepFirstFrame)->DenseRange(0, 4)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
