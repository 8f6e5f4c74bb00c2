// A window with many tabs in one space, shown in the sidebar column: how long the column
// takes to build, lay out and paint its first frame at 100, 500, 1,000 and 10,000 tabs, and
// what one tab's title change costs at 500 tabs: the time until its row shows the new title
// and until the next frame is painted, with the rows made and touched counted. Targets: the
// first frame of the column in under 16 ms, a display refresh, at any number of tabs; a title change rebuilds no
// row and touches no row but its own.
//
// Also, with 500 tabs and two of them side by side: a drag of the split divider, from the
// share written to the window to the panes laid out at their new widths, against a target
// of 2 ms, rebuilding no sidebar row.
//
// Needs a display: run it as `xvfb-run -a build/bench/bench_SidebarColumn`.

#include "FakePage.h"
#include "PlainCopy.h"
#include "ShownWindow.h"
#include "TempDir.h"
#include "model/Browser.h"
#include "platform/ManualTimeSource.h"
#include "platform/Settings.h"
#include "sidebar/gtk/Column.h"
#include "window/SplitGeometry.h"
#include "window/gtk/PageArea.h"

#include <benchmark/benchmark.h>
#include <glibmm/main.h>
#include <gtk/gtk.h>
#include <gtkmm/init.h>
#include <gtkmm/window.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

using namespace vimek;
using namespace vimek::bench;
using namespace vimek::test;

namespace {

constexpr int titleTabCount = 500;
constexpr double firstFrameTargetMs = 16;
constexpr double dividerDragTargetMs = 2;

// One window model with its services, holding `tabCount` loose tabs in its one space. The
// tabs have no pages, as after a restore, except the one whose title the page changes.
class WindowOfTabs {
public:
    explicit WindowOfTabs(int tabCount)
        : time(systemNow())
        , settings(dir / "settings.json", time)
        , store(dir.path() / "profile", SessionStore::Writing::Inline)
    {
        services.time = &time;
        services.settings = &settings;
        services.sessionStore = &store;
        services.dataStores = &dataStores;
        services.makePageFactory = [this](Privacy) {
            auto made = std::make_unique<FakePageFactory>();
            factory = made.get();
            return made;
        };
        browser = Browser::create(Privacy::Ordinary, services);
        for (int i = 0; i < tabCount; ++i) {
            TabRecord r;
            r.space = browser->activeSpaceID();
            r.url = "https://site" + std::to_string(i) + ".example/page";
            r.title = "A page of site number " + std::to_string(i);
            browser->openTab(browser->makeTab(r));
        }
        // A tab of the first screenful, so its row is on screen when the column shows.
        watched = browser->tabs()[std::min(tabCount - 1, 10)].get();
        browser->selectTab(*watched);
        page = factory ? factory->made.back() : nullptr;
        browser->dismissToast();
    }
    ~WindowOfTabs() { Browser::resetAllForTesting(); }

    ScopedProfile profileRoot;
    TempDir dir;
    ManualTimeSource time;
    Settings settings;
    SessionStore store;
    FakeDataStores dataStores;
    FakePageFactory* factory = nullptr;
    BrowserServices services;
    std::shared_ptr<Browser> browser;
    Tab* watched = nullptr;
    FakePage* page = nullptr;
};


struct ShownColumn {
    explicit ShownColumn(WindowOfTabs& w)
        : column(std::make_unique<Column>(*w.browser))
    {
        window.set_default_size(248, 900);
        window.set_child(*column);
        window.present();
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!column->get_mapped() && std::chrono::steady_clock::now() < end)
            Glib::MainContext::get_default()->iteration(true);
        // A long list takes its tabs over its first frames; the measures start once it has.
        while (!column->activePage()->todayList().filled() && std::chrono::steady_clock::now() < end)
            Glib::MainContext::get_default()->iteration(true);
        runPending();
    }
    ~ShownColumn()
    {
        window.unset_child();
        column.reset();
        window.destroy();
        runPending();
    }
    Gtk::Window window;
    std::unique_ptr<Column> column;
};

// Building the column into a shown window until its first frame is painted: what a window
// opening on a restored session waits for. The window itself is made once, beforehand, and
// each column's first frame repaints all of it, as a window's first frame does. The anchor,
// in the same run and window, is the floor GTK itself sets: a copy of the column's widget
// tree as that first frame painted it, with the rows it had made by then, in GTK's plain
// widgets (PlainCopy.h), made and painted the same way. The copy is taken from the column
// just painted, before the list takes in the rest of its tabs, so both sides draw the same
// rows: a copy of a column that has taken all its tabs would hold every row GTK makes for
// a long list, which the column's first frame does not. Both are timed as the work from
// building to the end of that frame's paint, without the frame clock's wait for its beat,
// which adds up to a refresh to either depending on where in the beat the build ended
// (ShownWindow.h); the wall time with that wait is given too.
void BM_ColumnFirstFrame(benchmark::State& state)
{
    if (!startGtk()) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    const int tabCount = static_cast<int>(state.range(0));
    WindowOfTabs w(tabCount);
    ShownWindow shown(248, 900);
    if (!shown.shown()) {
        state.SkipWithError("the window was never shown");
        return;
    }
    shown.setFreshFrames(true);
    // The plain copy of the column as its last first frame painted it, kept outside any
    // window; each anchor frame builds its own copy of it.
    GtkWidget* painted = nullptr;
    auto copy = [&] { return plainCopy(painted); };
    double total = 0;
    double anchor = 0;
    double wall = 0;
    double anchorWall = 0;
    double toFull = 0;
    int rows = 0;
    for (auto _ : state) {
        Column* column = nullptr;
        double untilFull = 0;
        double seconds = shown.firstFrame([&] { return column = Gtk::make_managed<Column>(*w.browser); },
            [&] {
                rows = column->activePage()->rowsBuilt();
                // Not timed: the tree the frame painted, before more rows come in.
                if (painted)
                    g_object_unref(painted);
                painted = GTK_WIDGET(g_object_ref_sink(plainCopy(GTK_WIDGET(column->gobj()))));
                // Not timed: the list takes the rest of its tabs over the next frames.
                auto start = std::chrono::steady_clock::now();
                auto deadline = start + std::chrono::seconds(5);
                while (!column->activePage()->todayList().filled() && std::chrono::steady_clock::now() < deadline)
                    Glib::MainContext::get_default()->iteration(true);
                untilFull = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            });
        state.SetIterationTime(shown.lastWorkSeconds());
        total += shown.lastWorkSeconds();
        wall += seconds;
        toFull += seconds + untilFull;
        state.PauseTiming();
        anchorWall += shown.firstFrameOf(copy);
        anchor += shown.lastWorkSeconds();
        state.ResumeTiming();
    }
    if (painted)
        g_object_unref(painted);
    auto perRun = [&](double sum) {
        return state.iterations() ? sum * 1000 / static_cast<double>(state.iterations()) : 0;
    };
    const double meanMs = perRun(total);
    state.counters["tabs"] = tabCount;
    state.counters["rows_made"] = rows;
    state.counters["ms_to_all_items"] = perRun(toFull);
    state.counters["wall_ms"] = perRun(wall);
    state.counters["anchor_wall_ms"] = perRun(anchorWall);
    // Read by bench/run.sh's table: the measure against its target and the plain copy.
    state.counters["ours_ms"] = meanMs;
    state.counters["anchor_ms"] = perRun(anchor);
    state.counters["target_ms"] = firstFrameTargetMs;
    state.SetLabel("sidebar column of " + std::to_string(tabCount) + " tabs: build, first layout and paint|the same widgets in plain GTK");
}
BENCHMARK(BM_ColumnFirstFrame)->Arg(100)->Arg(500)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

// Counts how the column took one title change: rows made anew, and other rows redrawn.
class RowCensus {
public:
    RowCensus(const Browser& browser, SpaceTabs& page, const Tab& watched)
        : m_browser(browser)
        , m_page(page)
        , m_watched(watched)
        , m_built(page.rowsBuilt())
        , m_otherUpdates(otherUpdates())
    {
    }
    int rebuilt() const { return m_page.rowsBuilt() - m_built; }
    long othersTouched() const { return otherUpdates() - m_otherUpdates; }

private:
    long otherUpdates() const
    {
        long sum = 0;
        for (const auto& t : m_browser.tabs())
            if (t.get() != &m_watched)
                if (TabRow* row = m_page.row(t->id()))
                    sum += row->updateCount();
        return sum;
    }

    const Browser& m_browser;
    SpaceTabs& m_page;
    const Tab& m_watched;
    int m_built;
    long m_otherUpdates;
};

// From the page reporting a new title to the row showing it: the row's own update.
void BM_TitleChangeToRow(benchmark::State& state)
{
    if (!startGtk()) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    WindowOfTabs w(titleTabCount);
    if (!w.page) {
        state.SkipWithError("the watched tab got no page");
        return;
    }
    ShownColumn shown(w);
    SpaceTabs& page = *shown.column->activePage();
    RowCensus census(*w.browser, page, *w.watched);
    int n = 0;
    for (auto _ : state) {
        w.page->currentTitle = "Title number " + std::to_string(++n);
        w.page->titleChanged.emit();
    }
    TabRow* row = page.row(w.watched->id());
    if (row->titleLabel().get_text().raw() != w.page->currentTitle)
        state.SkipWithError("the row does not show the new title");
    state.counters["rows_rebuilt"] = census.rebuilt();
    state.counters["other_rows_touched"] = static_cast<double>(census.othersTouched());
}
BENCHMARK(BM_TitleChangeToRow)->Unit(benchmark::kMicrosecond);

// From the page reporting a new title to the end of the next painted frame of the window.
// The frame clock paces this, so it includes the wait for the next frame.
void BM_TitleChangeToPaintedFrame(benchmark::State& state)
{
    if (!startGtk()) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    WindowOfTabs w(titleTabCount);
    if (!w.page) {
        state.SkipWithError("the watched tab got no page");
        return;
    }
    ShownColumn shown(w);
    SpaceTabs& page = *shown.column->activePage();
    RowCensus census(*w.browser, page, *w.watched);
    GdkFrameClock* clock = gtk_widget_get_frame_clock(GTK_WIDGET(shown.window.gobj()));
    bool painted = false;
    gulong handler = g_signal_connect(clock, "after-paint", G_CALLBACK(+[](GdkFrameClock*, gpointer flag) {
        *static_cast<bool*>(flag) = true;
    }), &painted);
    int n = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        painted = false;
        w.page->currentTitle = "Painted title " + std::to_string(++n);
        w.page->titleChanged.emit();
        auto end = start + std::chrono::seconds(2);
        while (!painted && std::chrono::steady_clock::now() < end)
            Glib::MainContext::get_default()->iteration(true);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    g_signal_handler_disconnect(clock, handler);
    state.counters["rows_rebuilt"] = census.rebuilt();
    state.counters["other_rows_touched"] = static_cast<double>(census.othersTouched());
}
BENCHMARK(BM_TitleChangeToPaintedFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);

// One step of a divider drag with 500 tabs in the column: the share written to the window,
// every view that follows the window told, and the panes laid out at their new widths.
void BM_DividerDragToLayout(benchmark::State& state)
{
    if (!startGtk()) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    WindowOfTabs w(titleTabCount);
    Tab& other = *w.browser->tabs().front();
    w.browser->openSplit(other, Side::Left);
    gtk::WindowContext context;
    auto area = std::make_unique<gtk::PageArea>(*w.browser, context);
    auto column = std::make_unique<Column>(*w.browser);
    column->set_size_request(248, -1);
    Gtk::Box row(Gtk::Orientation::HORIZONTAL);
    row.append(*column);
    row.append(*area);
    Gtk::Window window;
    window.set_default_size(1400, 900);
    window.set_child(row);
    window.present();
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while ((!area->get_mapped() || area->split().get_width() == 0) && std::chrono::steady_clock::now() < end)
        Glib::MainContext::get_default()->iteration(true);
    runPending();
    if (!area->showsSplit()) {
        state.SkipWithError("the split is not shown");
        return;
    }
    RowCensus census(*w.browser, *column->activePage(), *w.watched);
    gtk::SplitPanes& panes = area->split();
    const int width = panes.get_width(), height = panes.get_height();
    double total = 0;
    int n = 0;
    bool wrong = false;
    for (auto _ : state) {
        double ratio = 0.3 + 0.4 * ((n++ % 41) / 40.0);
        auto start = std::chrono::steady_clock::now();
        w.browser->setSplitRatio(ratio);
        // What the frame clock's layout phase does for the panes.
        panes.size_allocate(Gtk::Allocation(0, 0, width, height), -1);
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
        int expected = static_cast<int>(std::lround(SplitGeometry::leftPaneWidth(width, w.browser->splitRatio())));
        wrong = wrong || panes.left().get_width() != expected;
    }
    if (wrong)
        state.SkipWithError("the left pane did not take its share");
    state.counters["rows_rebuilt"] = census.rebuilt();
    state.counters["other_rows_touched"] = static_cast<double>(census.othersTouched());
    state.counters["ours_ms"] = state.iterations() ? total * 1000 / static_cast<double>(state.iterations()) : 0;
    state.counters["target_ms"] = dividerDragTargetMs;
    state.SetLabel("split divider drag step with 500 tabs: share written to panes laid out|");
    window.unset_child();
    row.remove(*area);
    row.remove(*column);
    area.reset();
    column.reset();
    window.destroy();
    runPending();
}
BENCHMARK(BM_DividerDragToLayout)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(400);

} // namespace
