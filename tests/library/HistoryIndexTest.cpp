#include "library/HistoryIndex.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vimek;

TEST(HistoryIndex, FindsEveryKeyThroughGrowthAndRefusesRepeats)
{
    std::vector<std::string> keys;
    HistoryIndex index;
    auto keyAt = [&](size_t i) -> std::string_view { return keys.at(i); };
    EXPECT_EQ(index.find("https://a.example/", keyAt), HistoryIndex::none);

    // Enough keys to grow the table many times; near neighbours, an empty key and keys
    // that are prefixes of each other.
    keys.push_back("");
    for (int i = 0; i < 5000; ++i)
        keys.push_back("https://site.example/" + std::to_string(i));
    keys.push_back("https://site.example/");
    for (size_t i = 0; i < keys.size(); ++i)
        ASSERT_TRUE(index.insert(keys[i], i, keyAt)) << keys[i];
    EXPECT_EQ(index.size(), keys.size());

    for (size_t i = 0; i < keys.size(); ++i)
        ASSERT_EQ(index.find(keys[i], keyAt), i) << keys[i];
    for (const char* absent : {"https://site.example/5000", "https://site.example", "x"})
        EXPECT_EQ(index.find(absent, keyAt), HistoryIndex::none) << absent;

    // A repeated key changes nothing, whatever position it comes with.
    keys.push_back("https://site.example/17");
    EXPECT_FALSE(index.insert(keys.back(), keys.size() - 1, keyAt));
    EXPECT_EQ(index.find("https://site.example/17", keyAt), 18u);
    EXPECT_EQ(index.size(), keys.size() - 1);

    index.clear();
    EXPECT_EQ(index.size(), 0u);
    EXPECT_EQ(index.find("https://site.example/17", keyAt), HistoryIndex::none);
    index.reserve(3);
    EXPECT_TRUE(index.insert(keys[5], 5, keyAt));
    EXPECT_EQ(index.find(keys[5], keyAt), 5u);
}
