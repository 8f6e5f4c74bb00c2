// Bookmarks at a long-time user's size, in shown views, each figure against an anchor timed
// in the same run:
// - importing an HTML file of 10,000 links with the bookmarks bar and the settings' tree
//   shown, until the frame after it, against the file's parser alone (target: 3 times),
//   with the longest the window goes without a frame meanwhile beside it (frame_gap_ms,
//   target: under 100 ms); the same for a Chromium Bookmarks file of one folder of 10,000;
// - a key typed into a bookmark's title in the settings with 10,000 bookmarks, until the
//   next frame (target: under 16 ms), against the same key in a plain entry;
// - switching the Library between Bookmarks (10,000) and History (1,500 visits) until the
//   next frame (target: under 100 ms), against switching to its empty Archive; the memory
//   the process holds after 20 switches is reported beside it (target: within 5% of the
//   first switch's).
//
// Needs a display: run it as `xvfb-run -a build/bench/bench_BookmarkViews`.

#include "FakeWindow.h"
#include "../QuietLibraryHost.h"
#include "ShownWindow.h"
#include "TempDir.h"
#include "library/Bookmarks.h"
#include "library/BookmarksHTML.h"
#include "library/ChromeBookmarks.h"
#include "library/History.h"
#include "library/LibraryModel.h"
#include "library/ReadingList.h"
#include "library/gtk/LibraryWindow.h"
#include "model/Browser.h"
#include "platform/ManualTimeSource.h"
#include "platform/Settings.h"
#include "settings/gtk/BookmarkSettingsView.h"
#include "window/gtk/BookmarksBar.h"

#include <benchmark/benchmark.h>
#include <gtkmm/box.h>
#include <gtkmm/entry.h>
#include <gtkmm/scrolledwindow.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

using namespace vimek;
using namespace vimek::bench;
using namespace vimek::gtk;
using namespace vimek::test;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

// The main loop runs until `widget`'s window paints its next frame.
void untilPainted(Gtk::Widget& widget)
{
    GdkFrameClock* clock = gtk_widget_get_frame_clock(widget.gobj());
    if (!clock)
        return;
    bool painted = false;
    gulong handler = g_signal_connect(clock, "after-paint", G_CALLBACK(+[](GdkFrameClock*, gpointer flag) {
        *static_cast<bool*>(flag) = true;
    }), &painted);
    gtk_widget_queue_draw(widget.gobj());
    auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!painted && Clock::now() < deadline)
        Glib::MainContext::get_default()->iteration(true);
    g_signal_handler_disconnect(clock, handler);
}

// 10,000 bookmarks as a long-time user keeps them: 100 on the bar, 50 folders of 100 and
// one folder of 5,000.
std::vector<Bookmark> userTree()
{
    auto site = [](int n) {
        return Bookmark::link("https://site-" + std::to_string(n) + ".example/articles/", "Saved article " + std::to_string(n));
    };
    std::vector<Bookmark> tree;
    for (int n = 0; n < 100; ++n)
        tree.push_back(site(n));
    for (int f = 0; f < 50; ++f) {
        Bookmark folder = Bookmark::folder("Folder " + std::to_string(f));
        for (int n = 0; n < 100; ++n)
            folder.children->push_back(site(1000 + f * 100 + n));
        tree.push_back(std::move(folder));
    }
    Bookmark rest = Bookmark::folder("Everything else");
    for (int n = 0; n < 5000; ++n)
        rest.children->push_back(site(10000 + n));
    tree.push_back(std::move(rest));
    return tree;
}

std::string htmlFile(int links)
{
    std::string text = "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks</H1>\n<DL><p>\n";
    for (int n = 0; n < links; ++n)
        text += "    <DT><A HREF=\"https://site-" + std::to_string(n) + ".example/\" ADD_DATE=\"1\">Site " + std::to_string(n)
            + "</A>\n";
    return text + "</DL><p>\n";
}

// A window model as the bookmark views find it, with the bar switched on.
struct Window : FakeWindow {
    Window() { settings.set("showBookmarksBar", true); }
};

std::unique_ptr<Bookmarks> loadedStore(const std::filesystem::path& file)
{
    auto store = std::make_unique<Bookmarks>(file, nullptr);
    store->finishLoading();
    while (!store->isLoaded())
        g_main_context_iteration(nullptr, TRUE);
    return store;
}

// The bar above the settings' bookmark page, as a window shows them.
Gtk::Widget* barAndTree(Window& w, Bookmarks& store)
{
    auto* column = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 0);
    column->append(*Gtk::make_managed<BookmarksBar>(*w.browser, store, SettingsPanes{}));
    auto* scroller = Gtk::make_managed<Gtk::ScrolledWindow>();
    scroller->set_vexpand(true);
    scroller->set_child(*Gtk::make_managed<BookmarkSettingsView>(*w.browser, store));
    column->append(*scroller);
    return column;
}

// The longest wait between two frames of `widget`'s window while `work` runs and for a
// quarter of a second around it, with the window drawing a frame on every refresh.
double longestFrameGapMs(Gtk::Widget& widget, const std::function<void()>& work)
{
    struct Gaps {
        Clock::time_point last = Clock::now();
        double longest = 0;
    } gaps;
    guint tick = gtk_widget_add_tick_callback(widget.gobj(), +[](GtkWidget* w, GdkFrameClock*, gpointer data) -> gboolean {
        auto* g = static_cast<Gaps*>(data);
        auto now = Clock::now();
        g->longest = std::max(g->longest, std::chrono::duration<double, std::milli>(now - g->last).count());
        g->last = now;
        gtk_widget_queue_draw(w);
        return G_SOURCE_CONTINUE;
    }, &gaps, nullptr);
    auto runFor = [](double ms) {
        auto end = Clock::now() + std::chrono::duration<double, std::milli>(ms);
        while (Clock::now() < end)
            Glib::MainContext::get_default()->iteration(false);
    };
    runFor(250);
    gaps.longest = 0;
    Glib::signal_idle().connect_once(work);
    runFor(250);
    gtk_widget_remove_tick_callback(widget.gobj(), tick);
    return gaps.longest;
}

// The import rounds both file formats share: each round a fresh store with the bar and the
// settings' tree shown, the file's parser alone timed as the anchor, then `import` timed to
// the next frame.
void timeImports(benchmark::State& state, Window& w, ShownWindow& shown, const std::string& stem,
    const std::function<void()>& parseAlone, const std::function<void(Bookmarks&)>& import)
{
    double ours = 0, anchor = 0;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto store = loadedStore(w.dir / (stem + "-" + std::to_string(round++) + ".json"));
        shown.window().set_child(*barAndTree(w, *store));
        untilPainted(shown.window());
        auto parseStart = Clock::now();
        parseAlone();
        anchor += msSince(parseStart);
        state.ResumeTiming();

        auto start = Clock::now();
        import(*store);
        untilPainted(shown.window());
        double each = msSince(start);
        state.SetIterationTime(each / 1000);
        ours += each;

        state.PauseTiming();
        shown.window().unset_child();
        runPending();
        store->flush();
        state.ResumeTiming();
    }
    double runs = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["ours_ms"] = ours / runs;
    state.counters["anchor_ms"] = anchor / runs;
    state.counters["target_ratio"] = 3;
}

void BM_ImportTenThousandLinks(benchmark::State& state)
{
    if (!startGtk()) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    Window w;
    const std::string text = htmlFile(10000);
    ShownWindow shown(1100, 800);
    timeImports(
        state, w, shown, "bookmarks",
        [&] {
            auto parsed = parseBookmarksHTML(text, "Imported");
            benchmark::DoNotOptimize(parsed);
        },
        [&](Bookmarks& store) {
            auto added = importBookmarksHTML(store, text, "Imported");
            benchmark::DoNotOptimize(added);
        });
    // Once more, untimed: how long the window goes without a frame while the import runs
    // (target: no gap over 100 ms).
    {
        auto store = loadedStore(w.dir / "bookmarks-gap.json");
        shown.window().set_child(*barAndTree(w, *store));
        untilPainted(shown.window());
        state.counters["frame_gap_ms"] = longestFrameGapMs(shown.window(), [&] { importBookmarksHTML(*store, text, "Imported"); });
        shown.window().unset_child();
        runPending();
        store->flush();
    }
    state.SetLabel("bookmarks: import of 10,000 links with the bar and the settings shown, to the next frame"
                   "|the file's parser alone");
}
BENCHMARK(BM_ImportTenThousandLinks)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

// A Chromium Bookmarks file whose bar holds one folder of `links` links.
std::string chromiumFile(int links)
{
    std::string text = R"({"roots":{"bookmark_bar":{"children":[{"type":"folder","name":"Everything","children":[)";
    for (int n = 0; n < links; ++n)
        text += std::string(n ? "," : "") + R"({"type":"url","name":"Site )" + std::to_string(n)
            + R"(","url":"https://site-)" + std::to_string(n) + R"(.example/"})";
    return text + "]}]}}}";
}

void BM_ImportChromiumTenThousand(benchmark::State& state)
{
    if (!startGtk()) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    Window w;
    const std::string text = chromiumFile(10000);
    ShownWindow shown(1100, 800);
    timeImports(
        state, w, shown, "chromium",
        [&] {
            auto parsed = parseChromeBookmarks(text);
            benchmark::DoNotOptimize(parsed);
        },
        [&](Bookmarks& store) {
            if (auto read = parseChromeBookmarks(text))
                store.mergeImported(read->links, "Chromium");
        });
    state.SetLabel("bookmarks: Chromium import of one folder of 10,000 with the bar and the settings shown, to the next "
                   "frame|the file's parser alone");
}
BENCHMARK(BM_ImportChromiumTenThousand)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

Gtk::Entry* firstEntry(Gtk::Widget& root, const std::function<bool(Gtk::Entry&)>& wanted)
{
    for (Gtk::Widget* child = root.get_first_child(); child; child = child->get_next_sibling()) {
        if (auto* entry = dynamic_cast<Gtk::Entry*>(child); entry && wanted(*entry))
            return entry;
        if (auto* found = firstEntry(*child, wanted))
            return found;
    }
    return nullptr;
}

void BM_TitleKey(benchmark::State& state)
{
    if (!startGtk()) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    Window w;
    auto store = loadedStore(w.dir / "bookmarks.json");
    store->commit(userTree());
    ShownWindow shown(1100, 800);
    auto* column = Gtk::make_managed<Gtk::Box>(Gtk::Orientation::VERTICAL, 0);
    auto* plain = Gtk::make_managed<Gtk::Entry>();
    column->append(*plain);
    column->append(*barAndTree(w, *store));
    shown.window().set_child(*column);
    untilPainted(shown.window());
    runPending();
    Gtk::Entry* title = firstEntry(*column, [](Gtk::Entry& e) { return std::string(e.get_text()) == "Saved article 0"; });
    if (!title) {
        state.SkipWithError("no title field");
        return;
    }
    // A key as the toolkit hands it over: text inserted at the end of the focused field.
    auto typeInto = [&](Gtk::Entry& entry) {
        int at = entry.get_text_length();
        entry.insert_text("x", 1, at);
        untilPainted(shown.window());
    };
    title->grab_focus();
    double ours = 0, anchor = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        typeInto(*title);
        double each = msSince(start);
        state.SetIterationTime(each / 1000);
        ours += each;
        state.PauseTiming();
        plain->grab_focus();
        auto plainStart = Clock::now();
        typeInto(*plain);
        anchor += msSince(plainStart);
        title->grab_focus();
        state.ResumeTiming();
    }
    double runs = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["ours_ms"] = ours / runs;
    state.counters["anchor_ms"] = anchor / runs;
    state.counters["target_ms"] = 16;
    state.SetLabel("bookmarks: a key in a title field of the settings with 10,000 bookmarks, to the next frame"
                   "|the same key in a plain entry");
}
BENCHMARK(BM_TitleKey)->Iterations(30)->UseManualTime()->Unit(benchmark::kMillisecond);


// The memory the process holds now, in kilobytes.
long residentKB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

void BM_LibrarySectionSwitch(benchmark::State& state)
{
    if (!startGtk()) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    TempDir dir;
    ManualTimeSource time(systemNow());
    auto store = loadedStore(dir / "bookmarks.json");
    store->commit(userTree());
    History history(dir / "history.json", time, nullptr);
    history.finishLoading();
    while (!history.isLoaded())
        g_main_context_iteration(nullptr, TRUE);
    for (int n = 0; n < 1500; ++n)
        history.recordVisit("https://visited-" + std::to_string(n) + ".example/", "Visited " + std::to_string(n),
            WindowKind::Ordinary);
    ReadingList reading(dir / "reading-list.json", time, nullptr);
    reading.finishLoading();
    while (!reading.isLoaded())
        g_main_context_iteration(nullptr, TRUE);
    QuietHost host;
    LibraryWindow library(std::make_unique<LibraryModel>(host, *store, reading, history, LibrarySection::History));
    library.showSection(LibrarySection::History);
    untilPainted(library);
    double syncMs = 0;
    auto switchTo = [&](LibrarySection section) {
        auto start = Clock::now();
        library.model().setSection(section);
        syncMs += msSince(start);
        untilPainted(library);
        return msSince(start);
    };
    double ours = 0, anchor = 0;
    long firstKB = 0;
    int switches = 0;
    for (auto _ : state) {
        double each = switchTo(LibrarySection::Bookmarks) + switchTo(LibrarySection::History);
        state.SetIterationTime(each / 2000);
        ours += each / 2;
        switches += 2;
        if (switches == 2)
            firstKB = residentKB();
        state.PauseTiming();
        anchor += switchTo(LibrarySection::Archive);
        switchTo(LibrarySection::History);
        state.ResumeTiming();
    }
    double runs = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["ours_ms"] = ours / runs;
    state.counters["anchor_ms"] = anchor / runs;
    state.counters["target_ms"] = 100;
    state.counters["sync_ms"] = syncMs / runs / 4;
    state.counters["memory_growth_pct"] = firstKB ? 100.0 * static_cast<double>(residentKB() - firstKB) / firstKB : 0;
    state.SetLabel("library: a section switch with 10,000 bookmarks and 1,500 visits, to the next frame"
                   "|a switch to the empty Archive");
    library.hide();
    runPending();
}
BENCHMARK(BM_LibrarySectionSwitch)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
