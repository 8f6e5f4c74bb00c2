/*
 * Checks which tabs are offered for closing and with what reason, how archiving them can be
 * undone, and which AI rows the palette shows. The tabs get a last-used time counted back from a
 * fixed moment, and the same moment is passed to findFinishedTabs, so the idle limits can be
 * tested to the second. The palette test fills in the hooks step by step and watches the rows
 * change.
 */
#include "../model/BrowserFixture.h"

#include "tabtools/CloseDone.h"

#include <gtest/gtest.h>

using namespace vimek;
using namespace vimek::test;

namespace {

class CloseDone : public BrowserFixture {
protected:
    // A tab last used `idle` seconds before `now`.
    Tab& add(const std::string& url, double idle, const std::string& title = "")
    {
        TabRecord r = record(b->activeSpaceID(), url);
        r.title = title;
        // A larger idle value means an older tab: with idle 3600 it was last used exactly one hour
        // before now.
        r.lastActive = Date { now.seconds - idle };
        return b->openTab(b->makeTab(r));
    }
    // Returns the reasons alone, in the order the picks come, so tests that compare the whole list
    // also fix that order.
    std::vector<std::string> whys() const
    {
        std::vector<std::string> out;
        for (const auto& pick : findFinishedTabs(*b, now))
            out.push_back(pick.why);
        return out;
    }

    Date now { 800000000 };
    std::shared_ptr<Browser> b = open();
};

} // namespace

// The limits are exclusive: a search is offered after 3601 s but not at 3600, and another page
// after 259201 s but not at 259200, which is 3 times 86400. A search idle for five days meets both
// rules and gets the search reason. A search site's other pages do not count as searches, and a
// blank tab needs no idle time.
TEST_F(CloseDone, each_rule_at_its_edge)
{
    struct Case {
        const char* url;
        double idle;
        std::vector<std::string> whys;
    };
    for (const Case& c : std::vector<Case> {
             { "https://www.google.com/search?q=x", 3600, {} },
             { "https://www.google.com/search?q=x", 3601, { "A search you've moved on from" } },
             { "https://duckduckgo.com/?q=x", 3601, { "A search you've moved on from" } },
             { "https://duckduckgo.com/about", 3601, {} },
             { "https://www.perplexity.ai/search/abc", 7200, { "A search you've moved on from" } },
             { "https://www.google.com/search?q=x", 5 * 86400, { "A search you've moved on from" } },
             { "https://site.test/", 259200, {} },
             { "https://site.test/", 259201, { "Not opened for 3 days" } },
             { "about:blank", 0, { "Empty tab" } },
         }) {
        // A new window for each row, so tabs from earlier rows cannot turn up as picks or copies.
        b = open();
        Tab& keep = add("https://current.test/", 0);
        // The tab under test must not be the current one, since the current tab is not offered.
        b->selectTab(keep);
        add(c.url, c.idle);
        EXPECT_EQ(whys(), c.whys) << c.url << " idle " << c.idle;
    }
}

TEST_F(CloseDone, copies_name_the_most_recent_one)
{
    Tab& current = add("https://current.test/", 0);
    b->selectTab(current);
    add("https://dup.test/", 30, "Older copy");
    add("https://dup.test/", 10, "Newest copy of a page with a very long title indeed");
    add("https://dup.test/", 20, "Middle copy");
    add("about:blank", 50);
    add("about:blank", 40);
    // The copy used 10 s ago is the one to keep, so the other two name it, with its title cut to
    // 30 characters. An untitled blank tab is called "New Tab".
    const std::string same = "Same page as \u201CNewest copy of a page with a v\u201D";
    EXPECT_EQ(whys(), (std::vector<std::string> { same, same, "Empty tab", "Same page as \u201CNew Tab\u201D" }));
}

// Each tab here is blank, which would otherwise be reason enough at any idle time. What spares
// them is being current, pinned, owned by an agent or in another space.
TEST_F(CloseDone, tabs_in_use_are_never_offered)
{
    Tab& current = add("about:blank", 0);
    b->selectTab(current);
    TabRecord pinned = record(b->activeSpaceID(), "about:blank", true);
    b->openTab(b->makeTab(pinned));
    add("about:blank", 5).setAgentOwned(true);
    Uuid here = b->activeSpaceID();
    b->addSpace("Other");
    TabRecord elsewhere = record(b->spaces().back().id, "about:blank");
    b->openTab(b->makeTab(elsewhere));
    // Makes the first space and its tab current again, whatever adding a space and opening a tab
    // there selected.
    b->selectSpace(here);
    b->selectTab(current);
    EXPECT_EQ(whys(), std::vector<std::string> {});
}

TEST_F(CloseDone, archived_tabs_come_back_with_undo)
{
    Tab& current = add("https://current.test/", 0);
    b->selectTab(current);
    // Copies the ids instead of keeping references, since the tabs are about to be archived.
    Uuid a = add("https://a.test/", 300000).record().id;
    Uuid c = add("https://c.test/", 400000).record().id;
    archiveFinishedTabs(*b, { a, c, a });
    EXPECT_EQ(b->toast(), std::optional<std::string>("Archived 2 tabs")) << "a tab named twice is archived once";
    EXPECT_EQ(b->tabs().size(), 1u);
    b->toastAction()->run();
    EXPECT_EQ(b->tabs().size(), 3u);
    EXPECT_EQ(b->activeTab(), &current) << "restored tabs do not become current";
    archiveFinishedTabs(*b, { b->tabs().back()->record().id });
    EXPECT_EQ(b->toast(), std::optional<std::string>("Archived 1 tab"));
}

TEST_F(CloseDone, ai_rows_follow_what_is_set_up)
{
    AIPaletteHooks hooks;
    bool ai = false;
    std::vector<std::string> ran;
    // The hooks capture by reference, so changing ai below takes effect the next time the rows are
    // built.
    hooks.aiAvailable = [&] { return ai; };
    hooks.showCloseDone = [&](Browser&) { ran.push_back("closedone"); };
    hooks.askAboutSpace = [&](Browser&) { ran.push_back("space"); };
    hooks.askAI = [&](Browser&, const std::string& text) { ran.push_back(text); };
    auto ids = [&](Browser& w) {
        std::vector<std::string> out;
        for (const auto& a : aiPaletteActions(w, hooks))
            out.push_back(a.id);
        return out;
    };
    using Ids = std::vector<std::string>;
    EXPECT_EQ(ids(*b), (Ids { "closedone" })) << "AI off; the agent log is not built";
    ai = true;
    EXPECT_EQ(ids(*b), (Ids { "closedone", "askspace" })) << "no current tab: nothing to summarise";
    b->selectTab(add("https://page.test/", 0));
    EXPECT_EQ(ids(*b), (Ids { "closedone", "askspace", "summarize" }));
    // AI is still on at this point; the private window alone removes the AI rows.
    auto privateWindow = open(Privacy::Private);
    EXPECT_EQ(ids(*privateWindow), (Ids { "closedone" }));

    // The goal is 60 characters long and the row shows the first 50.
    hooks.runningAgentGoal = [](Browser&) { return std::optional<std::string>(std::string(60, 'g')); };
    hooks.stopAgent = [&](Browser&) { ran.push_back("stop"); };
    auto rows = aiPaletteActions(*b, hooks);
    ASSERT_EQ(rows.back().id, "agentstop");
    EXPECT_EQ(rows.back().sub, std::string(50, 'g'));
    // Runs the rows in the order shown, which ties each row to its hook. The summary row has no
    // hook of its own: it sends "/summarize" through askAI.
    for (auto& row : rows)
        row.run();
    EXPECT_EQ(ran, (Ids { "closedone", "space", "/summarize", "stop" }));
}
