// The AI client's own cost on a streamed answer of about 2 MB from the fake provider, next
// to curl reading the same stream: the time to the first text batch against curl's own
// time_starttransfer, the whole answer against its time_total, and what the client adds
// for each batch it hands over. Curl's figures are its own (`curl -w`), so starting its
// process is not counted. Targets: first batch and whole answer within 1.2x of curl, and
// under 1 ms added per batch.

#include "FakeProvider.h"

#include "ai/AIClient.h"
#include "ai/AIKeyStore.h"
#include "platform/HttpClient.h"
#include "platform/SecretStore.h"
#include "platform/TimeSource.h"

#include <benchmark/benchmark.h>
#include <glib.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

using namespace vimek;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int runs = 10;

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

// Mean seconds of one streamed answer, in the client and in curl, measured once for all rows.
struct Figures {
    double clientFirstBatch = 0;
    double clientTotal = 0;
    double batches = 0;
    double curlFirstByte = 0;
    double curlTotal = 0;
    std::string error;
};

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

void measureClient(test::FakeProvider& provider, Figures& figures)
{
    HttpClient http;
    MemorySecretStore secrets;
    AIKeyStore keys(secrets);
    AIClient client(http, keys, mainLoopTime());
    AIConfig config;
    config.format = "openai";
    config.auth = "none";
    config.model = "fake";
    config.baseURL = provider.baseURL();
    AITurn turn;
    turn.text = "go";
    for (int run = 0; run < runs; ++run) {
        std::optional<Clock::time_point> firstBatch;
        bool finished = false;
        auto start = Clock::now();
        AICall call = client.stream(
            config, "", {turn}, {},
            [&](const std::string&) {
                if (!firstBatch)
                    firstBatch = Clock::now();
                figures.batches += 1;
            },
            [&](Result<AIReply> reply) {
                finished = true;
                if (!reply)
                    figures.error = reply.error().message;
            });
        while (!finished)
            g_main_context_iteration(nullptr, TRUE);
        figures.clientTotal += seconds(Clock::now() - start);
        if (firstBatch)
            figures.clientFirstBatch += seconds(*firstBatch - start);
    }
    figures.clientFirstBatch /= runs;
    figures.clientTotal /= runs;
    figures.batches /= runs;
}

void measureCurl(test::FakeProvider& provider, Figures& figures)
{
    std::string command = "curl -sN -o /dev/null -w '%{time_starttransfer} %{time_total}' -X POST "
                          "-H 'Content-Type: application/json' -d '{\"stream\":true}' " +
                          provider.baseURL() + "/chat/completions";
    for (int run = 0; run < runs; ++run) {
        FILE* pipe = popen(command.c_str(), "r");
        double firstByte = 0, total = 0;
        bool read = pipe && std::fscanf(pipe, "%lf %lf", &firstByte, &total) == 2;
        if (pipe)
            pclose(pipe);
        if (!read) {
            figures.error = "curl gave no timings";
            return;
        }
        figures.curlFirstByte += firstByte;
        figures.curlTotal += total;
    }
    figures.curlFirstByte /= runs;
    figures.curlTotal /= runs;
}

const Figures& figures()
{
    static const Figures measured = [] {
        test::FakeReply stream = twoMegabyteStream();
        test::FakeProvider provider;
        provider.setResponder([&](const test::RecordedRequest&) { return stream; });
        Figures f;
        measureClient(provider, f);
        measureCurl(provider, f);
        return f;
    }();
    return measured;
}

// One row of bench/run.sh's table; the figures come from the one measurement above.
void row(benchmark::State& state, const char* label, double ours, std::optional<double> anchor, double targetMs,
         std::optional<double> targetRatio = std::nullopt)
{
    const Figures& f = figures();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.batches);
    if (!f.error.empty()) {
        state.SkipWithError(f.error.c_str());
        return;
    }
    state.SetLabel(label);
    state.counters["ours_ms"] = ours * 1000;
    if (anchor)
        state.counters["anchor_ms"] = *anchor * 1000;
    if (targetRatio)
        state.counters["target_ratio"] = *targetRatio;
    else
        state.counters["target_ms"] = targetMs;
    state.counters["batches"] = f.batches;
}

void AIStreamFirstBatch(benchmark::State& state)
{
    row(state, "AI stream of 2 MB: time to the first batch|curl time_starttransfer", figures().clientFirstBatch,
        figures().curlFirstByte, 0, 1.2);
}
BENCHMARK(AIStreamFirstBatch)->Iterations(1);

void AIStreamWhole(benchmark::State& state)
{
    row(state, "AI stream of 2 MB: the whole answer|curl time_total", figures().clientTotal, figures().curlTotal, 0, 1.2);
}
BENCHMARK(AIStreamWhole)->Iterations(1);

void AIStreamAddedPerBatch(benchmark::State& state)
{
    const Figures& f = figures();
    double added = f.batches > 0 ? (f.clientTotal - f.curlTotal) / f.batches : 0;
    row(state, "AI stream of 2 MB: time added per batch", added, std::nullopt, 1);
}
BENCHMARK(AIStreamAddedPerBatch)->Iterations(1);

} // namespace
