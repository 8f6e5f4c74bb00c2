/*
 * These tests drive LibraryModel, which turns bookmarks, the reading list, history, downloads and
 * archived tabs into rows, menus and actions. The stores are real ones writing to a scratch folder
 * with a manual clock, while FakeLibraryHost plays the application around them. A test fills a
 * store or the host, reads rows from the model, runs an action on one, and then checks the stores
 * or the host's log of calls. The model's signals are counted where the number of redraws matters.
 */
#include "LibraryTestSupport.h"
#include "TempDir.h"

#include "library/Bookmarks.h"
#include "library/History.h"
#include "library/LibraryModel.h"
#include "library/ReadingList.h"
#include "platform/ManualTimeSource.h"

#include <gtest/gtest.h>

using namespace vimek;

namespace {

// Supplies the data a test puts in its fields and writes most requests to the log as a word and an
// argument, so tests can compare both calls and their order.
struct FakeLibraryHost : LibraryHost {
    std::vector<LibraryArchivedTab> archived;
    std::vector<LibraryDownload> items;
    // Stands for whether a front window exists. Without one, archive() is empty and toasts are not
    // logged.
    bool front = true;
    std::vector<std::string> log;
    // The index of the button that ask() presses. The default 1 is Cancel in the prompt for
    // clearing history, so a test has to choose clearing explicitly.
    int answer = 1;
    std::optional<PromptContent> asked;

    std::vector<LibraryArchivedTab> archive() const override { return front ? archived : std::vector<LibraryArchivedTab>{}; }
    void restoreArchived(const Uuid& id) override { log.push_back("restore " + id.string()); }
    void removeArchived(const Uuid& id) override { log.push_back("remove " + id.string()); }
    bool hasFrontWindow() const override { return front; }
    void openInFrontWindow(const std::string& url) override { log.push_back("open " + url); }
    void toast(const std::string& text) override
    {
        if (front)
            log.push_back("toast " + text);
    }
    void copyText(const std::string& text) override { log.push_back("copy " + text); }
    std::vector<LibraryDownload> downloads() const override { return items; }
    // Keeps only running downloads, then emits the signal, because the model learns of a change in
    // the host's data that way.
    void clearFinishedDownloads() override
    {
        std::erase_if(items, [](const LibraryDownload& d) { return d.state != LibraryDownloadState::Running; });
        changed().emit();
    }
    void openFile(const std::filesystem::path& file) override { log.push_back("file " + file.string()); }
    void showInFolder(const std::filesystem::path& file) override { log.push_back("reveal " + file.string()); }
    // Calls back before it returns, so a test can check the outcome right after the call that
    // asked. The prompt is kept for checking its text and buttons.
    void ask(PromptContent prompt, std::function<void(int)> done) override
    {
        asked = prompt;
        done(answer);
    }
};

// The order of the members matters: the stores need the folder and the clock, and the model needs
// the host and the stores. Being declared last, the model is also destroyed first, before what it
// refers to.
struct LibraryFixture : ::testing::Test {
    test::TempDir dir;
    ManualTimeSource time;
    test::AlertLog log;
    FakeLibraryHost host;
    Bookmarks bookmarks{dir / "bookmarks.json", &log.alerts};
    ReadingList reading{dir / "reading-list.json", time, &log.alerts};
    History history{dir / "history.json", time, &log.alerts};
    LibraryModel model{host, bookmarks, reading, history, LibrarySection::Bookmarks};

    // Each store is waited for, so that no test adds entries while a load is still under way.
    void SetUp() override
    {
        test::waitForLoad(bookmarks);
        test::waitForLoad(reading);
        test::waitForLoad(history);
    }

    // Goes through shownEntries(), so the current search applies; only() below uses entries(),
    // which ignores it.
    std::vector<std::string> titles(LibrarySection section) const
    {
        std::vector<std::string> out;
        for (auto& entry : model.shownEntries(section))
            out.push_back(entry.title);
        return out;
    }

    // Returns the first row with that title, so titles in a test should be unique within a
    // section. If none is found the test is marked as failed and goes on with an empty entry.
    LibraryEntry only(LibrarySection section, const std::string& title) const
    {
        for (auto& entry : model.entries(section))
            if (entry.title == title)
                return entry;
        ADD_FAILURE() << "no row " << title;
        return {};
    }

    // Writes each item as one string: "| " before a destructive one and " (disabled)" after one
    // that can't be chosen, as in "| Remove". The model stays in the given section afterwards,
    // which later steps of a test must allow for.
    std::vector<std::string> menuTitles(LibrarySection section, const std::string& title)
    {
        model.setSection(section);
        std::vector<std::string> out;
        for (auto& item : model.menu(only(section, title)))
            out.push_back((item.destructive ? "| " : "") + item.title + (item.enabled ? "" : " (disabled)"));
        return out;
    }
};

} // namespace

TEST(LibrarySectionNames, OnlyTheExactNamesGiveASection)
{
    for (auto section : librarySections)
        EXPECT_EQ(librarySectionNamed(librarySectionName(section)), section);
    // Near misses on purpose: a capital, a trailing space, a trailing newline. Names are neither
    // trimmed nor folded to one case.
    for (const char* other : {"Reading", "reading ", "", "downloads\n", "library"})
        EXPECT_FALSE(librarySectionNamed(other)) << other;
}

TEST(LibraryEntryText, HostLinesDropEveryWwwAndAddressesThatAreNoURLsOpenNothing)
{
    struct Case {
        const char* address;
        const char* line;
        bool url;
    };
    for (auto c : std::initializer_list<Case>{
             {"https://www.example.org/a", "example.org", true},
             {"https://shop.www.example.org/", "shop.example.org", true},
             {"https://example.org", "example.org", true},
             {"about:blank", "", true},
             {"not a url", "", false},
             {"", "", false},
         }) {
        EXPECT_EQ(libraryHostLine(c.address), c.line) << c.address;
        EXPECT_EQ(libraryURL(c.address).has_value(), c.url) << c.address;
    }
}

TEST(LibraryEntryText, QueriesAreTakenAsTypedAndCaseIsIgnored)
{
    LibraryEntry entry;
    entry.title = "Straße Map";
    entry.sub = "maps.example";
    entry.url = "https://maps.example/route?q=1";
    // One space matches because the title contains one, while two spaces below match nothing: the
    // query is not trimmed. "route?q" is found only in the address.
    for (const char* hit : {"straße", "MAP", " ", "maps.ex", "route?q"})
        EXPECT_TRUE(entry.matches(hit)) << hit;
    for (const char* miss : {"  ", "route ", "atlas"})
        EXPECT_FALSE(entry.matches(miss)) << miss;
    LibraryEntry noURL;
    noURL.title = entry.title;
    noURL.sub = entry.sub;
    EXPECT_FALSE(noURL.matches("route"));
}

TEST_F(LibraryFixture, HistoryListsTheLatestFifteenHundredAndSearchStaysInsideThem)
{
    for (int i = 0; i < 2000; ++i) {
        // The clock moves on before each visit, so no two share a time and the newest-first order
        // is definite.
        time.advance(1);
        history.recordVisit("https://site" + std::to_string(i) + ".example/", "Page " + std::to_string(i), WindowKind::Ordinary);
    }
    auto rows = model.entries(LibrarySection::History);
    ASSERT_EQ(rows.size(), 1500u);
    EXPECT_EQ(rows.front().title, "Page 1999");
    // Of pages 0 to 1999 the latest 1500 are 1999 down to 500.
    EXPECT_EQ(rows.back().title, "Page 500");
    // Page 499 is the newest one outside the limit. It is still in the store, so a search over the
    // whole history would find it.
    model.setQuery("Page 499");
    EXPECT_TRUE(model.shownEntries(LibrarySection::History).empty());
    model.setQuery("Page");
    EXPECT_EQ(model.counts()[static_cast<size_t>(LibrarySection::History)], 1500u);
}

TEST_F(LibraryFixture, DownloadsShowTheirStateAndClearKeepsRunningOnes)
{
    host.items = {
        {Uuid::random(), "big.iso", "/home/u/Downloads/big.iso", LibraryDownloadState::Running, 0.25},
        {Uuid::random(), "gone.zip", "/home/u/Downloads/gone.zip", LibraryDownloadState::Cancelled, {}},
        {Uuid::random(), "report.pdf", "/home/u/Papers/report.pdf", LibraryDownloadState::Done, {}},
        {Uuid::random(), "lost.bin", std::nullopt, LibraryDownloadState::Done, {}},
    };
    auto rows = model.entries(LibrarySection::Downloads);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].sub, "Downloading…");
    EXPECT_EQ(rows[0].progress, 0.25);
    // A path is known already, but an unfinished download offers no file to open.
    EXPECT_FALSE(rows[0].file);
    // A cancelled download is worded the same as a failed one.
    EXPECT_EQ(rows[1].sub, "Failed");
    // A finished download shows the name of the folder it is in; the last row has no path and
    // falls back to "Downloaded" and a general icon.
    EXPECT_EQ(rows[2].sub, "Papers");
    EXPECT_EQ(rows[2].file, std::filesystem::path("/home/u/Papers/report.pdf"));
    EXPECT_EQ(rows[2].icon, "doc");
    EXPECT_EQ(rows[3].sub, "Downloaded");
    EXPECT_EQ(rows[3].icon, "arrow.down.circle");

    model.setSection(LibrarySection::Downloads);
    model.setQuery("nothing like it");
    EXPECT_TRUE(model.shownEntries(LibrarySection::Downloads).empty());
    // Clearing is offered although the search hides every row, as it acts on all downloads and not
    // just those shown.
    EXPECT_TRUE(model.offersClearDownloads());
    model.clearFinishedDownloads();
    // Still empty because of the search, so the query has to be removed before the next line can
    // show that the running download was kept.
    EXPECT_EQ(titles(LibrarySection::Downloads).size(), 0u);
    model.setQuery("");
    EXPECT_EQ(titles(LibrarySection::Downloads), std::vector<std::string>{"big.iso"});
}

TEST_F(LibraryFixture, BookmarksAreListedDepthFirstWithoutFolders)
{
    Bookmark outer = Bookmark::folder("Outer");
    Bookmark inner = Bookmark::folder("Inner");
    inner.children->push_back(Bookmark::link("https://deep.example/", "Deep"));
    outer.children->push_back(inner);
    outer.children->push_back(Bookmark::link("https://after.example/", "After"));
    // The expected order follows each folder where it stands: First, then Deep from Inner, then
    // After from the rest of Outer, then Last. A folder gives no row of its own, so "Empty" leaves
    // no trace.
    bookmarks.setItems({Bookmark::link("https://first.example/", "First"), outer, Bookmark::folder("Empty"),
        Bookmark::link("https://last.example/", "Last")});
    EXPECT_EQ(titles(LibrarySection::Bookmarks), (std::vector<std::string>{"First", "Deep", "After", "Last"}));
}

TEST_F(LibraryFixture, TheArchiveShowsTheLastArchivedTabFirstAndNothingWithoutAWindow)
{
    // The host lists the oldest tab first and the model turns this round. The second tab has no
    // title, so its address is shown instead.
    host.archived = {{Uuid::random(), "https://old.example/", "Old", {}}, {Uuid::random(), "https://new.example/", "", {}}};
    EXPECT_EQ(titles(LibrarySection::Archive), (std::vector<std::string>{"https://new.example/", "Old"}));
    host.front = false;
    // Setting a field of the fake announces nothing, so the test emits the signal itself.
    host.changed().emit();
    EXPECT_TRUE(titles(LibrarySection::Archive).empty());
}

TEST_F(LibraryFixture, ReopeningAtASectionEmptiesTheSearchWhileTheSidebarKeepsIt)
{
    int changes = 0;
    model.selectionChanged().connect([&] { ++changes; });
    model.setQuery("news");
    model.setSection(LibrarySection::Reading);
    EXPECT_EQ(model.query(), "news");
    model.showNamed("not-a-section");
    EXPECT_EQ(model.section(), LibrarySection::Reading);
    model.showNamed("history");
    EXPECT_EQ(model.section(), LibrarySection::History);
    EXPECT_EQ(model.query(), "");
    // One change each for the query, the section and the jump to history, which alters both
    // section and query but signals once. The unknown name signals nothing.
    EXPECT_EQ(changes, 3);
}

TEST_F(LibraryFixture, EmptyStatesNameTheSearchOrTheSection)
{
    EXPECT_EQ(model.placeholder(), "Search Bookmarks");
    EXPECT_EQ(model.emptySymbol(), "book");
    EXPECT_EQ(model.emptyText(), "Pages you bookmark show up here.");
    model.setQuery("zebra ");
    EXPECT_EQ(model.emptySymbol(), "magnifyingglass");
    // The search is quoted exactly as typed, with its trailing space.
    EXPECT_EQ(model.emptyText(), "Nothing in Bookmarks matches “zebra ”.");
}

TEST_F(LibraryFixture, EachSectionsRowsOfferTheirOwnMenu)
{
    host.items = {{Uuid::random(), "done.pdf", "/d/Downloads/done.pdf", LibraryDownloadState::Done, {}},
        {Uuid::random(), "failed.pdf", std::nullopt, LibraryDownloadState::Failed, {}}};
    host.archived = {{Uuid::random(), "https://arch.example/", "Archived", {}}};
    reading.add("https://read.example/", "Later");
    bookmarks.add("https://mark.example/", "Marked");
    // This address is in the reading list too, so its bookmark's menu must leave out "Add to
    // Reading List".
    bookmarks.add("https://read.example/", "Marked and saved");
    history.recordVisit("https://seen.example/", "Seen", WindowKind::Ordinary);

    using V = std::vector<std::string>;
    EXPECT_EQ(menuTitles(LibrarySection::Downloads, "done.pdf"), (V{"Open", "Show in Folder"}));
    // A failed download has neither a file nor an address, so its one item is there but disabled.
    EXPECT_EQ(menuTitles(LibrarySection::Downloads, "failed.pdf"), (V{"Open in New Tab (disabled)"}));
    EXPECT_EQ(menuTitles(LibrarySection::Archive, "Archived"), (V{"Restore", "Copy Link", "| Remove"}));
    EXPECT_EQ(menuTitles(LibrarySection::Reading, "Later"), (V{"Open in New Tab", "Copy Link", "Mark as Read", "| Remove"}));
    EXPECT_EQ(menuTitles(LibrarySection::Bookmarks, "Marked"),
        (V{"Open in New Tab", "Copy Link", "Add to Reading List", "| Remove"}));
    EXPECT_EQ(menuTitles(LibrarySection::Bookmarks, "Marked and saved"), (V{"Open in New Tab", "Copy Link", "| Remove"}));
    EXPECT_EQ(menuTitles(LibrarySection::History, "Seen"), (V{"Open in New Tab", "Copy Link", "Add to Reading List"}));

    model.run(LibraryMenuItem::Action::AddToReadingList, only(LibrarySection::History, "Seen"));
    EXPECT_EQ(menuTitles(LibrarySection::History, "Seen"), (V{"Open in New Tab", "Copy Link"}));
    // menuTitles() left the model in History, so the section is set back before the action runs on
    // a reading-list row.
    model.setSection(LibrarySection::Reading);
    model.run(LibraryMenuItem::Action::ToggleRead, only(LibrarySection::Reading, "Later"));
    EXPECT_EQ(menuTitles(LibrarySection::Reading, "Later"), (V{"Open in New Tab", "Copy Link", "Mark as Unread", "| Remove"}));
    EXPECT_EQ(only(LibrarySection::Reading, "Later").icon, "circle");
    // Only the addition shows a toast; marking as read gives no message.
    EXPECT_EQ(host.log, (V{"toast Saved to Reading List"}));
}

TEST_F(LibraryFixture, OpeningARowMarksOnlyTheFirstUnreadMatchAndNeedsAWindow)
{
    reading.add("https://same.example/", "Older");
    // Adding the same address twice keeps both entries, as the unread count of 2 below confirms.
    reading.add("https://same.example/", "Newer");
    history.recordVisit("https://same.example/", "Same", WindowKind::Ordinary);

    host.front = false;
    // Without a window nothing can open, so the reading-list entry must not be marked as read
    // either.
    model.open(only(LibrarySection::History, "Same"));
    EXPECT_EQ(reading.unread(), 2);
    EXPECT_TRUE(host.log.empty());

    host.front = true;
    model.open(only(LibrarySection::History, "Same"));
    // Opening a history row marks a matching reading-list entry, but just the first in list order,
    // so the second stays unread.
    EXPECT_TRUE(reading.items()[0].read);
    EXPECT_FALSE(reading.items()[1].read);
    EXPECT_EQ(host.log, std::vector<std::string>{"open https://same.example/"});

    host.log.clear();
    host.archived = {{Uuid::random(), "https://arch.example/", "Archived", {}}};
    // An archived tab is restored by its id instead of having its address opened, hence "restore"
    // and not "open" in the log.
    model.open(only(LibrarySection::Archive, "Archived"));
    model.run(LibraryMenuItem::Action::Remove, only(LibrarySection::Archive, "Archived"));
    model.run(LibraryMenuItem::Action::CopyLink, only(LibrarySection::Archive, "Archived"));
    auto id = host.archived[0].id.string();
    EXPECT_EQ(host.log, (std::vector<std::string>{"restore " + id, "remove " + id, "copy https://arch.example/",
                            "toast Link copied"}));
}

TEST_F(LibraryFixture, ClearHistoryAsksAndOnlyTheFirstButtonClears)
{
    history.recordVisit("https://seen.example/", "Seen", WindowKind::Ordinary);
    model.setSection(LibrarySection::History);
    EXPECT_TRUE(model.offersClearHistory());
    int redraws = 0;
    // Connected after the visit is recorded, so only what follows is counted.
    model.contentChanged().connect([&] { ++redraws; });

    host.answer = 1;
    model.clearHistory();
    ASSERT_TRUE(host.asked);
    EXPECT_EQ(host.asked->title, "Clear all history?");
    EXPECT_EQ(host.asked->buttons, (std::vector<std::string>{"Clear History", "Cancel"}));
    EXPECT_EQ(host.asked->cancel, 1);
    EXPECT_TRUE(host.asked->destructive);
    // Button 1 is Cancel: the history keeps its entry and no redraw is asked for.
    EXPECT_EQ(history.size(), 1u);
    EXPECT_EQ(redraws, 0);

    model.setQuery("nothing");
    // Unlike clearing downloads, this is not offered while the search hides every row.
    EXPECT_FALSE(model.offersClearHistory());
    model.setQuery("");
    host.answer = 0;
    model.clearHistory();
    EXPECT_EQ(history.size(), 0u);
    // The single redraw comes from clearing; the two changes of the query in between add none to
    // the count.
    EXPECT_EQ(redraws, 1);
    EXPECT_FALSE(model.offersClearHistory());
    EXPECT_EQ(model.emptyText(), "Pages you visit show up here.");
}
