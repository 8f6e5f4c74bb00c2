// The Downloads panel opened over a downloads.json of 10,000 items, as years of downloading
// leave it: how long from building the panel to its first frame painted in a shown window.
// The anchor, measured in the same run and window, is the same panel over a file of the
// 200 items the list keeps. The panel's cost must follow what it keeps and shows, not what
// the file once held: target at most 1.2 times the anchor. The reading of the 10,000 items
// at start is printed beside it (load_ms).
//
// Needs a display: run it as `xvfb-run -a build/bench/bench_DownloadsList`.

#include "ShownWindow.h"
#include "TempDir.h"
#include "downloads/Downloads.h"
#include "downloads/gtk/DownloadsView.h"
#include "platform/ManualTimeSource.h"

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

using namespace vimek;
using namespace vimek::bench;
using namespace vimek::gtk;

namespace {

namespace fs = std::filesystem;

constexpr double targetRatio = 1.2;

// A stored list of `count` finished downloads, newest first, whose files are gone.
std::string storedList(int count)
{
    nlohmann::json items = nlohmann::json::array();
    for (int n = 0; n < count; ++n) {
        char id[37];
        std::snprintf(id, sizeof id, "00000000-0000-4000-8000-%012d", n);
        items.push_back({{"id", id}, {"name", "file-" + std::to_string(n) + ".bin"}, {"dest", "/nowhere/" + std::to_string(n)},
            {"source", "https://files.example/" + std::to_string(n)}, {"state", "done"}, {"date", 820000000.0 - n * 60},
            {"note", ""}});
    }
    return items.dump();
}

void BM_DownloadsPanelFirstFrame(benchmark::State& state)
{
    if (!startGtk()) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    test::TempDir dir;
    ManualTimeSource time(systemNow());
    const std::string many = storedList(10000);
    const std::string kept = storedList(static_cast<int>(DownloadsFile::storedLimit));
    ShownWindow shown(460, 440);
    if (!shown.shown()) {
        state.SkipWithError("the window was never shown");
        return;
    }
    shown.setFreshFrames(true);
    // The program reads the list once, at start; opening the panel builds the view over
    // what was kept. Each run reads its own copy of the file (the list writes back what it
    // keeps), untimed, and the reading is reported apart (load_ms).
    std::unique_ptr<Downloads> downloads;
    double loading = 0;
    auto load = [&](const std::string& stored) {
        std::ofstream(dir / "downloads.json", std::ios::trunc) << stored;
        DownloadsHooks hooks;
        hooks.time = &time;
        hooks.downloadsFolder = [&] { return dir / "Downloads"; };
        downloads.reset();
        auto start = std::chrono::steady_clock::now();
        downloads = std::make_unique<Downloads>(DownloadsFile(dir / "downloads.json"), std::move(hooks));
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    auto panel = [&] { return static_cast<Gtk::Widget*>(Gtk::make_managed<DownloadsView>(*downloads, DownloadViewHooks{})); };
    // The theme's stylesheet and the icons are loaded once per process, before the first run.
    load(kept);
    shown.firstFrame(panel);
    double total = 0;
    double anchor = 0;
    for (auto _ : state) {
        state.PauseTiming();
        loading += load(many);
        state.ResumeTiming();
        double seconds = shown.firstFrame(panel);
        state.SetIterationTime(seconds);
        total += seconds;
        state.PauseTiming();
        load(kept);
        anchor += shown.firstFrame(panel);
        state.ResumeTiming();
    }
    downloads.reset();
    double runs = state.iterations() ? static_cast<double>(state.iterations()) : 1;
    state.counters["ours_ms"] = total * 1000 / runs;
    state.counters["anchor_ms"] = anchor * 1000 / runs;
    state.counters["load_ms"] = loading * 1000 / runs;
    state.counters["target_ratio"] = targetRatio;
    state.SetLabel("Downloads panel over 10,000 stored items: build, first paint|the same over the 200 it keeps");
}
BENCHMARK(BM_DownloadsPanelFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
