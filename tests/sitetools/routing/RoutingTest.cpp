/*
 * Covers the rules that send a URL to a space: first the pattern matcher alone, then the ordered
 * rule list kept in settings. A new Routing reads its list from the airTrafficRules setting, and
 * setRules() writes it back; spaceFor() goes through the list in order and is told which spaces
 * are still alive.
 */
#include "TempDir.h"

#include "platform/ManualTimeSource.h"
#include "platform/Settings.h"
#include "sitetools/routing/Routing.h"

#include <gtest/gtest.h>

using namespace vimek;

namespace {

TEST(RoutePattern, MatchesHostsPathsAndWildcards)
{
    struct Case {
        const char* pattern;
        const char* url;
        bool matches;
    } cases[] = {
        {"  HTTPS://www.Example.com\t", "https://example.com/", true},
        {"example.com", "https://example.com/a/b", true},
        {"example.com", "http://www.example.com/", true},
        {"example.com", "https://docs.api.example.com/x", true},
        {"example.com", "https://badexample.com/", false},
        {"*.example.com", "https://example.com/", true},
        {"*.example.com", "https://a.example.com/", true},
        {"*example.com", "https://badexample.com/", true},
        {"example.com/docs", "https://example.com/docs", true},
        {"example.com/docs", "https://www.example.com/docs/intro", true},
        {"example.com/docs", "https://example.com/docsearch", true},
        {"example.com/docs", "https://a.example.com/docs", false},
        {"example.com/docs", "https://example.com/", false},
        {"*.example.com/docs", "https://a.example.com/docs/x", true},
        {"*.example.com/docs", "https://example.com/docs", false},
        {"example.com/", "https://example.com/anything", true},
        {"example.com/", "https://a.example.com/anything", false},
        {"example.com/Docs", "https://example.com/Docs", false},
        {"example.com/*ocs", "https://example.com/Docs", true},
        {"example.com/a%20b", "https://example.com/a%20b", false},
        {"example.com/a b", "https://example.com/a%20b", true},
        // Without a star or a path a pattern is a host, taken as written.
        {"ex?mple.com", "https://example.com/", false},
        {"ex?mple.com/", "https://example.com/", true},
        {"*[a-f]xample.com", "https://example.com/", true},
        {"example.com", "about:blank", false},
        {"", "https://example.com/", false},
        {"   ", "https://example.com/", false},
        {"\n", "https://example.com/", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(routePatternMatches(c.pattern, c.url), c.matches) << "'" << c.pattern << "' on " << c.url;
}

struct RoutingStore : ::testing::Test {
    test::TempDir dir;
    ManualTimeSource time;
    Settings settings{dir / "settings.json", time};
    Uuid work = Uuid::random();
    Uuid home = Uuid::random();
};

TEST_F(RoutingStore, TheFirstEnabledRuleWithALiveSpaceWins)
{
    Routing routing(settings);
    Uuid gone = Uuid::random();
    routing.setRules({
        {Uuid::random(), "example.com", work, false},
        {Uuid::random(), "example.com", gone, true},
        {Uuid::random(), "*.example.com", home, true},
        {Uuid::random(), "example.com", work, true},
    });
    // The first rule is off and the second names a space that is not in the live list, so the
    // third decides. Without home in the list, the search goes on to the fourth.
    EXPECT_EQ(routing.spaceFor("https://example.com/", {work, home}), home);
    EXPECT_EQ(routing.spaceFor("https://other.test/", {work, home}), std::nullopt);
    EXPECT_EQ(routing.spaceFor("https://example.com/", {work}), work);
}

TEST_F(RoutingStore, RulesAreKeptInTheSettingAndAnUnreadableListStartsEmpty)
{
    {
        Routing routing(settings);
        routing.setRules({{Uuid::random(), "example.com", work, true}});
    }
    Routing again(settings);
    ASSERT_EQ(again.rules().size(), 1u);
    EXPECT_EQ(again.rules()[0].pattern, "example.com");
    EXPECT_EQ(settings.value("airTrafficRules")->at(0).at("space"), work.string());

    // This entry has an id and a pattern but no space or on flag, which is enough to make the list
    // unreadable.
    settings.set("airTrafficRules", json::Json::parse(R"([{"id":")" + Uuid::random().string() + R"(","pattern":"a.b"}])"));
    Routing broken(settings);
    EXPECT_TRUE(broken.rules().empty());
}

TEST_F(RoutingStore, ARuleForAHostGoesFirstAndReplacesOnlyTheSamePattern)
{
    Routing routing(settings);
    RouteRule star{Uuid::random(), "*.example.com", home, true};
    RouteRule same{Uuid::random(), "example.com", home, true};
    routing.setRules({star, same});
    EXPECT_EQ(routing.addRuleForHost("WWW.Example.COM", work), std::optional<std::string>("example.com"));
    ASSERT_EQ(routing.rules().size(), 2u);
    EXPECT_EQ(routing.rules()[0].pattern, "example.com");
    EXPECT_EQ(routing.rules()[0].space, work);
    EXPECT_EQ(routing.rules()[1], star);
    EXPECT_EQ(routing.addRuleForHost("", work), std::nullopt);
}

} // namespace
