// The assistant panel while a long answer streams: a 200-block answer arrives from the
// fake provider in batches 0.05 s apart, one block a batch, and each batch is timed from
// the moment it reaches the session to the panel's next painted frame. Targets: at block
// 200 a median of at most 4 ms and a worst of at most 16 ms, and the median there at most
// twice the one at block 20 (a stream re-renders only its last block, so a long answer
// costs no more per batch than a short one). Beside them, shown_ms: the median time to the
// first frame that paints the list at its end, where the batch's text is. One more row
// sets the median at block 200 against its floor: the same conversation copied into GTK's
// plain widgets, grown a block a batch in the same window and run (plainFloor below), at
// most 1.5 times it, as the settings pages are held to theirs; beside it flat_floor_ms, the
// floor of the same blocks all in one box, as the panel held them before it grouped them.
//
// Needs a display: run it as `xvfb-run -a build/bench/bench_AIPanelRender`.

#include "PanelAssistant.h"
#include "PlainCopy.h"
#include "ShownWindow.h"
#include "ai/panel/gtk/AIPanel.h"
#include "ai/panel/gtk/ChunkedColumn.h"

#include <benchmark/benchmark.h>
#include <glibmm/main.h>
#include <gtk/gtk.h>
#include <gtkmm/init.h>
#include <gtkmm/window.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace vimek;
using namespace vimek::bench;
using namespace vimek::test;

namespace {

constexpr int blockCount = 200;
constexpr double medianTargetMs = 4;
constexpr double worstTargetMs = 16;
constexpr double growthTarget = 2;
// As for the settings pages against their plain copies.
constexpr double floorTarget = 1.5;

// Block n of the answer: headings, paragraphs with emphasis and citations, list items and
// a code block now and then, as a long answer has them.
std::string block(int n)
{
    switch (n % 5) {
    case 0:
        return "## Part " + std::to_string(n / 5 + 1) + "\n\n";
    case 1:
        return "Paragraph " + std::to_string(n) + " says **something** about the page, with `code` and a "
               "citation.[[1: the page]] It goes on for a second sentence so that it wraps.\n\n";
    case 2:
        return "- First point of block " + std::to_string(n) + "\n- Second point, *stressed*\n\n";
    case 3:
        return "```\nrun(" + std::to_string(n) + ");\n```\n\n";
    default:
        return "> A quoted line from the page, number " + std::to_string(n) + ".\n\n";
    }
}

// The value below which `share` of `values` lie.
double percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(share * static_cast<double>(values.size())))];
}

double median(std::vector<double> values) { return percentile(std::move(values), 0.5); }

// The first widget below `root` (or `root`) with the style class `name`.
GtkWidget* withClass(GtkWidget* root, const char* name)
{
    if (gtk_widget_has_css_class(root, name))
        return root;
    for (GtkWidget* child = gtk_widget_get_first_child(root); child; child = gtk_widget_get_next_sibling(child)) {
        if (GtkWidget* found = withClass(child, name))
            return found;
    }
    return nullptr;
}

// The floor under the panel's batches: a copy of the shown conversation in GTK's plain
// widgets (PlainCopy.h), put in the same window, its answer emptied and grown again a block at a
// time, as often as the stream's batches come, each block timed from its append to the next
// painted frame, with the list kept at its end as the panel keeps it. GTK cannot lay out and
// paint the grown answer faster than this; what the panel takes beyond it is its own work.
// The answer holds its blocks in groups (ChunkedColumn.h), and the copy is grown the same
// way: a block goes into the group it is in on screen, a group into the answer as its first
// block comes. With `flat`, the blocks go straight into the answer, one box of them all,
// as the panel held them before it grouped them: the floor of that tree, for comparison.
// `copy` is a floating copy of the conversation, which this takes. The median of the last
// 20 blocks, in milliseconds, or a negative figure when the copy has no answer.
double plainFloor(Gtk::Window& window, GtkWidget* copy, GdkFrameClock* clock, bool flat)
{
    GtkWidget* answer = withClass(copy, "vimek-markdown");
    if (!answer) {
        g_object_ref_sink(copy);
        g_object_unref(copy);
        return -1;
    }
    GtkWidget* list = copy;
    // Each block with the group it goes into (null: straight into the answer).
    std::vector<std::pair<GtkWidget*, GtkWidget*>> blocks;
    while (GtkWidget* child = gtk_widget_get_first_child(answer)) {
        if (gtk_widget_has_css_class(child, gtk::ChunkedColumn::groupClass)) {
            GtkWidget* group = flat ? nullptr : GTK_WIDGET(g_object_ref(child));
            while (GtkWidget* block = gtk_widget_get_first_child(child)) {
                blocks.emplace_back(GTK_WIDGET(g_object_ref(block)), group);
                gtk_box_remove(GTK_BOX(child), block);
            }
        } else {
            blocks.emplace_back(GTK_WIDGET(g_object_ref(child)), nullptr);
        }
        gtk_box_remove(GTK_BOX(answer), child);
    }
    gtk_window_set_child(window.gobj(), copy);
    GtkAdjustment* adjustment = gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(list));
    gulong pin = g_signal_connect(adjustment, "changed", G_CALLBACK(+[](GtkAdjustment* a, gpointer) {
        gtk_adjustment_set_value(a, gtk_adjustment_get_upper(a) - gtk_adjustment_get_page_size(a));
    }), nullptr);
    struct Paint {
        std::optional<std::chrono::steady_clock::time_point> appended;
        std::vector<double> latencies;
    } paint;
    gulong painted = g_signal_connect(clock, "after-paint", G_CALLBACK(+[](GdkFrameClock*, gpointer data) {
        auto* p = static_cast<Paint*>(data);
        if (p->appended) {
            p->latencies.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - *p->appended).count());
            p->appended.reset();
        }
    }), &paint);
    runPending();
    auto context = Glib::MainContext::get_default();
    GtkWidget* lastGroup = nullptr;
    for (auto [block, group] : blocks) {
        const auto start = std::chrono::steady_clock::now();
        paint.appended = start;
        if (group && group != lastGroup) {
            gtk_box_append(GTK_BOX(answer), group);
            g_object_unref(group);
            lastGroup = group;
        }
        gtk_box_append(GTK_BOX(group ? group : answer), block);
        g_object_unref(block);
        const auto next = start + std::chrono::milliseconds(50);
        while (std::chrono::steady_clock::now() < next || paint.appended) {
            if (std::chrono::steady_clock::now() > start + std::chrono::seconds(5))
                break;
            if (!context->iteration(false))
                g_usleep(500);
        }
    }
    g_signal_handler_disconnect(clock, painted);
    g_signal_handler_disconnect(adjustment, pin);
    gtk_window_set_child(window.gobj(), nullptr);
    if (paint.latencies.size() < 21)
        return -1;
    return median(std::vector<double>(paint.latencies.end() - 21, paint.latencies.end() - 1));
}

struct Figures {
    double earlyMedian = 0; // ms, batches 11 to 30
    double lateMedian = 0; // ms, the last 20 batches
    double lateP90 = 0; // ms, the same, their 90th percentile
    double worst = 0; // ms, the last 20 batches
    double handlingMedian = 0; // ms, the panel's own work on a batch, before the frame
    double shownMedian = 0; // ms, the last 20 batches, to the first frame that shows the list's end
    double floorMedian = 0; // ms, the same blocks in GTK's plain widgets, the last 20
    double flatFloorMedian = 0; // ms, the same, all in one box as the panel held them before
    std::string error;
};

// Streams the answer `runs` times into a shown panel and times every batch.
Figures measure(int runs)
{
    Figures f;
    if (!startGtk()) {
        f.error = "no display: run under xvfb-run -a";
        return f;
    }
    Assistant a;
    auto& session = a.assistant->of(*a.browser);
    Gtk::Window window;
    window.set_default_size(gtk::AIPanel::width, 900);
    // Each batch that reaches the session starts a clock that the next painted frame stops.
    // It is connected before the panel, so the clock runs from before the panel's update.
    std::vector<double> latencies;
    std::optional<std::chrono::steady_clock::time_point> arrived;
    auto batches = session.itemChanged().connect([&](const Uuid&) {
        if (!arrived)
            arrived = std::chrono::steady_clock::now();
    });
    auto panel = std::make_unique<gtk::AIPanel>(*a.browser, session);
    window.set_child(*panel);
    window.present();
    GdkFrameClock* clock = nullptr;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!(clock = gtk_widget_get_frame_clock(GTK_WIDGET(window.gobj()))) && std::chrono::steady_clock::now() < end)
        Glib::MainContext::get_default()->iteration(true);
    if (!clock) {
        f.error = "the window was never shown";
        return f;
    }

    // The panel's own handling of a batch, from its start to its end (this handler runs
    // after the panel's, which was connected first).
    std::vector<double> handling;
    auto handled = session.itemChanged().connect([&](const Uuid&) {
        if (arrived)
            handling.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - *arrived).count());
    });
    // A frame can be painted before the list has scrolled to the new text: the batch is
    // seen in the first frame that paints the list at its end.
    GtkWidget* list = firstScrolledWindow(GTK_WIDGET(panel->gobj()));
    std::vector<double> shown;
    std::optional<std::chrono::steady_clock::time_point> unseen;
    struct Paint {
        std::optional<std::chrono::steady_clock::time_point>* arrived;
        std::vector<double>* latencies;
        std::optional<std::chrono::steady_clock::time_point>* unseen;
        std::vector<double>* shown;
        GtkAdjustment* adjustment;
    } paint{&arrived, &latencies, &unseen, &shown,
        list ? gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(list)) : nullptr};
    gulong handler = g_signal_connect(clock, "after-paint", G_CALLBACK(+[](GdkFrameClock*, gpointer data) {
        auto* p = static_cast<Paint*>(data);
        const auto now = std::chrono::steady_clock::now();
        if (*p->arrived) {
            p->latencies->push_back(std::chrono::duration<double, std::milli>(now - **p->arrived).count());
            if (!*p->unseen)
                *p->unseen = **p->arrived;
            p->arrived->reset();
        }
        if (*p->unseen && p->adjustment
            && gtk_adjustment_get_value(p->adjustment)
                >= gtk_adjustment_get_upper(p->adjustment) - gtk_adjustment_get_page_size(p->adjustment) - 0.5) {
            p->shown->push_back(std::chrono::duration<double, std::milli>(now - **p->unseen).count());
            p->unseen->reset();
        }
    }), &paint);

    std::vector<double> early;
    std::vector<double> late;
    std::vector<double> lateShown;
    for (int run = 0; run < runs; ++run) {
        session.reset();
        latencies.clear();
        handling.clear();
        shown.clear();
        std::vector<std::string> events;
        for (int i = 0; i < blockCount; ++i) {
            events.push_back(
                "data: " + nlohmann::json{{"choices", {{{"delta", {{"content", block(i)}}}}}}}.dump() + "\n\n");
        }
        events.push_back("data: [DONE]\n\n");
        auto reply = FakeReply::events(events);
        reply.pauseMs = 50;
        a.provider.enqueue(reply);
        session.send("Tell me everything");
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while ((session.running() || arrived) && std::chrono::steady_clock::now() < deadline)
            Glib::MainContext::get_default()->iteration(true);
        // Batch n carries about block n: the stream's last batches are the figure at block 200
        // (the very last one also ends the answer, which builds its chips and buttons).
        if (latencies.size() < 40) {
            f.error = "too few batches arrived";
            break;
        }
        early.insert(early.end(), latencies.begin() + 10, latencies.begin() + 30);
        late.insert(late.end(), latencies.end() - 21, latencies.end() - 1);
        if (shown.size() >= 21)
            lateShown.insert(lateShown.end(), shown.end() - 21, shown.end() - 1);
        f.worst = std::max(f.worst, *std::max_element(latencies.end() - 21, latencies.end() - 1));
    }
    batches.disconnect();
    handled.disconnect();
    f.handlingMedian = median(handling);
    f.shownMedian = median(lateShown);
    g_signal_handler_disconnect(clock, handler);
    if (f.error.empty()) {
        // Both copies are made while the panel is on screen, before the first takes its place.
        GtkWidget* conversation = firstScrolledWindow(GTK_WIDGET(panel->gobj()));
        GtkWidget* grouped = conversation ? plainCopy(conversation) : nullptr;
        GtkWidget* flat = conversation ? plainCopy(conversation) : nullptr;
        f.floorMedian = grouped ? plainFloor(window, grouped, clock, false) : -1;
        f.flatFloorMedian = flat ? plainFloor(window, flat, clock, true) : -1;
        if (f.floorMedian < 0 || f.flatFloorMedian < 0)
            f.error = "the plain copy of the panel has no answer to grow";
    }
    window.unset_child();
    panel.reset();
    window.destroy();
    f.earlyMedian = median(early);
    f.lateMedian = median(late);
    f.lateP90 = percentile(late, 0.9);
    return f;
}

const Figures& figures()
{
    static const Figures measured = measure(3);
    return measured;
}

// One row of bench/run.sh's table: a figure at block 200 against its target in
// milliseconds, or (with no target) the median at block 200 against the one at block 20.
void reportRow(benchmark::State& state, double Figures::*figure, std::optional<double> targetMs, const char* label)
{
    const auto& f = figures();
    for (auto _ : state) {
        if (!f.error.empty()) {
            state.SkipWithError(f.error.c_str());
            return;
        }
        state.SetIterationTime(f.*figure / 1000);
    }
    state.counters["ours_ms"] = f.*figure;
    state.counters["p90_ms"] = f.lateP90;
    state.counters["panel_update_ms"] = f.handlingMedian;
    state.counters["shown_ms"] = f.shownMedian;
    if (targetMs) {
        state.counters["target_ms"] = *targetMs;
    } else {
        state.counters["anchor_ms"] = f.earlyMedian;
        state.counters["target_ratio"] = growthTarget;
    }
    state.SetLabel(label);
}

void BM_AIPanelBatchAgainstFloor(benchmark::State& state)
{
    const auto& f = figures();
    for (auto _ : state) {
        if (!f.error.empty()) {
            state.SkipWithError(f.error.c_str());
            return;
        }
        state.SetIterationTime(f.lateMedian / 1000);
    }
    state.counters["ours_ms"] = f.lateMedian;
    state.counters["p90_ms"] = f.lateP90;
    state.counters["anchor_ms"] = f.floorMedian;
    state.counters["flat_floor_ms"] = f.flatFloorMedian;
    state.counters["target_ratio"] = floorTarget;
    state.SetLabel("AI panel: batch to painted frame at block 200, median|the same blocks in GTK's plain widgets");
}

void BM_AIPanelBatchMedian(benchmark::State& state)
{
    reportRow(state, &Figures::lateMedian, medianTargetMs, "AI panel: batch to painted frame at block 200, median|");
}
void BM_AIPanelBatchWorst(benchmark::State& state)
{
    reportRow(state, &Figures::worst, worstTargetMs, "AI panel: batch to painted frame at block 200, worst|");
}
void BM_AIPanelBatchGrowth(benchmark::State& state)
{
    reportRow(state, &Figures::lateMedian, std::nullopt, "AI panel: median at block 200|the median at block 20");
}
BENCHMARK(BM_AIPanelBatchMedian)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AIPanelBatchWorst)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AIPanelBatchGrowth)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AIPanelBatchAgainstFloor)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
