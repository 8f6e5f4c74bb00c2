/*
 * Checks when KeyringFallbackStore gives up on the keyring and keeps secrets in memory instead.
 * ScriptedKeyring stands behind it and either fails each call with a set error or passes it to a
 * memory store, counting the calls. storeThenLookup sends one secret through the store and back,
 * and the tests compare its outcome, the number of notices and the number of keyring calls.
 */
#include "app/KeyringFallbackStore.h"

#include "platform/LibsecretStore.h"

#include <gtest/gtest.h>

namespace vimek {
namespace {

// A keyring that answers every call with one error (or with the memory store when none).
class ScriptedKeyring final : public SecretStore {
public:
    std::optional<Error> error;
    int calls = 0;

    void lookup(const std::string& service, const std::string& account, LookupCallback done) override
    {
        // Counted before the error is looked at, so a refused call counts as well; the test for
        // staying in memory relies on that.
        ++calls;
        if (error)
            return done(std::unexpected(*error));
        m_items.lookup(service, account, std::move(done));
    }
    void store(const std::string& service, const std::string& account, const std::string& secret,
        const std::string& label, DoneCallback done) override
    {
        ++calls;
        if (error)
            return done(std::unexpected(*error));
        m_items.store(service, account, secret, label, std::move(done));
    }
    void remove(const std::string& service, const std::string& account, DoneCallback done) override
    {
        ++calls;
        if (error)
            return done(std::unexpected(*error));
        m_items.remove(service, account, std::move(done));
    }

private:
    MemorySecretStore m_items;
};

// An empty found means that no lookup succeeded; a lookup that succeeds without an item gives
// "(none)" instead, so the two cannot be confused.
struct Outcome {
    bool stored = false;
    std::optional<std::string> found;
    std::optional<std::string> failure;
};

// The callbacks write to a local by reference and the result is returned at once, so this works
// only with stores that answer before the call returns, as ScriptedKeyring does.
Outcome storeThenLookup(KeyringFallbackStore& store)
{
    Outcome outcome;
    store.store("Vimek AI", "mcp-token", "abc", "label", [&](Result<void> r) {
        outcome.stored = r.has_value();
        if (!r)
            outcome.failure = r.error().message;
    });
    store.lookup("Vimek AI", "mcp-token", [&](Result<std::optional<std::string>> r) {
        if (r)
            outcome.found = r->value_or("(none)");
        else
            outcome.failure = r.error().message;
    });
    return outcome;
}

TEST(KeyringFallbackStore, only_a_missing_keyring_moves_secrets_into_memory)
{
    struct Case {
        const char* name;
        std::optional<Error> error;
        bool fallsBack;
        bool stored;
        std::optional<std::string> found;
    };
    // Two of the rows fail, and just the message tells them apart: unavailableMessage leads to
    // memory, while any other refusal must reach the caller, or a locked keyring would be quietly
    // replaced by a store that forgets.
    const Case cases[] = {
        { "a working keyring keeps the secret", std::nullopt, false, true, "abc" },
        { "no Secret Service: memory, and the user is told once", Error { LibsecretStore::unavailableMessage }, true,
            true, "abc" },
        { "a keyring that refuses is not bypassed", Error { "The keyring refused: locked" }, false, false,
            std::nullopt },
    };
    for (const auto& c : cases) {
        ScriptedKeyring keyring;
        keyring.error = c.error;
        int told = 0;
        KeyringFallbackStore store(keyring, [&] { ++told; });
        auto outcome = storeThenLookup(store);
        EXPECT_EQ(store.inMemory(), c.fallsBack) << c.name;
        EXPECT_EQ(told, c.fallsBack ? 1 : 0) << c.name;
        EXPECT_EQ(outcome.stored, c.stored) << c.name;
        EXPECT_EQ(outcome.found, c.found) << c.name;
        if (c.fallsBack) {
            // Once in memory, the keyring is not asked again.
            int before = keyring.calls;
            // A second round makes two more requests, yet neither the call count nor the number of
            // notices may move.
            storeThenLookup(store);
            EXPECT_EQ(keyring.calls, before) << c.name;
            EXPECT_EQ(told, 1) << c.name;
        }
    }
}

TEST(KeyringFallbackStore, a_lookup_that_finds_no_keyring_answers_from_memory_as_an_empty_store)
{
    ScriptedKeyring keyring;
    keyring.error = Error { LibsecretStore::unavailableMessage };
    // No notice callback is given here, so the move to memory has to work without one.
    KeyringFallbackStore store(keyring, {});
    std::optional<Result<std::optional<std::string>>> answer;
    store.lookup("Vimek AI", "mcp-token", [&](auto r) { answer = r; });
    ASSERT_TRUE(answer);
    // No item, not an error: the agent token is then made afresh instead of unreadable.
    ASSERT_TRUE(answer->has_value());
    // The outer result holds a value and the optional inside it is empty, which is how a lookup
    // reports that there is no such item.
    EXPECT_FALSE(answer->value().has_value());
}

} // namespace
} // namespace vimek
