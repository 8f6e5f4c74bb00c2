#pragma once

#include "agent/server/AgentPrompter.h"
#include "agent/server/ToolExecutor.h"
#include "agent/server/ToolResult.h"
#include "platform/SecretStore.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vimek::test {

// An executor that records each call and answers "<name> done", or holds the answer back
// when told to.
class FakeExecutor final : public ToolExecutor {
public:
    struct Call {
        std::string name;
        json::Json arguments;
        ToolCaller caller;
    };

    void call(const std::string& name, const json::Json& arguments, ToolCaller caller, Done done) override
    {
        calls.push_back({name, arguments, caller});
        if (holdAnswers)
            held.push_back(std::move(done));
        else
            done(toolResult(name + " done", false));
    }

    std::vector<Call> calls;
    bool holdAnswers = false;
    std::vector<Done> held;
};

// A prompter that records what it was asked and answers with `answer`, or holds the answer
// back when `answer` is empty.
class FakePrompter final : public AgentPrompter {
public:
    void present(const AgentPrompt& prompt, std::function<void(int)> done) override
    {
        prompts.push_back(prompt);
        if (answer)
            done(*answer);
        else
            pending.push_back(std::move(done));
    }

    std::optional<int> answer = 1;
    std::vector<AgentPrompt> prompts;
    std::vector<std::function<void(int)>> pending;
};

// A secret store whose lookups or stores fail, as a locked or refused keyring does.
class FailingSecretStore final : public SecretStore {
public:
    bool failLookup = true;
    bool failStore = true;
    MemorySecretStore inner;

    void lookup(const std::string& service, const std::string& account, LookupCallback done) override
    {
        if (failLookup)
            done(fail("The keyring refused access"));
        else
            inner.lookup(service, account, std::move(done));
    }
    void store(const std::string& service, const std::string& account, const std::string& secret,
        const std::string& label, DoneCallback done) override
    {
        if (failStore)
            done(fail("No Secret Service is running"));
        else
            inner.store(service, account, secret, label, std::move(done));
    }
    void remove(const std::string& service, const std::string& account, DoneCallback done) override
    {
        inner.remove(service, account, std::move(done));
    }
};

} // namespace vimek::test
