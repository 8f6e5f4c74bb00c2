/*
 * Tests the search behind the archive list at two levels. The matching and naming tests pass
 * hand-built records straight to the free functions, so they need no window. The list tests open a
 * Browser, archive or close numbered tabs in it, and compare the addresses that come back, which
 * pins down order and length as well as membership.
 */
#include "../model/BrowserFixture.h"

#include "sidebar/ArchiveSearch.h"

using namespace vimek;
using namespace vimek::test;

namespace {

// Leaving out the custom title keeps it nullopt, so the page title is then what gets searched and
// shown.
TabRecord named(const std::string& url, const std::string& title, std::optional<std::string> custom = std::nullopt)
{
    TabRecord r;
    r.id = Uuid::random();
    r.url = url;
    r.title = title;
    r.customTitle = std::move(custom);
    return r;
}

} // namespace

TEST(ArchiveSearch, a_record_matches_by_its_name_or_address_in_any_case)
{
    TabRecord renamed = named("https://mail.example/inbox", "Inbox (3) - Mail", "Letters");
    // The host holds an upper-case accented letter, so the query "école" matches only if case
    // folding goes beyond ASCII.
    TabRecord plain = named("https://ÉCOLE.example/Cours", "Cours de Physique");
    struct Case {
        // Points at the two records above, which have to outlive the table.
        const TabRecord* record;
        const char* query;
        bool matches;
    };
    const Case cases[] = {
        {&renamed, "", true},
        {&renamed, "letters", true},
        {&renamed, "LETT", true},
        {&renamed, "mail.example", true},
        {&renamed, "/INBOX", true}, // the address
        {&renamed, "(3)", false},      // the page's own title is not searched under a custom one
        {&plain, "physique", true},
        {&plain, "école", true},
        {&plain, "cours de", true},
        {&plain, " cours", false}, // no trimming
        {&plain, "chemistry", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(archiveSearchMatches(*c.record, c.query), c.matches) << c.record->title << " / " << c.query;
}

TEST(ArchiveSearch, rows_are_named_by_custom_title_title_or_host)
{
    EXPECT_EQ(archiveRowName(named("https://a.example/", "Page", "Mine")), "Mine");
    EXPECT_EQ(archiveRowName(named("https://a.example/", "Page")), "Page");
    EXPECT_EQ(archiveRowName(named("https://www.a.example/x", "")), "a.example");
    EXPECT_EQ(archiveRowLabel(named("https://a.example/", "Page", "Mine")), "Restore Mine");
    EXPECT_EQ(archiveEmptyNote(""), "Nothing archived yet");
    EXPECT_EQ(archiveEmptyNote("x"), "No match");
}

class ArchiveLists : public BrowserFixture {
protected:
    std::shared_ptr<Browser> b = open();
};

TEST_F(ArchiveLists, archived_newest_first_and_only_the_last_eight_closed)
{
    // Archived in the order 0, 1, 2 and expected back as 2, 1, 0.
    for (int i = 0; i < 3; ++i) {
        Tab& t = b->openTab(b->makeTab(record(b->activeSpaceID(), "https://archived" + std::to_string(i) + ".example/")));
        b->archiveTab(t);
    }
    // Twelve closings against a limit of eight leave closed4 to closed11. Unlike the archive, this
    // list runs from the oldest to the newest.
    for (int i = 0; i < 12; ++i) {
        Tab& t = b->openTab(b->makeTab(record(b->activeSpaceID(), "https://closed" + std::to_string(i) + ".example/")));
        b->closeTab(&t);
    }
    auto urls = [](const std::vector<TabRecord>& records) {
        std::vector<std::string> out;
        for (const auto& r : records)
            out.push_back(r.url);
        return out;
    };
    EXPECT_EQ(urls(archivedMatches(*b, "")), (std::vector<std::string>{"https://archived2.example/",
                                                 "https://archived1.example/", "https://archived0.example/"}));
    auto closed = urls(recentlyClosedMatches(*b, ""));
    ASSERT_EQ(closed.size(), 8u);
    EXPECT_EQ(closed.front(), "https://closed4.example/");
    EXPECT_EQ(closed.back(), "https://closed11.example/");
    // The limit applies before the query, so a search cannot bring back a tab that has dropped out
    // of the eight.
    EXPECT_TRUE(recentlyClosedMatches(*b, "closed3.").empty()); // older than the eight
    EXPECT_EQ(urls(recentlyClosedMatches(*b, "CLOSED10")), std::vector<std::string>{"https://closed10.example/"});
}
