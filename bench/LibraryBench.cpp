// The Library over 100,000 history entries and 5,000 bookmarks: one redraw of all five
// sections with their counts, and one keystroke of search (the query set, every section
// filtered for its count and the shown one listed). Targets: each under 8 ms, half a frame.

#include "HistoryPages.h"
#include "QuietLibraryHost.h"

#include "library/Bookmarks.h"
#include "library/LibraryModel.h"
#include "library/ReadingList.h"

#include <glib.h>

using namespace vimek;

namespace {

using namespace vimek::bench;


// Members are destroyed in reverse order, so the model goes before the history, bookmarks, reading
// list and host that its constructor is given. Keep it declared last.
struct Library {
    QuietHost host;
    std::unique_ptr<History> history = load();
    Bookmarks bookmarks{fixture().folder / "bookmarks.json", nullptr};
    ReadingList reading{fixture().folder / "reading-list.json", fixture().time, nullptr};
    std::unique_ptr<LibraryModel> model;

    Library()
    {
        bookmarks.finishLoading();
        reading.finishLoading();
        // TRUE lets each turn of the main loop sleep until an event is ready instead of spinning.
        // The generated bookmarks go in only once both stores report that they are loaded.
        while (!bookmarks.isLoaded() || !reading.isLoaded())
            g_main_context_iteration(nullptr, TRUE);
        std::vector<Bookmark> items;
        for (int folder = 0; folder < 50; ++folder) {
            Bookmark f = Bookmark::folder("Folder " + std::to_string(folder));
            // The site number runs on across folders, so link 7 of folder 3 is site307 and no
            // address repeats. Its title, "Pull request review 7", comes back in every folder.
            for (int i = 0; i < 100; ++i)
                f.children->push_back(Bookmark::link("https://www.site" + std::to_string(folder * 100 + i)
                        + ".example/pull/requests", "Pull request review " + std::to_string(i)));
            items.push_back(std::move(f));
        }
        bookmarks.setItems(std::move(items));
        model = std::make_unique<LibraryModel>(host, bookmarks, reading, *history, LibrarySection::History);
    }
};

void report(benchmark::State& state, const char* measure, double seconds)
{
    state.SetLabel(measure);
    state.counters["ours_ms"] = seconds * 1000;
    state.counters["target_ms"] = 8;
}

void LibraryRedraw(benchmark::State& state)
{
    Library library;
    // The clock starts once the library is filled, so loading stays out of the figure. Google
    // Benchmark may call this function several times while it settles on an iteration count, and
    // each call builds a library of its own.
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // A redraw after a change reads every store again.
        library.model->refresh();
        auto counts = library.model->counts();
        auto shown = library.model->shownEntries(library.model->section());
        benchmark::DoNotOptimize(counts);
        benchmark::DoNotOptimize(shown);
    }
    // Mean wall time of one turn: 2 s over 500 iterations gives 0.004 s, which report() shows as 4
    // ms.
    double each = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()
        / static_cast<double>(state.iterations());
    report(state, "library: one redraw of five sections with counts", each);
}
BENCHMARK(LibraryRedraw)->Unit(benchmark::kMillisecond);

void LibrarySearchKeystroke(benchmark::State& state)
{
    Library library;
    const auto& queries = keystrokes();
    size_t next = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Only the query changes between turns. Unlike the redraw, nothing here calls refresh().
        library.model->setQuery(queries[next]);
        auto counts = library.model->counts();
        auto shown = library.model->shownEntries(library.model->section());
        benchmark::DoNotOptimize(counts);
        benchmark::DoNotOptimize(shown);
        // Wraps to the first query after the last, so the list must not be empty: the index and
        // the remainder both rely on it.
        next = (next + 1) % queries.size();
    }
    double each = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()
        / static_cast<double>(state.iterations());
    report(state, "library: one keystroke of search", each);
}
BENCHMARK(LibrarySearchKeystroke)->Unit(benchmark::kMillisecond);

} // namespace
