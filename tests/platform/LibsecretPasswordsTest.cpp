/*
 * Exercises saved logins against a real Secret Service over D-Bus. The first test takes logins
 * through saving, listing, reading and removal, waiting for each call with awaitResult before
 * making the next. The second starts a burst of removals and listings without waiting, then turns
 * the main loop until the answers are in. Both skip without a session bus, and both put the
 * process id in the host name so that another run's logins don't match.
 */
#include "AwaitResult.h"

#include "platform/LibsecretPasswords.h"
#include "platform/LibsecretStore.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

using namespace vimek;

// Runs against the private, unlocked keyring that the test script starts.
TEST(LibsecretPasswords, logins_are_one_item_per_host_and_user_and_other_items_stay_unseen)
{
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS"))
        GTEST_SKIP() << "no D-Bus session (run through scripts/test.sh)";
    LibsecretPasswords store;
    const std::string host = "site-" + std::to_string(::getpid()) + ".example";
    using Found = std::optional<std::string>;

    // The second save has the same host and user, so it must replace the first password. The ü
    // checks that text outside ASCII comes back unchanged.
    for (const char* password : {"first", "second ü"}) {
        auto saved = test::awaitResult<void>([&](auto done) { store.save(host, "ann", password, done); });
        ASSERT_TRUE(saved) << saved.error().message;
    }
    // An empty user is a login of its own beside "ann", not a wildcard or an error.
    ASSERT_TRUE(test::awaitResult<void>([&](auto done) { store.save(host, "", "no name", done); }));
    // Another schema's item with the same names is someone else's.
    LibsecretStore others;
    ASSERT_TRUE(test::awaitResult<void>([&](auto done) { others.store(host, "ann", "not ours", "Other", done); }));

    auto listed = test::awaitResult<std::vector<SavedLogin>>([&](auto done) { store.list(done); });
    ASSERT_TRUE(listed) << listed.error().message;
    std::vector<SavedLogin> mine;
    // The keyring may hold logins for other hosts, so only this test's host is compared.
    std::copy_if(listed->begin(), listed->end(), std::back_inserter(mine), [&](const SavedLogin& l) { return l.host == host; });
    // The comparison is ordered, and copy_if keeps the order of the listing: the empty user has to
    // come before "ann".
    EXPECT_EQ(mine, (std::vector<SavedLogin>{{host, ""}, {host, "ann"}})) << "saving twice keeps one item";

    auto password = test::awaitResult<Found>([&](auto done) { store.password(host, "ann", done); });
    ASSERT_TRUE(password);
    EXPECT_EQ(*password, Found("second ü"));
    // A lookup that matches nothing succeeds with an empty optional, so the call's success and the
    // value are checked apart.
    password = test::awaitResult<Found>([&](auto done) { store.password(host, "Ann", done); });
    ASSERT_TRUE(password);
    EXPECT_EQ(*password, Found()) << "users match exactly";

    for (const char* user : {"ann", ""})
        ASSERT_TRUE(test::awaitResult<void>([&](auto done) { store.remove(host, user, done); }));
    ASSERT_TRUE(test::awaitResult<void>([&](auto done) { others.remove(host, "ann", done); }));
    password = test::awaitResult<Found>([&](auto done) { store.password(host, "ann", done); });
    ASSERT_TRUE(password);
    EXPECT_EQ(*password, Found());
}

namespace {

// Counts the critical warnings GLib's I/O library logs meanwhile, such as a task that is
// completed twice.
class GioCriticals {
public:
    GioCriticals()
    {
        // The fatal flag is in the mask because GLib passes criticals that it treats as fatal only
        // to handlers that ask for them. The handler keeps the address of messages, so this object
        // must stay in place while it is installed.
        m_handler = g_log_set_handler("GLib-GIO", GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_FLAG_FATAL),
            [](const gchar*, GLogLevelFlags, const gchar* message, gpointer data) {
                static_cast<std::vector<std::string>*>(data)->push_back(message);
            },
            &messages);
    }
    // The destructor body runs before the members are destroyed, so the handler is gone before the
    // vector it writes to.
    ~GioCriticals() { g_log_remove_handler("GLib-GIO", m_handler); }
    std::vector<std::string> messages;

private:
    guint m_handler = 0;
};

} // namespace

// Deletions and listings cross in the keyring: an item that one call found is gone by the
// time the next reads or deletes it. Each call is answered once, and each did what was
// asked: the login is gone, and every listing succeeded.
TEST(LibsecretPasswords, crossing_deletions_and_listings_answer_once_each)
{
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS"))
        GTEST_SKIP() << "no D-Bus session (run through scripts/test.sh)";
    LibsecretPasswords store;
    const std::string host = "crossing-" + std::to_string(::getpid()) + ".example";
    GioCriticals criticals;
    // How the calls interleave depends on timing, so the burst is repeated with freshly saved
    // logins.
    for (int round = 0; round < 5; ++round) {
        for (const char* user : {"ann", "bo", "cy"})
            ASSERT_TRUE(test::awaitResult<void>([&](auto done) { store.save(host, user, "pw", done); }));
        std::vector<Result<void>> removed;
        std::vector<Result<std::vector<SavedLogin>>> listed;
        auto list = [&] { store.list([&](auto r) { listed.push_back(std::move(r)); }); };
        list();
        // Each user is removed twice without waiting, so the second removal may find nothing left
        // and must still succeed. That makes 2 × 3 = 6 removals, and 1 + 6 = 7 listings with the
        // one before the loop.
        for (int i = 0; i < 2; ++i)
            for (const char* user : {"ann", "bo", "cy"}) {
                store.remove(host, user, [&](Result<void> r) { removed.push_back(std::move(r)); });
                list();
            }
        ASSERT_TRUE(test::runMainLoopUntil([&] { return removed.size() >= 6 && listed.size() >= 7; }));
        // The wait above ends as soon as the counts are reached. Turning the loop further gives a
        // surplus answer the chance to arrive and break the exact counts below.
        test::drainMainLoop(100);
        ASSERT_EQ(removed.size(), 6u) << "each call answered exactly once";
        ASSERT_EQ(listed.size(), 7u) << "each call answered exactly once";
        for (const auto& answer : removed)
            EXPECT_TRUE(answer) << answer.error().message;
        for (const auto& answer : listed)
            EXPECT_TRUE(answer) << answer.error().message;
        auto password = test::awaitResult<std::optional<std::string>>([&](auto done) { store.password(host, "ann", done); });
        ASSERT_TRUE(password);
        EXPECT_FALSE(*password) << "the login is gone";
    }
    EXPECT_EQ(criticals.messages, std::vector<std::string>{});
}
