#include "LibraryTestSupport.h"
#include "TempDir.h"

#include "library/History.h"
#include "library/HistoryFileReader.h"
#include "platform/ManualTimeSource.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vimek;

namespace {

using Stored = History::Stored;

Stored sorted(Stored entries)
{
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return entries;
}

struct ReaderCase {
    const char* name;
    std::string text;
    bool fast;      // the fast reader takes it
    bool readable;  // the codec takes it
};

} // namespace

// The fast reader must never read a file differently from the codec: it either gives the
// same entries or steps aside.
TEST(HistoryFileReader, AgreesWithTheCodecOrStepsAside)
{
    const std::string entry = R"({"url":"https://a.example/","title":"A","visits":2,"last":12.5})";
    const ReaderCase cases[] = {
        {"written form", History::encodeFile({{"https://a.example/", {"https://a.example/", "Ä “A”", 3, Date{1.25}}},
                                              {"https://b.example/", {"https://b.example/", "", 1, Date{-7}}}}),
         true, true},
        {"empty store", "{}", true, true},
        {"spaces everywhere", " {\n \"https://a.example/\" : {\"last\" : 1e3 ,\"visits\":1, \"title\":\"t\",\"url\":\"u\"}\t} ",
         true, true},
        {"escapes", R"({"k\u00e9":{"url":"\ud83d\ude00\/\"\\\n","title":"\u00C9","visits":1,"last":0}})", true, true},
        {"an extra key", R"({"k":{"url":"u","title":"t","visits":1,"last":0,"icon":[1,{"a":2}]}})", false, true},
        {"whole number written with a fraction", R"({"k":{"url":"u","title":"t","visits":3.0,"last":0}})", false, true},
        {"a key given twice", R"({"k":{"url":"u","url":"v","title":"t","visits":1,"last":0}})", false, true},
        {"a missing key", R"({"k":{"url":"u","title":"t","last":0}})", false, false},
        {"a null title", R"({"k":{"url":"u","title":null,"visits":1,"last":0}})", false, false},
        {"a text visit count", R"({"k":{"url":"u","title":"t","visits":"1","last":0}})", false, false},
        {"a list at the top", "[" + entry + "]", false, false},
        {"bad UTF-8", "{\"k\":{\"url\":\"\xC3\x28\",\"title\":\"t\",\"visits\":1,\"last\":0}}", false, false},
        {"a lone surrogate", R"({"k":{"url":"\ud800","title":"t","visits":1,"last":0}})", false, false},
        {"a raw line break in text", "{\"k\":{\"url\":\"a\nb\",\"title\":\"t\",\"visits\":1,\"last\":0}}", false, false},
        {"a leading zero", R"({"k":{"url":"u","title":"t","visits":01,"last":0}})", false, false},
        {"text after the object", "{\"k\":" + entry + "} x", false, false},
        {"cut short", "{\"k\":" + entry, false, false},
        {"a trailing comma", "{\"k\":" + entry + ",}", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto fast = readHistoryFileFast(c.text);
        auto codec = History::decodeFile(c.text);
        EXPECT_EQ(fast.has_value(), c.fast);
        EXPECT_EQ(codec.has_value(), c.readable);
        if (fast && codec) {
            EXPECT_EQ(sorted(*fast), sorted(*codec));
        }
    }
}

TEST(HistoryFileReader, RepeatedAddressesCountOnceAsTheCodecReadsThem)
{
    test::TempDir dir;
    dir.write("history.json", R"({"https://a.example/":{"url":"https://a.example/","title":"First","visits":1,"last":1},)"
                              R"("https://a.example/":{"url":"https://a.example/","title":"Second","visits":5,"last":2}})");
    ManualTimeSource time;
    History history(dir / "history.json", time, nullptr);
    test::waitForLoad(history);
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history.entry("https://a.example/")->title, "Second");
    EXPECT_EQ(history.entry("https://a.example/")->visits, 5);
}
