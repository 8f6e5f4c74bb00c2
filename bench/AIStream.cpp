// The AI client's own cost on a streamed answer, next to curl reading the same stream.
// Targets: total time within 1.2x of curl, and well under 1 ms added per text batch.

#include "FakeProvider.h"

#include "ai/AIClient.h"
#include "ai/AIKeyStore.h"
#include "platform/HttpClient.h"
#include "platform/SecretStore.h"
#include "platform/TimeSource.h"

#include <benchmark/benchmark.h>
#include <glib.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>

using namespace vimek;
using Clock = std::chrono::steady_clock;

namespace {

// About 2 MB of OpenAI-compatible chunks, written in 16 KB pieces that split lines.
test::FakeReply twoMegabyteStream()
{
    std::string all;
    while (all.size() < 2 * 1024 * 1024)
        all += "data: {\"choices\":[{\"delta\":{\"content\":\"lorem ipsum dolor sit amet, consectetur \"}}]}\n\n";
    all += "data: [DONE]\n\n";
    std::vector<std::string> pieces;
    for (std::size_t at = 0; at < all.size(); at += 16 * 1024)
        pieces.push_back(all.substr(at, 16 * 1024));
    return test::FakeReply::events(std::move(pieces));
}

struct Bench {
    test::FakeProvider provider;
    std::atomic<Clock::rep> answerStarted{0};
    test::FakeReply stream = twoMegabyteStream();

    Bench()
    {
        provider.setResponder([this](const test::RecordedRequest&) {
            // The copy of 2 MB comes first, so that the clock starts as the provider
            // begins to write rather than while it gets its reply ready.
            test::FakeReply reply = stream;
            answerStarted = Clock::now().time_since_epoch().count();
            return reply;
        });
    }
};

Bench& bench()
{
    static Bench instance;
    return instance;
}

void BM_ClientStream2MB(benchmark::State& state)
{
    auto& b = bench();
    HttpClient http;
    MemorySecretStore secrets;
    AIKeyStore keys(secrets);
    AIClient client(http, keys, mainLoopTime());
    AIConfig config;
    config.format = "openai";
    config.auth = "none";
    config.model = "fake";
    config.baseURL = b.provider.baseURL();
    AITurn turn;
    turn.text = "go";
    double firstBatchSeconds = 0;
    double batches = 0;
    for (auto _ : state) {
        std::optional<Clock::time_point> firstBatch;
        bool finished = false;
        AICall call = client.stream(
            config, "", {turn}, {},
            [&](const std::string&) {
                if (!firstBatch)
                    firstBatch = Clock::now();
                batches += 1;
            },
            [&](Result<AIReply> reply) {
                finished = true;
                if (!reply)
                    state.SkipWithError(reply.error().message.c_str());
            });
        while (!finished)
            g_main_context_iteration(nullptr, TRUE);
        Clock::time_point started{Clock::duration{b.answerStarted.load()}};
        if (firstBatch)
            firstBatchSeconds += std::chrono::duration<double>(*firstBatch - started).count();
    }
    state.counters["first_batch_ms"] = benchmark::Counter(firstBatchSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["batches"] = benchmark::Counter(batches, benchmark::Counter::kAvgIterations);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 2 * 1024 * 1024);
}
BENCHMARK(BM_ClientStream2MB)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CurlStream2MB(benchmark::State& state)
{
    auto& b = bench();
    std::string command = "curl -sN -o /dev/null -X POST -H 'Content-Type: application/json' -d '{\"stream\":true}' "
        + b.provider.baseURL() + "/chat/completions";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("curl failed");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 2 * 1024 * 1024);
}
BENCHMARK(BM_CurlStream2MB)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
