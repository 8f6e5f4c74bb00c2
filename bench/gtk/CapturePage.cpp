// Capturing a 1280 × 40,000 page whole: the browser's capture (measure, plan, snapshot,
// scaled into the budget) against one snapshot of the whole document by the engine with its
// pixels read out once, in the same run. Any capture has to read the snapshot's pixels, and
// that read is most of the cost: the toolkit converts the engine's texture to its own
// memory format pixel by pixel (about 1.6 times the snapshot itself on this page), so a
// snapshot left unread is no floor a capture could reach. Runs a real engine under a
// display (xvfb-run -a).

#include "sitetools/capture/CapturePlan.h"
#include "tab/PageScripts.h"
#include "LoadedPage.h"

#include <benchmark/benchmark.h>
#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <chrono>
#include <string>
#include <vector>

using namespace vimek;

namespace {

using Clock = std::chrono::steady_clock;

using Fixture = bench::LoadedPage;
using bench::spinUntil;

void CapturePage(benchmark::State& state)
{
    static Fixture* fixture = [] {
        gtk_init();
        return new Fixture("<html><body style='margin:0;width:1280px;height:40000px;"
                           "background:linear-gradient(red,blue)'></body></html>");
    }();
    double oursTotal = 0, anchorTotal = 0, pixels = 0;
    int runs = 0;
    for (auto _ : state) {
        {
            bool done = false;
            auto start = Clock::now();
            webkit_web_view_get_snapshot(fixture->page.view(), WEBKIT_SNAPSHOT_REGION_FULL_DOCUMENT, WEBKIT_SNAPSHOT_OPTIONS_NONE,
                nullptr,
                [](GObject* source, GAsyncResult* result, gpointer d) {
                    GdkTexture* t = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
                    if (t) {
                        const int w = gdk_texture_get_width(t), h = gdk_texture_get_height(t);
                        const gsize stride = gsize(w) * 4;
                        std::vector<guchar> pixels(stride * gsize(h));
                        gdk_texture_download(t, pixels.data(), stride);
                        benchmark::DoNotOptimize(pixels.data());
                        g_object_unref(t);
                    }
                    *static_cast<bool*>(d) = true;
                },
                &done);
            spinUntil(done);
            anchorTotal += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
        {
            bool done = false;
            auto start = Clock::now();
            fixture->page.evaluateScript(captureMeasureScript(), ScriptWorld::named(agentWorldName),
                [&](std::optional<nlohmann::json> size) {
                    auto plan = planFromMeasure(size);
                    if (!plan) {
                        done = true;
                        return;
                    }
                    fixture->page.snapshotPage(plan->width, plan->height, plan->scale, plan->fromTiles,
                        [&](std::shared_ptr<PageImage> image) {
                            if (image)
                                pixels = double(image->width()) * image->height();
                            done = true;
                        });
                });
            spinUntil(done);
            oursTotal += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
        ++runs;
    }
    state.SetLabel("Capture a 1280×40,000 page whole|one full-document snapshot, its pixels read once");
    state.counters["ours_ms"] = oursTotal / runs;
    state.counters["anchor_ms"] = anchorTotal / runs;
    state.counters["target_ratio"] = 1.3;
    state.counters["image_megapixels"] = pixels / 1e6;
    state.counters["cap_megapixels"] = CapturePlan::maxPixels / 1e6;
}

} // namespace

BENCHMARK(CapturePage)->Iterations(3)->Unit(benchmark::kMillisecond);
