// Bookmarks of 20,000 links in folders: what loading them at start costs the main loop,
// next to decoding the same file on the main loop, as the store once did. The file is
// read on the store's worker thread, so the main loop pays only for handing the request
// over and taking in the finished tree. Target: under 2 ms of the main loop's time.

#include "library/Bookmarks.h"
#include "platform/Files.h"

#include <benchmark/benchmark.h>
#include <glib.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

using namespace vimek;

namespace {

namespace fs = std::filesystem;

constexpr size_t bookmarkCount = 20000;

// Time the calling thread spent running, in seconds: waiting for the worker costs none.
double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

struct Fixture {
    fs::path folder;
    fs::path file;

    Fixture()
    {
        std::string pattern = (fs::temp_directory_path() / "vimek-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        folder = pattern;
        file = folder / "bookmarks.json";
        // Folders of a hundred links each, a few of them one level deeper.
        std::vector<Bookmark> tree;
        for (size_t f = 0; f < bookmarkCount / 100; ++f) {
            Bookmark folderNode = Bookmark::folder("Folder " + std::to_string(f));
            for (size_t i = 0; i < 100; ++i) {
                size_t n = f * 100 + i;
                folderNode.children->push_back(Bookmark::link("https://www.example.com/articles/" + std::to_string(n),
                                                              "An article worth keeping, number " + std::to_string(n)));
            }
            if (f % 10 == 0)
                folderNode.children->push_back(Bookmark::folder("Inner " + std::to_string(f)));
            tree.push_back(std::move(folderNode));
        }
        (void)files::writeAtomically(file, json::encode(tree));
    }
    ~Fixture()
    {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

Fixture& fixture()
{
    static Fixture instance;
    return instance;
}

// The same file decoded on the calling thread, in seconds of its time.
double decodeOnMainLoop()
{
    static const double seconds = [] {
        const int runs = 5;
        double total = 0;
        for (int i = 0; i < runs; ++i) {
            double start = threadSeconds();
            auto text = files::read(fixture().file);
            auto tree = json::decode<std::vector<Bookmark>>(*text);
            benchmark::DoNotOptimize(tree);
            total += threadSeconds() - start;
        }
        return total / runs;
    }();
    return seconds;
}

void BookmarksLoadMainLoopTime(benchmark::State& state)
{
    fixture();
    double mainLoop = 0;
    size_t loaded = 0;
    for (auto _ : state) {
        double start = threadSeconds();
        {
            Bookmarks store(fixture().file, nullptr);
            while (!store.isLoaded())
                g_main_context_iteration(nullptr, TRUE);
            loaded = store.items().size();
            mainLoop += threadSeconds() - start;
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(loaded);
    state.SetLabel("bookmarks: load 20,000, main-loop time|the same file decoded on the main loop");
    state.counters["ours_ms"] = mainLoop * 1000 / static_cast<double>(state.iterations());
    state.counters["anchor_ms"] = decodeOnMainLoop() * 1000;
    state.counters["target_ms"] = 2;
}
BENCHMARK(BookmarksLoadMainLoopTime)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
