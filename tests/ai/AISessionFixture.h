/*
 * Builds a browser window, the AI services and the AISessions under test, with a fake HTTP
 * provider in place of a real one. A question sent through session() reads pages through the
 * pageText callback, which serves them from a map, and then goes over HTTP to the provider, where
 * tests look at the request. Page reads and key lookups answer on later turns of the main loop, so
 * a test has to run the loop, for example through ask or waitIdle, before it checks results.
 * Members are built in the order they are declared, and later ones take references to earlier
 * ones, so that order has to stay.
 */
#pragma once

#include "../model/BrowserFixture.h"
#include "FakeProvider.h"
#include "MainLoop.h"

#include "ai/AIClient.h"
#include "ai/AIConfig.h"
#include "ai/AIKeyStore.h"
#include "ai/AIMemory.h"
#include "ai/AISessions.h"
#include "platform/HttpClient.h"
#include "platform/MainLoopPost.h"
#include "platform/SecretStore.h"
#include "tab/Tab.h"

#include <map>

namespace vimek::test {

// A page read that answers on a later turn of the main loop, unless it was stopped.
class FakeRead final : public AICall::Operation {
public:
    // Sets a flag and nothing more. The callback already posted to the loop sees it when it runs,
    // and then drops the text.
    void cancel() override { *cancelled = true; }
    // Shared with the posted callback, which may run after this operation is gone.
    std::shared_ptr<bool> cancelled = std::make_shared<bool>(false);
};

// The keyring as the desktop gives it: every lookup answers on a later turn of the loop.
class SlowSecretStore final : public SecretStore {
public:
    void lookup(const std::string& service, const std::string& account, LookupCallback done) override
    {
        // The secret is copied into the posted callback, since the reference or value handed over
        // here ends with this call.
        m_memory.lookup(service, account, [done](Result<std::optional<std::string>> secret) {
            postToMainLoop([done, secret] { done(secret); });
        });
    }
    void store(const std::string& service, const std::string& account, const std::string& secret,
        const std::string& label, DoneCallback done) override
    {
        // Passed straight on without a trip through the loop, unlike lookup, so a test can store a
        // key and check the outcome on the next line.
        m_memory.store(service, account, secret, label, std::move(done));
    }
    void remove(const std::string& service, const std::string& account, DoneCallback done) override
    {
        m_memory.remove(service, account, std::move(done));
    }

private:
    MemorySecretStore m_memory;
};

// A window with tabs, the fake provider set up as the AI provider, and page texts served
// by address.
struct AISessionFixture : BrowserFixture {
    FakeProvider provider;
    HttpClient http{10};
    SlowSecretStore secrets;
    AIKeyStore keys{secrets};
    AIClient client{http, keys, time};
    AIMemory memory{dir.path() / "ai-memory.json", settings, time};
    std::map<std::string, std::string> pageTexts; // by address
    std::vector<std::pair<std::string, std::size_t>> reads; // address, limit
    // Goes up when the posted read runs, not at the moment of cancel(), so the loop has to turn
    // before a test sees it.
    int cancelledReads = 0;
    std::shared_ptr<Browser> window;
    // Declared last and so destroyed first, while the services it was given pointers to still
    // exist.
    std::unique_ptr<AISessions> assistant;

    AISessionFixture()
    {
        settings.set("aiEnabled", true);
        AIConfig c;
        c.provider = "custom";
        c.format = "openai";
        c.baseURL = provider.baseURL();
        c.model = "fake-model";
        // No key is needed, so most questions do not depend on the key store.
        c.auth = "none";
        saveAIConfigDefaults(settings, AIConfig::settingsKey, c);
        AssistantServices s;
        s.settings = &settings;
        s.keys = &keys;
        s.memory = &memory;
        s.client = &client;
        s.pageText = [this](Tab& tab, std::size_t limit, std::function<void(std::string)> done) {
            // Noted when the read is asked for, so reads cancelled later are listed too.
            reads.emplace_back(tab.record().url, limit);
            auto op = std::make_shared<FakeRead>();
            // The text is taken from the map now, not when the answer arrives, so a test must fill
            // pageTexts before it asks. An address with no entry gives an empty text.
            postToMainLoop([this, cancelled = op->cancelled, text = pageTexts[tab.record().url], done]() {
                if (*cancelled)
                    ++cancelledReads;
                else
                    done(text);
            });
            return AICall(op);
        };
        assistant = std::make_unique<AISessions>(s);
        window = open();
    }

    // Looked up on each call because tests replace both assistant and window; a reference kept
    // across such a change would point to the old session.
    AISession& session() { return assistant->of(*window); }

    Tab& addTab(const std::string& url, const std::string& title = "", bool select = true)
    {
        auto record = window->freshRecord(url);
        record.title = title;
        auto& tab = window->openTab(window->makeTab(record));
        if (select)
            window->selectTab(tab);
        return tab;
    }

    // An OpenAI-style event stream that writes `text` in pieces and stops for `stop`.
    static FakeReply streamed(const std::vector<std::string>& pieces, const std::string& stop = "stop")
    {
        // One event for each piece, then an empty delta with the finish reason, then the end mark:
        // two pieces give four events. The helper hanging() counts on the pieces coming first.
        std::vector<std::string> events;
        for (const auto& piece : pieces)
            events.push_back("data: " + nlohmann::json{{"choices", {{{"delta", {{"content", piece}}}}}}}.dump() + "\n\n");
        events.push_back("data: " + nlohmann::json{{"choices", {{{"delta", nlohmann::json::object()}, {"finish_reason", stop}}}}}.dump() + "\n\n");
        events.push_back("data: [DONE]\n\n");
        return FakeReply::events(events);
    }

    bool waitIdle() { return runMainLoopUntil([&] { return !session().running(); }, &time); }

    // Sends and waits for the answer to end.
    void ask(const std::string& text)
    {
        session().send(text);
        // The session may not be running yet when send returns, and waitIdle alone would then pass
        // too early. If the run was refused or is already over, a non-empty item list is accepted
        // instead. A failed ASSERT leaves only this helper, not the calling test.
        ASSERT_TRUE(runMainLoopUntil([&] { return session().running(); }, &time, 5) || !session().items().empty());
        ASSERT_TRUE(waitIdle());
    }

    std::vector<std::pair<AIItem::Kind, std::string>> shown() const
    {
        std::vector<std::pair<AIItem::Kind, std::string>> list;
        for (const auto& item : assistant->of(*window).items())
            list.emplace_back(item.kind, item.text);
        return list;
    }

    // The user text of the last request the provider got.
    std::string lastUserText() const
    {
        // Needs at least one request, since back() on an empty list is undefined, and a last
        // message whose content is a plain string.
        auto body = provider.requests().back().json();
        return body["messages"].back()["content"].get<std::string>();
    }
};

} // namespace vimek::test
