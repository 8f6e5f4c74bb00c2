#include "FakePasswords.h"
#include "MainLoop.h"
#include "RecordingClipboard.h"
#include "TempDir.h"
#include "model/Browser.h"
#include "platform/LibsecretPasswords.h"
#include "platform/ManualTimeSource.h"
#include "platform/OwnerCheck.h"
#include "platform/Settings.h"
#include "settings/PasswordSettings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

using namespace vimek;

namespace {

class FakeOwnerCheck final : public OwnerCheck {
public:
    OwnerAnswer answer = OwnerAnswer::Confirmed;
    std::vector<std::string> reasons;
    void confirm(const std::string& reason, std::function<void(OwnerAnswer)> done) override
    {
        reasons.push_back(reason);
        done(answer);
    }
};

// The page over the real Secret Service of the test session (a private, unlocked
// gnome-keyring). Every test uses sites of its own, so other tests' logins don't count.
class PasswordPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DBUS_SESSION_BUS_ADDRESS"))
            GTEST_SKIP() << "no D-Bus session (run through scripts/test.sh)";
        page.reload();
        ASSERT_TRUE(test::runMainLoopUntil([&] { return page.loaded(); }));
    }
    void TearDown() override
    {
        for (const auto& login : mine())
            page.remove(login);
        test::runMainLoopUntil([&] { return mine().empty(); });
    }

    std::string site(const std::string& name) { return name + "-" + std::to_string(::getpid()) + ".example"; }
    std::vector<SavedLogin> mine() const { return page.shown("-" + std::to_string(::getpid()) + ".example"); }

    bool add(const std::string& s, const std::string& user, const std::string& password)
    {
        std::optional<bool> saved;
        page.add(s, user, password, [&](bool ok) { saved = ok; });
        EXPECT_TRUE(test::runMainLoopUntil([&] { return saved.has_value(); }));
        // A saved login appears once the page read the list again. (A list read while the
        // keyring replaces an item may miss it for a moment: only its presence counts.)
        test::runMainLoopUntil([&] { return !*saved || !mine().empty(); });
        test::drainMainLoop(50);
        return saved.value_or(false);
    }

    test::TempDir dir;
    ManualTimeSource time;
    Settings settings {dir / "settings.json", time};
    LibsecretPasswords keyring;
    FakeOwnerCheck owner;
    test::RecordingClipboard clipboard;
    PasswordSettings page {settings, keyring, owner, &clipboard};
};

} // namespace

TEST_F(PasswordPage, AddRevealCopyAndDeleteInTheKeyring)
{
    ASSERT_TRUE(add("  HTTPS://Login." + site("Shop") + "/account?x=1 ", "ann@example.com", "s3cret \"pw\""));
    ASSERT_EQ(mine().size(), 1u);
    SavedLogin login = mine().front();
    EXPECT_EQ(login.host, "login." + site("shop")) << "trimmed, lower-cased, the address's host";

    page.toggleReveal(login);
    ASSERT_TRUE(test::runMainLoopUntil([&] { return page.revealed(login).has_value(); }));
    EXPECT_EQ(*page.revealed(login), "s3cret \"pw\"");
    EXPECT_EQ(owner.reasons.back(), "show your password for " + login.host);
    page.toggleReveal(login);
    EXPECT_FALSE(page.revealed(login)) << "hiding asks nothing";
    EXPECT_EQ(owner.reasons.size(), 1u);

    page.copy(login);
    ASSERT_TRUE(test::runMainLoopUntil([&] { return !clipboard.secrets.empty(); }));
    EXPECT_EQ(clipboard.secrets, std::vector<std::string> {"s3cret \"pw\""});
    EXPECT_TRUE(clipboard.texts.empty()) << "a password goes on the clipboard marked as one";
    EXPECT_EQ(page.note(), "Copied the password for " + login.host);

    ASSERT_TRUE(add(login.host, "ann@example.com", "newer")) << "the same site and user replace the password";
    EXPECT_EQ(mine().size(), 1u);

    page.remove(login);
    ASSERT_TRUE(test::runMainLoopUntil([&] { return mine().empty(); }));
}

TEST_F(PasswordPage, WithoutTheOwnersConfirmationNothingIsShownCopiedOrExported)
{
    ASSERT_TRUE(add(site("bank"), "bo", "pw"));
    SavedLogin login = mine().front();
    struct Case {
        OwnerAnswer answer;
        std::string shown, copied, exported;
        bool error;
    };
    const Case cases[] = {
        {OwnerAnswer::Unavailable, Browser::ownerCheckRefusal, Browser::ownerCheckRefusal, Browser::ownerCheckRefusal, true},
        {OwnerAnswer::Refused, Browser::ownerCheckWrongPassword, Browser::ownerCheckWrongPassword,
            Browser::ownerCheckWrongPassword, true},
        {OwnerAnswer::Cancelled, "Cancelled, so the password wasn't shown.", "Cancelled, so nothing was copied.",
            "Cancelled, so nothing was exported.", false},
    };
    for (const auto& c : cases) {
        owner.answer = c.answer;
        page.toggleReveal(login);
        EXPECT_FALSE(page.revealed(login));
        EXPECT_EQ(page.noteIsError(), c.error);
        EXPECT_EQ(page.note(), c.shown);
        page.copy(login);
        EXPECT_TRUE(clipboard.secrets.empty());
        EXPECT_EQ(page.note(), c.copied);
        bool asked = false;
        page.exportFile([&](auto) { asked = true; });
        EXPECT_FALSE(asked) << "no file is even asked for";
        EXPECT_EQ(page.note(), c.exported);
    }
    EXPECT_EQ(owner.reasons.size(), 9u);

    // The password the next check lets through replaces the note of the cancelled one.
    owner.answer = OwnerAnswer::Confirmed;
    page.toggleReveal(login);
    ASSERT_TRUE(test::runMainLoopUntil([&] { return page.revealed(login).has_value(); }));
    EXPECT_EQ(page.note(), "");
    EXPECT_FALSE(page.noteIsError());
}

TEST_F(PasswordPage, ImportSaysWhatItAddedReplacedAndSkippedAndExportIsTheOwnersOnly)
{
    ASSERT_TRUE(add(site("old"), "ann", "before"));
    std::string csv = "\xEF\xBB\xBFurl,username,password\r\n"
                      "https://"
        + site("old") + "/,ann,after\r\nhttps://" + site("new") + "/login,\"c,\"\"d\"\"\",\"p\nw\"\r\nshort\n,x,y\n"
        + "javascript:alert(1),eve,pw\nfile:///etc/passwd,eve,pw\n";
    page.importText(csv);
    ASSERT_TRUE(test::runMainLoopUntil([&] { return page.note().starts_with("Imported"); }));
    EXPECT_EQ(page.note(),
        "Imported 2 passwords (1 new, 1 replaced, 4 rows skipped). 2 rows' sites aren't web addresses (http or https), "
        "so they were left out. You can delete the CSV now: it isn't encrypted.");
    // A keyring busy with the other tests may be slow to list; one more reading then.
    if (!test::runMainLoopUntil([&] { return mine().size() == 2; }, nullptr, 10)) {
        page.reload();
        test::runMainLoopUntil([&] { return mine().size() == 2; });
    }
    ASSERT_EQ(mine().size(), 2u) << page.note();
    EXPECT_EQ(mine()[0].user, "c,\"d\"");

    auto file = dir / "out.csv";
    page.exportFile([&](auto answer) { answer(file); });
    ASSERT_TRUE(test::runMainLoopUntil([&] { return page.note().starts_with("Exported"); }));
    EXPECT_FALSE(page.noteIsError());
    std::string text = dir.read("out.csv");
    EXPECT_TRUE(text.starts_with("name,url,username,password\n"));
    EXPECT_NE(text.find("\"" + site("new") + "\",\"https://" + site("new") + "\",\"c,\"\"d\"\"\",\"p\nw\"\n"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("\"ann\",\"after\"\n"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    page.exportFile([&](auto answer) { answer(std::filesystem::path("/proc/vimek-cannot-write.csv")); });
    ASSERT_TRUE(test::runMainLoopUntil([&] { return page.note().starts_with("Couldn't export: "); }));
    EXPECT_TRUE(page.noteIsError());
}

TEST(PasswordPageList, CountsSearchAndTheEmptyTexts)
{
    test::TempDir dir;
    ManualTimeSource time;
    Settings settings {dir / "settings.json", time};
    test::FakePasswords store;
    FakeOwnerCheck owner;
    PasswordSettings page {settings, store, owner, nullptr};
    page.reload();
    EXPECT_EQ(page.savedTitle(), "Saved (0)");
    EXPECT_EQ(page.emptyText(), "No passwords yet. Sign in to a site and Vimek offers to save it.");
    store.items[{"mail.example", "Ann"}] = "a";
    store.items[{"shop.example", ""}] = "b";
    page.reload();
    EXPECT_EQ(page.savedTitle(), "Saved (2)");
    EXPECT_EQ(page.shown("ANN").size(), 1u);
    EXPECT_EQ(page.shown("example").size(), 2u);
    EXPECT_TRUE(page.shown("zz").empty());
    EXPECT_EQ(page.emptyText(), "Nothing matches.");

    std::optional<bool> saved;
    page.add(" ", "u", "p", [&](bool ok) { saved = ok; });
    EXPECT_EQ(saved, false);
    store.failure = "The keyring is locked";
    page.add("new.example", "u", "p", [&](bool ok) { saved = ok; });
    EXPECT_EQ(saved, false) << "the form keeps its text";
    EXPECT_EQ(page.note(), "Couldn't save the password for new.example: The keyring is locked");
    EXPECT_TRUE(page.noteIsError());

    saveDefaultsJSON(settings, PasswordSettings::neverSaveKey, std::vector<std::string> {"a.example", "b.example"});
    EXPECT_EQ(page.neverSaveHint(), "a.example, b.example");
    page.clearNeverSave();
    EXPECT_EQ(page.neverSaveHint(), "None");
    EXPECT_EQ(page.note(), "Every site can offer to save again.");
}
