#include "MainLoop.h"

#include "platform/LibsecretPasswords.h"
#include "platform/LibsecretStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace vimek;

namespace {

template <typename T>
Result<T> wait(std::function<void(std::function<void(Result<T>)>)> start)
{
    std::optional<Result<T>> result;
    start([&](Result<T> r) { result = std::move(r); });
    EXPECT_TRUE(test::runMainLoopUntil([&] { return result.has_value(); }));
    return result ? std::move(*result) : std::unexpected(Error{"no answer"});
}

} // namespace

// Runs against the private, unlocked keyring that the test script starts.
TEST(LibsecretPasswords, logins_are_one_item_per_host_and_user_and_other_items_stay_unseen)
{
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS"))
        GTEST_SKIP() << "no D-Bus session (run through scripts/test.sh)";
    LibsecretPasswords store;
    const std::string host = "site-" + std::to_string(::getpid()) + ".example";
    using Found = std::optional<std::string>;

    for (const char* password : {"first", "second ü"}) {
        auto saved = wait<void>([&](auto done) { store.save(host, "ann", password, done); });
        ASSERT_TRUE(saved) << saved.error().message;
    }
    ASSERT_TRUE(wait<void>([&](auto done) { store.save(host, "", "no name", done); }));
    // Another schema's item with the same names is someone else's.
    LibsecretStore others;
    ASSERT_TRUE(wait<void>([&](auto done) { others.store(host, "ann", "not ours", "Other", done); }));

    auto listed = wait<std::vector<SavedLogin>>([&](auto done) { store.list(done); });
    ASSERT_TRUE(listed) << listed.error().message;
    std::vector<SavedLogin> mine;
    std::copy_if(listed->begin(), listed->end(), std::back_inserter(mine), [&](const SavedLogin& l) { return l.host == host; });
    EXPECT_EQ(mine, (std::vector<SavedLogin>{{host, ""}, {host, "ann"}})) << "saving twice keeps one item";

    auto password = wait<Found>([&](auto done) { store.password(host, "ann", done); });
    ASSERT_TRUE(password);
    EXPECT_EQ(*password, Found("second ü"));
    password = wait<Found>([&](auto done) { store.password(host, "Ann", done); });
    ASSERT_TRUE(password);
    EXPECT_EQ(*password, Found()) << "users match exactly";

    for (const char* user : {"ann", ""})
        ASSERT_TRUE(wait<void>([&](auto done) { store.remove(host, user, done); }));
    ASSERT_TRUE(wait<void>([&](auto done) { others.remove(host, "ann", done); }));
    password = wait<Found>([&](auto done) { store.password(host, "ann", done); });
    ASSERT_TRUE(password);
    EXPECT_EQ(*password, Found());
}
