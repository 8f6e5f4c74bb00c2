#include "sitetools/page/FindStats.h"

#include <gtest/gtest.h>

#include <vector>

namespace vimek {
namespace {

struct Step {
    const char* query;
    int total;
    int pageIndex;
    bool backwards;
    int expectedIndex;
};

// Each case is a run of searches on a fresh counter, with the index after every one.
struct SearchRun {
    const char* name;
    std::vector<Step> steps;
};

TEST(FindStats, steps_through_matches_as_the_searches_go)
{
    const std::vector<SearchRun> runs = {
        {"forwards wraps after the last match",
            {{"fox", 3, 0, false, 1}, {"fox", 3, 0, false, 2}, {"fox", 3, 0, false, 3}, {"fox", 3, 0, false, 1}}},
        {"a new query backwards starts at the last match",
            {{"fox", 3, 0, true, 3}, {"fox", 3, 0, true, 2}, {"fox", 3, 0, true, 1}, {"fox", 3, 0, true, 3}}},
        {"changing the query starts over", {{"fox", 5, 0, false, 1}, {"fox", 5, 0, false, 2}, {"dog", 5, 0, false, 1}}},
        {"changing the query backwards starts at its total", {{"fox", 5, 0, false, 1}, {"dog", 4, 0, true, 4}}},
        {"the page's own position wins", {{"fox", 5, 0, false, 1}, {"dog", 5, 4, false, 4}, {"dog", 5, 2, true, 2}}},
        {"an index past a shrunken total starts over", {{"fox", 5, 0, false, 1}, {"fox", 5, 0, true, 5}, {"fox", 2, 0, false, 1}}},
    };
    for (const auto& run : runs) {
        FindStats stats;
        for (size_t i = 0; i < run.steps.size(); ++i) {
            const auto& s = run.steps[i];
            stats.update(s.query, s.total, s.pageIndex, s.backwards);
            EXPECT_EQ(stats.index(), s.expectedIndex) << run.name << ", search " << i + 1;
            EXPECT_EQ(stats.total(), s.total) << run.name;
        }
    }
}

TEST(FindStats, a_miss_clears_the_counter_and_the_next_hit_starts_over)
{
    FindStats stats;
    stats.update("fox", 3, 0, false);
    stats.update("fox", 3, 0, false);
    stats.clear();
    EXPECT_EQ(stats.total(), 0);
    EXPECT_EQ(stats.index(), 0);
    stats.update("fox", 3, 0, false);
    EXPECT_EQ(stats.index(), 1);
}

TEST(FindStats, the_count_script_carries_the_query_as_data)
{
    // A query that would end the string and run code if it were spliced in as text.
    const std::string hostile = "\"]; alert(1); //\n</script>";
    std::string script = findCountScript(hostile);
    EXPECT_NE(script.find(R"(const q = ["\"]; alert(1); //\n</script>"][0])"), std::string::npos) << script;
    // Text that is not UTF-8 can't be encoded: the script counts nothing.
    EXPECT_NE(findCountScript("\xff\xfe").find(R"(const q = [""][0])"), std::string::npos);
}

} // namespace
} // namespace vimek
