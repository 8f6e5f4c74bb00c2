/*
 * Feeds hand-built requests and responses to NavigationPolicy and checks the decision that comes
 * back, without loading a page. Small builders at the top make the three kinds of input: a clicked
 * link, a navigation the browser started, and a main frame response. The policy keeps state
 * between calls, such as the address it last cleaned, the click last reported and the last launch
 * of another application. The order of calls inside a test is therefore part of what is tested,
 * and many cases start with a fresh policy. The tests near the end also cover the user agent
 * helpers, which are plain functions.
 */
#include "tab/NavigationPolicy.h"
#include "tab/UserAgents.h"

#include <gtest/gtest.h>

using namespace vimek;
using Kind = NavigationDecision::Kind;

namespace {

// The frame defaults to Unknown, as a clicked link may belong to a subframe. Tests that depend on
// the main frame must say so through noteMainFrameClick or the frame argument.
NavigationRequest link(std::string url, unsigned modifiers = 0, FrameTarget frame = FrameTarget::Unknown, int button = 1)
{
    NavigationRequest r;
    r.url = std::move(url);
    r.type = NavigationType::LinkActivated;
    r.modifiers = modifiers;
    r.mouseButton = button;
    r.userGesture = true;
    r.frame = frame;
    return r;
}

// Sets neither a link type nor a user gesture, so what marks this request as the browser's own is
// the known main frame.
NavigationRequest started(std::string url)
{
    NavigationRequest r;
    r.url = std::move(url);
    r.frame = FrameTarget::MainFrame;
    return r;
}

NavigationResponse mainResponse(std::string url)
{
    NavigationResponse r;
    r.url = std::move(url);
    r.mainFrame = true;
    return r;
}

// One fixed moment keeps the results independent of the real clock. The test of launch pauses
// moves on from it with plus.
const Date now{1000};

} // namespace

TEST(NavigationPolicy, modifier_clicks_open_peeks_and_tabs)
{
    using M = KeyModifiers;
    struct Case {
        const char* glance;
        unsigned modifiers;
        int button;
        Kind expected;
    };
    // Control is stronger than the glance modifier: Control with Alt opens a background tab
    // although "option" alone would peek, and Control with Shift opens a front tab even where
    // Shift is the peek key. A modifier that is not the chosen one, such as Shift under "option",
    // leaves the click an ordinary navigation.
    const Case cases[] = {
        {"option", M::Alt, 1, Kind::OpenPeek},
        {"option", M::Control, 1, Kind::OpenTabInBackground},
        {"option", M::Control | M::Alt, 1, Kind::OpenTabInBackground},
        {"option", M::Control | M::Shift, 1, Kind::OpenTabInFront},
        {"option", 0, 2, Kind::OpenTabInBackground},
        {"option", M::Shift, 1, Kind::Allow},
        {"option", 0, 1, Kind::Allow},
        {"shift", M::Shift, 1, Kind::OpenPeek},
        {"shift", M::Alt, 1, Kind::Allow},
        {"shift", M::Control | M::Shift, 1, Kind::OpenTabInFront},
    };
    for (const auto& c : cases) {
        // A new policy for each row, so that no row depends on what an earlier click left behind.
        NavigationPolicy policy;
        PolicySettings settings;
        settings.glanceModifier = c.glance;
        auto d = policy.decideAction(link("http://127.0.0.1/a", c.modifiers, FrameTarget::Unknown, c.button), settings, {}, now);
        EXPECT_EQ(d.kind, c.expected) << c.glance << " " << c.modifiers << " " << c.button;
        if (d.kind != Kind::Allow) {
            EXPECT_EQ(d.url, "http://127.0.0.1/a");
        }
    }
}

TEST(NavigationPolicy, tracking_strip_only_for_user_started_get_navigations_once)
{
    PolicySettings settings;
    const std::string dirty = "http://127.0.0.1/p?utm_source=a&id=1";
    const std::string clean = "http://127.0.0.1/p?id=1";

    // A navigation the browser started in the main frame is cleaned at once; the same
    // address coming straight back is let through, a later visit is cleaned again.
    NavigationPolicy policy;
    auto d = policy.decideAction(started(dirty), settings, {}, now);
    // LoadInstead carries the address to load in place of the one asked for. Only utm_source goes;
    // id=1 must survive, because the page may need it.
    EXPECT_EQ(d.kind, Kind::LoadInstead);
    EXPECT_EQ(d.url, clean);
    EXPECT_EQ(policy.decideAction(started(clean), settings, {}, now).kind, Kind::Allow);
    EXPECT_EQ(policy.decideAction(started(dirty), settings, {}, now).kind, Kind::LoadInstead);
    // The last two calls are equal but get different answers. The clean load came between the
    // first two dirty visits, so the second was cleaned again; here the dirty address returns
    // directly after its cleaning and passes. Without that exception a server that insists on its
    // parameters would keep the tab loading in circles.
    EXPECT_EQ(policy.decideAction(started(dirty), settings, {}, now).kind, Kind::Allow);

    // A form sent with POST is never turned into a GET.
    NavigationPolicy posts;
    auto post = started(dirty);
    post.method = "POST";
    EXPECT_EQ(posts.decideAction(post, settings, {}, now).kind, Kind::Allow);

    // A server that puts the parameters back with a redirect is not fought.
    NavigationPolicy redirects;
    auto redirect = started(dirty);
    redirect.redirect = true;
    EXPECT_EQ(redirects.decideAction(redirect, settings, {}, now).kind, Kind::Allow);

    // Switched off, nothing is cleaned.
    NavigationPolicy off;
    PolicySettings noStrip;
    noStrip.stripTracking = false;
    EXPECT_EQ(off.decideAction(started(dirty), noStrip, {}, now).kind, Kind::Allow);
}

TEST(NavigationPolicy, a_clicked_link_is_cleaned_before_it_leaves_only_when_the_main_frame_reported_the_click)
{
    PolicySettings settings;
    const std::string dirty = "http://127.0.0.1/p?fbclid=1";
    // Button 0 together with no user gesture stands for a navigation that no mouse click caused.
    auto scripted = link(dirty, 0, FrameTarget::Unknown, 0);
    scripted.userGesture = false;
    auto followed = link(dirty);
    followed.redirect = true;
    auto posted = link(dirty);
    posted.method = "POST";

    struct Case {
        const char* name;
        std::optional<std::string> reported;
        NavigationRequest request;
        Kind expected;
    } cases[] = {
        {"a click the main frame reported", dirty, link(dirty), Kind::LoadInstead},
        {"a click nobody reported (a subframe's)", std::nullopt, link(dirty), Kind::Allow},
        {"a report of another link", std::string("http://127.0.0.1/other?fbclid=1"), link(dirty), Kind::Allow},
        {"a navigation by page script", dirty, scripted, Kind::Allow},
        {"a redirect", dirty, followed, Kind::Allow},
        {"a form sent with POST", dirty, posted, Kind::Allow},
    };
    for (const auto& c : cases) {
        NavigationPolicy policy;
        // The report has to come before the decision, since decideAction compares the request's
        // address with the click noted last.
        policy.noteMainFrameClick(c.reported);
        auto d = policy.decideAction(c.request, settings, {}, now);
        EXPECT_EQ(d.kind, c.expected) << c.name;
        if (c.expected == Kind::LoadInstead) {
            EXPECT_EQ(d.url, "http://127.0.0.1/p") << c.name;
        }
        // The response never cleans anything: by then the request has gone out.
        EXPECT_EQ(policy.decideResponse(mainResponse(dirty), settings, {}).kind, Kind::Allow) << c.name;
    }

    // A report is used once, also by a click that opened a tab: the next click, say inside
    // a subframe, does not inherit it.
    NavigationPolicy policy;
    policy.noteMainFrameClick(dirty);
    // The plain link does not match the report but still uses it up, so the dirty link after it is
    // treated as unreported.
    EXPECT_EQ(policy.decideAction(link("http://127.0.0.1/plain"), settings, {}, now).kind, Kind::Allow);
    EXPECT_EQ(policy.decideAction(link(dirty), settings, {}, now).kind, Kind::Allow);
    policy.noteMainFrameClick(dirty);
    EXPECT_EQ(policy.decideAction(link(dirty, KeyModifiers::Control), settings, {}, now).kind, Kind::OpenTabInBackground);
    EXPECT_EQ(policy.decideAction(link(dirty), settings, {}, now).kind, Kind::Allow);
}

TEST(NavigationPolicy, responses_that_must_be_saved_become_downloads)
{
    struct Case {
        bool canShow;
        std::optional<std::string> disposition;
        Kind expected;
    };
    // A response is saved when the engine cannot show its type or when the disposition itself is
    // "attachment", with letter case and leading spaces ignored. The word has to be the
    // disposition, not just occur in the header: "inline; filename=attachment.txt" is shown.
    const Case cases[] = {
        {true, std::nullopt, Kind::Allow},
        {false, std::nullopt, Kind::Download},
        {true, "attachment; filename=\"a.html\"", Kind::Download},
        {true, "  Attachment", Kind::Download},
        {true, "inline; filename=attachment.txt", Kind::Allow},
        {true, "", Kind::Allow},
    };
    for (const auto& c : cases) {
        // The answer must be the same in a subframe, where a file to be saved is a download too.
        for (bool main : {true, false}) {
            NavigationPolicy policy;
            auto r = mainResponse("http://127.0.0.1/f");
            r.mainFrame = main;
            r.canShowMimeType = c.canShow;
            r.contentDisposition = c.disposition;
            EXPECT_EQ(policy.decideResponse(r, PolicySettings{}, {}).kind, c.expected) << c.disposition.value_or("-");
        }
    }
}

TEST(NavigationPolicy, user_agent_changes_restart_get_navigations_of_the_main_frame)
{
    PolicySettings settings;
    settings.chromeIdentitySites = {"store.test"};
    NavigationPolicy policy;

    // The third argument is the user agent the page uses now, and an empty one means the engine's
    // own. The policy compares it with the one the address calls for and restarts the load when
    // they differ.
    auto d = policy.decideAction(started("https://www.store.test/x"), settings, {}, now);
    EXPECT_EQ(d.kind, Kind::ReloadWithUserAgent);
    EXPECT_EQ(d.userAgent, std::string(chromeUserAgent));
    // With the right identity already in place the same address is allowed. This is what ends the
    // restart; otherwise each reload would ask for another.
    EXPECT_EQ(policy.decideAction(started("https://www.store.test/x"), settings, std::string(chromeUserAgent), now).kind,
        Kind::Allow);
    // Leaving the site goes back to the engine's own identity.
    d = policy.decideAction(started("https://other.test/"), settings, std::string(chromeUserAgent), now);
    EXPECT_EQ(d.kind, Kind::ReloadWithUserAgent);
    EXPECT_EQ(d.userAgent, std::nullopt);
    // A POST keeps its body: no restart.
    auto post = started("https://www.store.test/x");
    post.method = "POST";
    EXPECT_EQ(policy.decideAction(post, settings, {}, now).kind, Kind::Allow);
    // The response of a page's own link is checked once it is known to be the main frame.
    EXPECT_EQ(policy.decideResponse(mainResponse("https://a.store.test/"), settings, {}).kind, Kind::ReloadWithUserAgent);
}

TEST(NavigationPolicy, chrome_identity_and_user_agent_choices)
{
    // A listed site covers its subdomains at any depth, and letter case does not count. The match
    // has to begin at a dot, so mystore.test is not taken for store.test.
    std::vector<std::string> sites = {"store.test"};
    EXPECT_TRUE(isChromeIdentitySite("store.test", sites));
    EXPECT_TRUE(isChromeIdentitySite("WWW.Store.test", sites));
    EXPECT_TRUE(isChromeIdentitySite("a.b.store.test", sites));
    EXPECT_FALSE(isChromeIdentitySite("mystore.test", sites));
    EXPECT_FALSE(isChromeIdentitySite("store.test", {}));

    // No value means that the engine's identity stays in use. That covers no choice, "safari", and
    // "custom" with an empty text, which would otherwise send an empty user agent.
    EXPECT_EQ(userAgentOverride(std::nullopt, ""), std::nullopt);
    EXPECT_EQ(userAgentOverride("safari", ""), std::nullopt);
    EXPECT_EQ(userAgentOverride("chrome", ""), std::string(chromeUserAgent));
    EXPECT_EQ(userAgentOverride("firefox", ""), std::string(firefoxUserAgent));
    EXPECT_EQ(userAgentOverride("custom", ""), std::nullopt);
    EXPECT_EQ(userAgentOverride("custom", "Mine/1"), std::string("Mine/1"));
    // Sites read the platform from the identity: on Linux it is the Linux one.
    for (const char* identity : {chromeUserAgent, firefoxUserAgent}) {
        EXPECT_NE(std::string_view(identity).find("(X11; Linux x86_64"), std::string_view::npos) << identity;
        EXPECT_EQ(std::string_view(identity).find("Mac"), std::string_view::npos) << identity;
    }
}

TEST(NavigationPolicy, the_default_user_agent_names_version_and_safari_once)
{
    const std::string details = applicationUserAgentDetails;
    // An ending that the engine already wrote, with or without a Version part, is replaced and not
    // added to, so neither name appears twice. An engine string without that ending just gets the
    // details, and an empty one gives the details alone with no space in front.
    const std::pair<std::string, std::string> cases[] = {
        {"Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/60.5 Safari/605.1.15",
            "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko) " + details},
        {"Mozilla/5.0 (X11; Linux aarch64) AppleWebKit/605.1.15 (KHTML, like Gecko) Safari/605.1.15",
            "Mozilla/5.0 (X11; Linux aarch64) AppleWebKit/605.1.15 (KHTML, like Gecko) " + details},
        {"Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko)",
            "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko) " + details},
        {"", details},
    };
    for (const auto& [engine, expected] : cases)
        EXPECT_EQ(withApplicationDetails(engine), expected) << engine;
}

TEST(NavigationPolicy, javascript_switch_follows_the_blocked_sites_for_the_main_frame)
{
    PolicySettings settings;
    settings.jsBlockedSites = {"quiet.test"};
    NavigationPolicy policy;
    EXPECT_EQ(policy.decideAction(started("http://www.quiet.test/"), settings, {}, now).javaScript, false);
    EXPECT_EQ(policy.decideAction(started("http://loud.test/"), settings, {}, now).javaScript, true);
    // There are three answers: off, on, and no value for "not decided". A link whose frame is
    // unknown gets no value, because a blocked address inside a subframe must not switch scripts
    // off for the whole page; the response, which knows its frame, settles it.
    EXPECT_EQ(policy.decideAction(link("http://www.quiet.test/"), settings, {}, now).javaScript, std::nullopt);
    EXPECT_EQ(policy.decideResponse(mainResponse("http://quiet.test/"), settings, {}).javaScript, false);
}

TEST(NavigationPolicy, other_schemes_are_asked_about_and_always_schemes_need_a_click_and_a_pause)
{
    PolicySettings settings;
    NavigationPolicy policy;
    auto d = policy.decideAction(link("mailto:a@b.test"), settings, {}, now);
    EXPECT_EQ(d.kind, Kind::AskOpenInApp);
    EXPECT_EQ(d.scheme, "mailto");
    // A data address is not a web address either, but the engine shows it itself, so nobody is
    // asked.
    EXPECT_EQ(policy.decideAction(link("data:text/plain,hi"), settings, {}, now).kind, Kind::Allow);

    settings.allowedSchemes = {"mailto"};
    auto byScript = link("mailto:a@b.test");
    byScript.userGesture = false;
    EXPECT_EQ(policy.decideAction(byScript, settings, {}, now).kind, Kind::Cancel);
    // The script's attempt just before was cancelled and does not count as a launch, so this click
    // at the same moment still opens the application.
    EXPECT_EQ(policy.decideAction(link("mailto:a@b.test"), settings, {}, now).kind, Kind::OpenExternally);
    // A gesture alone is not enough: one unit after the launch the click is refused, and at 2.5 it
    // works again. That keeps a page from starting the application over and over.
    EXPECT_EQ(policy.decideAction(link("mailto:a@b.test"), settings, {}, now.plus(1)).kind, Kind::Cancel);
    EXPECT_EQ(policy.decideAction(link("mailto:a@b.test"), settings, {}, now.plus(2.5)).kind, Kind::OpenExternally);
}
