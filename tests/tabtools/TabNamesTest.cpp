/*
 * Checks how tabs get short names, from the model or from rules that cut the site name off a
 * title. The two free functions, shortTabName and parseTabNames, are tested by themselves first.
 * The window tests then run renameTabs from start to undo, with a fake model whose reply the test
 * gives through pending. Whether a rename is running is state outside the window, so the fixture
 * resets it.
 */
#include "../model/BrowserFixture.h"

#include "tabtools/TabNames.h"

#include <gtest/gtest.h>

using namespace vimek;
using namespace vimek::test;

namespace {

class TabNames : public BrowserFixture {
protected:
    TabNames() { resetRenameState(); }
    ~TabNames() override { resetRenameState(); }

    Tab& add(const std::string& url, const std::string& title)
    {
        TabRecord r = record(b->activeSpaceID(), url);
        r.title = title;
        return b->openTab(b->makeTab(r));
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
        return s;
    }
    // An empty entry means the tab still shows its page title, which is how an untouched or undone
    // tab is recognised.
    std::vector<std::optional<std::string>> names() const
    {
        std::vector<std::optional<std::string>> out;
        for (const auto& t : b->tabs())
            out.push_back(t->record().customTitle);
        return out;
    }

    std::shared_ptr<Browser> b = open();
    std::vector<std::pair<std::string, std::string>> asked;
    std::function<void(Result<std::string>)> pending;
};

} // namespace

// Cuts one ending only, so "Alpha - Beta - Site" keeps "Alpha - Beta". The separator needs spaces
// around it, which leaves "Tab|Site" whole. "Go" would be too short a name, while "News" is long
// enough, and a long ending like the one after "Pasta recipes" is taken as part of the title.
TEST(ShortTabName, a_trailing_site_name_goes_and_a_real_title_stays)
{
    struct Case {
        const char* title;
        const char* name;
    };
    for (const Case& c : std::vector<Case> { { "Understanding Hooks | React Blog", "Understanding Hooks" },
             { "News – Site", "News" }, { "Go - Site", "Go - Site" },
             { "Pasta recipes - A complete guide for busy people", "Pasta recipes - A complete guide for busy people" },
             { "Alpha - Beta - Site", "Alpha - Beta" }, { "Inbox | Mail", "Inbox" }, { "Tab|Site", "Tab|Site" },
             { "  \n Spaced out · Blog \n", "Spaced out" }, { "Ünïcødé • Sïte", "Ünïcødé" } }) {
        EXPECT_EQ(shortTabName(c.title), c.name) << c.title;
    }
}

TEST(ParseTabNames, names_are_kept_by_whole_numbers_within_the_list)
{
    // Keys count from 1 and the result from 0, so "2" lands at index 1. "7" is beyond the 3 tabs
    // and "x" is no number. "+3" and "01" are read as 3 and 1, and the blank name under "1" leaves
    // that place to "01".
    auto names
        = parseTabNames(R"(Here: {"names":{"2":"  Flights to Tokyo ","7":"Ignored","+3":"Plus","x":"No","1":"   ",
        "01":"Leading zero"}})",
            3);
    ASSERT_TRUE(names.has_value());
    EXPECT_EQ(names->at(1), "Flights to Tokyo");
    EXPECT_EQ(names->at(2), "Plus");
    EXPECT_EQ(names->at(0), "Leading zero") << "a blank name is no name";
    EXPECT_EQ(names->size(), 3u);
    // A name of 80 characters is cut to 60.
    auto cut = parseTabNames(R"({"names":{"1":")" + std::string(80, 'n') + R"("}})", 1);
    ASSERT_TRUE(cut.has_value());
    EXPECT_EQ(cut->at(0), std::string(60, 'n'));
    // Gives no value at all, unlike a readable reply that merely has no usable names.
    for (const char* unreadable : { "nothing", R"({"names":[1,2]})", "{oops}" })
        EXPECT_FALSE(parseTabNames(unreadable, 3).has_value()) << unreadable;
}

TEST_F(TabNames, the_model_names_some_tabs_and_the_rest_are_shortened_with_one_undo)
{
    add("https://a.test/", "Understanding Hooks | React Blog");
    add("https://b.test/", "Cheap flights to Tokyo and beyond - Travel");
    add("https://c.test/", "Short");
    renameTabs(*b, services(true));
    EXPECT_EQ(b->toast(), std::optional<std::string>("Naming your tabs with AI…"));
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].first, tabNamesSystemPrompt);
    EXPECT_EQ(asked[0].second,
        "1. Understanding Hooks | React Blog (a.test)\n2. Cheap flights to Tokyo and beyond - Travel (b.test)\n"
        "3. Short (c.test)");
    // The first run is still waiting for its reply, so this call must not send another request.
    renameTabs(*b, services(true));
    EXPECT_EQ(asked.size(), 1u) << "one run at a time";
    pending(std::string(R"({"names":{"2":"Flights to Tokyo","7":"x"}})"));
    using Names = std::vector<std::optional<std::string>>;
    // The model named tab 2 only. Tab 1 falls back to the rule, and tab 3 is left alone because
    // its title is already short. The toast therefore counts two.
    EXPECT_EQ(names(), (Names { "Understanding Hooks", "Flights to Tokyo", std::nullopt }));
    EXPECT_EQ(b->toast(), std::optional<std::string>("Renamed 2 tabs with AI."));
    EXPECT_FALSE(renameRunning());

    // One action takes back both kinds of name, the model's and the rule's.
    b->toastAction()->run();
    EXPECT_EQ(names(), (Names { std::nullopt, std::nullopt, std::nullopt }));
}

TEST_F(TabNames, without_ai_the_rules_name_them_and_nothing_to_do_is_said)
{
    add("https://a.test/", "Inbox | Mail");
    Tab& named = add("https://b.test/", "Other | Site");
    // A name the user gave is not replaced, and the tab with the empty title offers nothing to
    // shorten, so one tab is renamed.
    b->renameTab(named, "Mine");
    add("https://c.test/", "");
    renameTabs(*b, services(false));
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(b->toast(), std::optional<std::string>("Renamed 1 tabs."));
    // The first tab now has a name too. The untitled one still has none, but it does not keep this
    // message from appearing.
    renameTabs(*b, services(false));
    EXPECT_EQ(b->toast(), std::optional<std::string>("Every tab here already has a name."));

    auto other = open();
    // The helpers work on b, so the new window takes its place. A short title without a name gets
    // a different message from the one above.
    b = other;
    add("https://d.test/", "Short");
    renameTabs(*b, services(false));
    EXPECT_EQ(b->toast(), std::optional<std::string>("Your tab titles are already short."));
}
