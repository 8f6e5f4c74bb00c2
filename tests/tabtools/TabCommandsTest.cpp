/*
 * Covers commands typed in plain words: the request sent to the model, and what its JSON reply
 * does to the window. Most tests skip the model and pass a reply straight to runTabCommandReply,
 * together with the tab ids taken from listed(). Those ids give the numbers in a reply their
 * meaning, so they have to be taken before tabs are opened, moved or closed.
 */
#include "../model/BrowserFixture.h"

#include "tabtools/TabCommands.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vimek;
using namespace vimek::test;

namespace {

class TabCommands : public BrowserFixture {
protected:
    Tab& add(const std::string& url, const std::string& title = "")
    {
        TabRecord r = record(b->activeSpaceID(), url);
        r.title = title;
        return b->openTab(b->makeTab(r));
    }
    // Rebuilds the numbering the model sees: number 1 is the first id here. Blank tabs are left
    // out, so a number may differ from the tab's place in the window.
    std::vector<Uuid> listed() const
    {
        std::vector<Uuid> ids;
        for (const auto& t : b->tabs())
            if (t->record().url.starts_with("http"))
                ids.push_back(t->record().id);
        return ids;
    }
    // The reply waits in pending until the test calls it, so the toast shown while the model works
    // can be checked first.
    TidyServices services(bool ai = true)
    {
        TidyServices s;
        s.aiUsable = ai;
        s.complete = [this](const std::string& system, const std::string& user,
                         std::function<void(Result<std::string>)> done) {
            asked.push_back({ system, user });
            pending = std::move(done);
            return AICall();
        };
        return s;
    }
    std::vector<std::string> urls() const
    {
        std::vector<std::string> out;
        for (const auto& t : b->tabs())
            out.push_back(t->record().url);
        return out;
    }

    std::shared_ptr<Browser> b = open();
    std::vector<std::pair<std::string, std::string>> asked;
    std::function<void(Result<std::string>)> pending;
};

} // namespace

TEST_F(TabCommands, the_request_lists_spaces_and_web_tabs_with_their_marks)
{
    // Kept so the test can return to the first space after adding "Work".
    Uuid home = b->activeSpaceID();
    Tab& alpha = add("https://a.test/", "Alpha");
    add("about:blank");
    b->addSpace("Work");
    TabRecord r = record(b->spaces().back().id, "https://w.test/");
    r.title = "Worky";
    Tab& work = b->openTab(b->makeTab(r));
    (void)work;
    // The marks depend on what is showing: Alpha has to be current in the active space to get
    // [current], while Worky gets its mark for lying in another space. The blank tab takes no
    // number, so Worky is 2.
    b->selectSpace(home);
    b->selectTab(alpha);
    startTabCommand("close the videos", *b, services());
    EXPECT_EQ(b->toast(), std::optional<std::string>("Working on it…"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, tabCommandSystemPrompt);
    EXPECT_EQ(asked[0].second,
        "Request: close the videos\n\nSpaces: " + b->spaces()[0].name
            + ", Work\n\nTabs:\n"
              "1. Alpha (a.test) [current]\n2. Worky (w.test) [space: Work]");
    // The provider's message is shown word for word, with nothing put in front of it.
    pending(fail("The provider said no."));
    EXPECT_EQ(b->toast(), std::optional<std::string>("The provider said no."));

    auto privateWindow = open(Privacy::Private);
    // AI counts as set up in these services, yet a private window gives the same answer as one
    // without AI.
    startTabCommand("x", *privateWindow, services());
    EXPECT_EQ(privateWindow->toast(), std::optional<std::string>("Set up AI in Settings \u203A AI to use commands."));
}

// An empty say gets a standard refusal, and a reply inside a code fence is still read from its
// braces. Entries that are not objects, or whose op is in capitals, do nothing, but the say text
// is shown all the same.
TEST_F(TabCommands, replies_that_say_no_or_make_no_sense_are_said)
{
    struct Case {
        const char* reply;
        const char* toast;
    };
    for (const Case& c : std::vector<Case> {
             { "no braces", "I couldn't turn that into actions." },
             { R"({"actions":[],"say":""})", "That isn't something I can do from here." },
             { R"(```json {"actions":[], "say":"I can't book flights."} ```)", "I can't book flights." },
             { R"({"actions":[1,2],"say":"Done."})", "Done." },
             { R"({"actions":[{"op":"OPEN","url":"a.test"}],"say":"Opened."})", "Opened." },
         }) {
        runTabCommandReply(c.reply, listed(), *b);
        EXPECT_EQ(b->toast(), std::optional<std::string>(c.toast)) << c.reply;
    }
    EXPECT_TRUE(b->tabs().empty()) << "a capitalised op runs nothing";
}

TEST_F(TabCommands, actions_act_on_the_tabs_as_listed)
{
    add("https://one.test/", "One");
    add("https://two.test/", "Two");
    add("https://three.test/", "Three");
    b->addSpace("Work");
    b->selectSpace(b->spaces()[0].id);
    // Fixes numbers 1 to 3 before the reply runs, so the tab opened by "cats" cannot shift them.
    auto tabs = listed();
    // The space "work" matches "Work" in spite of its case. 2.0 counts as tab 2, but 2.5 is no
    // whole number and mutes nothing. Closing [3,3,9] archives tab 3 once and skips 9. The new
    // space's name is cut to 30 characters, and a folder without a name is called "Folder". An
    // action that cannot run does not stop the ones after it.
    runTabCommandReply(R"J({"actions":[
        {"op":"open","url":"ftp://files.test/"},
        {"op":"open","url":"javascript:alert(1)"},
        {"op":"open","url":"cats"},
        {"op":"move","tabs":[1],"space":"work"},
        {"op":"pin","tab":2.0},
        {"op":"mute","tab":2.5},
        {"op":"close","tabs":[3,3,9]},
        {"op":"newspace","name":"012345678901234567890123456789-too-long"},
        {"op":"folder","tabs":[2]}
    ]})J",
        tabs, *b);
    // Three tabs, plus one opened, minus one archived. The size is asserted because later checks
    // look tabs up by id.
    ASSERT_EQ(b->tabs().size(), 3u) << "the search opened, the third archived once, the ftp address skipped";
    EXPECT_TRUE(std::ranges::any_of(urls(), [](const std::string& u) { return u.find("duckduckgo.com/?q=cats") != std::string::npos; }));
    EXPECT_EQ(b->tab(tabs[0])->record().space, b->spaces()[1].id);
    EXPECT_FALSE(b->tab(tabs[1])->muted()) << "2.5 is no tab number";
    EXPECT_EQ(b->spaces().back().name, "012345678901234567890123456789");
    EXPECT_EQ(b->toast(), std::optional<std::string>("Archived 1 tab"));
    auto folders = b->activeFolders();
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_EQ(folders[0].name, "Folder");

    b->toastAction()->run();
    EXPECT_EQ(b->tabs().size(), 4u) << "Undo brings the archived tab back";
    EXPECT_TRUE(std::ranges::any_of(urls(), [](const std::string& u) { return u == "https://three.test/"; }));
}

TEST_F(TabCommands, split_without_numbers_takes_the_last_two_opened)
{
    add("https://keep.test/");
    // One number does not make a pair, so the split uses the two tabs opened earlier in the same
    // reply. This works only if actions run in order.
    runTabCommandReply(R"({"actions":[{"op":"open","url":"https://a.test/"},{"op":"open","url":"https://b.test/"},
        {"op":"split","tabs":[1]}],"say":"Side by side."})",
        listed(), *b);
    EXPECT_TRUE(b->isShowingSplit());
    EXPECT_EQ(b->toast(), std::optional<std::string>("Side by side."));
}

TEST_F(TabCommands, only_the_first_twelve_actions_run)
{
    std::string actions;
    // Puts a comma before each action but the first. Fifteen tabs are asked for in an empty
    // window, so the final count shows where the run stops.
    for (int i = 0; i < 15; ++i)
        actions += std::string(i ? "," : "") + R"({"op":"open","url":"https://t)" + std::to_string(i) + R"(.test/"})";
    runTabCommandReply(R"({"actions":[)" + actions + "]}", listed(), *b);
    EXPECT_EQ(b->tabs().size(), 12u);
}

TEST_F(TabCommands, a_tab_closed_before_the_answer_is_passed_over)
{
    Tab& gone = add("https://gone.test/");
    Tab& stays = add("https://stays.test/");
    b->selectTab(stays);
    // Number 1 stays tied to the closed tab's id and does not pass to its neighbour. The pin
    // therefore does nothing, and closing [1,2] archives the second tab alone.
    auto tabs = listed();
    b->closeTab(&gone);
    runTabCommandReply(R"({"actions":[{"op":"pin","tab":1},{"op":"close","tabs":[1,2]}]})", tabs, *b);
    EXPECT_EQ(b->toast(), std::optional<std::string>("Archived 1 tab"));
    EXPECT_TRUE(b->tabs().empty());
}
