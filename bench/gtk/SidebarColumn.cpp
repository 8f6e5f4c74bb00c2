// A window with 500 tabs in one space, shown in the sidebar column: how long the column
// takes to build (and to lay out for its first frame), and what one tab's title change
// costs: the time until its row shows the new title and until the next frame is painted,
// with the rows made and touched counted. Targets: the column builds in under 100 ms; a
// title change rebuilds no row and touches no row but its own.
//
// Needs a display: run it as `xvfb-run -a build/bench/bench_SidebarColumn`.

#include "FakePage.h"
#include "TempDir.h"
#include "model/Browser.h"
#include "platform/ManualTimeSource.h"
#include "platform/Settings.h"
#include "sidebar/gtk/Column.h"

#include <benchmark/benchmark.h>
#include <glibmm/main.h>
#include <gtk/gtk.h>
#include <gtkmm/init.h>
#include <gtkmm/window.h>

#include <chrono>
#include <memory>
#include <string>

using namespace vimek;
using namespace vimek::test;

namespace {

constexpr int tabCount = 500;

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

// One window model with its services, holding `tabCount` loose tabs in its one space. The
// tabs have no pages, as after a restore, except the one whose title the page changes.
class Window500 {
public:
    Window500()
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
        watched = browser->tabs()[tabCount / 2].get();
        browser->selectTab(*watched);
        page = factory ? factory->made.back() : nullptr;
        browser->dismissToast();
    }
    ~Window500() { Browser::resetAllForTesting(); }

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

void runPending()
{
    auto context = Glib::MainContext::get_default();
    while (context->iteration(false)) {
    }
}

void BM_ColumnBuild(benchmark::State& state)
{
    if (!startGtk()) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    Window500 w;
    for (auto _ : state) {
        auto column = std::make_unique<Column>(*w.browser);
        benchmark::DoNotOptimize(column.get());
        state.PauseTiming();
        column.reset();
        runPending();
        state.ResumeTiming();
    }
    state.counters["rows"] = tabCount;
}
BENCHMARK(BM_ColumnBuild)->Unit(benchmark::kMillisecond);

// Building the column and measuring and allocating it at a window's size, as the first
// frame of a window does.
void BM_ColumnBuildAndLayout(benchmark::State& state)
{
    if (!startGtk()) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    Window500 w;
    for (auto _ : state) {
        auto column = std::make_unique<Column>(*w.browser);
        int minimum = 0, natural = 0, baseline = 0;
        column->measure(Gtk::Orientation::HORIZONTAL, -1, minimum, natural, baseline, baseline);
        column->measure(Gtk::Orientation::VERTICAL, 248, minimum, natural, baseline, baseline);
        column->size_allocate(Gtk::Allocation(0, 0, 248, 900), -1);
        state.PauseTiming();
        column.reset();
        runPending();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ColumnBuildAndLayout)->Unit(benchmark::kMillisecond);

struct ShownColumn {
    explicit ShownColumn(Window500& w)
        : column(std::make_unique<Column>(*w.browser))
    {
        window.set_default_size(248, 900);
        window.set_child(*column);
        window.present();
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!column->get_mapped() && std::chrono::steady_clock::now() < end)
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
    Window500 w;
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
    Window500 w;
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

} // namespace
