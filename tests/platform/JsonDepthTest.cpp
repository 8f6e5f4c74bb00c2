#include "DeepInput.h"

#include "platform/JsonParse.h"

#include <gtest/gtest.h>

using namespace vimek;
using vimek::test::nestedArrays;

TEST(JsonDepth, CountsNestingOutsideStringsOnly)
{
    const std::pair<std::string, int> cases[] = {
        {"1", 0},
        {"[]", 1},
        {R"({"a":[{"b":[]}],"c":{}})", 4},
        {R"(["[[[[", "\"[[{"])", 1}, // brackets inside strings, escaped quotes too
        {R"(["\\", [[]]])", 3}, // an escaped backslash ends before the closing quote
        {"]]]][[", 2}, // stray closers never go below the top
    };
    for (const auto& [text, depth] : cases)
        EXPECT_EQ(json::nestingDepth(text), depth) << text;
}

TEST(JsonDepth, ParseRefusesWhatNestsDeeperThanTheLimit)
{
    EXPECT_FALSE(json::parse(nestedArrays(json::kMaxDepth)).is_discarded());
    EXPECT_TRUE(json::parse(nestedArrays(json::kMaxDepth + 1)).is_discarded());
    // A million levels: two megabytes, counted without recursion and stopped early.
    EXPECT_TRUE(json::parse(nestedArrays(1000000)).is_discarded());
    EXPECT_TRUE(json::parse("{broken").is_discarded());
    EXPECT_EQ(json::parse("/* note */ {\"a\": 1}", /*comments=*/true)["a"], 1);
    EXPECT_TRUE(json::parse("/* note */ {\"a\": 1}").is_discarded());
}

TEST(JsonDepth, DecodeRefusesWhatNestsDeeperThanTheLimit)
{
    // Every record and file is read through decode(), so no caller can miss the limit.
    const std::pair<int, bool> cases[] = {
        {json::kMaxDepth - 1, true}, // inside the list: the limit itself
        {json::kMaxDepth, false},
        {300000, false}, // a sync file that once crashed every start
    };
    for (const auto& [levels, readable] : cases) {
        auto decoded = json::decode<std::vector<json::Json>>("[" + nestedArrays(levels) + "]");
        ASSERT_EQ(decoded.has_value(), readable) << levels;
        if (!readable) {
            EXPECT_EQ(decoded.error().message, "nested too deeply");
        }
    }
}
