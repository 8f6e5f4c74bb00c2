/*
 * Takes one secret through its life in a real Secret Service: stored, replaced, looked up, removed
 * and removed again. Each step waits for its answer, since the next relies on what it left in the
 * keyring. The process id in the account name keeps runs apart.
 */
#include "AwaitResult.h"

#include "platform/LibsecretStore.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace vimek;

// Runs against the private, unlocked keyring that the test script starts.
TEST(LibsecretStore, SecretsRoundTripThroughTheSecretService)
{
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS"))
        GTEST_SKIP() << "no D-Bus session (run through scripts/test.sh)";
    LibsecretStore store;
    const std::string service = "Vimek AI test";
    const std::string account = "provider-" + std::to_string(::getpid());
    using Lookup = std::optional<std::string>;

    auto stored = test::awaitResult<void>([&](auto done) { store.store(service, account, "first-key", "Vimek test key", done); });
    ASSERT_TRUE(stored) << stored.error().message;
    // Service and account are the same as before, so this replaces the secret; the lookup below
    // must see only the new one.
    auto replaced = test::awaitResult<void>([&](auto done) { store.store(service, account, "second-key ü", "Vimek test key", done); });
    ASSERT_TRUE(replaced) << replaced.error().message;

    auto found = test::awaitResult<Lookup>([&](auto done) { store.lookup(service, account, done); });
    ASSERT_TRUE(found) << found.error().message;
    EXPECT_EQ(*found, Lookup("second-key ü"));
    // A longer account name that merely starts the same must not match. Finding nothing is a
    // success with an empty optional, not an error.
    auto other = test::awaitResult<Lookup>([&](auto done) { store.lookup(service, account + "-other", done); });
    ASSERT_TRUE(other);
    EXPECT_EQ(*other, Lookup());

    ASSERT_TRUE(test::awaitResult<void>([&](auto done) { store.remove(service, account, done); }));
    found = test::awaitResult<Lookup>([&](auto done) { store.lookup(service, account, done); });
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, Lookup());
    // Removing what is not there is no failure.
    EXPECT_TRUE(test::awaitResult<void>([&](auto done) { store.remove(service, account, done); }));
}
