/*
 * Pins exact matchScore results in one table, then shows that a long text can take a real match
 * below zero.
 */
#include "tab/MatchScore.h"

#include <gtest/gtest.h>

#include <string>

using namespace vimek;

TEST(MatchScore, RanksPrefixesWordStartsInnerMatchesAndGaps)
{
    // Rows fit 1500 for a prefix, 1200 for a word start and 900 inside a word, less the length in
    // characters. Gapped rows fit 400 less 25 per skipped character: ghb in github skips three, so
    // 325.
    struct {
        const char* query;
        const char* text;
        int score;
    } const cases[] = {
        {"git", "GitHub", 1494},
        {"GIT", "github", 1494},
        {"hub", "GitHub", 894},
        {"hub", "Git hub", 1193},
        {"hub", "git/hub", 1193},
        {"gthb", "github", 350},
        {"ghb", "github", 325},
        {"xyz", "github", -1},
        {"gb", "g1234b", 300},
        {"gb", "g12345b", -1},
        {"hb", "xxxxhb", 894},
        {"hb", "xx.hb", 1195},
        {"hxb", "zzhzzxb", 350},
        {"", "anything", 0},
        {"", "", 0},
        {"é", "École", 1495},
        {"cole", "école", 895},
    };
    for (const auto& c : cases)
        EXPECT_EQ(matchScore(c.query, c.text), c.score) << c.query << " / " << c.text;
}

TEST(MatchScore, LongTextsMayScoreBelowZero)
{
    std::string text = "a" + std::string(1600, 'x');
    EXPECT_EQ(matchScore("a", text), 1500 - 1601);
}
