// The welcome tour's steps: how long each takes from building the tour on that step to its
// first frame painted in a shown window. The anchor, measured in the same run and window, is
// the floor GTK itself sets for that step: a copy of the step's widget tree in GTK's plain
// widgets with the same texts, icons, spacings and style classes (PlainCopy.h), made and
// painted the same way. Each is painted as a window's first frame is, over the whole window:
// the tour's backdrop covers all of it, and the copy must not be spared the part of the window
// it leaves bare because the frame before left it bare too. The window carries the browser's
// stylesheet, as the browser's own windows do. Target: every step within 1.5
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
#include "ui/gtk/Theme.h"

#include <benchmark/benchmark.h>
#include <glibmm/main.h>
#include <gtk/gtk.h>
#include <gtkmm/init.h>
#include <gtkmm/label.h>
#include <gtkmm/window.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

using namespace vimek;
using namespace vimek::bench;
using namespace vimek::gtk;

namespace {

constexpr double firstFrameTargetRatio = 1.5;

// The window takes the browser's stylesheet as a browser window does: the tour is only ever
// shown in one, and its chrome-free buttons (the step names, the swatches, Back and Skip
// Setup) are drawn bare there, where the toolkit's default theme alone would give each a
// button's background, border and shadow the user never sees. The anchors are drawn in
// the same window under the same sheet: the plain copy keeps the tour's style classes, so
// it asks the sheet for the same looks, and the plain label is the same window's floor.
void themeLikeTheBrowser(Gtk::Window& window)
{
    themed(window);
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
    ShownWindow shown(1200, 800);
    themeLikeTheBrowser(shown.window());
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
    // The step once more, in a window never shown, for its plain copy to be made from: the
    // tour makes its step's page once it is in a window.
    Gtk::Window model;
    model.set_child(*make());
    double total = 0;
    double anchor = 0;
    double label = 0;
    for (auto _ : state) {
        double seconds = shown.firstFrame(make);
        state.SetIterationTime(seconds);
        total += seconds;
        state.PauseTiming();
        anchor += shown.firstFrameOf([&] { return plainCopy(model.get_child()->gobj()); });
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

// Each frame's work, from the frame clock's start of painting to the end of it, while the
// window's content moves. A display refreshes every 16 ms or so: a frame longer than that
// is a frame the user sees skipped. A change the program makes between two frames (a press
// that moves the tour on, a view put in the window) delays the frame that shows it by its
// own work: after markChange(), the next frame counts from the mark, less the main loop's
// waits in between (the frame clock's wait for its beat is nobody's work).
class FrameTimes {
public:
    explicit FrameTimes(Gtk::Window& window)
        : m_clock(gtk_widget_get_frame_clock(GTK_WIDGET(window.gobj())))
    {
        m_before = g_signal_connect(m_clock, "before-paint", G_CALLBACK(+[](GdkFrameClock*, gpointer self) {
            static_cast<FrameTimes*>(self)->m_started = std::chrono::steady_clock::now();
        }), this);
        m_after = g_signal_connect(m_clock, "after-paint", G_CALLBACK(&FrameTimes::painted), this);
    }
    ~FrameTimes()
    {
        g_signal_handler_disconnect(m_clock, m_before);
        g_signal_handler_disconnect(m_clock, m_after);
    }
    FrameTimes(const FrameTimes&) = delete;
    FrameTimes& operator=(const FrameTimes&) = delete;

    // The next frame painted counts from now: the change made before it is its work.
    void markChange() { m_change.emplace(); }

    // Runs the main loop for `ms`, recording every frame painted meanwhile.
    void record(int ms)
    {
        m_recording = true;
        idle(ms);
        m_recording = false;
    }
    void idle(int ms)
    {
        bool over = false;
        auto stop = Glib::signal_timeout().connect([&over] {
            over = true;
            return false;
        }, static_cast<unsigned>(ms));
        while (!over)
            Glib::MainContext::get_default()->iteration(true);
    }
    const std::vector<double>& ms() const { return m_ms; }
    // The frames that showed a marked change, each with the change's work.
    const std::vector<double>& changes() const { return m_changes; }
    // The longest frame from the `from`th recorded on.
    double longest(std::size_t from = 0) const
    {
        return from >= m_ms.size() ? 0 : *std::max_element(m_ms.begin() + static_cast<std::ptrdiff_t>(from), m_ms.end());
    }

private:
    static void painted(GdkFrameClock*, gpointer self)
    {
        auto* times = static_cast<FrameTimes*>(self);
        if (!times->m_recording)
            return;
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - times->m_started).count();
        if (times->m_change) {
            ms = std::max(ms, times->m_change->seconds() * 1000);
            times->m_changes.push_back(ms);
            times->m_change.reset();
        }
        times->m_ms.push_back(ms);
    }

    GdkFrameClock* m_clock;
    gulong m_before = 0;
    gulong m_after = 0;
    std::chrono::steady_clock::time_point m_started;
    bool m_recording = false;
    std::optional<WorkClock> m_change;
    std::vector<double> m_ms;
    std::vector<double> m_changes;
};

// A label fading in and out over the whole window on the toolkit's own animation: a frame
// with next to nothing moving, drawn the same way in the same window.
class FadingLabel : public Gtk::Label {
public:
    FadingLabel()
        : Gtk::Label("A page")
    {
        set_hexpand(true);
        set_vexpand(true);
        add_tick_callback([this](const Glib::RefPtr<Gdk::FrameClock>& clock) {
            set_opacity(0.5 + 0.5 * std::sin(static_cast<double>(clock->get_frame_time()) / 1e5));
            return true;
        });
    }
};

// Every frame of the tour from its first step to its last, moving on with the primary
// button's pace, each step's change counted from the press to the end of the frame that
// shows the new step: the longest frame of each run after the tour's first, against the
// longest frame of a fading label in the same window. Target: every frame within a
// display's refresh. The tour's first frame, from building it to the end of its paint,
// repaints the whole window, and is given beside the first frame of a plain colour filling
// the window, made and painted the same way: the floor of any frame that repaints it all.
void BM_WelcomeTourFrames(benchmark::State& state)
{
    if (!startGtk()) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    test::TempDir dir;
    ManualTimeSource time(systemNow());
    Settings settings(dir / "settings.json", time);
    WelcomeHooks hooks;
    hooks.importRoot = dir.path();
    hooks.keysFor = [](const std::string&) { return std::string("Ctrl+K"); };
    ShownWindow shown(1200, 800);
    themeLikeTheBrowser(shown.window());
    if (!shown.shown()) {
        state.SkipWithError("the window was never shown");
        return;
    }
    // Longer than every curve the tour moves on, so each step's motion is recorded whole.
    constexpr int stepMs = 600;
    std::vector<double> ours;
    std::vector<double> changes;
    std::vector<double> first;
    std::vector<double> anchor;
    std::vector<double> anchorFirst;
    for (auto _ : state) {
        FrameTimes frames(shown.window());
        frames.markChange();
        auto* view = Gtk::make_managed<WelcomeView>(settings, hooks);
        shown.window().set_child(*view);
        frames.record(stepMs);
        for (std::size_t step = 1; step < std::size(welcomeSteps); ++step) {
            frames.markChange();
            view->tour().advance();
            frames.record(stepMs);
        }
        shown.window().unset_child();
        runPending();
        if (g_getenv("VIMEK_BENCH_FRAMES")) {
            for (double ms : frames.ms())
                std::fprintf(stderr, "%.1f ", ms);
            std::fprintf(stderr, "\nchanges:");
            for (double ms : frames.changes())
                std::fprintf(stderr, " %.1f", ms);
            std::fprintf(stderr, "\n");
        }
        state.SetIterationTime(frames.longest(1) / 1000);
        ours.push_back(frames.longest(1));
        if (!frames.changes().empty()) {
            first.push_back(frames.changes().front());
            changes.push_back(*std::max_element(frames.changes().begin() + 1, frames.changes().end()));
        }

        state.PauseTiming();
        FrameTimes plain(shown.window());
        auto* label = Gtk::make_managed<FadingLabel>();
        shown.window().set_child(*label);
        plain.idle(50);
        plain.record(stepMs);
        anchor.push_back(plain.longest());
        plain.markChange();
        shown.window().set_child(*Gtk::make_managed<Curtain>());
        plain.record(50);
        shown.window().unset_child();
        runPending();
        if (!plain.changes().empty())
            anchorFirst.push_back(plain.changes().front());
        state.ResumeTiming();
    }
    auto worst = [](const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); };
    state.counters["ours_ms"] = worst(ours);
    state.counters["anchor_ms"] = worst(anchor);
    state.counters["step_change_ms"] = worst(changes);
    state.counters["first_frame_ms"] = worst(first);
    state.counters["plain_first_frame_ms"] = worst(anchorFirst);
    state.counters["target_ms"] = 16;
    state.SetLabel("welcome tour, longest frame after its first, step changes from the press|a fading label's longest frame");
}
BENCHMARK(BM_WelcomeTourFrames)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
