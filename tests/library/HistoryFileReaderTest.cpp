/*
 * Runs two readers over the same history text and checks that they agree: readHistoryFileFast,
 * which passes entries to a callback, and the codec, History::decodeFile. The table tests first
 * check which of the two accepts a text, then compare the entries regardless of order. The other
 * tests put history.json in a temporary folder and load it through History, where waitForLoad has
 * to come before the entries are looked at.
 */
#include "LibraryTestSupport.h"
#include "TempDir.h"

#include "library/History.h"
#include "library/HistoryFileReader.h"
#include "platform/ManualTimeSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace vimek;

namespace {

using Stored = History::Stored;

// Takes its own copy, so the caller's list keeps its order. Only the keys are compared, which is
// enough to line up two lists whose keys are unique.
Stored sorted(Stored entries)
{
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return entries;
}

// What the fast reader hands over, in order, or nothing when it steps aside.
std::optional<Stored> readFast(std::string_view text)
{
    // Filled while the reader runs, so it may already hold entries when the reader gives up. The
    // result below therefore depends on the returned flag and not on whether the list is empty.
    Stored entries;
    bool read = readHistoryFileFast(text, [&](std::string key, HistoryEntry entry) {
        entries.emplace_back(std::move(key), std::move(entry));
        return true;
    });
    return read ? std::optional<Stored>(std::move(entries)) : std::nullopt;
}

// Every case with fast set also has readable set: the fast reader may refuse what the codec reads,
// but must not accept what the codec refuses.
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
    // A valid entry on its own, so that in the cases built from it only the text around it can be
    // the reason for refusal.
    const std::string entry = R"({"url":"https://a.example/","title":"A","visits":2,"last":12.5})";
    // Three cases are valid for the codec yet left to it by the fast reader: an extra key, a visit
    // count written as 3.0, and a key repeated within one entry. The long texts put an escape, a
    // raw tab or a bad byte well past the first characters, so a reader that takes plain text in
    // larger steps must still notice them.
    const ReaderCase cases[] = {
        {"written form", History::encodeFile({{"https://a.example/", {"https://a.example/", "Ä “A”", 3, Date{1.25}}},
                                              {"https://b.example/", {"https://b.example/", "", 1, Date{-7}}}}),
         true, true},
        {"empty store", "{}", true, true},
        {"spaces everywhere", " {\n \"https://a.example/\" : {\"last\" : 1e3 ,\"visits\":1, \"title\":\"t\",\"url\":\"u\"}\t} ",
         true, true},
        {"escapes", R"({"k\u00e9":{"url":"\ud83d\ude00\/\"\\\n","title":"\u00C9","visits":1,"last":0}})", true, true},
        {"long text with escapes, marks and breaks at every step",
         "{\"k\":{\"url\":\"https://a.example/abcdefg\\\"hijklmn\\\\opqrstu\\u00e9vwxyzé0123456789\","
         "\"title\":\"0123456789abcdef\",\"visits\":1,\"last\":0}}",
         true, true},
        {"a raw tab deep in long text", "{\"k\":{\"url\":\"0123456789abcdef\tx\",\"title\":\"t\",\"visits\":1,\"last\":0}}",
         false, false},
        {"bad UTF-8 deep in long text", "{\"k\":{\"url\":\"0123456789abcdef\xC3\x28\",\"title\":\"t\",\"visits\":1,\"last\":0}}",
         false, false},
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
        auto fast = readFast(c.text);
        auto codec = History::decodeFile(c.text);
        EXPECT_EQ(fast.has_value(), c.fast);
        EXPECT_EQ(codec.has_value(), c.readable);
        // A refused text leaves nothing to compare; the two checks above have already covered it.
        if (fast && codec) {
            EXPECT_EQ(sorted(*fast), sorted(*codec));
        }
    }
}

TEST(HistoryFileReader, RepeatedAddressesCountOnceAsTheCodecReadsThem)
{
    test::TempDir dir;
    // Both members have the same key. The store must end with one entry holding the second
    // member's values, neither the first one's nor a sum of the visits.
    dir.write("history.json", R"({"https://a.example/":{"url":"https://a.example/","title":"First","visits":1,"last":1},)"
                              R"("https://a.example/":{"url":"https://a.example/","title":"Second","visits":5,"last":2}})");
    ManualTimeSource time;
    History history(dir / "history.json", time, nullptr);
    test::waitForLoad(history);
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history.entry("https://a.example/")->title, "Second");
    EXPECT_EQ(history.entry("https://a.example/")->visits, 5);
}

TEST(HistoryFileReader, AnEntryKeptUnderAnotherNameStaysUnderIt)
{
    test::TempDir dir;
    // The first member's key differs from the url inside it. The store has to look it up by the
    // key and leave the url as it was read.
    dir.write("history.json", R"({"kept-as":{"url":"https://a.example/","title":"A","visits":2,"last":1},)"
                              R"("https://b.example/":{"url":"https://b.example/","title":"B","visits":1,"last":1}})");
    ManualTimeSource time;
    {
        History history(dir / "history.json", time, nullptr);
        test::waitForLoad(history);
        ASSERT_NE(history.entry("kept-as"), nullptr);
        EXPECT_EQ(history.entry("kept-as")->url, "https://a.example/");
        EXPECT_EQ(history.entry("https://a.example/"), nullptr);
        ASSERT_NE(history.entry("https://b.example/"), nullptr);
        // Gives the store a change to save, so that the two loaded entries are written out again
        // along with the new one.
        history.recordVisit("https://c.example/", "C", WindowKind::Ordinary);
        // Makes the delayed save fall due; the flush then sees to it that the file is written
        // before it is read below.
        time.advance(History::saveDelay);
        history.flush();
    }
    auto document = test::fileJson(dir / "history.json");
    EXPECT_EQ(document.size(), 3u);
    EXPECT_EQ(document["kept-as"]["url"], "https://a.example/");
    EXPECT_EQ(document["https://b.example/"]["visits"], 1);
}

// A large file is read in parts on several threads, cut where a member seems to end. The
// cuts may fall inside text that looks like a member's end; the parts must then be read
// the whole way instead, and every file must still read as the codec reads it.
TEST(HistoryFileReader, LargeFilesReadInPartsAgreeWithTheCodec)
{
    // Past twice the size of a part, so that the fast reader cuts it.
    constexpr size_t count = 36000;
    // Builds a file text of 36000 entries. Every title ends in titleEnd, visits run from 1 to 7
    // over and over, and the times lie one second apart.
    auto large = [](const std::string& titleEnd, bool repeatFirst) {
        Stored entries;
        for (size_t i = 0; i < count; ++i) {
            std::string url = "https://site.example/page/" + std::to_string(i) + "/with/a/longer/address";
            entries.push_back({url, {url, "Title number " + std::to_string(i) + titleEnd, 1 + static_cast<std::int64_t>(i % 7),
                                     Date{1000.0 + static_cast<double>(i)}}});
        }
        std::string text = History::encodeFile(entries);
        // Removing the closing brace reopens the object; the added text brings a comma, one more
        // member, and the braces that close that member and the object.
        if (repeatFirst) {
            // The first address once more, at the very end: the last one counts.
            text.pop_back();
            text += R"(,"https://site.example/page/0/with/a/longer/address":{"url":"u","title":"again","visits":9,"last":0}})";
        }
        return text;
    };
    // A title ending in a brace and a comma is followed by its closing quote, which gives the same
    // three characters as the step from one member to the next. In the third case the quotes
    // inside the title are escaped, so a backslash stands before each.
    const ReaderCase cases[] = {
        {"the written form", large("", false), true, true},
        {"titles that end as a member does", large("},", false), true, true},
        {"titles that hold quotes and braces", large("\"},\"{\"", false), true, true},
        {"an address given twice, far apart", large("", true), true, true},
    };
    // The bound is 4194304 bytes, about 117 for each entry. The key and the url field alone take
    // 98 to 106, and the title and the other fields carry the text past it.
    ASSERT_GT(cases[0].text.size(), 4u << 20);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto fast = readFast(c.text);
        auto codec = History::decodeFile(c.text);
        ASSERT_TRUE(fast && codec);
        if (std::string(c.name).starts_with("an address given twice")) {
            // The reader hands over both; the store keeps the codec's reading (see below).
            EXPECT_EQ(fast->size(), codec->size() + 1);
            continue;
        }
        EXPECT_EQ(sorted(*fast), sorted(*codec));
    }
    test::TempDir dir;
    dir.write("history.json", cases[3].text);
    ManualTimeSource time;
    History history(dir / "history.json", time, nullptr);
    test::waitForLoad(history);
    // The repeated address adds no entry, so the size is count and not count + 1.
    EXPECT_EQ(history.size(), count);
    EXPECT_EQ(history.entry("https://site.example/page/0/with/a/longer/address")->title, "again");
    auto last = history.entry("https://site.example/page/" + std::to_string(count - 1) + "/with/a/longer/address");
    ASSERT_TRUE(last);
    // For the last entry, 35999 % 7 is 5, so 6 visits are expected.
    EXPECT_EQ(last->visits, static_cast<std::int64_t>(1 + (count - 1) % 7));
}
