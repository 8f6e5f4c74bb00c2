/*
 * Gives each test a client, a provider and a key store of its own, and turns the client's
 * callbacks into plain return values. The complete and stream helpers go through await, which runs
 * the main loop and the manual clock until the one result is in.
 */
#pragma once

#include "FakeProvider.h"
#include "MainLoop.h"

#include "ai/AIClient.h"
#include "ai/AIKeyStore.h"
#include "platform/HttpClient.h"
#include "platform/ManualTimeSource.h"
#include "platform/SecretStore.h"

#include <gtest/gtest.h>

#include <optional>

namespace vimek::test {

// A client wired to a fresh fake provider, an in-memory key store and a manual clock.
struct AIClientFixture : ::testing::Test {
    // Order matters: keys is built on secrets, and client on http, keys and time. Members are
    // destroyed in reverse, so the client goes first.
    FakeProvider provider;
    ManualTimeSource time;
    HttpClient http{10};
    MemorySecretStore secrets;
    AIKeyStore keys{secrets};
    AIClient client{http, keys, time};

    AIConfig config(const std::string& format = "openai", const std::string& auth = "none") const
    {
        AIConfig c;
        c.provider = "custom";
        c.format = format;
        c.baseURL = provider.baseURL();
        c.model = "fake-model";
        c.auth = auth;
        return c;
    }

    void storeKey(const std::string& account, const std::string& key)
    {
        // Checked without running the main loop, which works because the in-memory store answers
        // within the call.
        bool done = false;
        keys.storeAISecret(key, account, [&](Result<void> r) {
            ASSERT_TRUE(r);
            done = true;
        });
        ASSERT_TRUE(done);
    }

    // Runs the call to its end and returns its one result.
    template <typename T, typename Start>
    Result<T> await(Start start)
    {
        std::optional<Result<T>> result;
        // The handle must be kept until the result is in, since destroying it cancels the call.
        AICall call = start([&](Result<T> r) { result = std::move(r); });
        EXPECT_TRUE(runMainLoopUntil([&] { return result.has_value(); }, &time)) << "the call never finished";
        if (!result)
            return fail("no result");
        return std::move(*result);
    }

    Result<AIReply> complete(const AIConfig& c, const std::vector<AITurn>& turns, const std::string& system = "Be brief.")
    {
        return await<AIReply>([&](auto done) { return client.complete(c, system, turns, {}, done); });
    }

    // Text pieces of the latest stream() call, in order of arrival.
    std::vector<std::string> batches;
    Result<AIReply> stream(const AIConfig& c, const std::vector<AITurn>& turns)
    {
        batches.clear();
        return await<AIReply>([&](auto done) {
            return client.stream(c, "", turns, {}, [this](const std::string& batch) { batches.push_back(batch); }, done);
        });
    }

    static std::vector<AITurn> question(const std::string& text = "Hello there")
    {
        AITurn turn;
        turn.text = text;
        return {turn};
    }
};

} // namespace vimek::test
