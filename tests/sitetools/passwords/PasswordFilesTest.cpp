/*
 * Runs the export and import of saved logins against fake keyrings and a real temporary directory.
 * An export lists the logins, reads each password and writes one file; an import parses the text
 * and saves row by row. Both answer through a callback with a count or an error, and the tests
 * check that answer together with what was left on disk or in the store.
 */
#include "sitetools/passwords/PasswordCSV.h"
#include "sitetools/passwords/PasswordFiles.h"

#include "FakePasswords.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace vimek;

namespace {

// A keyring that lists its logins but refuses to give one password away, or has lost one
// between the listing and the read.
class OnePasswordFails final : public WebsitePasswordStore {
public:
    test::FakePasswords inner;
    // Empty by default, which matches none of the logins used here, so the store first behaves
    // like the plain fake.
    std::string failingHost;
    bool goneInstead = false;

    void list(ListCallback done) override { inner.list(std::move(done)); }
    void password(const std::string& host, const std::string& user, PasswordCallback done) override
    {
        if (host != failingHost)
            return inner.password(host, user, std::move(done));
        // An empty optional is a successful answer that says there is no such password, unlike the
        // error below.
        if (goneInstead)
            return done(std::optional<std::string>());
        done(std::unexpected(Error{"The keyring is locked"}));
    }
    void save(const std::string& h, const std::string& u, const std::string& p, DoneCallback done) override { inner.save(h, u, p, std::move(done)); }
    void remove(const std::string& h, const std::string& u, DoneCallback done) override { inner.remove(h, u, std::move(done)); }
};

Result<std::size_t> exported(WebsitePasswordStore& store, const std::filesystem::path& path)
{
    // The outer optional tells whether the callback ran at all, the inner result whether the
    // export worked. Capturing it by reference is fine because the fake answers before this
    // function returns.
    std::optional<Result<std::size_t>> answer;
    exportPasswordsCSV(store, path, [&](Result<std::size_t> r) { answer = std::move(r); });
    EXPECT_TRUE(answer.has_value()) << "the fake keyring answers at once";
    // Falls back to an error so that a callback that never ran fails the test instead of reading
    // an empty optional.
    return answer.value_or(fail("no answer"));
}

} // namespace

TEST(PasswordFiles, an_export_is_private_and_whole_or_fails_and_writes_nothing)
{
    test::TempDir dir;
    const auto path = dir / "passwords.csv";
    OnePasswordFails store;
    store.inner.items = {{{"a.example", "ann"}, "pa\"ss,1"}, {{"b.example", "bob"}, "pw2"}};

    auto written = exported(store, path);
    ASSERT_TRUE(written) << written.error().message;
    EXPECT_EQ(*written, 2u);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask drops the file type bits that stat returns along with the permissions.
    EXPECT_EQ(info.st_mode & 0777, 0600) << "only the owner may read saved passwords";
    EXPECT_EQ(loginsFromCSV(dir.read("passwords.csv")),
        (std::vector<LoginRow>{{"a.example", "ann", "pa\"ss,1"}, {"b.example", "bob", "pw2"}}));

    // A login deleted between the listing and its read is left out, not written empty.
    store.failingHost = "b.example";
    store.goneInstead = true;
    ASSERT_TRUE(exported(store, path));
    EXPECT_EQ(loginsFromCSV(dir.read("passwords.csv")), (std::vector<LoginRow>{{"a.example", "ann", "pa\"ss,1"}}));

    // A keyring that refuses a password, or the listing, fails the export; the earlier file stays.
    dir.write("passwords.csv", "earlier");
    store.goneInstead = false;
    auto refused = exported(store, path);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message, "The passwords weren't exported: The keyring is locked");
    store.inner.failure = "No keyring answers on this desktop";
    EXPECT_FALSE(exported(store, path));
    EXPECT_EQ(dir.read("passwords.csv"), "earlier");
    // The directory holds one entry, the CSV itself, after two successful and two failed exports.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary left behind";
}

TEST(PasswordFiles, an_import_saves_each_usable_row_and_stops_at_a_refusal)
{
    test::FakePasswords store;
    // Three rows, two of them usable: the first address is cut down to its host, the second has no
    // address and is skipped, the third is already a bare host.
    const std::string file = "url,username,password\nhttps://a.example/x,ann,p1\n,nobody,p\nb.example,bob,p2\n";
    std::optional<Result<std::size_t>> answer;
    importPasswordsCSV(store, file, [&](Result<std::size_t> r) { answer = std::move(r); });
    // Checks first that the callback ran and then that it brought a value; only then is the count
    // behind both layers read.
    ASSERT_TRUE(answer && *answer);
    EXPECT_EQ(**answer, 2u);
    EXPECT_EQ(store.items, (std::map<std::pair<std::string, std::string>, std::string>{
        {{"a.example", "ann"}, "p1"}, {{"b.example", "bob"}, "p2"}}));

    store.failure = "The keyring is locked";
    answer.reset();
    importPasswordsCSV(store, file, [&](Result<std::size_t> r) { answer = std::move(r); });
    ASSERT_TRUE(answer && !*answer);
    EXPECT_EQ(answer->error().message, "The passwords weren't imported: The keyring is locked");
}
