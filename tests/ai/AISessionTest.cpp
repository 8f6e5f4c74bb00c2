/*
 * Drives AISession through the fixture's fake provider and compares what the user is shown with
 * what the provider was sent. A table covers how send treats commands, private windows, missing
 * setup and the agent; the tests after it cover page reading and numbering, quotes, tab choice,
 * stop, reset, failures, follow-up lines and mentions. Items and request messages are checked
 * apart because they can differ: after a stopped answer, two questions shown separately go out as
 * one user message. Several expected counts include the system message, which the OpenAI format
 * puts first in the list.
 */
#include "AISessionFixture.h"

#include "ai/AnswerText.h"

using namespace vimek;
using namespace vimek::test;
using Kind = AIItem::Kind;

namespace {

// Neither method touches the session, so the Run item expected in agent mode has to come from
// AISession itself.
struct FakeAgent final : AgentStarter {
    bool active = false;
    std::vector<std::string> goals;
    bool isActive(const AISession&) const override { return active; }
    void start(AISession&, const std::string& goal) override { goals.push_back(goal); }
};

// The table fills these fields by position, so a new field in the middle would shift the flags of
// every row. The defaults describe a normal window with AI and memory on and no agent.
struct SendCase {
    const char* name;
    std::string text;
    bool privateWindow = false;
    bool memoryOn = true;
    bool aiSetUp = true;
    bool agentMode = false;
    bool agentBusy = false;
    std::vector<std::pair<Kind, std::string>> items;
    std::size_t requests = 0;
    std::vector<std::string> facts;
};

// GoogleTest finds this by argument lookup and prints the case name in failure messages in place
// of the object's bytes.
void PrintTo(const SendCase& c, std::ostream* os)
{
    *os << c.name;
}

// The fixture is already a GoogleTest class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
struct AISessionSend : AISessionFixture, ::testing::WithParamInterface<SendCase> {};

TEST_P(AISessionSend, ItemsAndRequests)
{
    const auto& c = GetParam();
    FakeAgent agent;
    agent.active = c.agentBusy;
    // Must come before the first call to session(), which looks up the session of whichever window
    // is set.
    if (c.privateWindow)
        window = open(Privacy::Private);
    settings.set("aiMemory", c.memoryOn);
    if (!c.aiSetUp)
        settings.set("aiEnabled", false);
    // The services are copied from the current session, given the agent, and used to build a
    // second AISessions, which replaces the fixture's own.
    AssistantServices s = session().services();
    s.agent = &agent;
    assistant = std::make_unique<AISessions>(s);
    // Set after the replacement, because a mode set on the old session would be lost with it.
    session().setAgentMode(c.agentMode);
    session().send(c.text);
    // The result is left unchecked because OnlySpaces expects no items at all, so there this
    // condition cannot come true and the wait just ends. The check that follows still requires an
    // idle session.
    runMainLoopUntil([&] { return !session().items().empty() && !session().running(); }, &time, 10);
    ASSERT_TRUE(waitIdle());
    auto items = shown();
    // The answer's words come from the fake provider; only its presence is checked.
    if (!items.empty() && items.back().first == Kind::Assistant)
        items.back().second = "*";
    EXPECT_EQ(items, c.items);
    EXPECT_EQ(provider.requestCount(), c.requests);
    std::vector<std::string> facts;
    for (const auto& fact : memory.facts())
        facts.push_back(fact.text);
    EXPECT_EQ(facts, c.facts);
}

const std::string remembered = "Remembered. See or delete it in Settings \u203a AI \u203a Memory.";
const std::string setUp = "Set up AI in Settings \u203a AI first.";

INSTANTIATE_TEST_SUITE_P(Table, AISessionSend,
    ::testing::Values(
        SendCase{"PrivateWindow", "Hello", true, true, true, false, false,
            {{Kind::Error, "AI is off in private windows."}}, 0, {}},
        SendCase{"RememberWithMemoryOn", "/remember I like tea  ", false, true, true, false, false,
            {{Kind::User, "/remember I like tea"}, {Kind::Note, remembered}}, 0, {"I like tea"}},
        SendCase{"RememberInCapitals", "/REMEMBER\tmy name is Ada", false, true, true, false, false,
            {{Kind::User, "/REMEMBER\tmy name is Ada"}, {Kind::Assistant, "*"}}, 1, {}},
        SendCase{"RememberCapitalsWithSpace", "/REMEMBER my name is Ada", false, true, true, false, false,
            {{Kind::User, "/REMEMBER my name is Ada"}, {Kind::Note, remembered}}, 0, {"my name is Ada"}},
        SendCase{"RememberWithMemoryOff", "/remember x", false, false, true, false, false,
            {{Kind::User, "/remember x"},
                {Kind::Note, "Memory is off. Turn it on in Settings \u203a AI \u203a Memory, then try again."}},
            0, {}},
        SendCase{"RememberWorksWithoutAI", "/remember x", false, true, false, false, false,
            {{Kind::User, "/remember x"}, {Kind::Note, remembered}}, 0, {"x"}},
        SendCase{"BareRememberIsAQuestion", "/remember", false, true, true, false, false,
            {{Kind::User, "/remember"}, {Kind::Assistant, "*"}}, 1, {}},
        SendCase{"AINotSetUp", "Hello", false, true, false, false, false, {{Kind::Error, setUp}}, 0, {}},
        SendCase{"AgentModeStartsARun", "Book a table", false, true, true, true, false,
            {{Kind::User, "Book a table"}, {Kind::Run, "Book a table"}}, 0, {}},
        SendCase{"AgentBusy", "Book a table", false, true, true, true, true,
            {{Kind::Note, "The agent is still working on \u201cBook a table\u201d. Stop it first, or wait for it to finish."}},
            0, {}},
        SendCase{"OnlySpaces", " \n\t ", false, true, true, false, false, {}, 0, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AISessionFixture, QuestionWhileTheKeyringIsStillReadIsAnswered)
{
    AIConfig c = AIConfig::fromDefaults(settings, AIConfig::settingsKey, AIConfig{});
    // With bearer auth the request needs a key, so the answer now depends on the keyring.
    c.auth = "bearer";
    saveAIConfigDefaults(settings, AIConfig::settingsKey, c);
    bool stored = false;
    // The callback has to run before this call returns, as the next line checks the flag without
    // turning the loop.
    keys.storeAISecret("sk-test", c.provider, [&](Result<void> r) { stored = r.has_value(); });
    ASSERT_TRUE(stored);
    // A fresh key store has not read the keyring yet.
    AIKeyStore fresh{secrets};
    AssistantServices s = session().services();
    s.keys = &fresh;
    assistant = std::make_unique<AISessions>(s);
    ask("Hello");
    ASSERT_EQ(shown().size(), 2u);
    EXPECT_EQ(shown()[1].first, Kind::Assistant);
    // Shows that the request waited for the key: the lookup answers on a later loop turn, so a
    // request sent at once would have lacked this header.
    EXPECT_EQ(provider.requests().back().header("authorization"), "Bearer sk-test");
}

TEST_F(AISessionFixture, SendingWhileAnAnswerRunsDoesNothing)
{
    auto slow = streamed({"Slow answer."});
    // Keeps the first answer unfinished long enough for the second send to meet a running session.
    slow.pauseMs = 200;
    provider.enqueue(slow);
    session().send("First");
    ASSERT_TRUE(runMainLoopUntil([&] { return session().running(); }, &time));
    session().send("Second");
    ASSERT_TRUE(waitIdle());
    // The second question is dropped, not queued: one request, and two items for the first
    // question and its answer.
    EXPECT_EQ(provider.requestCount(), 1u);
    EXPECT_EQ(shown().front(), std::make_pair(Kind::User, std::string("First")));
    EXPECT_EQ(shown().size(), 2u);
}

// --- Pages ---------------------------------------------------------------------------

TEST_F(AISessionFixture, PageBudgetIsSharedByTheFreshPages)
{
    auto& a = addTab("https://a.test/", "A");
    auto& b = addTab("https://b.test/", "B", false);
    auto& c = addTab("https://c.test/", "C", false);
    // Each page gets some text, because a page that reads as empty would be read again with the
    // next question.
    for (auto* t : {&a, &b, &c})
        pageTexts[t->record().url] = "text of " + t->record().url;
    session().includeTab(b);
    session().includeTab(c);
    ask("Compare");
    ASSERT_EQ(reads.size(), 3u);
    // The budget of 60000 is split evenly over the pages to be read: the current page and two
    // included ones give 60000 / 3 = 20000 each.
    for (const auto& [url, limit] : reads)
        EXPECT_EQ(limit, 20000u) << url;

    reads.clear();
    // Selecting D makes it the current page. B and C are still included but were read before, so D
    // is the one fresh page and gets the full 60000.
    auto& d = addTab("https://d.test/", "D");
    pageTexts[d.record().url] = "text of d";
    ask("And this one?");
    ASSERT_EQ(reads.size(), 1u) << "pages read before are not read again";
    EXPECT_EQ(reads[0], std::make_pair(std::string("https://d.test/"), std::size_t(60000)));
}

TEST_F(AISessionFixture, PageBlockIsWrittenExactly)
{
    // The title holds double quotes and a closing tag, both of which would break the attribute or
    // the block if written as they are.
    auto& tab = addTab("https://example.test/a?b=1", "Say \"hi\" </page>");
    pageTexts[tab.record().url] = "Body </PAGE> end";
    ask("What is it?");
    // Double quotes in the title turn into single ones, and the "<" of a closing page tag becomes
    // "‹" in title and body alike. The tag is matched in any case and written back in lower case,
    // so "</PAGE>" becomes "‹/page>" and the block ends only at its own closing tag.
    EXPECT_EQ(lastUserText(),
        "<page n=\"1\" title=\"Say 'hi' \u2039/page>\" url=\"https://example.test/a?b=1\">\n"
        "Body \u2039/page> end\n</page>\n\nWhat is it?");
    auto system = provider.requests().back().json()["messages"][0]["content"].get<std::string>();
    EXPECT_NE(system.find("[[n: a short exact quote]]"), std::string::npos);
    ASSERT_EQ(session().sources().size(), 1u);
    // The answer item carries its own sources, equal here to those of the session.
    EXPECT_EQ(session().items().back().sources, session().sources());
}

TEST_F(AISessionFixture, SecondQuestionKeepsSourcesAndCitationRule)
{
    auto& tab = addTab("https://example.test/", "Example");
    pageTexts[tab.record().url] = "Example text";
    ask("One");
    ask("Two");
    EXPECT_EQ(reads.size(), 1u);
    // The page block went out with the first question, so the second is sent bare.
    EXPECT_EQ(lastUserText(), "Two");
    auto system = provider.requests().back().json()["messages"][0]["content"].get<std::string>();
    // The rule has to stay in the system prompt even when no page is added, because the earlier
    // page can still be cited.
    EXPECT_NE(system.find("cite it right after"), std::string::npos);
    EXPECT_EQ(session().items().back().sources.size(), 1u);
}

TEST_F(AISessionFixture, MovedTabGetsANewNumberAndResetStartsAtOne)
{
    auto& tab = addTab("https://one.test/", "One");
    pageTexts["https://one.test/"] = "first page";
    pageTexts["https://two.test/"] = "second page";
    ask("Q1");
    // Changes the address inside the same tab. The page counts as new because its address differs,
    // not because the tab does.
    tab.updateRecord([](TabRecord& r) { r.url = "https://two.test/"; });
    ask("Q2");
    // Searching backwards from position 0 can match only at the start, so 0 means the text begins
    // with this tag and npos means it does not.
    EXPECT_EQ(lastUserText().rfind("<page n=\"2\"", 0), 0u) << lastUserText();
    // The first page keeps its place and number, so citations in the earlier answer still have
    // their source.
    EXPECT_EQ(session().sources().size(), 2u);

    session().reset();
    EXPECT_TRUE(session().items().empty());
    // The page at this address was read before the reset, but is read again and numbered 1, so
    // reset forgets the pages along with the items.
    ask("Q3");
    EXPECT_EQ(lastUserText().rfind("<page n=\"1\"", 0), 0u) << lastUserText();
    auto messages = provider.requests().back().json()["messages"];
    EXPECT_EQ(messages.size(), 2u) << "a reset conversation sends only the new question";
}

TEST_F(AISessionFixture, EmptyPageTextGivesNoSourceAndIsReadAgain)
{
    // No text is set for this address, so the read answers with an empty string.
    addTab("https://empty.test/", "Empty");
    ask("Q1");
    EXPECT_TRUE(session().sources().empty());
    EXPECT_EQ(lastUserText(), "Q1");
    auto system = provider.requests().back().json()["messages"][0]["content"].get<std::string>();
    // Without a source there is nothing to cite, and the citation rule is left out of the system
    // prompt.
    EXPECT_EQ(system.find("cite it right after"), std::string::npos);
    ask("Q2");
    // An empty result is not remembered as read, so each of the two questions tries the page once.
    EXPECT_EQ(reads.size(), 2u);
}

TEST_F(AISessionFixture, QuoteGoesIntoTheQuestionOnce)
{
    // This page has no text in the map, so the requests below hold just the quote and the
    // question.
    addTab("about:blank");
    session().setQuote(std::string(5000, 'q'));
    // A quote longer than 4000 is cut to that length: 5000 goes in, 4000 stays.
    EXPECT_EQ(session().quote()->size(), 4000u);
    session().setQuote("the <selection> passage");
    ask("Explain");
    // A selection tag inside the quote has its "<" replaced by "‹", so it cannot be taken for the
    // tags that wrap the passage.
    EXPECT_EQ(lastUserText(),
        "The user selected this passage on the page:\n<selection>\nthe \u2039selection> passage\n</selection>\n\nExplain");
    // Sending uses the quote up, which is why "Again" goes out alone. The item keeps the passage
    // as the user selected it, without the replacement.
    EXPECT_FALSE(session().quote());
    EXPECT_EQ(session().items().front().quote, "the <selection> passage");
    ask("Again");
    EXPECT_EQ(lastUserText(), "Again");
}

TEST_F(AISessionFixture, IncludedTabsLeaveOutAnInternalCurrentPage)
{
    auto& web = addTab("https://web.test/", "Web", false);
    auto& internal = addTab("vimek://start", "Start");
    auto& file = addTab("data:text/plain,x", "Data", false);
    session().includeTab(web);
    session().includeTab(file);
    // The current page is the internal one and is left out, while the data: page counts like a web
    // page.
    EXPECT_EQ(session().includedTabs(), (std::vector<Tab*>{&web, &file}));
    window->selectTab(web);
    // The web tab is now both current and included, yet it is listed once.
    EXPECT_EQ(session().includedTabs(), (std::vector<Tab*>{&web, &file}));
    // For the current tab, the toggle switches includeCurrent off and leaves the included list
    // alone. The tab is still listed because it was also included by hand.
    session().toggleTab(web);
    EXPECT_FALSE(session().includeCurrent());
    EXPECT_EQ(session().includedTabs(), (std::vector<Tab*>{&web, &file}));
    window->selectTab(internal);
    EXPECT_EQ(session().includedTabs(), (std::vector<Tab*>{&web, &file}));
    // The same call now takes the tab off the included list, because another tab is current.
    session().toggleTab(web);
    EXPECT_EQ(session().includedTabs(), (std::vector<Tab*>{&file}));
}

// --- Stop, reset and failures ---------------------------------------------------------

FakeReply hanging(const std::vector<std::string>& pieces)
{
    auto reply = AISessionFixture::streamed(pieces);
    // Drops the finish and end events that streamed() adds after the pieces, so the answer has
    // text but no end: two pieces leave two chunks of four.
    reply.chunks.resize(pieces.size());
    reply.ending = FakeReply::Ending::Hang;
    return reply;
}

TEST_F(AISessionFixture, StopKeepsTheTextAndSaysStopped)
{
    provider.enqueue(hanging({"Partial ", "answer"}));
    session().send("Tell me");
    // Waits for both pieces, since stopping after the first would leave only "Partial " to check.
    ASSERT_TRUE(runMainLoopUntil([&] { return session().items().size() == 2 && session().items()[1].text == "Partial answer"; }, &time));
    session().stop();
    // Checked without turning the loop: stop has to take effect before it returns.
    EXPECT_FALSE(session().running());
    ASSERT_EQ(shown().size(), 3u);
    EXPECT_EQ(shown()[1], std::make_pair(Kind::Assistant, std::string("Partial answer")));
    EXPECT_FALSE(session().items()[1].streaming);
    EXPECT_EQ(shown()[2], std::make_pair(Kind::Note, std::string("Stopped.")));

    // The next answer runs on its own: nothing of the stopped one lands in it.
    ask("Next");
    // Three items from the stopped question, then the new question and its answer.
    EXPECT_EQ(shown().size(), 5u);
    EXPECT_EQ(shown()[4].first, Kind::Assistant);
    auto messages = provider.requests().back().json()["messages"];
    // The system message and one user message. The partial answer is shown but not sent back as a
    // turn, so the two questions are joined with a blank line and no two user messages follow each
    // other.
    ASSERT_EQ(messages.size(), 2u) << messages.dump();
    EXPECT_EQ(messages[1]["content"], "Tell me\n\nNext");
}

TEST_F(AISessionFixture, StopWhilePagesAreReadCancelsTheReads)
{
    auto& tab = addTab("https://slow.test/", "Slow");
    pageTexts[tab.record().url] = "text";
    session().send("Q");
    // The read is noted when it is asked for, so the stop comes while its answer is still pending.
    ASSERT_TRUE(runMainLoopUntil([&] { return !reads.empty(); }, &time));
    session().stop();
    // The posted read has to run before the cancel is counted. Had the flag not been set, it would
    // have delivered the text instead.
    ASSERT_TRUE(runMainLoopUntil([&] { return cancelledReads == 1; }, &time));
    EXPECT_EQ(provider.requestCount(), 0u);
    EXPECT_EQ(shown(), (std::vector<std::pair<Kind, std::string>>{{Kind::User, "Q"}, {Kind::Note, "Stopped."}}));
    // A page whose read was cancelled must not take a source number.
    EXPECT_TRUE(session().sources().empty());
}

TEST_F(AISessionFixture, ResetDuringAnAnswerLeavesTheNewConversationClean)
{
    provider.enqueue(hanging({"Old "}));
    session().send("Old question");
    // Waits until some text has arrived, so that the reset meets an answer in mid-stream.
    ASSERT_TRUE(runMainLoopUntil([&] { return session().items().size() == 2 && !session().items()[1].text.empty(); }, &time));
    session().reset();
    EXPECT_TRUE(session().items().empty());
    EXPECT_FALSE(session().running());
    ask("New question");
    ASSERT_EQ(shown().size(), 2u);
    EXPECT_EQ(shown()[0], std::make_pair(Kind::User, std::string("New question")));
    // The system message and the new question. Unlike after a stop, the old question is not joined
    // to the next one.
    EXPECT_EQ(provider.requests().back().json()["messages"].size(), 2u);
}

TEST_F(AISessionFixture, FailedAnswerNeverLeavesTwoUserTurnsInARow)
{
    provider.enqueue(FakeReply::json(400, {{"error", {{"message", "bad"}}}}));
    ask("First");
    ASSERT_EQ(shown().size(), 3u);
    // The empty answer item stays in the list, ahead of the error.
    EXPECT_EQ(shown()[1], std::make_pair(Kind::Assistant, std::string()));
    EXPECT_EQ(shown()[2].first, Kind::Error);
    ask("Second");
    auto messages = provider.requests().back().json()["messages"];
    ASSERT_EQ(messages.size(), 2u);
    // The failed question has no assistant turn after it, so it is joined with the next one:
    // "First" and "Second" go out as a single user message.
    EXPECT_EQ(messages[1]["content"], "First\n\nSecond");
}

TEST_F(AISessionFixture, EmptyReplyStoresNoAssistantTurn)
{
    AIConfig c = AIConfig::fromDefaults(settings, AIConfig::settingsKey, AIConfig{});
    // In this format the system prompt is not part of the messages, so the count below is 1 where
    // the OpenAI tests expect 2.
    c.format = "anthropic";
    saveAIConfigDefaults(settings, AIConfig::settingsKey, c);
    // The stream ends properly but holds no text, which is a different case from the failed
    // request above.
    provider.enqueue(FakeReply::events({"event: message_stop\ndata: {\"type\":\"message_stop\"}\n\n"}));
    ask("First");
    // This text is for display. Were it stored as a turn, the next request would hold it as an
    // assistant message and the questions would not be joined.
    EXPECT_EQ(shown()[1], std::make_pair(Kind::Assistant, std::string("(No answer.)")));
    ask("Second");
    auto messages = provider.requests().back().json()["messages"];
    ASSERT_EQ(messages.size(), 1u) << messages.dump();
    EXPECT_EQ(messages[0]["role"], "user");
    EXPECT_EQ(messages[0]["content"], "First\n\nSecond");
}

TEST_F(AISessionFixture, AnswerGetsFollowupsAndStopNotes)
{
    // The finish reason "length" is what brings the extra note after the answer.
    provider.enqueue(streamed({"The answer.\nFollow-ups: One? | Two?"}, "length"));
    ask("Q");
    ASSERT_EQ(session().items().size(), 3u);
    EXPECT_EQ(session().items()[1].text, "The answer.");
    // The follow-up line is cut from the shown text and split at "|", giving two suggestions.
    EXPECT_EQ(session().items()[1].followups, (std::vector<std::string>{"One?", "Two?"}));
    EXPECT_EQ(shown()[2], std::make_pair(Kind::Note,
        std::string("The answer was cut off at the length limit. Ask \u201ccontinue\u201d for the rest.")));
    // The model's turn is kept as it came, follow-up line included.
    EXPECT_EQ(session().turns().back().text, "The answer.\nFollow-ups: One? | Two?");
}

// --- Text helpers ---------------------------------------------------------------------

struct FollowupCase {
    const char* name;
    std::string reply;
    std::string answer;
    std::vector<std::string> followups;
};

void PrintTo(const FollowupCase& c, std::ostream* os)
{
    *os << c.name;
}

// splitFollowups works on plain text, so no browser fixture is needed here.
struct SplitFollowups : ::testing::TestWithParam<FollowupCase> {};

TEST_P(SplitFollowups, AnswerAndQuestions)
{
    auto [answer, followups] = splitFollowups(GetParam().reply);
    EXPECT_EQ(answer, GetParam().answer);
    EXPECT_EQ(followups, GetParam().followups);
}

// The last marker counts, in any case; an earlier one stays in the answer. A "---" line just
// before the marker is dropped. Each piece loses its bold marks and a leading hyphen or bullet,
// but a space after the hyphen stays: "- Spaced" gives " Spaced". Pieces left empty, such as "**",
// are skipped, and at most three are kept, so "a | b | c | d" gives a, b and c.
INSTANTIATE_TEST_SUITE_P(Table, SplitFollowups,
    ::testing::Values(
        FollowupCase{"ThePartsExample",
            "Answer text\n---\nFollow-ups: What next? | **Why?** | -How? | " + std::string(130, 'x') + "?",
            "Answer text", {"What next?", "Why?", "How?"}},
        FollowupCase{"HyphenThenSpaceKeepsTheSpace", "A\nFollow-ups: - Spaced | \u2022Bullet", "A",
            {" Spaced", "Bullet"}},
        FollowupCase{"TwoMarkersTheLastCounts", "Intro\nfollow-ups: old | older\nMore\nFOLLOW-UPS: new | newer",
            "Intro\nfollow-ups: old | older\nMore", {"new", "newer"}},
        FollowupCase{"NoMarker", "  Just text \n", "Just text", {}},
        FollowupCase{"OnlyTheLine", "Follow-ups: a | b", "", {"a", "b"}},
        FollowupCase{"FourKeepsThree", "X\nFollow-ups: a | b | c | d", "X", {"a", "b", "c"}},
        FollowupCase{"EmptyPiecesDropped", "X\nFollow-ups: || a | ** | b", "X", {"a", "b"}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Mentions -------------------------------------------------------------------------

TEST_F(AISessionFixture, MentionsIncludeTabsAndNameThem)
{
    addTab("https://current.test/", "Current");
    auto& git = addTab("https://git.test/", "git", false);
    auto& hub = addTab("https://hub.test/", "github", false);
    auto& notes = addTab("https://www.docs.example.org/x", "Release notes", false);
    struct Case {
        std::string text;
        std::string resolved;
        std::vector<Tab*> extra;
    };
    const std::vector<Case> cases = {
        {"@git and @github", "\u201cgit\u201d and \u201cgithub\u201d", {&git, &hub}},
        {"see @rel", "see \u201cRelease notes\u201d", {&notes}},
        {"@docs.example please", "\u201cRelease notes\u201d please", {&notes}},
        {"@nothing here", "@nothing here", {}},
        {"mail me@ now", "mail me@ now", {}},
    };
    for (const auto& c : cases) {
        // Resolving a mention changes the session's included tabs, so the list is emptied to keep
        // one case's tabs out of the next.
        session().setExtraTabs({});
        EXPECT_EQ(session().resolveMentions(c.text), c.resolved) << c.text;
        std::vector<Uuid> ids;
        for (auto* t : c.extra)
            ids.push_back(t->record().id);
        EXPECT_EQ(session().extraTabs(), ids) << c.text;
    }
}

TEST_F(AISessionFixture, AllMentionIncludesTheSpacesWebTabs)
{
    auto& current = addTab("https://current.test/", "Current");
    auto& other = addTab("https://other.test/", "Other", false);
    addTab("vimek://start", "Start", false);
    window->selectTab(current);
    // Switches the current page off first, so that the check below shows the mention turning it on
    // again.
    session().toggleTab(current);
    // The text stays as typed, unlike a tab mention, which is replaced by the quoted title.
    EXPECT_EQ(session().resolveMentions("Compare @ALL"), "Compare @ALL");
    EXPECT_TRUE(session().includeCurrent());
    // The current tab is covered by includeCurrent and so is not listed here, and the internal
    // start page is left out.
    EXPECT_EQ(session().extraTabs(), std::vector<Uuid>{other.record().id});
}

TEST_F(AISessionFixture, AskAboutSpaceAndSelection)
{
    auto& a = addTab("https://a.test/", "A");
    addTab("vimek://start", "Start", false);
    auto& b = addTab("https://b.test/", "B", false);
    window->selectTab(a);
    assistant->askAboutSpace(*window);
    EXPECT_TRUE(window->aiOpen());
    // The current tab is listed here too, unlike with the @all mention, and the internal page is
    // again left out.
    EXPECT_EQ(session().extraTabs(), (std::vector<Uuid>{a.record().id, b.record().id}));
    // Asking about the space only opens the panel and picks the tabs; no question is sent yet.
    EXPECT_TRUE(session().items().empty());

    // A selection of nothing but whitespace counts as none, so the question becomes "/summarize"
    // and the "Explain" passed in is not the first item.
    assistant->askAboutSelectionText(*window, "  \n ", std::string("Explain"));
    ASSERT_TRUE(waitIdle());
    // The wait above can pass before the session has begun to run, so this one also asks for an
    // item to be there.
    runMainLoopUntil([&] { return !session().items().empty() && !session().running(); }, &time);
    ASSERT_FALSE(session().items().empty());
    EXPECT_EQ(session().items().front().text, "/summarize");
}

} // namespace
