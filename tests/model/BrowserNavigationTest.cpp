/*
 * Drives a window through fake pages and checks its answers to clicks, load failures, sign-ins,
 * outside links, menus, icons and per-site settings. The fixture adds recorders for prompts, icon
 * downloads, visits and launches to the shared services. A test changes `services` before open(),
 * because that is where the window receives them. It then gets a tab from showing(), reaches its
 * page through fake(), emits a signal or asks for a policy verdict, and reads the result from the
 * window, the recorders or the settings.
 */
#include "BrowserFixture.h"
#include "FakePromptPresenter.h"
#include "tab/FaviconCache.h"
#include "tab/PageScripts.h"
#include "tab/UserAgents.h"

#include <algorithm>

using namespace vimek;
using namespace vimek::test;

namespace {

// A 1 by 1 PNG: signature and IHDR are all the cache checks.
std::vector<std::uint8_t> tinyPNG()
{
    // The length is given because the data holds NUL bytes: built from the pointer alone, the
    // string would end at the first one, after eight characters.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x01\0\0\0\x01\x08\x06\0\0\0\x1f\x15\xc4\x89", 33);
    return {png.begin(), png.end()};
}

// Answers every icon download at once with `answer`.
class InstantFetcher final : public FaviconFetcher {
public:
    std::vector<std::string> requests;
    std::optional<std::string> answer;
    void fetch(const std::string& url, const FaviconFetchLimits&, std::function<void(std::optional<std::string>)> done) override
    {
        // The request is noted and `done` runs before fetch() returns, so a test can check the
        // icon straight after the signal that asked for it. With `answer` left unset, the callback
        // gets an empty result.
        requests.push_back(url);
        done(answer);
    }
};

class BrowserNavigation : public BrowserFixture {
protected:
    BrowserNavigation()
        : favicons(dir.path() / "Favicons", time, &iconFetcher)
    {
        services.prompts = &prompts;
        services.favicons = &favicons;
        services.recordVisit = [this](const std::string& url, const std::string& title, Privacy privacy) {
            visits.push_back({url, title, privacy});
        };
        services.searchTemplate = [] { return std::string("https://search.example/?q=%s"); };
        services.openExternally = [this](const std::string& url) { launched.push_back(url); };
        // Every scheme has a handler called Mail by default; a test that needs none replaces this
        // function before opening its window.
        services.applicationForScheme = [](const std::string&) { return std::optional<std::string>("Mail"); };
    }

    // A window showing one loaded tab at `url`.
    Tab& showing(const std::shared_ptr<Browser>& window, const std::string& url)
    {
        // openTab adds the tab without bringing it to the front. selectTab does that, and callers
        // count on the tab having a page afterwards.
        Tab& t = window->openTab(window->makeTab(record(window->activeSpaceID(), url)));
        window->selectTab(t);
        return t;
    }
    // The cast is unchecked and the pointer is dereferenced, so the tab must already have a page,
    // and one made by FakePageFactory. Tests check hasPage() first where a page might be absent.
    static FakePage& fake(Tab& t) { return *static_cast<FakePage*>(t.page()); }
    // Builds the request a page sends when the user follows a link. Modifiers are KeyModifiers
    // bits, 0 for a plain click; button 1 is the ordinary one and the middle-button case passes 2.
    static NavigationRequest click(const std::string& url, unsigned modifiers, int button = 1)
    {
        NavigationRequest r;
        r.url = url;
        r.type = NavigationType::LinkActivated;
        r.modifiers = modifiers;
        r.mouseButton = button;
        r.userGesture = true;
        return r;
    }

    struct Visit {
        std::string url, title;
        Privacy privacy;
    };
    FakePromptPresenter prompts;
    // Declared before `favicons`, which holds its address: members are built in this order and
    // destroyed in reverse, so the fetcher outlives the cache that calls it.
    InstantFetcher iconFetcher;
    FaviconCache favicons;
    std::vector<Visit> visits;
    std::vector<std::string> launched;
};

} // namespace

// The `glance` column is written to the glanceModifier setting and decides which key peeks. With
// "option" an Alt click peeks; with "shift" a Shift click does, and Alt falls through to an
// ordinary navigation. Ctrl and the middle button open tabs whatever that setting says, and Ctrl
// with Shift also brings the tab forward.
TEST_F(BrowserNavigation, modifier_clicks_open_a_background_tab_a_front_tab_or_a_peek)
{
    using K = KeyModifiers;
    enum class Opens { Background, Front, Peek, Nothing };
    struct Case {
        const char* name;
        unsigned modifiers;
        int button;
        const char* glance;
        Opens opens;
    } cases[] = {
        {"ctrl", K::Control, 1, "option", Opens::Background},
        {"middle button", 0, 2, "option", Opens::Background},
        {"ctrl+alt", K::Control | K::Alt, 1, "option", Opens::Background},
        {"ctrl+shift", K::Control | K::Shift, 1, "option", Opens::Front},
        {"alt peeks by default", K::Alt, 1, "option", Opens::Peek},
        {"shift peeks when it is the glance key", K::Shift, 1, "shift", Opens::Peek},
        {"alt no longer peeks then", K::Alt, 1, "shift", Opens::Nothing},
        {"a plain click", 0, 1, "option", Opens::Nothing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh window, so the tab counts and positions below do not depend on
        // earlier cases.
        Browser::resetAllForTesting();
        settings.set("glanceModifier", std::string(c.glance));
        auto b = open();
        Tab& clicking = showing(b, "https://page.example/");
        // A second tab stands behind the clicking one, so "right after it" differs from "at the
        // end": a Ctrl click must turn page, later into page, link, later, with the new tab at
        // index 1.
        b->openTab(b->makeTab(record(b->activeSpaceID(), "https://later.example/")));
        auto verdict = fake(clicking).askPolicy(click("https://link.example/", c.modifiers, c.button));

        // Allow leaves the navigation to the clicking page itself, so the window must add neither
        // a tab nor a peek.
        if (c.opens == Opens::Nothing) {
            EXPECT_EQ(verdict, PolicyVerdict::Allow);
            EXPECT_EQ(b->tabs().size(), 2u);
            EXPECT_FALSE(b->peekTab());
            continue;
        }
        // The window has opened the link elsewhere, so the page's own navigation has to be
        // cancelled or the link would load in both places.
        EXPECT_EQ(verdict, PolicyVerdict::Cancel);
        EXPECT_EQ(clicking.record().url, "https://page.example/") << "the clicking tab stays where it is";
        if (c.opens == Opens::Peek) {
            ASSERT_TRUE(b->peekTab());
            EXPECT_EQ(b->peekTab()->record().url, "https://link.example/");
            ASSERT_TRUE(b->peekTab()->hasPage());
            EXPECT_EQ(fake(*b->peekTab()).loadedURLs.back(), "https://link.example/");
            // A peeked tab is held apart from the tab list: the count stays at two and the
            // clicking tab stays active.
            EXPECT_EQ(b->tabs().size(), 2u);
            EXPECT_EQ(b->activeTab(), &clicking);
            continue;
        }
        ASSERT_EQ(b->tabs().size(), 3u);
        Tab& opened = *b->tabs()[1];
        EXPECT_EQ(opened.record().url, "https://link.example/") << "placed right after the clicking tab";
        ASSERT_TRUE(opened.hasPage()) << "a background tab loads too";
        EXPECT_EQ(fake(opened).loadedURLs.back(), "https://link.example/");
        EXPECT_EQ(b->activeTab(), c.opens == Opens::Front ? &opened : &clicking);
        EXPECT_FALSE(b->peekTab());
        EXPECT_TRUE(b->savePending());
    }
}

TEST_F(BrowserNavigation, a_routing_rule_sends_a_ctrl_click_to_its_space_except_in_a_private_window)
{
    std::optional<Uuid> target;
    int consulted = 0;
    // `target` is captured by reference because the space it names exists only once the window is
    // open, while the rule has to be installed before that. An empty result means no rule applies.
    services.routeLink = [&](const std::string& url, const std::vector<Uuid>&) -> std::optional<Uuid> {
        ++consulted;
        return url.starts_with("https://routed.example") ? target : std::nullopt;
    };
    auto b = open();
    b->addSpace(std::string("Work"));
    Uuid work = b->spaces().back().id;
    Uuid home = b->spaces().front().id;
    // Puts the window back in its first space, so that a tab landing in Work can be told from one
    // that simply opened in the active space.
    b->selectSpace(home);
    target = work;
    Tab& clicking = showing(b, "https://page.example/");

    fake(clicking).askPolicy(click("https://routed.example/a", KeyModifiers::Control));
    ASSERT_EQ(b->tabs().size(), 2u);
    const Tab& routed = *b->tabs().back();
    EXPECT_EQ(routed.record().space, work);
    EXPECT_EQ(b->activeSpaceID(), home) << "the window stays in its space";
    EXPECT_EQ(b->toast(), std::optional<std::string>("Air Traffic Control sent it to Work"));

    // A rule naming a space the window does not have sends nothing anywhere.
    target = Uuid::random();
    fake(clicking).askPolicy(click("https://routed.example/b", KeyModifiers::Control));
    // An unknown space falls back to the ordinary Ctrl click: the tab goes right after the
    // clicking one, in the same space. The order is now page, b, a, so b is at index 1 and the tab
    // routed earlier has moved to index 2.
    ASSERT_EQ(b->tabs().size(), 3u);
    EXPECT_EQ(b->tabs()[1]->record().url, "https://routed.example/b");
    EXPECT_EQ(b->tabs()[1]->record().space, home);

    // Compared instead of an absolute count, since the two ordinary clicks above have already
    // consulted the rules.
    int before = consulted;
    auto priv = open(Privacy::Private);
    Tab& privateTab = showing(priv, "https://page.example/");
    fake(privateTab).askPolicy(click("https://routed.example/c", KeyModifiers::Control));
    EXPECT_EQ(consulted, before) << "a private window never consults the rules";
    EXPECT_EQ(priv->tabs().back()->record().space, priv->activeSpaceID());
}

// Both ways of recording are tried in both kinds of window, a finished load and a direct call. Of
// the four attempts, only the two from the ordinary window may arrive. The recorder itself drops
// nothing, so the filtering has to happen in the window.
TEST_F(BrowserNavigation, finished_pages_are_visits_only_in_ordinary_windows)
{
    for (Privacy privacy : {Privacy::Ordinary, Privacy::Private}) {
        auto b = open(privacy);
        Tab& t = showing(b, "https://visit.example/");
        // Set before the signal, because the visit is expected to carry the title the page has
        // when it finishes.
        fake(t).currentTitle = "Visited";
        fake(t).finished.emit();
        b->recordVisit("https://direct.example/", "Direct");
    }
    ASSERT_EQ(visits.size(), 2u);
    EXPECT_EQ(visits[0].url, "https://visit.example/");
    EXPECT_EQ(visits[0].title, "Visited");
    EXPECT_EQ(visits[0].privacy, Privacy::Ordinary);
    EXPECT_EQ(visits[1].url, "https://direct.example/");
}

// A bare host is tried over https first and retried over http when the connection fails before
// anything is committed. An address typed with its own scheme, or words turned into a search, must
// show an error page instead: the user chose https in one case, and the search address came from
// the template in the other.
TEST_F(BrowserNavigation, only_an_address_typed_without_a_scheme_falls_back_to_http)
{
    auto b = open();
    Tab& t = showing(b, "https://start.example/");
    struct Case {
        const char* typed;
        const char* failing;
        bool fallsBack;
    } cases[] = {
        {"typed.example", "https://typed.example", true},
        {"https://chosen.example", "https://chosen.example", false},
        {"cats", "https://search.example/?q=cats", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // NewTab::No reuses the current tab, so all three cases run one after another on the same
        // page.
        b->openURL(c.typed, NewTab::No);
        ASSERT_EQ(t.record().url, c.failing);
        // Error pages pile up in the fake across the cases, so each case compares against the
        // count taken just before its failure.
        size_t errors = fake(t).alternateHTML.size();
        fake(t).failedBeforeCommit.emit({PageLoadFailure::CannotConnect, std::string(c.failing), "refused"});
        if (c.fallsBack) {
            EXPECT_EQ(fake(t).loadedURLs.back(), "http://typed.example");
            // The retry replaces the error page; showing both would put a failure over a load that
            // is still under way.
            EXPECT_EQ(fake(t).alternateHTML.size(), errors);
        } else {
            // No further address was requested: the last load is still the one that failed.
            EXPECT_EQ(fake(t).loadedURLs.back(), c.failing);
            EXPECT_EQ(fake(t).alternateHTML.size(), errors + 1);
        }
    }
}

TEST_F(BrowserNavigation, the_spare_page_goes_to_the_next_tab_of_the_window_store_and_is_replaced)
{
    auto b = open();
    b->addSpace(std::string("Own data"));
    Uuid own = b->spaces().back().id;
    // A separate profile means separate website data. The spare is made for the window's own
    // store, so it cannot serve this space.
    b->updateSpace(own, [](Space& s) { s.separateProfile = true; });
    Uuid home = b->spaces().front().id;
    b->selectSpace(home);
    // The fixture notes every factory it hands out, so the last one belongs to the window just
    // opened.
    FakePageFactory& pages = *factories.back();

    b->makeSparePage();
    ASSERT_TRUE(b->hasSparePage());
    ASSERT_EQ(pages.made.size(), 1u);
    FakePage* spare = pages.made[0];
    EXPECT_EQ(spare->loadedHTML, std::vector<std::string>{""});
    b->makeSparePage();
    EXPECT_EQ(pages.made.size(), 1u) << "one spare at a time";

    Tab& ownTab = b->openTab(b->makeTab(record(own, "https://own.example/")));
    // This tab is not selected, so its load is started by hand.
    ownTab.load();
    EXPECT_NE(ownTab.page(), spare) << "a space with its own data never takes the spare";
    EXPECT_TRUE(b->hasSparePage());

    Tab& first = showing(b, "https://first.example/");
    EXPECT_EQ(first.page(), spare);
    EXPECT_EQ(spare->loadedURLs.back(), "https://first.example/");
    EXPECT_FALSE(b->hasSparePage()) << "the next spare is made on a later turn";
    // Time has not moved since the spare was used, so there is none to take and this tab gets a
    // page of its own.
    Tab& second = showing(b, "https://second.example/");
    EXPECT_NE(second.page(), spare);
    // Advancing by zero runs the work that was waiting for a later turn, including making the next
    // spare.
    time.advance(0);
    EXPECT_TRUE(b->hasSparePage());

    auto priv = open(Privacy::Private);
    priv->makeSparePage();
    EXPECT_FALSE(priv->hasSparePage());
}

// The spare is the first page made. Preloading must make a second one, so that the next tab can
// still take the spare, and it completes the bare host to an https address.
TEST_F(BrowserNavigation, a_preload_keeps_the_spare_and_looks_the_host_up)
{
    auto b = open();
    b->makeSparePage();
    b->preload("preload.example");
    EXPECT_TRUE(b->hasSparePage());
    ASSERT_EQ(factories.back()->made.size(), 2u);
    EXPECT_EQ(factories.back()->made[1]->loadedURLs, std::vector<std::string>{"https://preload.example"});
}

TEST_F(BrowserNavigation, a_sign_in_challenge_asks_for_a_name_and_password_over_the_window)
{
    auto b = open();
    // An arbitrary handle, checked below to show that the prompt is attached to this window.
    b->setWindow(WindowHandle{7});
    Tab& t = showing(b, "https://locked.example/");
    // Each entry is one finished challenge: a name and password, or an empty optional when the
    // sign-in was cancelled.
    std::vector<std::optional<std::pair<std::string, std::string>>> answers;
    auto challenge = [&] {
        fake(t).signInRequested.emit(
            SignInChallenge{"locked.example", SignInConnection::Encrypted,
                [&](std::optional<std::pair<std::string, std::string>> a) { answers.push_back(a); }});
    };
    challenge();
    ASSERT_EQ(prompts.asked.size(), 1u);
    const auto& promptContent = prompts.asked[0].promptContent;
    EXPECT_EQ(promptContent.title, "Sign in to locked.example");
    EXPECT_EQ(promptContent.message, "locked.example wants a name and a password. They're sent to the site only, for this session.");
    ASSERT_EQ(promptContent.fields.size(), 2u);
    EXPECT_EQ(promptContent.fields[0].placeholder, "Name");
    EXPECT_FALSE(promptContent.fields[0].secure);
    EXPECT_EQ(promptContent.fields[1].placeholder, "Password");
    EXPECT_TRUE(promptContent.fields[1].secure);
    EXPECT_EQ(promptContent.buttons, (std::vector<std::string>{"Sign In", "Cancel"}));
    // An index into the buttons: 1 is "Cancel" here, while 0 signs in.
    EXPECT_EQ(promptContent.cancel, 1);
    EXPECT_FALSE(promptContent.toggle);
    EXPECT_EQ(prompts.asked[0].window, WindowHandle{7});
    EXPECT_TRUE(answers.empty()) << "the challenge waits for the user";

    // An empty password is still an answer and is passed on as typed; only the name is filled in
    // here.
    prompts.answer(0, std::vector<std::string>{"ada", ""});
    challenge();
    prompts.answer(1);
    challenge();
    // The accepting button was pressed but there are no fields to read, so the challenge must end
    // as cancelled, not with a made-up name and password.
    prompts.answer(0, std::vector<std::string>{});
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0], std::make_optional(std::make_pair(std::string("ada"), std::string(""))));
    EXPECT_FALSE(answers[1]) << "Cancel cancels the challenge";
    EXPECT_FALSE(answers[2]) << "a dialog that gave no fields back cancels it";
}

// The wording follows the connection named in the challenge, not the tab's address: the page is
// http in both cases, yet the encrypted challenge gets the ordinary message.
TEST_F(BrowserNavigation, a_sign_in_without_tls_says_the_password_travels_unencrypted)
{
    auto b = open();
    Tab& t = showing(b, "http://plain.example/");
    struct Case {
        SignInConnection connection;
        std::string message;
    };
    const Case cases[] = {
        {SignInConnection::Unencrypted,
            "plain.example wants a name and a password. This connection isn't secure: they're sent unencrypted, and "
            "others on the network can read them."},
        {SignInConnection::Encrypted, "plain.example wants a name and a password. They're sent to the site only, for this session."},
    };
    for (const auto& c : cases) {
        // Emptied for each case so that entry 0 is the prompt this challenge raised.
        prompts.asked.clear();
        fake(t).signInRequested.emit(SignInChallenge{"plain.example", c.connection, [](auto) {}});
        ASSERT_EQ(prompts.asked.size(), 1u);
        EXPECT_EQ(prompts.asked[0].promptContent.message, c.message);
        // Cancels the dialog so that no challenge is left waiting when the next case begins.
        prompts.answer(1);
    }
}

// An address the page cannot load itself is cancelled every time, and the window decides whether
// to launch it. The first click asks; ticking the toggle stores the scheme, and later clicks
// launch without asking.
TEST_F(BrowserNavigation, an_outside_scheme_asks_once_and_always_remembers_the_scheme)
{
    auto b = open();
    Tab& t = showing(b, "https://www.page.example/");
    auto mailto = click("mailto:ada@example.com", 0);
    EXPECT_EQ(fake(t).askPolicy(mailto), PolicyVerdict::Cancel);
    ASSERT_EQ(prompts.asked.size(), 1u);
    const auto& promptContent = prompts.asked[0].promptContent;
    EXPECT_EQ(promptContent.title, "Open Mail?");
    EXPECT_EQ(promptContent.message, "page.example wants to open a mailto: link in Mail.");
    EXPECT_EQ(promptContent.buttons, (std::vector<std::string>{"Cancel", "Open Mail"}));
    EXPECT_EQ(promptContent.toggle, std::optional<std::string>("Always open mailto: links"));
    EXPECT_FALSE(promptContent.toggleOn);

    // Button 1 opens here, the reverse of the sign-in dialog where 0 accepts. The last argument is
    // the toggle, which is what causes the scheme to be stored.
    prompts.answer(1, std::nullopt, true);
    EXPECT_EQ(launched, std::vector<std::string>{"mailto:ada@example.com"});
    // Just the scheme is kept, with no site beside it, so the permission is not tied to the page
    // that asked.
    EXPECT_EQ(stringList(settings, "allowedSchemes"), std::vector<std::string>{"mailto"});

    EXPECT_EQ(fake(t).askPolicy(mailto), PolicyVerdict::Cancel);
    EXPECT_EQ(prompts.asked.size(), 1u) << "no second question";
    EXPECT_EQ(launched.size(), 2u);
}

TEST_F(BrowserNavigation, an_outside_scheme_no_application_handles_says_so)
{
    // With no application to name, there is nothing to ask: the link is still cancelled, and a
    // toast explains why nothing happened.
    services.applicationForScheme = [](const std::string&) { return std::optional<std::string>(); };
    auto b = open();
    Tab& t = showing(b, "https://www.page.example/");
    EXPECT_EQ(fake(t).askPolicy(click("mailto:ada@example.com", 0)), PolicyVerdict::Cancel);
    EXPECT_TRUE(prompts.asked.empty());
    EXPECT_TRUE(launched.empty());
    EXPECT_EQ(b->toast(), std::optional<std::string>("No application on this computer opens mailto: links."));
}

TEST_F(BrowserNavigation, context_menu_items_peek_split_and_reach_the_assistant)
{
    struct Assistant final : PageAssistant {
        bool available() const override { return true; }
        void askAboutPage(Browser&) override { ++pages; }
        // Keeps the prompt as given, so the test can tell a ready-made question from an empty one
        // that leaves the wording to the user.
        void askAboutSelection(Browser&, Tab&, const std::optional<std::string>& prompt) override { prompts.push_back(prompt); }
        int pages = 0;
        std::vector<std::optional<std::string>> prompts;
    } assistant;
    services.assistant = &assistant;
    auto b = open();
    Tab& t = showing(b, "https://page.example/");

    PageMenuFacts facts;
    facts.engineItems = {EngineMenuItem::OpenLinkInNewWindow, EngineMenuItem::Copy};
    facts.link = "https://link.example/";
    // The window's side of these items, for the day their views are built.
    facts.features = {.openInNewTab = false, .peek = true, .split = true, .hideElements = true};
    auto menu = fake(t).contextMenu(facts);
    ASSERT_FALSE(menu.empty());
    EXPECT_EQ(menu[0].title, "Ask Vimek") << "an ordinary window with the assistant offers it first";

    auto find = [&](const std::vector<PageMenuEntry>& entries, const std::string& title) {
        auto it = std::find_if(entries.begin(), entries.end(), [&](const PageMenuEntry& e) { return e.title == title; });
        EXPECT_NE(it, entries.end()) << title;
        // A missing title is reported by the expectation and gives back an empty entry, so the end
        // iterator is not dereferenced and the test can go on.
        return it == entries.end() ? PageMenuEntry{} : *it;
    };
    fake(t).contextMenuChosen.emit(find(menu, "Peek at Link"));
    ASSERT_TRUE(b->peekTab());
    EXPECT_EQ(b->peekTab()->record().url, "https://link.example/");

    fake(t).contextMenuChosen.emit(find(menu, "Open Link in Split View"));
    // The peek opened above is not in this list, so the two tabs are the original and the one made
    // for the split, in that order.
    ASSERT_EQ(b->tabs().size(), 2u);
    EXPECT_EQ(b->split(), (std::vector<Uuid>{t.id(), b->tabs()[1]->id()}));
    EXPECT_EQ(b->tabs()[1]->record().url, "https://link.example/");
    EXPECT_TRUE(b->isShowingSplit());

    fake(t).contextMenuChosen.emit(find(menu[0].children, "Explain"));
    fake(t).contextMenuChosen.emit(find(menu[0].children, "Ask About This…"));
    // "Explain" sends a fixed question, while "Ask About This…" sends none.
    EXPECT_EQ(assistant.prompts, (std::vector<std::optional<std::string>>{"Explain this simply.", std::nullopt}));

    // With no link in the facts, the assistant's entry concerns the page as a whole and goes to
    // askAboutPage instead.
    facts.engineItems = {EngineMenuItem::Other};
    facts.link.reset();
    menu = fake(t).contextMenu(facts);
    fake(t).contextMenuChosen.emit(find(menu, "Ask Vimek About This Page"));
    EXPECT_EQ(assistant.pages, 1);

    auto priv = open(Privacy::Private);
    Tab& privateTab = showing(priv, "https://page.example/");
    // The facts and the available assistant are unchanged, so the missing entries can come only
    // from the window being private.
    menu = fake(privateTab).contextMenu(facts);
    EXPECT_EQ(menu.back().title, "Hide Something on This Page");
    EXPECT_TRUE(std::none_of(menu.begin(), menu.end(), [](const PageMenuEntry& e) { return e.title.starts_with("Ask"); }))
        << "a private window never offers the assistant";
}

TEST_F(BrowserNavigation, site_answers_icons_and_the_compatibility_bar)
{
    settings.set("sitePermissions", nlohmann::json{{"quiet.example|autoplay", false}, {"Www.Old.Example|notifications", true}});
    auto b = open();
    EXPECT_EQ(b->sitePermission("www.Quiet.example", "autoplay"), std::optional<bool>(false));
    EXPECT_EQ(b->sitePermission("Www.Old.Example", "notifications"), std::optional<bool>(true)) << "older entries are read";
    // An unanswered question is an empty result, which callers must keep apart from a stored
    // refusal.
    EXPECT_EQ(b->sitePermission("quiet.example", "notifications"), std::nullopt);

    Tab& t = showing(b, "https://quiet.example/");
    fake(t).committed.emit();
    // The stored refusal reaches the page as a script once the page commits.
    EXPECT_NE(std::find(fake(t).scripts.begin(), fake(t).scripts.end(), "window.__vimekNoAutoplay = true"), fake(t).scripts.end());

    // The page names its icon; the window fetches it through its cache.
    auto names = [](const std::string& icon) {
        return [icon](const std::string&) { return std::optional<nlohmann::json>(icon); };
    };
    auto png = tinyPNG();
    // Has to be set before the page finishes, because the fetcher answers from inside the request.
    iconFetcher.answer = std::string(png.begin(), png.end());
    fake(t).scriptAnswer = names("https://quiet.example/favicon.ico");
    fake(t).finished.emit();
    ASSERT_EQ(iconFetcher.requests, std::vector<std::string>{"https://quiet.example/favicon.ico"});
    ASSERT_TRUE(t.favicon());
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "Favicons" / "quiet.example.png"));
    EXPECT_FALSE(b->wantsSiteIcon(t, "quiet.example")) << "a tab showing the site's cached icon fetches none";

    auto priv = open(Privacy::Private);
    Tab& privateTab = showing(priv, "https://hidden.example/");
    fake(privateTab).scriptAnswer = names("https://hidden.example/favicon.ico");
    fake(privateTab).finished.emit();
    // The private tab still shows its icon, so it was fetched and used; only the file is left out.
    EXPECT_TRUE(privateTab.favicon());
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "Favicons" / "hidden.example.png"))
        << "private browsing leaves no icon on disk";

    b->pageReportsUnsupportedBrowser(t);
    EXPECT_EQ(b->compatPrompt(), std::optional<Uuid>(t.id()));
}

namespace {

std::vector<std::string> listOf(Settings& settings, const char* key)
{
    std::vector<std::string> out;
    // A key that was never set gives an empty list.
    if (auto value = settings.value(key))
        for (const auto& v : *value)
            out.push_back(v.get<std::string>());
    return out;
}

// Turning the identity on adds the exact host to the end of the list, applies the user agent to
// the open tab and reloads it, since the page already there was fetched under the old identity. It
// also closes the bar that offered the change.
TEST_F(BrowserNavigation, chrome_identity_turns_on_and_off_for_a_site_and_its_listed_parent)
{
    auto b = open();
    Tab& tab = showing(b, "https://app.example.com/start");
    settings.set("chromeIdentitySites", json::Json::array({"other.test"}));
    b->setCompatPrompt(tab.id());
    ASSERT_EQ(b->activeHost(), "app.example.com");

    b->toggleChromeIdentity(true, b->activeHost());
    EXPECT_EQ(listOf(settings, "chromeIdentitySites"), (std::vector<std::string>{"other.test", "app.example.com"}));
    EXPECT_EQ(fake(tab).userAgent, std::optional<std::optional<std::string>>(std::string(chromeUserAgent)));
    EXPECT_EQ(fake(tab).reloads, 1);
    EXPECT_FALSE(b->compatPrompt());
    EXPECT_EQ(b->toast(), std::optional<std::string>("app.example.com now sees Vimek as Chrome"));

    // Chrome through a listed parent: switching the site off takes the parent out too, so
    // the site really sees the browser as itself again.
    settings.set("chromeIdentitySites", json::Json::array({"example.com", "other.test"}));
    // The host itself is not in the list; it matches through example.com. That parent is removed,
    // and the unrelated other.test stays.
    b->toggleChromeIdentity(false, "app.example.com");
    EXPECT_EQ(listOf(settings, "chromeIdentitySites"), std::vector<std::string>{"other.test"});
    EXPECT_NE(fake(tab).customUserAgent(), std::optional<std::string>(chromeUserAgent));
    EXPECT_EQ(b->toast(), std::optional<std::string>("app.example.com sees Vimek as itself again"));
}

// The first call passes the full host and the second the bare one, and both are stored as
// shop.test. Dismissing twice adds two equal entries, so code that reads this list has to accept
// repeats.
TEST_F(BrowserNavigation, not_now_keeps_the_site_from_raising_the_bar_again)
{
    auto b = open();
    Tab& tab = showing(b, "https://www.shop.test/");
    b->setCompatPrompt(tab.id());
    b->dismissCompatPrompt(b->activeHost());
    b->dismissCompatPrompt("shop.test");
    EXPECT_FALSE(b->compatPrompt());
    EXPECT_EQ(listOf(settings, "compatDismissedSites"), (std::vector<std::string>{"shop.test", "shop.test"}));
}

} // namespace

namespace {

TEST_F(BrowserNavigation, a_picked_element_stays_hidden_once_and_escape_keeps_nothing)
{
    auto b = open();
    Tab& tab = showing(b, "https://www.news.test/today");
    // Starts from a rule with two hidden selectors and a script, to show later that a pick changes
    // the list and leaves the rest of the rule alone.
    settings.set("siteRules", json::Json{{"news.test", {{"css", ""}, {"hide", {"#ad", ".banner"}}, {"js", "kept()"}}}});
    b->showToast("Click anything on the page to hide it. Esc cancels.");
    // An empty optional is what the picker gives when the user pressed Escape.
    b->hidePickedElement(std::nullopt, "news.test", tab);
    EXPECT_FALSE(b->toast()) << "Escape takes the hint away and shows nothing else";
    b->hidePickedElement(json::Json(""), "news.test", tab);
    EXPECT_EQ(settings.value("siteRules")->at("news.test").at("hide").size(), 2u);

    size_t scripts = fake(tab).scripts.size();
    b->hidePickedElement(json::Json("#ad"), "news.test", tab);
    auto rule = settings.value("siteRules")->at("news.test");
    // Picking a selector that is already listed moves it to the end without doubling it: #ad,
    // .banner becomes .banner, #ad.
    EXPECT_EQ(rule.at("hide"), json::Json::array({".banner", "#ad"}));
    EXPECT_EQ(rule.at("js"), "kept()");
    // Exactly one script is sent, so the open page hides the element at once without a reload.
    ASSERT_EQ(fake(tab).scripts.size(), scripts + 1);
    EXPECT_EQ(fake(tab).scripts.back(), siteRulesScript("", {".banner", "#ad"}));
    EXPECT_EQ(b->toast(), std::optional<std::string>("Hidden on news.test, for good. Settings \u203a Sites shows it again."));

    b->hidePickedElement(json::Json("main > p"), "fresh.test", tab);
    // A site with no rule gets a new one holding the picked selector, and no "js" key is added.
    EXPECT_EQ(settings.value("siteRules")->at("fresh.test"), (json::Json{{"css", ""}, {"hide", {"main > p"}}}));
}

} // namespace
