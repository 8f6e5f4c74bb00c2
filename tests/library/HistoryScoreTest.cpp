/*
 * Checks the steps behind a history search: folding text, splitting a query into words, and
 * scoring an entry against them. historyScore takes plain title and address text, while
 * historyScoreFolded takes words from historyQueryWords and text already folded, with the address
 * first put through historyDisplayForm. Both are held to the same scale of scores.
 */
#include "library/HistoryScore.h"
#include "library/TextFolding.h"

#include <gtest/gtest.h>

using namespace vimek;

namespace {

constexpr double day = 86400;

// The expected value is written as a product of word weight, visit factor and, for older visits,
// age factor, so a failure shows which part moved.
struct ScoreCase {
    const char* name;
    std::vector<std::string> words;
    const char* title;
    const char* url;
    std::int64_t visits;
    double daysAgo;
    double expected;
};

} // namespace

TEST(HistoryScore, WeighsTitleAddressVisitsAndAge)
{
    const Date now{800000000};
    // A word weighs 3.5 at the start of the address, 3 at the start of a title word, 2.5 after a
    // slash, dot or dash in the address, 2 inside the title and 1.5 inside the address. Its best
    // place counts, and the words add up. The visit factors 2, 3 and 4 for 1, 3 and 7 visits fit 1
    // + log2(visits + 1). The age factor fits 0.7 / (1 + days / 14) + 0.3, which gives 0.65 at 14
    // days.
    const ScoreCase cases[] = {
        {"address start, 3 visits, 14 days old", {"exam"}, "Nothing", "https://example.com/", 3, 14, 3.5 * 3 * 0.65},
        {"title start only, 1 visit now", {"exam"}, "Exam results", "https://school.org/", 1, 0, 3.0 * 2},
        {"title word start beats address after slash", {"news"}, "Daily news", "https://site.org/news", 1, 0, 3.0 * 2},
        {"address after slash beats title inside", {"news"}, "Goodnews", "https://site.org/news", 1, 0, 2.5 * 2},
        {"address after dot", {"news"}, "x", "https://bbc.news.com", 1, 0, 2.5 * 2},
        {"address after dash", {"news"}, "x", "https://site.org/top-news", 1, 0, 2.5 * 2},
        {"address inside only", {"ews"}, "x", "https://site.org/news", 1, 0, 1.5 * 2},
        {"title inside only", {"ews"}, "Goodnews", "https://site.org/", 1, 0, 2.0 * 2},
        {"www label is not matched", {"example"}, "x", "https://www.example.com", 1, 0, 3.5 * 2},
        {"plain http scheme is not matched", {"example"}, "x", "http://example.com", 1, 0, 3.5 * 2},
        {"upper-case scheme stays in the address", {"example"}, "x", "HTTPS://example.com", 1, 0, 2.5 * 2},
        {"www without scheme stays", {"example"}, "x", "www.example.com", 1, 0, 2.5 * 2},
        {"every word adds its best part", {"daily", "site"}, "Daily news", "https://site.org/", 1, 0, (3 + 3.5) * 2},
        {"one word missing gives nothing", {"daily", "absent"}, "Daily news", "https://site.org/", 9, 0, 0},
        {"a visit in the future counts as now", {"exam"}, "Exam", "https://x.org/", 1, -3, 3.0 * 2},
        {"very old visits fall towards 0.3", {"exam"}, "Exam", "https://x.org/", 1, 14000, 6 * (0.7 / 1001 + 0.3)},
        {"many visits", {"exam"}, "Exam", "https://x.org/", 7, 0, 3.0 * 4},
    };
    for (const auto& c : cases) {
        // A negative daysAgo puts the visit after now.
        double score = historyScore(c.words, c.title, c.url, c.visits, now.plus(-c.daysAgo * day), now);
        EXPECT_NEAR(score, c.expected, 1e-9) << c.name;
    }
}

TEST(HistoryScore, IgnoresCaseAndDiacriticsOnBothSides)
{
    const Date now{800000000};
    EXPECT_DOUBLE_EQ(historyScore({"eclair"}, "ÉCLAIR Recipes", "https://food.org/", 1, now, now), 6.0);
    auto words = historyQueryWords("ÉCLAIR crème");
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].word, "eclair");
    EXPECT_EQ(words[1].word, "creme");
    // Each of the two words starts a title word: (3 + 3) * 2 for a single visit made now.
    EXPECT_DOUBLE_EQ(historyScoreFolded(words, foldForSearch("Eclair creme brulee"),
                                        foldForSearch(historyDisplayForm("https://x.org/")), 1, now, now),
                     12.0);
}

TEST(TextFolding, FoldsCaseAndMarksAndRepairsBadText)
{
    const std::pair<std::string, std::string> cases[] = {
        {"Hello World", "hello world"},
        {"Ünïcödé", "unicode"},
        {"e\xCC\x81t\xC3\xA9", "ete"},     // combining acute, then precomposed é
        {"STRASSE Straße", "strasse strasse"},
        {"İstanbul", "istanbul"},
        {"Привет", "привет"},
        {"日本語", "日本語"},
        {"bad\xFFtext", "bad\xEF\xBF\xBDtext"}, // a replacement character, not a crash
        {"Ǆ ﬁle – ẞ ΐ", "ǆ file – ss ι"},   // folds that change length, a dash kept
        {"Ünïcödé again: Ünïcödé", "unicode again: unicode"}, // remembered folds give the same
        {"", ""},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(foldForSearch(input), expected) << input;
}

// Long ASCII runs fold several bytes at a time: every ASCII character, at every place in
// such a run, must fold as it does alone.
TEST(TextFolding, FoldsEveryASCIICharacterWhereverItStands)
{
    std::string all;
    // Starts at 1, leaving out the null character, so all holds 127 characters.
    for (int c = 1; c < 0x80; ++c)
        all.push_back(static_cast<char>(c));
    for (size_t shift = 0; shift < 8; ++shift) {
        // The shifts put each character at every place within a group of eight bytes. The é ends
        // the ASCII run, so the change to the slower kind of text is covered too.
        std::string input = std::string(shift, 'x') + all + all + "é";
        std::string expected;
        // Leaves out the last two bytes, which are the é in UTF-8; its folded form is added in the
        // check below.
        for (char c : input.substr(0, input.size() - 2))
            expected.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
        EXPECT_EQ(foldForSearch(input), expected + "e") << "shifted by " << shift;
    }
}

TEST(HistoryQuery, SplitsOnlyAtSpaces)
{
    // Leading, trailing and repeated spaces give no empty words, and the tab stays inside its
    // word.
    auto words = historyQueryWords("  a\tb   C ");
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].word, "a\tb");
    EXPECT_EQ(words[1].word, "c");
    EXPECT_TRUE(historyQueryWords("").empty());
    EXPECT_TRUE(historyQueryWords("    ").empty());
}
