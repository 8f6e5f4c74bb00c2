// The browser's side of website passwords: where the password script's messages are heard,
// the save offer and its answers, and what the fill menu offers and fills.
#include "BrowserFixture.h"
#include "FakePasswords.h"
#include "tab/PageScripts.h"

using namespace vimek;
using namespace vimek::test;

namespace {

// Messages of the password script are imitated by emitting them on the fake page, and fills are
// read back from the scripts the browser queued there. The keyring is a fake with a public `items`
// map, so tests can both prepare logins and see what was saved.
class PasswordFlows : public BrowserFixture {
protected:
    PasswordFlows() { services.passwords = &passwords; }

    Tab& showing(const std::shared_ptr<Browser>& window, const std::string& url)
    {
        Tab& t = window->openTab(window->makeTab(record(window->activeSpaceID(), url)));
        window->selectTab(t);
        // The address is set by hand because `post` and the site checks go by the page's current
        // address, which a test can later change without any navigation event.
        fake(t).currentURL = url;
        return t;
    }
    static FakePage& fake(Tab& t) { return *static_cast<FakePage*>(t.page()); }
    // Without an "href" of its own a message is given the page's current address, so it counts as
    // coming from the top-level page. A test that passes another "href" plays a frame from
    // elsewhere.
    static void post(Tab& t, nlohmann::json body)
    {
        if (!body.contains("href"))
            body["href"] = fake(t).currentURL;
        fake(t).scriptMessage.emit(passwordsHandlerName, body);
    }
    static nlohmann::json sent(const std::string& user, const std::string& pass)
    {
        return {{"t", "save"}, {"user", user}, {"pass", pass}};
    }
    // The scripts are only looked at and stay in `pending`, so the result grows over a test: a
    // fill that was refused shows as an unchanged count. The world is compared too, so a fill sent
    // to the wrong world does not count.
    static std::vector<std::string> fills(Tab& t)
    {
        std::vector<std::string> out;
        for (const auto& p : fake(t).pending)
            if (p.script.starts_with("__vimekFill(") && p.world == passwordsWorldName)
                out.push_back(p.script);
        return out;
    }

    FakePasswords passwords;
};

} // namespace

TEST_F(PasswordFlows, only_a_safe_top_level_page_of_an_ordinary_window_offers_to_save)
{
    auto b = open();
    struct Case {
        const char* url;
        nlohmann::json extra;
        bool offers;
    };
    const Case cases[] = {
        {"http://localhost:8000/login", {}, true},
        {"https://www.site.example/login", {}, true},
        {"http://127.0.0.1:8000/login", {}, false},
        {"https://site.example/login", {{"href", "https://other.example/frame"}}, false},
    };
    for (const auto& c : cases) {
        b->dismissSavePrompt();
        Tab& t = showing(b, c.url);
        auto body = sent("ann", "pw");
        // A row written with `{}` holds a JSON null, and `update` throws when it is given anything
        // but an object.
        if (c.extra.is_object())
            body.update(c.extra);
        post(t, body);
        EXPECT_EQ(b->savePrompt().has_value(), c.offers) << c.url;
        if (c.offers) {
            EXPECT_EQ(b->savePrompt()->user, "ann");
            EXPECT_EQ(b->savePrompt()->tab, t.id());
        }
    }
    EXPECT_EQ(b->savePrompt()->host, "site.example") << "the latest offer wins";

    b->dismissSavePrompt();
    // The active tab shows an https page and the message carries that page's own address, so the
    // empty password is the only thing left that can stop the offer.
    post(*b->activeTab(), sent("ann", ""));
    EXPECT_FALSE(b->savePrompt()) << "an empty password is no login";

    auto priv = open(Privacy::Private);
    // This is the address of the first row above, which does get an offer in an ordinary window,
    // so only the private window makes the difference.
    Tab& hidden = showing(priv, "http://localhost:8000/login");
    post(hidden, sent("ann", "pw"));
    EXPECT_FALSE(priv->savePrompt());
}

TEST_F(PasswordFlows, the_same_password_is_no_offer_another_is_an_update_and_never_means_never)
{
    // An http site is keyed by its whole origin with scheme and port, while an https site is keyed
    // by its bare host, such as "site.example" above. The user name is the second half of the key.
    passwords.items[{"http://localhost:8000", "ann"}] = "old";
    auto b = open();
    Tab& t = showing(b, "http://localhost:8000/login");
    post(t, sent("ann", "old"));
    EXPECT_FALSE(b->savePrompt());
    // Same site and user but another password: the offer is marked as an update, and accepting it
    // overwrites the entry under the same key. That is why there is still one item afterwards.
    post(t, sent("ann", "new"));
    ASSERT_TRUE(b->savePrompt());
    EXPECT_TRUE(b->savePrompt()->update);
    b->acceptSavePrompt();
    EXPECT_FALSE(b->savePrompt());
    EXPECT_EQ(b->toast(), std::optional<std::string>("Password updated for http://localhost:8000"));
    EXPECT_EQ(passwords.items.size(), 1u);
    EXPECT_EQ((passwords.items[{"http://localhost:8000", "ann"}]), "new");

    // A user the keyring does not know gives a new offer, not an update, although the site already
    // has a login.
    post(t, sent("bob", "pw"));
    ASSERT_TRUE(b->savePrompt());
    EXPECT_FALSE(b->savePrompt()->update);
    b->neverSaveForSite();
    EXPECT_FALSE(b->savePrompt());
    EXPECT_EQ(settings.value("neverSavePasswordsFor"), nlohmann::json::array({"http://localhost:8000"}));
    // The very same message brought an offer a moment ago, so it is the stored list that silences
    // it now. The list holds sites, not users.
    post(t, sent("bob", "pw"));
    EXPECT_FALSE(b->savePrompt());
}

TEST_F(PasswordFlows, a_save_the_keyring_refuses_keeps_the_bar_and_says_why)
{
    auto b = open();
    Tab& t = showing(b, "http://localhost:8000/login");
    post(t, sent("ann", "pw"));
    ASSERT_TRUE(b->savePrompt());
    // The fake keyring now reports this text instead of saving. The offer has to survive, because
    // it is where the browser still holds the typed password.
    passwords.failure = "no keyring (Secret Service) is running";
    b->acceptSavePrompt();
    EXPECT_TRUE(b->savePrompt()) << "the password is not lost";
    EXPECT_EQ(b->toast(), std::optional<std::string>("The password wasn't saved: no keyring (Secret Service) is running"));
    passwords.failure.reset();
    // The second try succeeds without a new message from the page, so the kept offer still
    // contained everything needed to save.
    b->acceptSavePrompt();
    EXPECT_FALSE(b->savePrompt());
    EXPECT_EQ(b->toast(), std::optional<std::string>("Password saved to your keyring"));
}

TEST_F(PasswordFlows, a_focused_field_offers_the_sites_logins_at_the_zoomed_point_and_fills_on_the_same_site)
{
    passwords.items[{"http://localhost:8000", "ann"}] = "secret";
    passwords.items[{"http://localhost:8000", ""}] = "anon";
    passwords.items[{"elsewhere.example", "x"}] = "y";
    // Saved on https (every login of the older form) or on another port: never offered here.
    passwords.items[{"localhost", "https-ann"}] = "z";
    passwords.items[{"http://localhost:8001", "port-ann"}] = "z";
    auto b = open();
    Tab& t = showing(b, "http://localhost:8000/login");
    // The script reports points of the unzoomed page. At 1.5 the x of 100 becomes 150, and the y
    // of 200 becomes 300 plus a gap of 4, which is added after the scaling and so is not scaled
    // itself.
    fake(t).zoomSet = 1.5;
    post(t, {{"t", "focus"}, {"x", 100}, {"y", 200}, {"w", 80}, {"isNew", true}});
    ASSERT_TRUE(b->fillMenu());
    EXPECT_EQ(b->fillMenu()->x, 150);
    EXPECT_EQ(b->fillMenu()->y, 304);
    // Only the two logins of exactly this origin are listed, and the one without a user name comes
    // first. The list carries site and user but no password; that is fetched when a login is
    // chosen.
    EXPECT_EQ(b->fillMenu()->creds, (std::vector<SavedLogin>{{"http://localhost:8000", ""}, {"http://localhost:8000", "ann"}}));
    EXPECT_FALSE(b->fillMenu()->isNew) << "with saved logins no strong password is offered";

    b->fillLogin({"http://localhost:8000", "ann"});
    EXPECT_FALSE(b->fillMenu());
    EXPECT_EQ(fills(t), std::vector<std::string>{"__vimekFill(\"ann\", \"secret\")"});

    // After leaving the site nothing fills.
    post(t, {{"t", "focus"}});
    ASSERT_TRUE(b->fillMenu());
    // Only the address changes and no `committed` is emitted, so the menu is still open.
    // `fillLogin` therefore has to compare the site itself at the moment of filling. The count of
    // 1 below is the earlier fill.
    fake(t).currentURL = "http://other.example/";
    b->fillLogin({"http://localhost:8000", "ann"});
    EXPECT_EQ(fills(t).size(), 1u);

    // A new page in the menu's tab closes it; another tab's page leaves it.
    fake(t).currentURL = "http://localhost:8000/login";
    post(t, {{"t", "focus"}});
    ASSERT_TRUE(b->fillMenu());
    Tab& beside = showing(b, "http://localhost:8000/other");
    // `showing` selected the new tab, so the menu's own tab is selected again before the two page
    // changes are told apart.
    b->selectTab(t);
    fake(beside).committed.emit();
    EXPECT_TRUE(b->fillMenu());
    fake(t).committed.emit();
    EXPECT_FALSE(b->fillMenu());

    // A keyring answering after the page moved on opens nothing on the new page.
    passwords.holdLists = true;
    post(t, {{"t", "focus"}});
    fake(t).currentURL = "http://other.example/";
    // With `holdLists` set, the fake keeps the callback instead of calling it at once. Running it
    // here, after the address changed, plays a slow keyring whose answer belongs to the page
    // before.
    passwords.heldLists.front()();
    EXPECT_FALSE(b->fillMenu());
    passwords.holdLists = false;

    // No logins and no sign-up field: no menu.
    Tab& bare = showing(b, "https://bare.example/");
    post(bare, {{"t", "focus"}});
    EXPECT_FALSE(b->fillMenu());
}

TEST_F(PasswordFlows, the_strong_password_shown_is_the_one_filled_and_stays_offered_until_saved)
{
    auto b = open();
    Tab& t = showing(b, "https://signup.example/new");
    post(t, {{"t", "focus"}, {"isNew", true}});
    ASSERT_TRUE(b->fillMenu());
    ASSERT_TRUE(b->fillMenu()->isNew);
    // The generated password is copied because the menu closes on filling. The copy is compared
    // with what was filled and with what later menus offer.
    auto shown = b->fillMenu()->strong;
    EXPECT_EQ(shown.size(), 23u);
    b->fillStrongPassword();
    EXPECT_EQ(fills(t), std::vector<std::string>{"__vimekFill('', \"" + shown + "\")"});
    EXPECT_EQ(b->toast(), std::optional<std::string>("Strong password filled. It's saved when you sign up."));

    // The page now sends the filled password back as a login, as a submitted form would. Turning
    // the offer down must not cause a new password, or the one already typed into the form would
    // be lost to the user.
    post(t, sent("new-user", shown));
    ASSERT_TRUE(b->savePrompt());
    b->dismissSavePrompt();
    post(t, {{"t", "focus"}, {"isNew", true}});
    EXPECT_EQ(b->fillMenu()->strong, shown) << "Not Now keeps it for the site";

    post(t, sent("new-user", shown));
    // Once accepted, the login is in the keyring, so the next focus offers that login and no
    // strong password, even though the field still says it is new.
    b->acceptSavePrompt();
    post(t, {{"t", "focus"}, {"isNew", true}});
    ASSERT_TRUE(b->fillMenu());
    EXPECT_FALSE(b->fillMenu()->isNew) << "now the site has a login";
    // Emptying the keyring brings the strong password offer back. Its different text shows that
    // saving also dropped the one remembered for the site.
    passwords.items.clear();
    post(t, {{"t", "focus"}, {"isNew", true}});
    EXPECT_NE(b->fillMenu()->strong, shown) << "a saved one is not offered again";
}

namespace {

// `confirm` calls back before it returns, with whatever `answer` holds then. A test must set
// `answer` before it fills, and can check the result right after.
class FakeOwnerCheck final : public OwnerCheck {
public:
    std::vector<std::string> reasons;
    OwnerAnswer answer = OwnerAnswer::Unavailable;
    void confirm(const std::string& reason, std::function<void(OwnerAnswer)> done) override
    {
        reasons.push_back(reason);
        done(answer);
    }
};

} // namespace

TEST_F(PasswordFlows, with_the_owner_check_on_a_login_fills_only_once_the_owner_confirmed)
{
    passwords.items[{"http://localhost:8000", "ann"}] = "secret";
    settings.set("touchIDBeforeFilling", true);
    FakeOwnerCheck owner;
    struct Case {
        OwnerCheck* check;
        OwnerAnswer answer;
        bool fills;
        std::optional<std::string> toast;
    };
    // Having no check at all is treated like one that is unavailable: nothing fills and the
    // refusal is shown. A wrong password has its own message, while cancelling stays silent
    // because the user chose it. Only `Confirmed` fills.
    const Case cases[] = {
        {nullptr, OwnerAnswer::Unavailable, false, Browser::ownerCheckRefusal},
        {&owner, OwnerAnswer::Unavailable, false, Browser::ownerCheckRefusal},
        {&owner, OwnerAnswer::Refused, false, Browser::ownerCheckWrongPassword},
        {&owner, OwnerAnswer::Cancelled, false, std::nullopt},
        {&owner, OwnerAnswer::Confirmed, true, std::nullopt},
    };
    for (const auto& c : cases) {
        services.ownerCheck = c.check;
        owner.answer = c.answer;
        // A new window for each row starts without a toast, a menu or queued fills from the row
        // before.
        auto b = open();
        Tab& t = showing(b, "http://localhost:8000/login");
        post(t, {{"t", "focus"}});
        ASSERT_TRUE(b->fillMenu());
        b->fillLogin({"http://localhost:8000", "ann"});
        EXPECT_EQ(fills(t).size(), c.fills ? 1u : 0u);
        EXPECT_EQ(b->toast(), c.toast);
        // The menu is closed whatever the answer was, also when nothing was filled.
        EXPECT_FALSE(b->fillMenu());
    }
    EXPECT_EQ(owner.reasons.back(), "fill your password for http://localhost:8000");
}
