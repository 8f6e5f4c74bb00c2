/*
 * Checks how tracker hosts are read out of a content-blocker rule file and how a host is then
 * looked up. The helpers build rule JSON and pass it as text to fromRuleFile(); isTracker()
 * answers for the resulting set, and trackerDomain() names the domain a host is counted under.
 */
#include "sitetools/privacy/TrackerHosts.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace vimek;
using RuleList = nlohmann::json;

namespace {

RuleList rule(const std::string& filter)
{
    return {{"trigger", {{"url-filter", filter}}}, {"action", {{"type", "block"}}}};
}

TrackerHosts listed(std::initializer_list<const char*> hosts)
{
    RuleList rules = RuleList::array();
    for (const char* host : hosts)
        rules.push_back(rule(TrackerHosts::hostFilter(host)));
    return TrackerHosts::fromRuleFile(rules.dump());
}

} // namespace

TEST(TrackerHosts, TakesOnlyRulesThatBlockAHostAndItsSubdomains)
{
    // Entries are judged one by one: a filter that is a number, a trigger that is a string or a
    // missing trigger is skipped without losing the valid rules beside it.
    RuleList rules = RuleList::array({
        rule("^[a-z]+://([^/]*\\.)?ads\\.test[:/]"),
        rule("^[a-z]+://([^/]*\\.)?bücher\\.test[:/]"),
        // The older form, a path rule, a pattern that is no plain host, and an empty host.
        rule("^[^:]+://+([^:/]+\\.)?old\\.test[:/]"),
        rule("^[a-z]+://([^/]*\\.)?paths\\.test/banner"),
        rule("^[a-z]+://([^/]*\\.)?wild.*\\.test[:/]"),
        rule("^[a-z]+://([^/]*\\.)?[:/]"),
        {{"trigger", {{"url-filter", 5}}}},
        {{"trigger", "no object"}},
        {{"action", {{"type", "block"}}}},
    });
    auto set = TrackerHosts::fromRuleFile(rules.dump());
    EXPECT_EQ(set.size(), 3u); // ads.test, bücher.test and the empty text
    EXPECT_TRUE(set.isTracker("ads.test"));
    EXPECT_TRUE(set.isTracker("bücher.test"));
    for (const char* host : {"old.test", "paths.test", "wild.test", "wildx.test"})
        EXPECT_FALSE(set.isTracker(host)) << host;
}

TEST(TrackerHosts, AFileOfAnotherShapeNamesNone)
{
    for (const char* text : {"", "not json", "{}", "[1, 2]", "[{\"trigger\": {}}, 3]", "\"text\""})
        EXPECT_TRUE(TrackerHosts::fromRuleFile(text).empty()) << text;
}

TEST(TrackerHosts, AHostCountsThroughItselfOrAParentDomain)
{
    auto set = listed({"tracker.test", "metrics.example.co.uk", "localhost", "com.test"});
    // Matching goes by whole labels from the right, after lower-casing and dropping empty labels:
    // ..tracker..test becomes tracker.test, while nottracker.test shares only letters with it.
    // a.b.cdn.tracker.test counts once its first three labels are left off.
    struct {
        const char* host;
        bool tracker;
    } const cases[] = {
        {"tracker.test", true},
        {"cdn.tracker.test", true},
        {"a.b.cdn.tracker.test", true},
        {"TRACKER.Test", true},
        {"tracker.test.", true},
        {"..tracker..test", true},
        {"nottracker.test", false},
        {"tracker.test.evil", false},
        {"test", false}, // a top-level domain alone is never looked up
        {"example.co.uk", false},
        {"x.metrics.example.co.uk", true},
        {"localhost", true}, // one label counts only when listed itself
        {"", false},
        {"...", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(set.isTracker(c.host), c.tracker) << c.host;
}

TEST(TrackerHosts, ATrackerCountsUnderItsLastTwoLabels)
{
    // The last two labels are taken as they come, with no knowledge of public suffixes, so
    // metrics.example.co.uk is counted under co.uk. A single label is its own domain.
    struct {
        const char* host;
        const char* domain;
    } const cases[] = {
        {"stats.g.doubleclick.net", "doubleclick.net"},
        {"Pixel.Tracker.TEST", "tracker.test"},
        {"metrics.example.co.uk", "co.uk"},
        {"localhost", "localhost"},
        {"tracker.test.", "tracker.test"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(trackerDomain(c.host), c.domain) << c.host;
}
