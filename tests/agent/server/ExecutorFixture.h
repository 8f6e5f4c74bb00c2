#pragma once

#include "FakePage.h"
#include "FakePromptPresenter.h"
#include "TempDir.h"
#include "agent/server/BrowserToolExecutor.h"
#include "agent/server/PageScripts.h"
#include "library/Bookmarks.h"
#include "library/History.h"
#include "library/StoreAlerts.h"
#include "model/Browser.h"
#include "platform/ManualTimeSource.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vimek::test {

// One ordinary window with fake pages, the library stores in a temporary profile, a prompt
// presenter the test answers, and the executor over all of it.
class ExecutorFixture : public ::testing::Test {
public:
    ExecutorFixture()
        : time(Date{800000000.0})
        , settings(dir / "settings.json", time)
        , store(dir.path() / "profile", SessionStore::Writing::Inline)
        , bookmarks(dir.path() / "bookmarks.json", &alerts)
        , history(dir.path() / "history.json", time, &alerts)
    {
        Browser::resetAllForTesting();
        services.time = &time;
        services.settings = &settings;
        services.sessionStore = &store;
        services.dataStores = &dataStores;
        services.makePageFactory = [this](Privacy) {
            auto factory = std::make_unique<FakePageFactory>();
            factory->prepare = [this](FakePage& page) {
                page.scriptAnswer = [this](const std::string& script) { return answerScript(script); };
            };
            return factory;
        };
        history.finishLoading();
        bookmarks.finishLoading();
        executor = std::make_unique<BrowserToolExecutor>(toolServices());
        window = open();
    }
    // What the executor is given: the fixture's stores, clock, settings and prompts.
    BrowserToolServices toolServices()
    {
        BrowserToolServices tools;
        tools.settings = &settings;
        tools.time = &time;
        tools.prompts = &prompts;
        tools.bookmarks = &bookmarks;
        tools.history = &history;
        tools.logLine = [this](const std::string& line) { log.push_back(line); };
        tools.activateApplication = [this] { ++activations; };
        return tools;
    }
    ~ExecutorFixture() override
    {
        executor.reset();
        Browser::resetAllForTesting();
    }

    std::shared_ptr<Browser> open(Privacy privacy = Privacy::Ordinary) { return Browser::create(privacy, services); }

    // A tab of `in` (the first window by default) with a page already loaded.
    Tab& addTab(const std::string& url, bool agentOwned, Browser* in = nullptr)
    {
        Browser& b = in ? *in : *window;
        TabRecord r;
        r.space = b.activeSpaceID();
        r.url = url;
        Tab& tab = b.openTab(b.makeTab(r));
        tab.load();
        tab.setAgentOwned(agentOwned);
        return tab;
    }
    static FakePage& pageOf(Tab& tab) { return *static_cast<FakePage*>(tab.page()); }
    static std::string id(const Tab& tab) { return tab.id().string(); }

    // Which of our scripts a page was asked to run.
    static bool isScript(const std::string& script, const char* name)
    {
        return script.find(pageScriptSource(name)) != std::string::npos;
    }
    // What the fake pages answer: a per-script table the test fills, else nothing. A value
    // comes back as the page's own measure of it wraps it.
    std::optional<nlohmann::json> answerScript(const std::string& script)
    {
        ran.push_back(script);
        for (const auto& [name, answer] : scriptAnswers)
            if (isScript(script, name.c_str()))
                return measured(answer);
        return std::nullopt;
    }
    static nlohmann::json measured(nlohmann::json value) { return {{"value", std::move(value)}}; }
    int ranCount(const char* name) const
    {
        int count = 0;
        for (const auto& s : ran)
            count += isScript(s, name) ? 1 : 0;
        return count;
    }

    // Calls a tool and lets the clock run until it has answered.
    std::optional<json::Json> call(const std::string& name, json::Json arguments = json::Json::object(),
        ToolCaller caller = ToolCaller::Untrusted, double maxSeconds = 200)
    {
        std::optional<json::Json> result;
        executor->call(name, arguments, caller, [&](json::Json r) { result = std::move(r); });
        for (double waited = 0; !result && waited < maxSeconds && prompts.pending() == 0; waited += 0.05)
            time.advance(0.05);
        return result;
    }
    static std::string text(const std::optional<json::Json>& result)
    {
        if (!result)
            return "(no answer)";
        return (*result)["content"][0].value("text", "");
    }
    static bool isError(const std::optional<json::Json>& result) { return result && result->value("isError", false); }

    TempDir dir;
    ManualTimeSource time;
    Settings settings;
    SessionStore store;
    FakeDataStores dataStores;
    BrowserServices services;
    StoreAlerts alerts;
    Bookmarks bookmarks;
    History history;
    FakePromptPresenter prompts;
    std::vector<std::string> log;
    int activations = 0;
    std::unique_ptr<BrowserToolExecutor> executor;
    std::shared_ptr<Browser> window;

    std::map<std::string, nlohmann::json> scriptAnswers;
    std::vector<std::string> ran;
};

} // namespace vimek::test
