// The cost of the agent's model request late in a run: turn 40's request body, with every
// earlier tool result at the 30,000-character cap, built in the provider's format. Target:
// under 5 ms.

#include "agent/AgentTools.h"
#include "ai/AIClient.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace vimek;

namespace {

// The conversation as it stands when turn 40 is requested: the task, then 39 rounds of one
// assistant call and its result, so 1 + 2 × 39 = 79 entries holding 39 × 30,000 = 1,170,000
// characters of page text.
std::vector<AITurn> fortyTurns()
{
    std::vector<AITurn> turns;
    AITurn first;
    first.text = "Task: Buy the blue mug\nThe agent's tab: \u201cShop\u201d (https://shop.test/).";
    turns.push_back(first);
    const std::string page(30000, 'x');
    for (int i = 0; i < 39; ++i) {
        AITurn reply;
        reply.role = "assistant";
        reply.calls = {{"call" + std::to_string(i), "read_page", {{"why", "Read it"}}}};
        turns.push_back(reply);
        AITurn results;
        // The id must equal that of the call pushed just before, since it is what pairs a result
        // with its call.
        results.results = {{"call" + std::to_string(i), page, std::nullopt}};
        turns.push_back(results);
    }
    return turns;
}

void BM_AgentTurnFortyRequest(benchmark::State& state)
{
    const auto turns = fortyTurns();
    const auto tools = agentTools(false);
    AIConfig config;
    config.format = state.range(0) ? "anthropic" : "openai";
    config.baseURL = "http://127.0.0.1:1/v1";
    config.model = "fake-model";
    double total = 0;
    std::int64_t runs = 0;
    for (auto _ : state) {
        // Only building the body and dumping it to text are timed; the turns and tools are made
        // once, before the loop.
        auto start = std::chrono::steady_clock::now();
        auto body = AIClient::buildBody(config, agentSystemPrompt(), turns, tools);
        benchmark::DoNotOptimize(body);
        std::string text = body->body.dump();
        benchmark::DoNotOptimize(text);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        ++runs;
    }
    // The part after the bar names the anchor; this row has none, only a fixed target.
    state.SetLabel(std::string("agent turn 40 request, 30,000-character results (") + config.format + ")|none");
    state.counters["ours_ms"] = total / static_cast<double>(runs);
    state.counters["target_ms"] = 5;
}

} // namespace

// Two rows: argument 0 builds the OpenAI format, 1 the Anthropic one.
BENCHMARK(BM_AgentTurnFortyRequest)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
