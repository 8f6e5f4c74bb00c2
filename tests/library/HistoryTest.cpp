/*
 * Drives the history store through visits, saving, loading, clearing and searching. The store
 * takes its time from a manual clock, so a delayed save falls due only when a test advances that
 * clock, while flush writes without waiting for it. Loading runs on after construction: most tests
 * go through open(), which waits for it, and the tests about visits, clears or flushes during
 * loading build the History directly. File checks call flush first or let the store go out of
 * scope, so that writing has finished.
 */
#include "LibraryTestSupport.h"
#include "MainLoop.h"
#include "TempDir.h"

#include "library/History.h"
#include "platform/ManualTimeSource.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vimek;

namespace {

constexpr WindowKind ordinary = WindowKind::Ordinary;

// The store is handed the clock and the alert log from here, and both outlive it because each test
// holds its store in a local variable.
struct HistoryFixture : ::testing::Test {
    test::TempDir dir;
    ManualTimeSource time;
    test::AlertLog log;

    std::filesystem::path file() const { return dir / "history.json"; }

    // Returns only after the file has been read. A test that needs the time before that must
    // construct the History itself.
    std::unique_ptr<History> open()
    {
        auto history = std::make_unique<History>(file(), time, &log.alerts);
        test::waitForLoad(*history);
        return history;
    }

    // A history file of `count` entries whose visits lie one second apart, oldest first.
    void writeEntries(size_t count)
    {
        // Builds the JSON by hand, so the loading tests do not depend on the store's own writing.
        // With 6000 entries the newest still lies 94001 seconds back, so a visit made now is newer
        // than all of them.
        nlohmann::json document = nlohmann::json::object();
        for (size_t i = 0; i < count; ++i) {
            std::string url = "https://site.org/" + std::to_string(i);
            document[url] = {{"url", url}, {"title", "Page " + std::to_string(i)}, {"visits", 1},
                             {"last", time.now().seconds - 100000 + static_cast<double>(i)}};
        }
        dir.write("history.json", document.dump());
    }
};

} // namespace

TEST_F(HistoryFixture, RecordsOnlyWebAddressesOfOrdinaryWindows)
{
    auto history = open();
    // The scheme is compared as written, so an upper-case HTTPS is ignored too. The last address
    // would be recorded in an ordinary window; only the window kind keeps it out.
    const std::pair<const char*, WindowKind> ignored[] = {
        {"about:blank", ordinary},
        {"file:///home/user/page.html", ordinary},
        {"HTTPS://upper.example/", ordinary},
        {"vimek://settings", ordinary},
        {"https://secret.example/", WindowKind::Private},
    };
    for (const auto& [url, window] : ignored)
        history->recordVisit(url, "Title", window);
    EXPECT_EQ(history->size(), 0u);
    // An ignored visit must not schedule a save either.
    EXPECT_FALSE(history->savePending());

    history->recordVisit("http://plain.example/", "Plain", ordinary);
    history->recordVisit("https://secure.example/", "Secure", ordinary);
    EXPECT_EQ(history->size(), 2u);
    EXPECT_TRUE(history->savePending());
}

TEST_F(HistoryFixture, RepeatVisitCountsAndKeepsTitleWhenNoneGiven)
{
    auto history = open();
    history->recordVisit("https://a.example/", "First title", ordinary);
    // Sets the two visits apart in time, so that the check of last shows it moved to the second
    // one.
    time.advance(60);
    history->recordVisit("https://a.example/", "", ordinary);
    const auto* entry = history->entry("https://a.example/");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->title, "First title");
    EXPECT_EQ(entry->visits, 2);
    EXPECT_EQ(entry->last, time.now());

    history->recordVisit("https://a.example/", "New title", ordinary);
    EXPECT_EQ(history->entry("https://a.example/")->title, "New title");
    // The search sees the new title, not the one folded at first.
    ASSERT_EQ(history->search("new", 5).size(), 1u);
    EXPECT_TRUE(history->search("first", 5).empty());
}

TEST_F(HistoryFixture, ALateTitleIsSearchableAndCountsNoVisit)
{
    auto history = open();
    history->recordVisit("https://late.example/", "", ordinary);
    history->noteTitle("https://late.example/", "Zebra stripes");
    // A title for an address that was not visited must not create an entry.
    history->noteTitle("https://never.example/", "Not visited");
    const auto* entry = history->entry("https://late.example/");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->title, "Zebra stripes");
    EXPECT_EQ(entry->visits, 1);
    EXPECT_EQ(history->search("zebra", 5).size(), 1u);
    EXPECT_FALSE(history->entry("https://never.example/"));
    EXPECT_TRUE(history->savePending());
}

TEST_F(HistoryFixture, BurstOfVisitsIsWrittenOnceTwoSecondsAfterTheLast)
{
    auto history = open();
    // The visits fall at 0 to 0.9 seconds and the clock ends at 1.0. Each visit restarts the
    // delay, so a single timer is pending afterwards.
    for (int i = 0; i < 10; ++i) {
        history->recordVisit("https://a.example/" + std::to_string(i), "A", ordinary);
        time.advance(0.1);
    }
    EXPECT_EQ(time.pendingCount(), 1u);
    // Now 1.95 seconds after the last visit but 2.85 after the first: a delay counted from the
    // first visit would already have run out.
    time.advance(1.85);
    // Nothing was handed to the writer yet, so there is nothing to wait for.
    EXPECT_FALSE(std::filesystem::exists(file())) << "written before the burst settled";
    // Restarts the delay once more. The save is still pending 1.99 seconds later and has left at
    // 2.01.
    history->recordVisit("https://a.example/late", "A", ordinary);
    time.advance(1.99);
    EXPECT_TRUE(history->savePending());
    time.advance(0.02);
    EXPECT_FALSE(history->savePending());
    history->flush();
    // Ten visits from the burst and the late one, each to its own address.
    EXPECT_EQ(test::fileJson(file()).size(), 11u);
    EXPECT_EQ(time.pendingCount(), 0u);
}

TEST_F(HistoryFixture, FileKeepsEveryFieldUnderItsAddress)
{
    {
        auto history = open();
        // The fraction .125 has an exact binary form, so the time can be compared exactly after a
        // trip through the file.
        time.setNow(Date{700000000.125});
        history->recordVisit("https://www.example.com/a?b=1", "Ünïcode “title”", ordinary);
        history->recordVisit("https://www.example.com/a?b=1", "", ordinary);
        history->flush();
    }
    auto document = test::fileJson(file());
    ASSERT_TRUE(document.is_object());
    ASSERT_EQ(document.size(), 1u);
    const auto& member = document["https://www.example.com/a?b=1"];
    // Pins the file format to these four fields; the two visits count as one member because they
    // share an address.
    EXPECT_EQ(member.size(), 4u);
    EXPECT_EQ(member["url"], "https://www.example.com/a?b=1");
    EXPECT_EQ(member["title"], "Ünïcode “title”");
    EXPECT_EQ(member["visits"], 2);
    EXPECT_DOUBLE_EQ(member["last"].get<double>(), 700000000.125);

    // The first store has gone out of scope, so this one knows only what the file holds.
    auto reopened = open();
    ASSERT_EQ(reopened->size(), 1u);
    EXPECT_EQ(*reopened->entry("https://www.example.com/a?b=1"),
              (HistoryEntry{"https://www.example.com/a?b=1", "Ünïcode “title”", 2, Date{700000000.125}}));
    EXPECT_TRUE(log.shown.empty());
}

TEST_F(HistoryFixture, VisitOverTheLimitDropsTheThousandOldest)
{
    writeEntries(History::entryLimit);
    auto history = open();
    // Loading exactly the limit drops nothing; only the visit that goes over it does.
    ASSERT_EQ(history->size(), 6000u);
    history->recordVisit("https://new.example/", "New", ordinary);
    // The visit makes 6001 entries and the thousand oldest go, which leaves 5001. Times rise with
    // the number in the address, so 0 to 999 are dropped and 1000 is the oldest one left.
    EXPECT_EQ(history->size(), 5001u);
    EXPECT_TRUE(history->entry("https://new.example/"));
    EXPECT_FALSE(history->entry("https://site.org/0"));
    EXPECT_FALSE(history->entry("https://site.org/999"));
    EXPECT_TRUE(history->entry("https://site.org/1000"));
    EXPECT_TRUE(history->entry("https://site.org/5999"));
    // Lookups still point at the right entries after the store was compacted.
    EXPECT_EQ(history->entry("https://site.org/4321")->title, "Page 4321");

    // A visit to a known address changes no size.
    history->recordVisit("https://site.org/1000", "", ordinary);
    EXPECT_EQ(history->size(), 5001u);
}

TEST_F(HistoryFixture, TrimKeepsTheVisitedPageEvenWhenAllTimesAreEqual)
{
    auto history = open();
    // Runs to the limit inclusive, which makes 6001 visits, while the clock stands still. With
    // equal times the age cannot tell the newest entry from the others, yet the page just visited
    // must not be among those dropped.
    for (size_t i = 0; i <= History::entryLimit; ++i)
        history->recordVisit("https://same.example/" + std::to_string(i), "", ordinary);
    EXPECT_EQ(history->size(), 5001u);
    EXPECT_TRUE(history->entry("https://same.example/6000"));
}

TEST_F(HistoryFixture, VisitsWhileTheFileIsReadJoinIt)
{
    dir.write("history.json",
              R"({"https://old.example/":{"url":"https://old.example/","title":"Old","visits":4,"last":1000},)"
              R"("https://both.example/":{"url":"https://both.example/","title":"Both","visits":2,"last":1000}})");
    // Built directly, so that the next two visits can come in before the file has been read.
    History history(file(), time, &log.alerts);
    history.recordVisit("https://both.example/", "", ordinary);
    history.recordVisit("https://new.example/", "New", ordinary);
    time.advance(History::saveDelay); // a save falling due before the file is read must wait for it
    test::waitForLoad(history);
    history.flush();

    EXPECT_EQ(history.size(), 3u);
    EXPECT_EQ(history.entry("https://old.example/")->visits, 4);
    // Two visits from the file and the one made during loading. That visit brought no title, so
    // the one from the file stays.
    EXPECT_EQ(history.entry("https://both.example/")->visits, 3);
    EXPECT_EQ(history.entry("https://both.example/")->title, "Both");
    // The visit was made before the clock was advanced by saveDelay, so its time lies that far
    // back. It replaces the older time from the file.
    EXPECT_EQ(history.entry("https://both.example/")->last, time.now().plus(-History::saveDelay));
    EXPECT_EQ(test::fileJson(file()).size(), 3u);
}

TEST_F(HistoryFixture, ClearDeletesTheFileAndAPendingSaveWritesWhatIsLeft)
{
    auto history = open();
    history->recordVisit("https://a.example/", "A", ordinary);
    time.advance(History::saveDelay);
    history->flush();
    ASSERT_TRUE(std::filesystem::exists(file()));
    // With no save pending, clearing deletes the file and nothing writes it again.
    history->clear();
    history->flush();
    EXPECT_EQ(history->size(), 0u);
    EXPECT_FALSE(std::filesystem::exists(file()));

    history->recordVisit("https://b.example/", "B", ordinary);
    // Here the visit has left a save pending. It still runs after the clear and writes an empty
    // object, so the file is there again.
    history->clear();
    time.advance(History::saveDelay);
    history->flush();
    EXPECT_EQ(test::fileText(file()), "{}");
}

TEST_F(HistoryFixture, ClearingAtQuitLeavesNoFileBehind)
{
    auto history = open();
    history->recordVisit("https://a.example/", "A", ordinary);
    time.advance(History::saveDelay);
    history->flush();
    history->recordVisit("https://b.example/", "B", ordinary);
    // The quit path when the history is cleared at quit.
    history->clear();
    // Needed between clear and flush: the visit to b.example left a save pending, and the flush
    // would otherwise write an empty object where the file was deleted.
    history->cancelPendingSave();
    history->flush();
    EXPECT_FALSE(std::filesystem::exists(file()));
}

TEST_F(HistoryFixture, ClearBeforeTheFileIsReadDropsWhatItHeld)
{
    writeEntries(3);
    History history(file(), time, &log.alerts);
    // The file may not have been read yet. Its three entries must not appear once loading ends,
    // while the visit recorded after the clear has to stay.
    history.clear();
    history.recordVisit("https://after.example/", "After", ordinary);
    test::waitForLoad(history);
    EXPECT_EQ(history.size(), 1u);
    history.flush();
    EXPECT_EQ(test::fileJson(file()).size(), 1u);
}

TEST_F(HistoryFixture, QuitFlushKeepsTheLastVisits)
{
    {
        auto history = open();
        history->recordVisit("https://last.example/", "Last", ordinary);
        // The clock has not moved, so it is the flush and not the delay that writes this visit.
        history->flush();
        EXPECT_FALSE(history->savePending());
        EXPECT_EQ(test::fileJson(file()).size(), 1u);
        history->recordVisit("https://later.example/", "Later", ordinary);
        // Going away without a flush still writes the pending visit.
    }
    EXPECT_EQ(test::fileJson(file()).size(), 2u);
}

TEST_F(HistoryFixture, QuitFlushWaitsForAFileStillBeingRead)
{
    writeEntries(50);
    {
        History history(file(), time, &log.alerts);
        history.recordVisit("https://quick.example/", "Quick", ordinary);
        // Called without waiting for the load. The flush has to finish loading before it writes;
        // writing the single visit at once would lose the 50 entries in the file.
        history.flush();
        EXPECT_TRUE(history.isLoaded());
    }
    EXPECT_EQ(test::fileJson(file()).size(), 51u);
}

TEST_F(HistoryFixture, SearchRanksAndLimits)
{
    auto history = open();
    history->recordVisit("https://docs.example/guide", "Guide to everything", ordinary);
    history->recordVisit("https://guide.example/", "Home", ordinary);
    history->recordVisit("https://guide.example/", "Home", ordinary);
    history->recordVisit("https://other.example/", "A travel guidebook", ordinary);
    history->recordVisit("https://unrelated.example/", "Nothing", ordinary);

    auto results = history->search("guide", 12);
    // For two visits guide.example gets about 3.5 * 2.58, or 9.0. The other two match at the start
    // of a title word with one visit each, 3 * 2.
    ASSERT_EQ(results.size(), 3u);
    // Address start with two visits first; then two title word starts of equal score, in
    // the order they were first visited.
    EXPECT_EQ(results[0].url, "https://guide.example/");
    EXPECT_EQ(results[1].url, "https://docs.example/guide");
    EXPECT_EQ(results[2].url, "https://other.example/");
    EXPECT_EQ(history->search("guide", 1).size(), 1u);
    EXPECT_TRUE(history->search("guide", 0).empty());
    // Every word must match in the same entry: "nothing" occurs only in the unrelated page, which
    // lacks "guide".
    EXPECT_TRUE(history->search("guide nothing", 12).empty());
    // A query without words finds nothing, not everything.
    EXPECT_TRUE(history->search("   ", 12).empty());
    EXPECT_TRUE(history->search("", 12).empty());
}

// Most addresses are kept as they are for matching, the others folded; both must match
// alike, before and after a visit changes the title.
TEST_F(HistoryFixture, SearchMatchesAddressesWithCapitalsAndMarks)
{
    dir.write("history.json", R"({"https://Example.ORG/Caf\u00e9":{"url":"https://Example.ORG/Caf\u00e9","title":"One",)"
                              R"("visits":1,"last":0},"https://www.plain.example/cafe":{"url":"https://www.plain.example/cafe",)"
                              R"("title":"Two","visits":1,"last":0}})");
    auto history = open();
    history->recordVisit("http://CAFE.example/", "Three", ordinary);
    // Replaces the title "Two" of a loaded entry; the search for "deux" below depends on it.
    history->recordVisit("https://www.plain.example/cafe", "Deux", ordinary);

    auto urls = [&](std::string_view query) {
        std::vector<std::string> found;
        for (const auto& entry : history->search(query, 12))
            found.push_back(entry.url);
        // Sorted by address, because these checks are about which entries match and not about
        // their rank.
        std::sort(found.begin(), found.end());
        return found;
    };
    EXPECT_EQ(urls("CAFÉ"), (std::vector<std::string>{"http://CAFE.example/", "https://Example.ORG/Caf\u00e9",
                                                      "https://www.plain.example/cafe"}));
    EXPECT_EQ(urls("example.org/caf"), std::vector<std::string>{"https://Example.ORG/Caf\u00e9"});
    // "www." is not part of the address as matched, but the rest of it is.
    EXPECT_TRUE(urls("www").empty());
    EXPECT_EQ(urls("plain.example deux"), std::vector<std::string>{"https://www.plain.example/cafe"});
    // Matching uses folded text, but the entry comes back with its title as stored.
    EXPECT_EQ(history->search("example.org", 1).at(0).title, "One");
}

// A page whose title keeps changing is found by its latest title only, and the other
// entries stay searchable however often the store tidies what titles leave behind.
TEST_F(HistoryFixture, SearchFollowsTitlesThatKeepChanging)
{
    auto history = open();
    // Makes every title more than 200 bytes long, so the 2000 titles of the chat page leave some
    // 400000 bytes of outdated text to tidy.
    const std::string padding(200, 'x');
    // Odd numbers give Alpha and even ones Beta. The last title is number 1999, so "beta" must
    // find nothing in the end.
    auto chatTitle = [&](int i) { return (i % 2 ? "Alpha " : "Beta ") + std::to_string(i) + padding; };
    history->recordVisit("https://chat.example/", chatTitle(0), ordinary);
    history->recordVisit("https://steady.example/", "Gamma reference", ordinary);
    for (int i = 1; i < 2000; ++i)
        history->recordVisit("https://chat.example/", chatTitle(i), ordinary);
    // Added after all the title changes, to show that new entries are still stored and found
    // properly then.
    history->recordVisit("https://late.example/", "Delta", ordinary);

    auto titles = [&](std::string_view query) {
        std::vector<std::string> found;
        for (const auto& entry : history->search(query, 12))
            found.push_back(entry.title.substr(0, entry.title.find('x')));
        return found;
    };
    EXPECT_EQ(titles("alpha"), std::vector<std::string>{"Alpha 1999"});
    EXPECT_TRUE(titles("beta").empty());
    EXPECT_EQ(titles("1999"), std::vector<std::string>{"Alpha 1999"});
    EXPECT_EQ(titles("gamma"), std::vector<std::string>{"Gamma reference"});
    EXPECT_EQ(titles("steady.example"), std::vector<std::string>{"Gamma reference"});
    EXPECT_EQ(titles("chat.example"), std::vector<std::string>{"Alpha 1999"});
    EXPECT_EQ(titles("delta"), std::vector<std::string>{"Delta"});
}

// Typing narrows the last search; anything that changes what entries say starts afresh.
TEST_F(HistoryFixture, SearchWhileTypingFindsWhatAFreshSearchFinds)
{
    auto history = open();
    history->recordVisit("https://docs.example/", "Reference docs", ordinary);
    history->recordVisit("https://dogs.example/", "Dog pictures", ordinary);
    auto urls = [&](const char* q) {
        std::vector<std::string> out;
        for (const auto& e : history->search(q, 10))
            out.push_back(e.url);
        std::sort(out.begin(), out.end());
        return out;
    };
    using List = std::vector<std::string>;
    EXPECT_EQ(urls("do"), (List{"https://docs.example/", "https://dogs.example/"}));
    EXPECT_EQ(urls("doc"), (List{"https://docs.example/"}));
    // "doct" extends "doc", but this page was not among the results for "doc", so narrowing those
    // would miss it.
    history->recordVisit("https://doctor.example/", "Find a doctor", ordinary);
    EXPECT_EQ(urls("doct"), (List{"https://doctor.example/"})) << "a new visit is searched too";
    EXPECT_EQ(urls("do"), (List{"https://docs.example/", "https://doctor.example/", "https://dogs.example/"}))
        << "a shorter query searches everything again";
    EXPECT_EQ(urls("do pic"), (List{"https://dogs.example/"}));
    // Changes an entry that "do pic" did not match. The longer query "do pict" must now find it,
    // so the earlier results cannot be reused.
    history->recordVisit("https://docs.example/", "Reference pictures", ordinary);
    EXPECT_EQ(urls("do pict"), (List{"https://docs.example/", "https://dogs.example/"})) << "a new title is searched";
    history->clear();
    // The query extends the last one once more, but the entries found then no longer exist.
    EXPECT_TRUE(urls("do pictu").empty());
}

// Any sequence of queries, typed, deleted or replaced, finds what a fresh search finds.
TEST_F(HistoryFixture, NarrowedSearchesMatchFreshOnes)
{
    auto typed = open();
    const char* words[] = {"alpha", "beta", "gamma", "delta", "alps", "bet", "gam", "Ärger", "arg"};
    // A small generator with a fixed start value, so a failing step comes up again on the next
    // run. Unsigned arithmetic wraps by definition, and the result is taken from the upper bits.
    unsigned seed = 7;
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int i = 0; i < 120; ++i) {
        std::string title = std::string(words[next(9)]) + " " + words[next(9)];
        typed->recordVisit("https://h" + std::to_string(i) + ".test/" + words[next(9)], title, ordinary);
    }
    auto urls = [](const std::vector<History::Entry>& entries) {
        std::vector<std::string> out;
        for (const auto& e : entries)
            out.push_back(e.url);
        return out;
    };
    std::string q;
    for (int step = 0; step < 400; ++step) {
        // Four ways a query changes: one more character, which may be a space, one deleted, the
        // whole text replaced, or another word added. Only the first and the last extend the query
        // before.
        switch (next(4)) {
        case 0:
            q += static_cast<char>("abdeglmprt a"[next(12)]);
            break;
        case 1:
            if (!q.empty())
                q.pop_back();
            break;
        case 2:
            q = words[next(9)];
            break;
        default:
            q += std::string(" ") + words[next(9)];
        }
        // The limit lies above the 128 entries there can be, 120 from the start and 8 added along
        // the way, so it cuts no result.
        auto got = urls(typed->search(q, 500));
        // A query that no later one contains makes the next search start from every entry.
        (void)typed->search("qqqqzz", 1);
        // The lists are not sorted first, so a narrowed search must also rank its entries as the
        // fresh one does.
        EXPECT_EQ(got, urls(typed->search(q, 500))) << "query \"" << q << "\" at step " << step;
        // Adds an entry between two queries now and then, so that results kept from before it have
        // to be given up.
        if (step % 50 == 0)
            typed->recordVisit("https://late" + std::to_string(step) + ".test/", "alpha late", ordinary);
    }
}

TEST_F(HistoryFixture, ClearingFromSettingsSaysWhenTheFileCouldNotBeErased)
{
    auto history = open();
    history->recordVisit("https://a.example/", "A", ordinary);
    time.advance(History::saveDelay);
    history->flush();
    // The outer optional tells whether the callback has run, the inner one holds the error if
    // there was one. A single optional could not tell success from no answer yet.
    std::optional<std::optional<Error>> answer;
    history->clear([&](std::optional<Error> error) { answer = error; });
    // The answer arrives through the main loop, which has to run until then.
    ASSERT_TRUE(test::runMainLoopUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(*answer);
    EXPECT_FALSE(std::filesystem::exists(file()));

    // A history path that is a folder holding a file can be neither deleted nor written.
    std::filesystem::create_directories(file());
    dir.write("history.json/kept", "x");
    // Without this the wait below would end at once on the first answer.
    answer.reset();
    history->clear([&](std::optional<Error> error) { answer = error; });
    ASSERT_TRUE(test::runMainLoopUntil([&] { return answer.has_value(); }));
    EXPECT_TRUE(*answer);
    EXPECT_EQ(history->size(), 0u);
}
