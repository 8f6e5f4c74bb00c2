#pragma once

#include "../model/BrowserFixture.h"
#include "FakeProvider.h"
#include "MainLoop.h"

#include "agent/AgentRun.h"
#include "ai/AIClient.h"
#include "ai/AIConfig.h"
#include "ai/AIKeyStore.h"
#include "ai/AIMemory.h"
#include "platform/HttpClient.h"
#include "platform/SecretStore.h"
#include "tab/Tab.h"

#include <map>

namespace vimek::test {

// A window with a web tab, the fake provider as the agent's model, a fake executor that
// records every tool call, and page scripts answered by kind.
struct AgentFixture : BrowserFixture {
    FakeProvider provider;
    HttpClient http{10};
    MemorySecretStore secrets;
    AIKeyStore keys{secrets};
    AIClient client{http, keys, time};
    AIMemory memory{dir.path() / "ai-memory.json", settings, time};
    std::shared_ptr<Browser> window;

    struct ToolCallRecord {
        std::string name;
        json::Json args;
    };
    std::vector<ToolCallRecord> calls;
    // The executor's answer by tool name; a missing name answers an empty text. An answer
    // of null means the executor never answers.
    std::map<std::string, json::Json> answers;
    std::vector<std::function<void(json::Json)>> unanswered;
    // The page scripts' answers by script: "facts", "fields", "rect" (where marked facts
    // place their element), "clickAt".
    std::map<std::string, json::Json> scripts;
    std::vector<std::string> scriptsRun;

    AgentFixture()
    {
        AIConfig c;
        c.provider = "custom";
        c.format = "openai";
        c.baseURL = provider.baseURL();
        c.model = "fake-model";
        c.auth = "none";
        saveAIConfigDefaults(settings, AIConfig::settingsKey, c);
        window = open();
    }

    void useFormat(const std::string& format)
    {
        auto c = AIConfig::fromDefaults(settings, AIConfig::settingsKey, AIConfig {});
        c.format = format;
        saveAIConfigDefaults(settings, AIConfig::settingsKey, c);
    }

    static json::Json textResult(const std::string& text)
    {
        return {{"content", {{{"type", "text"}, {"text", text}}}}, {"isError", false}};
    }

    AgentServices services()
    {
        AgentServices s;
        s.settings = &settings;
        s.time = &time;
        s.client = &client;
        s.memory = &memory;
        s.execute = [this](Browser&, const std::string& name, const json::Json& args, std::function<void(json::Json)> done) {
            calls.push_back({name, args});
            auto it = answers.find(name);
            if (it != answers.end() && it->second.is_null()) {
                unanswered.push_back(std::move(done));
                return;
            }
            done(it != answers.end() ? it->second : textResult(""));
        };
        s.shrinkScreenshot = [](const std::string& data, int maxWidth) -> std::optional<ShrunkImage> {
            // "W" stands for a picture W pixels wide.
            const int width = std::stoi(data);
            return ShrunkImage {"jpeg", std::min(width, maxWidth)};
        };
        s.logPath = dir.path() / "profile" / "agent-runs.json";
        return s;
    }

    // A selected web tab whose page answers the agent's scripts from `scripts`.
    Tab& webTab(const std::string& url, const std::string& title = "Shop")
    {
        auto record = window->freshRecord(url);
        record.title = title;
        auto& tab = window->openTab(window->makeTab(record));
        window->selectTab(tab);
        auto* page = static_cast<FakePage*>(tab.page());
        page->currentURL = url;
        page->scriptAnswer = [this](const std::string& script) -> std::optional<json::Json> {
            for (const auto& [marker, kind] : std::vector<std::pair<std::string, std::string>> {
                     {"What an action's target is", "facts"}, {"The fields of the form", "fields"},
                     {"Clicks whatever is at a point", "clickAt"}}) {
                if (script.find(marker) == std::string::npos)
                    continue;
                scriptsRun.push_back(kind);
                auto it = scripts.find(kind);
                if (it == scripts.end())
                    return json::Json {{"value", nullptr}};
                // Facts asked to mark their element also say where it is, from "rect".
                auto box = scripts.find("rect");
                if (kind == "facts" && it->second.is_object() && box != scripts.end()
                    && script.find("const mark = \"\";") == std::string::npos) {
                    auto facts = it->second;
                    facts["rect"] = box->second;
                    return json::Json {{"value", facts}};
                }
                return json::Json {{"value", it->second}};
            }
            return std::nullopt;
        };
        return tab;
    }

    FakePage& pageOf(Tab& tab) { return *static_cast<FakePage*>(tab.page()); }

    std::shared_ptr<AgentRun> makeRun(const std::string& goal = "Buy the blue mug")
    {
        auto run = AgentRun::create(goal, window, services());
        // Tools called straight through act() work in the current tab, as after begin.
        if (auto* current = window->activeTab(); current && current->record().url.rfind("http", 0) == 0)
            run->useTab(*current);
        return run;
    }

    // Runs one tool through the run and gives its outcome; approvals are answered by
    // `decide` as they come (none: the test answers them).
    std::optional<ToolOutcome> act(AgentRun& run, const std::string& name, json::Json args,
        std::function<void(AgentRun&)> decide = {})
    {
        std::optional<ToolOutcome> out;
        run.act(name, args, [&](ToolOutcome o) { out = std::move(o); });
        runMainLoopUntil([&] {
            if (decide && (run.approval() || run.question()))
                decide(run);
            return out.has_value();
        }, &time, 10);
        return out;
    }

    // An OpenAI-style turn with these tool calls (name, arguments).
    static FakeReply toolTurn(const std::vector<std::pair<std::string, json::Json>>& tools, const std::string& text = "")
    {
        std::vector<std::string> events;
        if (!text.empty())
            events.push_back("data: " + json::Json {{"choices", {{{"delta", {{"content", text}}}}}}}.dump() + "\n\n");
        for (std::size_t i = 0; i < tools.size(); ++i) {
            json::Json call = {{"index", i}, {"id", "call" + std::to_string(i)},
                {"function", {{"name", tools[i].first}, {"arguments", tools[i].second.dump()}}}};
            events.push_back("data: " + json::Json {{"choices", {{{"delta", {{"tool_calls", {call}}}}}}}}.dump() + "\n\n");
        }
        events.push_back("data: [DONE]\n\n");
        return FakeReply::events(events);
    }

    // Starts the run and waits for its end (or for `until`).
    bool runToEnd(AgentRun& run, std::function<void(AgentRun&)> decide = {})
    {
        run.start();
        return runMainLoopUntil([&] {
            if (decide && (run.approval() || run.question()))
                decide(run);
            return !run.isActive();
        }, &time, 20);
    }

    std::vector<json::Json> requestBodies() const
    {
        std::vector<json::Json> bodies;
        for (const auto& r : provider.requests())
            if (r.path.find("/chat/completions") != std::string::npos || r.path.find("/messages") != std::string::npos)
                bodies.push_back(r.json());
        return bodies;
    }
};

} // namespace vimek::test
