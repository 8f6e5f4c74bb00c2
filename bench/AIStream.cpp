// The AI client's own cost on a streamed answer of about 2 MB from the fake provider: the
// time to the first text batch against the HTTP client's first piece of the same stream,
// the whole answer against that client's read plus the event parsing alone, the read
// against curl (its own `curl -w` figures, so starting its process is not counted), and
// what the client adds for each batch it hands over. Targets: the first batch and the
// whole answer within 1.2x of their anchors, the read within 2.5x of curl, and under 1 ms
// added per batch.

#include "FakeProvider.h"

#include "ai/AIClient.h"
#include "ai/AIKeyStore.h"
#include "ai/AIStreamAccumulator.h"
#include "platform/LineSplitter.h"
#include "platform/HttpClient.h"
#include "platform/SecretStore.h"
#include "platform/TimeSource.h"

#include <benchmark/benchmark.h>
#include <glib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

using namespace vimek;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int runs = 30;
// Runs before the counted ones, for each measure alike: the first call in the process pays
// for loading and setting up what every later one finds ready.
constexpr int warmUps = 1;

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

// The median seconds of one streamed answer on each side, measured once for all rows.
struct Figures {
    double clientFirstBatch = 0;
    double clientTotal = 0;
    double batches = 0;
    double curlFirstByte = 0;
    double curlTotal = 0;
    double transportFirstPiece = 0;
    double transportTotal = 0;
    double parseTotal = 0;
    std::string error;
};

// Every counted run of every measure, in seconds.
struct Samples {
    std::vector<double> clientFirstBatch, clientTotal, batches;
    std::vector<double> transportFirstPiece, transportTotal;
    std::vector<double> parseTotal;
    std::vector<double> curlFirstByte, curlTotal;
};

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Lets the main loop finish what the previous run left on it (its connection closing)
// before the clock starts, so that it is not charged to the next run.
void settle()
{
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
}

// The model call both sides make: a keyless OpenAI-compatible provider asked one question.
AIConfig streamConfig(const test::FakeProvider& provider)
{
    AIConfig config;
    config.format = "openai";
    config.auth = "none";
    config.model = "fake";
    config.baseURL = provider.baseURL();
    return config;
}

std::vector<AITurn> question()
{
    AITurn turn;
    turn.text = "go";
    return {turn};
}

// One streamed answer through the AI client, as the assistant asks for it.
void runClient(AIClient& client, const AIConfig& config, Samples* samples, std::string& error)
{
    std::optional<Clock::time_point> firstBatch;
    bool finished = false;
    double batches = 0;
    settle();
    auto start = Clock::now();
    AICall call = client.stream(
        config, "", question(), {},
        [&](const std::string&) {
            if (!firstBatch)
                firstBatch = Clock::now();
            batches += 1;
        },
        [&](Result<AIReply> reply) {
            finished = true;
            if (!reply)
                error = reply.error().message;
        });
    while (!finished)
        g_main_context_iteration(nullptr, TRUE);
    auto end = Clock::now();
    if (!samples)
        return;
    samples->clientTotal.push_back(seconds(end - start));
    samples->batches.push_back(batches);
    if (firstBatch)
        samples->clientFirstBatch.push_back(seconds(*firstBatch - start));
}

// The same request, made as the client makes it, through the browser's HTTP client
// (libsoup on the main loop), its body read piece by piece and left unread: the floor under
// any parsing of the stream.
void runTransport(HttpClient& http, const HttpRequest& request, Samples* samples, std::string& error)
{
    bool finished = false;
    std::unique_ptr<HttpResponse> response;
    std::optional<Clock::time_point> firstPiece;
    settle();
    auto start = Clock::now();
    HttpCall call = http.send(request, [&](HttpResult<std::unique_ptr<HttpResponse>> got) {
        if (!got) {
            error = got.error().message;
            finished = true;
            return;
        }
        response = std::move(*got);
        auto readNext = std::make_shared<std::function<void()>>();
        *readNext = [&, readNext] {
            response->read([&, readNext](HttpResult<std::string> piece) {
                if (!piece || piece->empty()) {
                    if (!piece)
                        error = piece.error().message;
                    finished = true;
                    *readNext = nullptr;
                    return;
                }
                if (!firstPiece)
                    firstPiece = Clock::now();
                (*readNext)();
            });
        };
        (*readNext)();
    });
    while (!finished)
        g_main_context_iteration(nullptr, TRUE);
    auto end = Clock::now();
    if (!samples)
        return;
    samples->transportTotal.push_back(seconds(end - start));
    if (firstPiece)
        samples->transportFirstPiece.push_back(seconds(*firstPiece - start));
}

// The same pieces cut into lines and read by the client's event reader in memory, with no
// transport: the parsing the client cannot do without.
void runParse(const test::FakeReply& stream, Samples* samples)
{
    auto start = Clock::now();
    LineSplitter splitter(AIClient::eventLineLimit);
    AIStreamAccumulator reader(AIStreamAccumulator::Format::OpenAI);
    LineBatch lines;
    std::size_t text = 0;
    for (const auto& piece : stream.chunks) {
        if (!splitter.push(piece, lines))
            break;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (auto step = reader.feedLine(lines[i]); step && step->text)
                text += step->text->size();
    }
    benchmark::DoNotOptimize(text);
    if (samples)
        samples->parseTotal.push_back(seconds(Clock::now() - start));
}

bool runCurl(const std::string& command, Samples& samples)
{
    FILE* pipe = popen(command.c_str(), "r");
    double firstByte = 0, total = 0;
    bool read = pipe && std::fscanf(pipe, "%lf %lf", &firstByte, &total) == 2;
    if (pipe)
        pclose(pipe);
    if (read) {
        samples.curlFirstByte.push_back(firstByte);
        samples.curlTotal.push_back(total);
    }
    return read;
}

// The runs of the client and of the work it cannot skip take turns, so a busy spell on a
// shared machine falls on both sides alike rather than on whichever ran through it, and
// each side gives its median run, which one run held up by another process cannot move.
Figures measure()
{
    Figures f;
    test::FakeReply stream = twoMegabyteStream();
    test::FakeProvider provider;
    provider.setResponder([&](const test::RecordedRequest&) { return stream; });

    HttpClient http;
    MemorySecretStore secrets;
    AIKeyStore keys(secrets);
    AIClient client(http, keys, mainLoopTime());
    AIConfig config = streamConfig(provider);
    auto built = AIClient::buildBody(config, "", question(), {});
    if (!built) {
        f.error = built.error().message;
        return f;
    }
    built->body["stream"] = true;
    auto request = AIClient::makeRequest(built->path, config, built->body, std::nullopt);
    if (!request) {
        f.error = request.error().message;
        return f;
    }

    Samples samples;
    for (int run = -warmUps; run < runs && f.error.empty(); ++run) {
        Samples* counted = run < 0 ? nullptr : &samples;
        runClient(client, config, counted, f.error);
        runTransport(http, *request, counted, f.error);
        runParse(stream, counted);
    }
    std::string command = "curl -sN -o /dev/null -w '%{time_starttransfer} %{time_total}' -X POST "
                          "-H 'Content-Type: application/json' -d '{\"stream\":true}' " +
                          provider.baseURL() + "/chat/completions";
    for (int run = 0; run < runs && f.error.empty(); ++run) {
        if (!runCurl(command, samples))
            f.error = "curl gave no timings";
    }
    f.clientFirstBatch = median(samples.clientFirstBatch);
    f.clientTotal = median(samples.clientTotal);
    f.batches = median(samples.batches);
    f.transportFirstPiece = median(samples.transportFirstPiece);
    f.transportTotal = median(samples.transportTotal);
    f.parseTotal = median(samples.parseTotal);
    f.curlFirstByte = median(samples.curlFirstByte);
    f.curlTotal = median(samples.curlTotal);
    return f;
}

const Figures& figures()
{
    static const Figures measured = measure();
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

// The client's own rows are measured against the work it cannot do without, each part timed
// alone in the same run: the HTTP client reading the same stream (libsoup hands each piece
// over through the main loop, where curl reads in a tight loop of its own) and, for the
// whole answer, the event reader parsing the same 25,000 events in memory. That floor can
// lie well above curl on a loaded machine, so the last row shows the read against curl.
void AIStreamFirstBatch(benchmark::State& state)
{
    row(state, "AI stream of 2 MB: time to the first batch|the HTTP client's first piece", figures().clientFirstBatch,
        figures().transportFirstPiece, 0, 1.2);
}
BENCHMARK(AIStreamFirstBatch)->Iterations(1);

void AIStreamWhole(benchmark::State& state)
{
    row(state, "AI stream of 2 MB: the whole answer|the HTTP client's read plus the parse in memory",
        figures().clientTotal, figures().transportTotal + figures().parseTotal, 0, 1.2);
}
BENCHMARK(AIStreamWhole)->Iterations(1);

// The floor under the rows above, against curl: measured at 1.0 to 1.4 times curl on a
// quiet 15-core machine and up to 2.3 times on a loaded one, so its target is 2.5.
void AIStreamTransport(benchmark::State& state)
{
    row(state, "AI stream of 2 MB: the HTTP client reading it, no parsing|curl time_total", figures().transportTotal,
        figures().curlTotal, 0, 2.5);
}
BENCHMARK(AIStreamTransport)->Iterations(1);

void AIStreamAddedPerBatch(benchmark::State& state)
{
    const Figures& f = figures();
    double added = f.batches > 0 ? std::max(0.0, f.clientTotal - f.transportTotal - f.parseTotal) / f.batches : 0;
    row(state, "AI stream of 2 MB: time added per batch", added, std::nullopt, 1);
}
BENCHMARK(AIStreamAddedPerBatch)->Iterations(1);

} // namespace
