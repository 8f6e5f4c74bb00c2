/*
 * Checks how an Adblock Plus list becomes content-blocking rules in JSON, and that TrackerHosts
 * can read the host names back out of them. addList takes the text, rules gives the JSON, and
 * hostURLFilter makes the pattern that stands for a host. Lines that can't be expressed exactly
 * are left out, since a looser rule would block too much. The last test reads the list from the
 * build directory and so needs a finished build.
 */
#include "app/FilterListConverter.h"
#include "platform/Files.h"
#include "sitetools/privacy/TrackerHosts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>

using namespace vimek;
using Rules = nlohmann::json;

TEST(FilterListConverter, TakesDomainRulesAndSkipsWhatItCannotExpressExactly)
{
    FilterListConverter converter;
    converter.addList(
        "[Adblock Plus 2.0]\n"
        "! Title: EasyList\n"
        "! Licence: https://easylist.to/pages/licence.html\n"
        "! a comment ||comment.test^\n"
        "||ads.test^\n"
        "||ads.test^\r\n"
        "||tracker.test^$third-party\n"
        "||cdn.test^$script,image,third-party\n"
        "||first.test^$~third-party\n"
        "||paths.test/banner^\n"
        "||wild*.test^\n"
        "||domainopt.test^$domain=a.test\n"
        "||negated.test^$~script\n"
        "||redirect.test^$redirect=noop.js\n"
        "||nodot^\n"
        "ads.example.com##.banner\n"
        "/banner/*\n"
        "@@||allowed.test^\n"
        "@@||allowed.test^$elemhide\n");
    Rules rules = converter.rules();
    // The five are ads, tracker, cdn, first and the allowed.test exception. The two ads.test lines
    // differ only in their line ending and give one rule.
    ASSERT_EQ(rules.size(), 5u) << rules.dump(1);

    auto find = [&](std::string_view host) {
        for (const auto& rule : rules) {
            if (rule["trigger"]["url-filter"] == FilterListConverter::hostURLFilter(host))
                return rule;
        }
        // A host without a rule gives a null value; looking up keys in it yields null, so the
        // comparison fails instead of throwing.
        return Rules();
    };
    EXPECT_EQ(find("ads.test")["action"]["type"], "block");
    EXPECT_FALSE(find("ads.test")["trigger"].contains("load-type"));
    EXPECT_EQ(find("tracker.test")["trigger"]["load-type"], Rules::array({"third-party"}));
    EXPECT_EQ(find("cdn.test")["trigger"]["resource-type"], Rules::array({"image", "script"}));
    EXPECT_EQ(find("first.test")["trigger"]["load-type"], Rules::array({"first-party"}));
    // ignore-previous-rules cancels only what stands before it, so an exception has to follow the
    // block rules.
    EXPECT_EQ(rules.back(), find("allowed.test"));
    EXPECT_EQ(rules.back()["action"]["type"], "ignore-previous-rules");
    EXPECT_EQ(converter.headerLines(), (std::vector<std::string>{"! Title: EasyList", "! Licence: https://easylist.to/pages/licence.html"}));
}

TEST(FilterListConverter, HostFilterMatchesTheHostAndItsSubdomainsOnly)
{
    // regex_search looks anywhere in the address, so the pattern itself must tie the host to the
    // start, escape its dot and stop at its end. The false cases below each break one of these.
    std::regex filter(FilterListConverter::hostURLFilter("ads.test"), std::regex::icase);
    struct {
        const char* url;
        bool matches;
    } const cases[] = {
        {"https://ads.test/x.js", true},
        {"http://cdn.ads.test:8080/x.js", true},
        {"https://ADS.test/", true},
        {"https://badads.test/", false},
        {"https://adsxtest/", false},
        {"https://ads.test.evil/", false},
        {"https://example.com/?u=https://ads.test/", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::regex_search(c.url, filter), c.matches) << c.url;
}

TEST(FilterListConverter, ItsHostRulesNameTheTrackersThePrivacyReportCounts)
{
    FilterListConverter converter;
    converter.addList("||google-analytics.com^\n||cdn.test^$script,third-party\n@@||allowed.test^\n");
    auto trackers = TrackerHosts::fromRuleFile(converter.rules().dump());
    EXPECT_TRUE(trackers.isTracker("www.google-analytics.com"));
    EXPECT_TRUE(trackers.isTracker("cdn.test"));
    EXPECT_FALSE(trackers.isTracker("google.com"));
}

TEST(FilterListConverter, TheShippedListNamesWellKnownTrackers)
{
    const char* buildDir = std::getenv("VIMEK_TEST_BUILD_DIR");
    // Without the variable, the build directory is taken as two levels above the running binary:
    // build/tests/x gives build.
    auto build = buildDir ? std::filesystem::path(buildDir)
                          : std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
    auto text = files::read(build / "resources" / "adblock.json");
    ASSERT_TRUE(text) << "the build has no resources/adblock.json";
    auto trackers = TrackerHosts::fromRuleFile(*text);
    EXPECT_TRUE(trackers.isTracker("google-analytics.com"));
    EXPECT_TRUE(trackers.isTracker("ssl.google-analytics.com"));
    EXPECT_GT(trackers.size(), 1000u);
}
