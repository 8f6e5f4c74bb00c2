/*
 * Follows tidying from loose tabs to folders and back: the numbered list for the model, the
 * reading of its reply, the fallback to grouping by site, the preview, and undo. tidyTabs asks the
 * model or groups by site, and hands its proposal to showPreview without making folders.
 * makeTidyFolders applies a list of groups and records how to reverse it, and undoTidy uses that
 * record. The running flag and the undo record are shared by all windows, so the fixture resets
 * them around each test.
 */
#include "../model/BrowserFixture.h"

#include "tabtools/TabLines.h"
#include "tabtools/TidyTabs.h"

#include <gtest/gtest.h>

using namespace vimek;
using namespace vimek::test;

namespace {

// A window with loose tabs, and a model whose reply the test gives when it likes.
class TidyTabs : public BrowserFixture {
protected:
    // Runs after b has been opened, so a run or undo record left by an earlier test is gone before
    // the test body starts.
    TidyTabs() { resetTidyState(); }
    ~TidyTabs() override { resetTidyState(); }

    Tab& add(const std::string& url, const std::string& title = "")
    {
        TabRecord r = record(b->activeSpaceID(), url);
        r.title = title;
        return b->openTab(b->makeTab(r));
    }
    std::vector<Uuid> ids(const std::vector<Tab*>& tabs) const
    {
        std::vector<Uuid> out;
        for (Tab* t : tabs)
            out.push_back(t->record().id);
        return out;
    }
    TidyServices services(bool ai)
    {
        TidyServices s;
        s.aiUsable = ai;
        s.complete = [this](const std::string& system, const std::string& user,
                         std::function<void(Result<std::string>)> done) {
            asked.push_back({ system, user });
            pending = std::move(done);
            return AICall();
        };
        // Keeps the proposal instead of showing it. The groups arrive by value and are moved into
        // shown.
        s.showPreview = [this](Browser&, std::vector<TidyGroup> groups, const std::string& how, size_t loose) {
            shown = std::move(groups);
            shownHow = how;
            shownLoose = loose;
        };
        return s;
    }
    // Looks at the active space only, so a test has to be in the right space before it relies on
    // this list.
    std::vector<std::string> folderNames() const
    {
        std::vector<std::string> names;
        for (const auto& f : b->activeFolders())
            names.push_back(f.name);
        return names;
    }

    std::shared_ptr<Browser> b = open();
    std::vector<std::pair<std::string, std::string>> asked;
    std::function<void(Result<std::string>)> pending;
    // Empty until a preview is asked for, which tells "no preview yet" apart from a preview
    // without groups.
    std::optional<std::vector<TidyGroup>> shown;
    std::string shownHow;
    size_t shownLoose = 0;
};

} // namespace

// A group keeps tabs that exist and are not yet taken, and needs two of them. [1,2,2,9] gives tabs
// 1 and 2. In the second reply A takes tab 3 and is dropped for being alone, but 3 stays taken, so
// B is left with 4 and goes too. 2.0 counts as a whole number, while 1e300, -1 and 2.5 do not.
// Blank names drop the group, and long ones are cut to 40 characters.
TEST_F(TidyTabs, a_reply_gives_named_folders_of_two_or_more_unused_tabs)
{
    std::vector<Tab*> tabs;
    for (int i = 0; i < 5; ++i)
        tabs.push_back(&add("https://t" + std::to_string(i) + ".test/"));
    auto t = ids(tabs);
    struct Case {
        const char* reply;
        std::vector<TidyGroup> groups;
    };
    for (const Case& c : std::vector<Case> {
             { R"(Sure! {"folders":[{"name":"  Work  ","tabs":[1,2,2,9]}]} Hope that helps.)",
                 { { "Work", { t[0], t[1] } } } },
             { R"({"folders":[{"name":"A","tabs":[3]},{"name":"B","tabs":[3,4]}]})", {} },
             { R"({"folders":[{"name":"A","tabs":"1,2"}]})", {} },
             { R"({"folders":[{"name":"Whole","tabs":[2.0,3]},{"name":"Odd","tabs":[1e300,-1,2.5,4]}]})",
                 { { "Whole", { t[1], t[2] } } } },
             { R"({"folders":[{"name":"   ","tabs":[1,2]}]})", {} },
             { R"({"folders":[{"name":"0123456789012345678901234567890123456789extra","tabs":[1,2]}]})",
                 { { "0123456789012345678901234567890123456789", { t[0], t[1] } } } },
         }) {
        // A readable reply without usable groups gives an empty list, not a missing value.
        auto groups = parseTidyFolders(c.reply, t);
        ASSERT_TRUE(groups.has_value()) << c.reply;
        EXPECT_EQ(*groups, c.groups) << c.reply;
    }
    // These give no value at all: braces are missing or in the wrong order, folders is not a list,
    // or the text between the braces is not JSON.
    for (const char* unreadable : { "no braces at all", "} backwards {", R"({"folders": 3})", "{not json}" })
        EXPECT_FALSE(parseTidyFolders(unreadable, t).has_value()) << unreadable;
}

// Takes the part just before the public ending, so "co.uk" and "com.au" are dropped as a whole and
// subdomains do not count. A host of one word is used as it is, and an address without a host
// gives an empty name. The name is lowered first and then gets one capital, hence "Github".
TEST_F(TidyTabs, site_folders_are_named_for_the_site_without_its_country_code)
{
    struct Case {
        const char* url;
        const char* name;
    };
    for (const Case& c :
        std::vector<Case> { { "https://news.shop.co.uk/a", "Shop" }, { "https://docs.shop.com/", "Shop" },
            { "https://shop.com/", "Shop" }, { "https://shop.com.au/", "Shop" }, { "http://intranet/", "Intranet" },
            { "https://mail.shop.io/", "Shop" }, { "about:blank", "" }, { "https://www.GitHub.com/x", "Github" } }) {
        EXPECT_EQ(siteFolderName(c.url), c.name) << c.url;
    }
}

TEST_F(TidyTabs, the_tab_list_numbers_tabs_and_cuts_long_titles_by_characters)
{
    Tab& long_ = add("https://long.test/", std::string(100, 'x'));
    Tab& hostless = add("about:blank", "Blank");
    // The index counts from 0, the printed number from 1.
    EXPECT_EQ(numberedTabLine(0, long_, 90), "1. " + std::string(90, 'x') + " (long.test)");
    EXPECT_EQ(numberedTabLine(2, hostless, 90), "3. Blank ()");
    // Each é takes two bytes in UTF-8. A cut after three bytes would fall inside the second one,
    // while a cut after three characters keeps six bytes.
    Tab& accents = add("https://e.test/", "ééééé");
    EXPECT_EQ(numberedTabLine(0, accents, 3), "1. ééé (e.test)") << "a cut never splits a character";
}

TEST_F(TidyTabs, too_few_loose_tabs_say_so_and_a_busy_run_is_ignored)
{
    add("https://a.test/");
    add("https://b.test/");
    // A third tab that does not help: pinned tabs are not loose, so the count stays at two and the
    // model is not asked.
    b->openTab(b->makeTab(record(b->activeSpaceID(), "https://pinned.test/", true)));
    tidyTabs(*b, services(true));
    EXPECT_EQ(b->toast(), std::optional<std::string>("Not enough loose tabs to tidy up."));
    EXPECT_TRUE(asked.empty());

    // Three loose tabs are enough. They have no titles, so their lines show the host in the
    // title's place.
    add("https://c.test/");
    tidyTabs(*b, services(true));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, tidySystemPrompt);
    EXPECT_EQ(asked[0].second, "1. a.test (a.test)\n2. b.test (b.test)\n3. c.test (c.test)");
    EXPECT_EQ(b->toast(), std::optional<std::string>("Grouping your tabs with AI…"));
    EXPECT_TRUE(tidyRunning());
    tidyTabs(*b, services(true));
    EXPECT_EQ(asked.size(), 1u) << "one run at a time";
}

TEST_F(TidyTabs, a_failed_or_empty_model_answer_falls_back_to_sites)
{
    for (const char* url :
        { "https://a.shop.test/1", "https://b.shop.test/2", "https://other.test/", "https://c.shop.test/3" })
        add(url);
    tidyTabs(*b, services(true));
    ASSERT_TRUE(pending);
    // The failure is not shown as an error; the run goes on with site grouping and still ends in a
    // preview.
    pending(fail("offline"));
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shownHow, "by site");
    // Counts all loose tabs the run started from, including the one on other.test that found no
    // group.
    EXPECT_EQ(shownLoose, 4u);
    ASSERT_EQ(shown->size(), 1u);
    EXPECT_EQ((*shown)[0].name, "Shop");
    EXPECT_EQ((*shown)[0].tabs.size(), 3u);
    EXPECT_FALSE(tidyRunning());
}

TEST_F(TidyTabs, tabs_closed_while_the_model_thinks_leave_the_proposal)
{
    std::vector<Tab*> tabs;
    for (int i = 0; i < 4; ++i)
        tabs.push_back(&add("https://t" + std::to_string(i) + ".test/"));
    // Taken while the tab is open, to compare with the proposal later.
    Uuid kept = tabs[2]->record().id;
    tidyTabs(*b, services(true));
    // The model was asked about four tabs, and its numbers still refer to that list. "Gone"
    // therefore names a closed tab and tab 2, and ends with one tab. "Kept" loses tab 2 to it and
    // is left with tabs 3 and 4.
    b->closeTab(tabs[0]);
    pending(std::string(R"({"folders":[{"name":"Gone","tabs":[1,2]},{"name":"Kept","tabs":[2,3,4]}]})"));
    ASSERT_TRUE(shown.has_value());
    ASSERT_EQ(shown->size(), 1u) << "a folder left with one tab is dropped";
    EXPECT_EQ((*shown)[0].name, "Kept");
    EXPECT_EQ((*shown)[0].tabs.front(), kept) << "tab 2 went to the first folder, even though that one was dropped";
    EXPECT_EQ(shownHow, "with AI");
}

TEST_F(TidyTabs, applying_makes_folders_and_undo_puts_every_tab_back_in_the_tidied_window)
{
    std::vector<Tab*> tabs;
    for (int i = 0; i < 4; ++i)
        tabs.push_back(&add("https://t" + std::to_string(i) + ".test/"));
    // Applies the groups directly, without a model or preview, so the toast and the undo record
    // are the work of this call alone.
    makeTidyFolders(*b,
        { { "Work", { tabs[0]->record().id, tabs[1]->record().id } },
            { "Play", { tabs[2]->record().id, tabs[3]->record().id } } });
    EXPECT_EQ(folderNames(), (std::vector<std::string> { "Work", "Play" }));
    EXPECT_EQ(b->toast(), std::optional<std::string>("Tidied 4 tabs into 2 folders"));
    EXPECT_TRUE(looseTabs(*b).empty());
    ASSERT_TRUE(canUndoTidy());

    // Afterwards the user moves on: another space, and a tab dragged to another folder.
    Uuid tidiedSpace = b->activeSpaceID();
    auto folders = b->activeFolders();
    // Moves a tab from "Work" to "Play", so undo cannot rely on finding each folder as the tidy
    // left it.
    b->moveTabToFolder(*tabs[0], folders[1].id);
    b->addSpace("Elsewhere");
    b->selectSpace(b->spaces().back().id);
    // Opened last, so an undo that simply took the newest window would act on this one and show
    // its toast here.
    auto other = open();
    // Takes no window: the record itself has to hold the window and the space.
    undoTidy();
    EXPECT_EQ(b->activeSpaceID(), tidiedSpace) << "undo goes back to the tidied space";
    EXPECT_TRUE(folderNames().empty());
    // All four tabs are loose again, including the one moved by hand after the tidy.
    EXPECT_EQ(looseTabs(*b).size(), 4u);
    EXPECT_EQ(b->toast(), std::optional<std::string>("Put your tabs back."));
    EXPECT_FALSE(other->toast().has_value()) << "undo acts on the tidied window, not the front one";
    EXPECT_FALSE(canUndoTidy());
}

TEST_F(TidyTabs, a_second_tidy_replaces_the_undo_record)
{
    std::vector<Tab*> tabs;
    for (int i = 0; i < 4; ++i)
        tabs.push_back(&add("https://t" + std::to_string(i) + ".test/"));
    makeTidyFolders(*b, { { "First", { tabs[0]->record().id, tabs[1]->record().id } } });
    // The record holds one tidy, so from here the first one can no longer be undone.
    makeTidyFolders(*b, { { "Second", { tabs[2]->record().id, tabs[3]->record().id } } });
    undoTidy();
    EXPECT_EQ(folderNames(), (std::vector<std::string> { "First" }));
    // The record was used up by the call before, so this one finds nothing to do and "First"
    // stays.
    undoTidy();
    EXPECT_EQ(folderNames(), (std::vector<std::string> { "First" })) << "only the last tidy is undone";
    // Applying an empty list must not leave an undo that would do nothing.
    makeTidyFolders(*b, {});
    EXPECT_FALSE(canUndoTidy()) << "nothing applied, nothing recorded";
}
