/*
 * Exercises the per-day tracker counts: record() matches hosts against a small tracker list, adds
 * them to a set for the tab's current page and, when the page counts, to the local day's totals
 * per site and per tracker domain. The totals reach the privacyReport setting after a quiet period
 * on a manual clock, and a new report reads them back. Tests that need old days therefore seed the
 * setting before makeReport() and move time by hand to trigger a save.
 */
#include "TempDir.h"

#include "platform/ManualTimeSource.h"
#include "platform/Settings.h"
#include "sitetools/privacy/PrivacyReport.h"
#include "sitetools/privacy/PrivacyReportTexts.h"

#include <gtest/gtest.h>

using namespace vimek;
using Json = nlohmann::json;

namespace {

TrackerHosts testTrackers()
{
    Json rules = Json::array();
    for (const char* host : {"tracker.test", "ads.example", "localhost"})
        rules.push_back({{"trigger", {{"url-filter", TrackerHosts::hostFilter(host)}}}});
    return TrackerHosts::fromRuleFile(rules.dump());
}

// 2026-06-10 12:00:00 UTC.
constexpr double middayUnix = 1781092800.0;

struct PrivacyReportTest : ::testing::Test {
    test::TempDir dir;
    ManualTimeSource time{Date::fromUnix(middayUnix)};
    Settings settings{dir / "settings.json", time};
    TrackerHosts trackers = testTrackers();
    Uuid tab = Uuid::random();

    // The callback returns the fixture's own trackers by reference, so a report must not outlive
    // the fixture. A second call gives a report that starts from what the setting then holds.
    std::unique_ptr<PrivacyReport> makeReport(const std::string& zone = "UTC")
    {
        return std::make_unique<PrivacyReport>(settings, time, [this]() -> const TrackerHosts& { return trackers; },
            LocalDays(zone));
    }
    TrackerSource from(const std::string& site, bool counts = true) const { return {tab, site, counts}; }
    Json stored() const { return settings.value("privacyReport").value_or(Json()); }
};

} // namespace

TEST_F(PrivacyReportTest, AHostAndItsSubdomainCountTwiceForTheSiteAndTheDomain)
{
    auto report = makeReport();
    // cdn.tracker.test appears twice but is one entry in the page set, and fonts.friendly.test
    // matches no rule, so two hosts remain. Both fold into the domain tracker.test, which gets 2.
    report->record({"tracker.test", "cdn.tracker.test", "fonts.friendly.test", "cdn.tracker.test"}, from("news.test"));
    EXPECT_EQ(report->pageCount(tab), 2u);
    const auto& day = report->dayCounts().at("2026-06-10");
    EXPECT_EQ(day.sites, (std::map<std::string, std::int64_t>{{"news.test", 2}}));
    EXPECT_EQ(day.trackers, (std::map<std::string, std::int64_t>{{"tracker.test", 2}}));
}

TEST_F(PrivacyReportTest, ATrackerCountsOncePerPageUntilTheTabCommitsAgain)
{
    auto report = makeReport();
    Uuid other = Uuid::random();
    report->record({"tracker.test"}, from("news.test"));
    report->record({"tracker.test", "TRACKER.test"}, from("news.test")); // another frame, same page
    report->record({"tracker.test"}, {other, "news.test", true});
    EXPECT_EQ(report->dayCounts().at("2026-06-10").count(), 2);

    // The first argument is the committing tab, whose set is emptied; the second lists the open
    // tabs, whose sets stay. Without the emptying, the next record() would find tracker.test
    // already present and the day would stay at 2.
    report->prunePages(tab, {tab, other});
    EXPECT_EQ(report->pageCount(tab), 0u);
    EXPECT_EQ(report->pageCount(other), 1u);
    report->record({"tracker.test"}, from("news.test"));
    EXPECT_EQ(report->dayCounts().at("2026-06-10").count(), 3);

    // A commit anywhere drops the sets of tabs that closed.
    report->prunePages(tab, {tab});
    EXPECT_EQ(report->pageCount(other), 0u);
}

TEST_F(PrivacyReportTest, PagesThatDoNotCountGrowOnlyTheirPageSet)
{
    // Each case stops the day counts by one condition alone and leaves the other two in their
    // counting state, so a failure points to one check.
    struct {
        const char* name;
        bool counts;
        Json adblock;
        Json allowed;
    } const cases[] = {
        {"private window or window gone", false, true, Json::array()},
        {"blocking off", true, false, Json::array()},
        {"site allowed its ads", true, true, Json::array({"news.test"})},
    };
    for (const auto& c : cases) {
        settings.set("adblock", c.adblock);
        settings.set("adblockAllowedSites", c.allowed);
        auto report = makeReport();
        int changes = 0;
        auto watch = report->changed().connect([&] { ++changes; });
        report->record({"tracker.test", "ads.example"}, from("news.test", c.counts));
        EXPECT_EQ(report->pageCount(tab), 2u) << c.name;
        EXPECT_TRUE(report->dayCounts().empty()) << c.name;
        // changed() fires once for the grown page set, though two trackers were new and no day
        // changed. No save is due, since the page set is not stored.
        EXPECT_EQ(changes, 1) << c.name;
        EXPECT_FALSE(report->savePending()) << c.name;
    }
}

TEST_F(PrivacyReportTest, ReportsWithoutSiteOrWithoutNewTrackersChangeNothing)
{
    auto report = makeReport();
    int changes = 0;
    auto watch = report->changed().connect([&] { ++changes; });
    report->record({"tracker.test"}, from(""));
    report->record({"friendly.test"}, from("news.test"));
    report->record({}, from("news.test"));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(report->pageCount(tab), 0u);
    EXPECT_TRUE(report->dayCounts().empty());
}

TEST_F(PrivacyReportTest, OnlyTheFirst200HostsOfAReportAreRead)
{
    auto report = makeReport();
    // The tracker stands at position 201. Repeated hosts use up the limit too, so it applies to
    // the raw list and not to distinct hosts.
    std::vector<std::string> hosts(200, "friendly.test");
    hosts.push_back("tracker.test");
    report->record(hosts, from("news.test"));
    EXPECT_EQ(report->pageCount(tab), 0u);
}

TEST_F(PrivacyReportTest, ABurstIsWrittenOnce2SecondsAfterItsLastReport)
{
    auto report = makeReport();
    int writes = 0;
    auto watch = settings.changed("privacyReport").connect([&] { ++writes; });
    report->record({"tracker.test"}, from("a.test"));
    // The second report arrives at 1.5 s and moves the save from 2.0 to 3.5 s. At 3.4 s nothing is
    // written; at 3.6 s the one write has happened.
    time.advance(1.5);
    report->record({"ads.example"}, from("a.test"));
    time.advance(1.9);
    EXPECT_EQ(writes, 0);
    time.advance(0.2);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(stored(), Json::parse(R"({"2026-06-10": {"sites": {"a.test": 2},
        "trackers": {"ads.example": 1, "tracker.test": 1}}})"));

    // Stored days come back as they were written.
    auto again = makeReport();
    EXPECT_EQ(again->dayCounts(), report->dayCounts());
}

TEST_F(PrivacyReportTest, QuittingWritesThePendingSaveAtOnce)
{
    auto report = makeReport();
    report->record({"tracker.test"}, from("a.test"));
    report->flush();
    EXPECT_EQ(stored()["2026-06-10"]["sites"]["a.test"], 1);
    EXPECT_FALSE(report->savePending());
}

TEST_F(PrivacyReportTest, DaysBeforeTheCutoffGoAtTheNextSaveAndTheCutoffDayStays)
{
    settings.set("privacyReport", Json::parse(R"({
        "2026-05-05": {"sites": {"old.test": 1}, "trackers": {"tracker.test": 1}},
        "2026-05-06": {"sites": {"kept.test": 4}, "trackers": {"tracker.test": 4}}})"));
    auto report = makeReport();
    // Loading keeps both days although one is past the cutoff; old days are dropped when a save
    // runs, not when the setting is read.
    EXPECT_EQ(report->dayCounts().size(), 2u);
    report->clear();
    EXPECT_TRUE(report->dayCounts().empty());
    time.advance(2.1);
    EXPECT_EQ(stored(), Json::object());

    settings.set("privacyReport", Json::parse(R"({
        "2026-05-05": {"sites": {"old.test": 1}, "trackers": {"tracker.test": 1}},
        "2026-05-06": {"sites": {"kept.test": 4}, "trackers": {"tracker.test": 4}}})"));
    report = makeReport();
    report->record({"tracker.test"}, from("a.test"));
    time.advance(2.1);
    Json days = stored();
    EXPECT_FALSE(days.contains("2026-05-05"));
    EXPECT_TRUE(days.contains("2026-05-06")); // exactly 35 days back
    EXPECT_TRUE(days.contains("2026-06-10"));
}

TEST_F(PrivacyReportTest, StoredDataThatDoesNotDecodeGivesAnEmptyReport)
{
    // The four texts fail in different places: a day without trackers, a count that is a string,
    // an array where the object of days belongs, and a bare string. None may throw or leave a
    // half-read day.
    for (const char* text : {R"({"2026-06-10": {"sites": {"a.test": 1}}})", R"({"2026-06-10": {"sites": {"a.test": "x"},
            "trackers": {}}})", R"([1])", R"("text")"}) {
        settings.set("privacyReport", Json::parse(text));
        EXPECT_TRUE(makeReport()->dayCounts().empty()) << text;
    }
}

TEST_F(PrivacyReportTest, StoredCountsOutOfRangeAreTakenWithinIt)
{
    // A hand-edited or damaged file: counts at the type's limit, beyond it and below zero.
    settings.set("privacyReport", Json::parse(R"({
        "2026-06-09": {"sites": {"a.test": 9223372036854775807, "b.test": 18446744073709551615},
                       "trackers": {"tracker.test": 9223372036854775807}},
        "2026-06-10": {"sites": {"a.test": 9223372036854775807, "c.test": -5},
                       "trackers": {"tracker.test": 9223372036854775807, "ads.example": -9223372036854775807}}})"));
    auto report = makeReport();
    // Counts are clamped to the range 0 to this value, so sums over days stay far below the 64-bit
    // limit; two unclamped counts of 9223372036854775807 would already overflow when added.
    const std::int64_t most = 1'000'000'000'000;
    auto totals = report->summary(7);
    // The total is summed from the sites: 2 * most on June 9th plus 1 * most on June 10th. The
    // trackers add up to 2 * most only.
    EXPECT_EQ(totals.total, 3 * most);
    EXPECT_EQ(totals.days.back().second, most);
    EXPECT_EQ(totals.sites, (std::vector<std::pair<std::string, std::int64_t>>{{"a.test", 2 * most}, {"b.test", most},
        {"c.test", 0}}));
    EXPECT_EQ(totals.trackers, (std::vector<std::pair<std::string, std::int64_t>>{{"tracker.test", 2 * most},
        {"ads.example", 0}}));
    // Counting goes on from there.
    report->record({"tracker.test"}, from("c.test"));
    EXPECT_EQ(report->summary(7).total, 3 * most + 1);
}

TEST_F(PrivacyReportTest, CountsAndTotalsGoByTheUsersOwnDays)
{
    // 22:30 UTC on June 10th is already June 11th at UTC+2, and 23:30 on June 10th at UTC-5
    // is June 11th in UTC: both count under the local date and show in today's bar.
    struct {
        const char* zone;
        double unixTime;
        const char* day;
    } const cases[] = {
        {"+02:00", 1781130600.0, "2026-06-11"},
        {"-05:00", 1781152200.0, "2026-06-10"},
        {"UTC", 1781130600.0, "2026-06-10"},
    };
    for (const auto& c : cases) {
        // Removing the setting starts the case without days from the one before, so exactly one
        // day is expected.
        settings.remove("privacyReport");
        time.setNow(Date::fromUnix(c.unixTime));
        auto report = makeReport(c.zone);
        report->record({"tracker.test"}, from("a.test"));
        ASSERT_EQ(report->dayCounts().size(), 1u) << c.zone;
        EXPECT_EQ(report->dayCounts().begin()->first, c.day) << c.zone;
        auto totals = report->summary(7);
        EXPECT_EQ(totals.total, 1) << c.zone;
        EXPECT_EQ(totals.days.back().first.key, c.day) << c.zone;
        EXPECT_EQ(totals.days.back().second, 1) << c.zone;
    }
}

TEST_F(PrivacyReportTest, TheSummaryListsSevenDaysOldestFirstAndTheHighestCountsFirst)
{
    auto empty = makeReport()->summary(7);
    EXPECT_EQ(empty.total, 0);
    ASSERT_EQ(empty.days.size(), 7u);
    // Today is one of the seven days, and days without counts still get an entry.
    EXPECT_EQ(empty.days.front().first.key, "2026-06-04");
    EXPECT_EQ(empty.days.back().first.key, "2026-06-10");
    EXPECT_EQ(empty.days.back().first.weekday, 3); // a Wednesday
    EXPECT_TRUE(empty.sites.empty());
    EXPECT_TRUE(empty.trackers.empty());

    settings.set("privacyReport", Json::parse(R"({
        "2026-06-03": {"sites": {"old.test": 50}, "trackers": {"tracker.test": 50}},
        "2026-06-04": {"sites": {"a.test": 1, "b.test": 5}, "trackers": {"tracker.test": 6}},
        "2026-06-10": {"sites": {"a.test": 3, "www.c.test": 1}, "trackers": {"ads.example": 4}}})"));
    auto report = makeReport();
    auto totals = report->summary(7);
    // June 3rd is one day outside the window, so its 50 is left out: 6 from June 4th plus 4 from
    // June 10th make 10. a.test adds up across days, 1 + 3 = 4, and ranks below b.test with 5.
    EXPECT_EQ(totals.total, 10);
    EXPECT_EQ(totals.days.front().second, 6);
    EXPECT_EQ(totals.days.back().second, 4);
    EXPECT_EQ(totals.sites, (std::vector<std::pair<std::string, std::int64_t>>{{"b.test", 5}, {"a.test", 4}, {"www.c.test", 1}}));
    EXPECT_EQ(totals.trackers, (std::vector<std::pair<std::string, std::int64_t>>{{"tracker.test", 6}, {"ads.example", 4}}));
    EXPECT_EQ(report->weekCountForSite("WWW.A.test"), 4);
    EXPECT_EQ(report->weekCountForSite("old.test"), 0);
    EXPECT_EQ(report->summary(0).total, 0);
    EXPECT_TRUE(report->summary(0).days.empty());
}

TEST(PrivacyReportTexts, BarsCaptionAndCounts)
{
    // The height is 70 * count / peak with a floor of 4: 50 of 100 gives 35, while 1 of 100 would
    // give 0.7 and is raised to 4. A peak of 0 also gives 4, so no division by zero shows in the
    // result.
    struct {
        std::int64_t count, peak;
        double height;
    } const bars[] = {{1, 1, 70}, {50, 100, 35}, {1, 100, 4}, {0, 0, 4}, {0, 5, 4}};
    for (const auto& bar : bars)
        EXPECT_DOUBLE_EQ(privacyBarHeight(bar.count, bar.peak), bar.height) << bar.count << "/" << bar.peak;
    EXPECT_EQ(privacyCaption(1), "tracker stopped in the last 7 days");
    EXPECT_EQ(privacyCaption(0), "trackers stopped in the last 7 days");
    EXPECT_EQ(groupedCount(1234567), "1,234,567");
    EXPECT_EQ(groupedCount(999), "999");
    EXPECT_EQ(narrowWeekday(1), "M");
    EXPECT_EQ(fullWeekday(7), "Sunday");
}
