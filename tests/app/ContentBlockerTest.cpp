/*
 * Checks how the ad-blocking rule list is built, named, compiled, stored and handed to windows.
 * The rule tests call the builder directly: text, settings and hosts go in, and a JSON list with a
 * stable identifier comes out. The blocker tests run ContentBlocker against FakeStore, which keeps
 * lists in a map and can hold work back so that a test sees the state in between. A reload looks
 * for the identifier in the profile, then among the shipped compiled lists, and compiles as a last
 * resort. Several blockers over one store play the part of successive launches.
 */
#include "TempDir.h"

#include "app/ContentBlocker.h"
#include "app/ContentBlockerRules.h"
#include "platform/ManualTimeSource.h"
#include "platform/Settings.h"
#include "ui/AboutText.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace vimek;
using json::Json;

namespace {

// The doubled backslash is JSON's own escape, as the literal is raw; the filter itself reads
// ads\.test.
constexpr const char* shipped = R"([{"trigger":{"url-filter":"ads\\.test"},"action":{"type":"block"}}])";

class FakeList final : public CompiledRuleList {
public:
    FakeList(std::string identifier, std::string text)
        : m_identifier(std::move(identifier))
        , text(std::move(text))
    {
    }
    const std::string& identifier() const override { return m_identifier; }

private:
    std::string m_identifier;

public:
    // Public so that a test can read back the rules a list was made from.
    std::string text;
};

// Answers at once, like a store whose work is already done, unless compilations are held
// back; compiles only valid JSON arrays.
class FakeStore final : public ContentRuleListStore {
public:
    // Lists in the profile, by identifier. They outlive any one ContentBlocker, which is how a
    // later launch finds them.
    std::map<std::string, std::string> stored;
    // Counts compilations that ran, failed ones included; a held-back one counts once it is
    // released.
    int compiles = 0;
    int lookups = 0;
    // The folder of the shipped compiled lists and what it holds.
    std::filesystem::path shippedFolder = "/usr/share/vimek/ContentFilters";
    std::map<std::string, std::string> shippedLists;
    // The copies are made, but the engine does not load them (another WebKit build made them).
    bool importsRejected = false;
    // The engine cannot use the shipped lists where they lie, only copies of them.
    bool shippedOnlyCopied = false;
    // Counts the copies made, including those the engine then rejects.
    int imports = 0;
    int shippedLookups = 0;
    // Held-back compilations, run by runCompiles().
    bool holdCompiles = false;
    std::vector<std::function<void()>> heldCompiles;
    // Held-back lookups, run by runLookups().
    bool holdLookups = false;
    std::vector<std::function<void()>> heldLookups;

    void runLookups()
    {
        // Moved out first, so that work queued while these run goes into a fresh vector and not
        // into the one being walked.
        auto held = std::move(heldLookups);
        // Has to be off before the loop, because each held entry calls lookup again and would
        // otherwise just queue itself once more. It stays off afterwards.
        holdLookups = false;
        for (auto& lookup : held)
            lookup();
    }

    // Unlike runLookups, this leaves holding switched on, so compilations started later wait for
    // the next call.
    void runCompiles()
    {
        auto held = std::move(heldCompiles);
        for (auto& compile : held)
            compile();
    }

    void lookup(const std::string& identifier, std::function<void(CompiledRuleListPtr)> completion) override
    {
        if (holdLookups) {
            // Captures by value, as the reference parameters are gone by the time the entry runs.
            heldLookups.push_back([=, this] { lookup(identifier, completion); });
            return;
        }
        ++lookups;
        auto it = stored.find(identifier);
        completion(it == stored.end() ? nullptr : std::make_shared<FakeList>(identifier, it->second));
    }
    void compile(const std::string& identifier, const std::string& text, std::function<void(Result<CompiledRuleListPtr>)> completion) override
    {
        if (holdCompiles) {
            heldCompiles.push_back([=, this] {
                // Lifted for this one call, so that it gets past the check above. A compilation
                // started from its completion would therefore run at once.
                holdCompiles = false;
                compile(identifier, text, completion);
                holdCompiles = true;
            });
            return;
        }
        ++compiles;
        // With exceptions off, bad JSON gives a discarded value, which the next line turns into a
        // failed result. Nothing is stored then, so lists from before remain.
        Json parsed = Json::parse(text, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_array()) {
            completion(fail("Invalid rule list"));
            return;
        }
        // Stored before the completion runs, so a cleanup started there already sees the new list
        // among the identifiers.
        stored[identifier] = text;
        completion(CompiledRuleListPtr(std::make_shared<FakeList>(identifier, text)));
    }
    void lookupShipped(const std::filesystem::path& folder, const std::string& identifier,
        std::function<void(CompiledRuleListPtr)> completion) override
    {
        ++shippedLookups;
        auto it = shippedLists.find(identifier);
        // All four must hold: the right folder, a list of that name, and an engine that accepts it
        // in place. Otherwise the answer is null.
        bool usable = folder == shippedFolder && it != shippedLists.end() && !importsRejected && !shippedOnlyCopied;
        completion(usable ? std::make_shared<FakeList>(identifier, it->second) : nullptr);
    }
    bool importList(const std::filesystem::path& folder, const std::string& identifier) override
    {
        auto it = shippedLists.find(identifier);
        // False means there was nothing to copy. A copy the engine rejects still returns true but
        // leaves nothing in stored, so the caller learns of it from a lookup that finds no list.
        if (folder != shippedFolder || it == shippedLists.end())
            return false;
        ++imports;
        if (!importsRejected)
            stored[identifier] = it->second;
        return true;
    }
    void identifiers(std::function<void(std::vector<std::string>)> completion) override
    {
        // The names are gathered before the completion runs, so it may remove lists without
        // disturbing the loop.
        std::vector<std::string> names;
        for (const auto& [name, text] : stored)
            names.push_back(name);
        completion(names);
    }
    void remove(const std::string& identifier, std::function<void()> completion) override
    {
        stored.erase(identifier);
        completion();
    }
};

// The order of the members matters: settings needs dir and time, and blocker refers to store,
// settings and time, so it is declared after them and destroyed before them. Its lambdas read
// shippedText and shippedStore at the time of the call, so a test may change either between two
// reloads.
struct ContentBlockerFixture : ::testing::Test {
    test::TempDir dir;
    ManualTimeSource time;
    Settings settings{dir / "settings.json", time};
    FakeStore store;
    std::optional<std::string> shippedText = std::string(shipped);
    std::optional<std::filesystem::path> shippedStore;
    ContentBlocker blocker{store, settings, [this] { return shippedText; }, [this] { return shippedStore; }, time};
    // Every list announced to windows, in order; null tells them to take theirs out.
    std::vector<CompiledRuleListPtr> installs;
    int statusChanges = 0;

    ContentBlockerFixture()
    {
        settings.registerDefaults({{"adblock", true}, {"blockThirdPartyScripts", false}});
        blocker.install().connect([this](CompiledRuleListPtr list) { installs.push_back(list); });
        blocker.blockingStatusChanged().connect([this] { ++statusChanges; });
    }

    // Returns how often the completion had run by the time reload came back. The lambda refers to
    // a local counter, so this suits stores that answer at once; tests that hold work back call
    // blocker.reload with a counter of their own.
    int reload(ContentBlocker::Wait wait = ContentBlocker::Wait::UntilReady)
    {
        int completions = 0;
        blocker.reload([&] { ++completions; }, wait);
        return completions;
    }

    // The identifier of the shipped list on a profile with the default settings.
    static std::string defaultIdentifier() { return buildContentBlockerRules({shipped}).identifier; }
};

Json lastRule(const std::string& text)
{
    Json rules = Json::parse(text);
    return rules.back();
}

} // namespace

TEST(ContentBlockerRules, AddTheScriptRuleAndTheAllowedSitesRule)
{
    auto rules = buildContentBlockerRules({shipped, true, {"news.example", "Blog.Example"}});
    Json parsed = Json::parse(rules.text);
    // One shipped rule, the script rule and the allowed-sites rule. The last must come at the end,
    // since it cancels the rules before it and none after it.
    ASSERT_EQ(parsed.size(), 3u);
    EXPECT_EQ(parsed[1], Json::parse(R"({"trigger":{"url-filter":".*","resource-type":["script"],"load-type":["third-party"]},"action":{"type":"block"}})"));
    // Hosts come out in lower case, sorted and with a leading "*": "Blog.Example" becomes
    // "*blog.example" and moves ahead of news.example.
    EXPECT_EQ(parsed[2], Json::parse(R"({"trigger":{"url-filter":".*","if-domain":["*blog.example","*news.example"]},"action":{"type":"ignore-previous-rules"}})"));

    // What is left is a hash, "s" or nothing for the script setting, and another hash, joined by
    // dashes. Without the script rule the middle is empty, which gives the "--" checked below.
    auto parts = rules.identifier.substr(contentBlockerIdentifierPrefix.size());
    EXPECT_TRUE(rules.identifier.starts_with("vimek-adblock-"));
    EXPECT_NE(parts.find("-s-"), std::string::npos) << rules.identifier;

    auto plain = buildContentBlockerRules({shipped, false, {}});
    EXPECT_EQ(plain.text, shipped);
    EXPECT_NE(plain.identifier.find("--"), std::string::npos) << plain.identifier;
}

TEST(ContentBlockerRules, OddAllowedHostsCannotBreakTheList)
{
    // The first host would close the string and add a rule of its own if it were pasted in as it
    // is. Of the seven, two survive: ok.test, given twice but kept once after trimming and
    // lower-casing, and bücher.de in its ASCII form.
    auto rules = buildContentBlockerRules({shipped, false,
        {R"(evil.test"]},"action":{"type":"block"}},{"trigger":{"url-filter":".*)", "", "a b.test", "-bad.test", "ok.test", "OK.test ", "bücher.de"}});
    Json parsed = Json::parse(rules.text, nullptr, false);
    ASSERT_FALSE(parsed.is_discarded()) << rules.text;
    ASSERT_EQ(parsed.size(), 2u);
    EXPECT_EQ(parsed[1]["trigger"]["if-domain"], Json::array({"*ok.test", "*xn--bcher-kva.de"}));
    EXPECT_EQ(parsed[1]["action"]["type"], "ignore-previous-rules");

    auto none = buildContentBlockerRules({shipped, false, {"not a host", "x..y"}});
    // With no usable host left there is no allowed-sites rule at all, not one with an empty domain
    // list.
    EXPECT_EQ(none.text, shipped);
}

TEST(ContentBlockerRules, ListsNotClosedByABracketAreUsedUnchanged)
{
    // Both texts end in a brace, so there is no closing bracket to put further rules in front of.
    for (std::string text : {std::string(R"({"not":"a list"})"), std::string(R"([{"a":1})")}) {
        auto rules = buildContentBlockerRules({text, true, {"ok.test"}});
        EXPECT_EQ(rules.text, text);
    }
    // An empty list gains its rules without a stray comma.
    auto empty = buildContentBlockerRules({"[ ]\n", true, {}});
    EXPECT_EQ(Json::parse(empty.text).size(), 1u);
}

TEST(ContentBlockerRules, IdentifierFollowsTheTextNotItsLength)
{
    std::string a = R"([{"trigger":{"url-filter":"aaa\\.test"},"action":{"type":"block"}}])";
    std::string b = R"([{"trigger":{"url-filter":"bbb\\.test"},"action":{"type":"block"}}])";
    // Makes sure the two lists differ in text alone, so that a name built from the length would
    // fail the next check.
    ASSERT_EQ(a.size(), b.size());
    EXPECT_NE(buildContentBlockerRules({a}).identifier, buildContentBlockerRules({b}).identifier);
    // The order in which sites were allowed must not matter, or reordering them would cause a
    // needless compile.
    EXPECT_EQ(buildContentBlockerRules({a, false, {"y.test", "x.test"}}).identifier,
        buildContentBlockerRules({a, false, {"x.test", "y.test"}}).identifier);
    // Known value: the hash must not change between runs or builds, or every launch compiles.
    EXPECT_EQ(stableHash(""), 14695981039346656037ull);
    EXPECT_EQ(stableHash("a"), 12638187200555641996ull);
}

TEST(ContentBlockerRules, TheShippedDigestNamesTheListAsItsTextDoes)
{
    // The identifiers earlier builds gave these lists: profiles keep their compiled lists
    // under them, so naming a list from the digest must give the very same.
    struct Case {
        const char* name;
        std::string text;
        bool scripts;
        std::vector<std::string> hosts;
        const char* identifier;
    };
    // The first number changes with the script setting and the hosts as well as the list, as the
    // first three rows show for one text. The last number follows the hosts alone: the two rows
    // with ok.test end alike although their lists differ.
    const Case cases[] = {
        {"default settings", shipped, false, {}, "vimek-adblock-9783775698448587860--14695981039346656037"},
        {"third-party scripts", shipped, true, {}, "vimek-adblock-12653934760392263470-s-14695981039346656037"},
        {"both rules, hosts given out of order", shipped, true, {"News.example", "blog.example", "not a host"},
            "vimek-adblock-15737119566875402699-s-8004892751225814720"},
        {"an empty list", "[ ]\n", true, {"ok.test"}, "vimek-adblock-18080312270287450517-s-11490247791770409287"},
        {"not a list", R"({"not":"a list"})", true, {"ok.test"}, "vimek-adblock-16667454575182903921-s-11490247791770409287"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(buildContentBlockerRules({c.text, c.scripts, c.hosts}).identifier, c.identifier);
        // Goes through the written form and back, since that is how a digest reaches the program.
        auto digest = parseDigest(formatDigest(digestShippedRules(c.text)));
        ASSERT_TRUE(digest);
        EXPECT_EQ(digest->size, c.text.size());
        EXPECT_EQ(contentBlockerIdentifier(*digest, c.scripts, c.hosts), c.identifier);
    }
    // A size given as a string is refused like a missing one, so a damaged digest cannot name a
    // list.
    for (const char* spoiled : {"", "[]", "{}", R"({"size":"12"})", "not json"})
        EXPECT_FALSE(parseDigest(spoiled)) << spoiled;
}

TEST_F(ContentBlockerFixture, WithTheShippedDigestTheListIsReadOnlyToCompile)
{
    int reads = 0;
    ContentBlocker named(store, settings, [&] { ++reads; return shippedText; });
    named.setShippedDigest([] { return std::optional(digestShippedRules(shipped)); });
    bool done = false;
    named.reload([&] { done = true; });
    EXPECT_TRUE(done);
    // The single read is for the compile; the name came from the digest.
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(store.compiles, 1);
    ASSERT_TRUE(named.current());
    EXPECT_EQ(named.current()->identifier(), defaultIdentifier());
    EXPECT_EQ(store.stored.at(defaultIdentifier()), shipped);

    // A later start finds the list by its name alone.
    ContentBlocker again(store, settings, [&] { ++reads; return shippedText; });
    again.setShippedDigest([] { return std::optional(digestShippedRules(shipped)); });
    again.reload();
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(store.compiles, 1);
    EXPECT_TRUE(again.current());

    // The digest names the list, but the list itself is gone when it has to be compiled.
    settings.set("blockThirdPartyScripts", true);
    shippedText.reset();
    again.reload();
    // The list already in use stays, so pages remain protected under the old settings.
    EXPECT_EQ(again.protection(), ContentBlocker::Protection::On);
    EXPECT_EQ(again.current()->identifier(), defaultIdentifier());
    EXPECT_EQ(store.compiles, 1);
}

TEST_F(ContentBlockerFixture, CompilesOnceThenFindsTheStoredList)
{
    EXPECT_EQ(reload(), 1);
    EXPECT_EQ(store.compiles, 1);
    ASSERT_TRUE(blocker.current());
    ASSERT_EQ(installs.size(), 1u);
    EXPECT_EQ(installs.back(), blocker.current());

    // A second launch with the same inputs only looks the list up.
    ContentBlocker second(store, settings, [this] { return shippedText; });
    second.reload();
    EXPECT_EQ(store.compiles, 1);
    ASSERT_TRUE(second.current());
    EXPECT_EQ(second.current()->identifier(), blocker.current()->identifier());
}

TEST_F(ContentBlockerFixture, ASettingsChangeCompilesANewListAndRemovesTheStaleOne)
{
    // Has no vimek-adblock- prefix, so the cleanup after a compile must leave it alone.
    store.stored["someone-elses-list"] = "[]";
    reload();
    std::string first = blocker.current()->identifier();
    settings.set("adblockAllowedSites", Json::array({"news.example"}));
    reload();
    std::string second = blocker.current()->identifier();
    EXPECT_NE(first, second);
    EXPECT_EQ(store.compiles, 2);
    EXPECT_FALSE(store.stored.contains(first));
    EXPECT_TRUE(store.stored.contains(second));
    EXPECT_TRUE(store.stored.contains("someone-elses-list"));
    auto* list = dynamic_cast<const FakeList*>(blocker.current().get());
    EXPECT_EQ(lastRule(list->text)["trigger"]["if-domain"], Json::array({"*news.example"}));
}

TEST_F(ContentBlockerFixture, AMissingShippedListChangesNothing)
{
    reload();
    auto before = blocker.current();
    // Cleared so that an install made by the second reload would show.
    installs.clear();
    shippedText.reset();
    settings.set("blockThirdPartyScripts", true);
    EXPECT_EQ(reload(), 1);
    EXPECT_EQ(blocker.current(), before);
    EXPECT_TRUE(installs.empty());
    // Still the one lookup of the first reload: with no text there is no identifier to ask the
    // store for.
    EXPECT_EQ(store.lookups, 1);
}

TEST_F(ContentBlockerFixture, ACompileErrorKeepsThePreviousList)
{
    reload();
    auto before = blocker.current();
    // Ends in a bracket, so it goes through the builder, but it is not valid JSON and the store
    // refuses it.
    shippedText = std::string(R"([{"trigger":]  ])");
    EXPECT_EQ(reload(), 1);
    EXPECT_EQ(blocker.current(), before);
    ASSERT_TRUE(blocker.lastError());
    // The failed reload announces the earlier list again, so windows end up with the list they
    // had.
    ASSERT_EQ(installs.size(), 2u);
    EXPECT_EQ(installs.back(), before);
    EXPECT_TRUE(store.stored.contains(before->identifier()));
}

TEST_F(ContentBlockerFixture, TurningAdblockOffRemovesTheListFromWindowsButKeepsIt)
{
    reload();
    auto list = blocker.current();
    settings.set("adblock", false);
    // Applies the setting without a reload. The compiled list is kept in current, so switching
    // back on installs the same object without another compile.
    blocker.reinstall();
    EXPECT_EQ(installs.back(), nullptr);
    EXPECT_EQ(blocker.current(), list);
    EXPECT_EQ(blocker.listToInstall(), nullptr);
    settings.set("adblock", true);
    blocker.reinstall();
    EXPECT_EQ(installs.back(), list);
}

TEST_F(ContentBlockerFixture, AFreshProfileTakesTheShippedCompiledListWithoutCompiling)
{
    shippedStore = store.shippedFolder;
    // Stored under the name the default settings produce; a list of any other name would not be
    // found.
    store.shippedLists[defaultIdentifier()] = shipped;
    EXPECT_EQ(reload(ContentBlocker::Wait::Briefly), 1);
    // Used where it is shipped: nothing is copied into the profile.
    EXPECT_EQ(store.shippedLookups, 1);
    EXPECT_EQ(store.imports, 0);
    EXPECT_EQ(store.compiles, 0);
    ASSERT_TRUE(blocker.current());
    EXPECT_EQ(blocker.current()->identifier(), defaultIdentifier());
    ASSERT_EQ(installs.size(), 1u);
    EXPECT_EQ(installs.back(), blocker.current());
    EXPECT_EQ(blocker.protection(), ContentBlocker::Protection::On);
    EXPECT_EQ(blocker.blockingStatus(), "");

    EXPECT_TRUE(store.stored.empty());

    // Where the engine cannot use it from there, it is copied in once, and the next launch
    // finds the copy in the profile.
    FakeStore copying;
    copying.shippedOnlyCopied = true;
    copying.shippedLists[defaultIdentifier()] = shipped;
    // The first launch cannot use the list in place and copies it; the second finds the copy in
    // stored, so the count of imports stays at 1.
    for (int launch = 0; launch < 2; ++launch) {
        ContentBlocker second(copying, settings, [this] { return shippedText; }, [this] { return shippedStore; });
        second.reload();
        EXPECT_TRUE(second.current());
    }
    EXPECT_EQ(copying.imports, 1);
    EXPECT_EQ(copying.compiles, 0);
    EXPECT_EQ(copying.stored.count(defaultIdentifier()), 1u);
}

TEST_F(ContentBlockerFixture, WithoutAUsableShippedStoreTheFirstWindowWaitsNotForTheCompile)
{
    struct Case {
        const char* name;
        bool folder;
        bool holdsTheList;
        bool rejected;
        int imports;
    };
    // The third row gets as far as a copy, which the engine then does not load, so it falls back
    // to compiling like the other two.
    const Case cases[] = {
        {"no shipped store", false, false, false, 0},
        {"a store of other settings", true, false, false, 0},
        {"a store the engine rejects", true, true, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeStore fresh;
        // Holding the compile freezes the launch at the point where the first window would open.
        fresh.holdCompiles = true;
        fresh.importsRejected = c.rejected;
        if (c.holdsTheList)
            fresh.shippedLists[defaultIdentifier()] = shipped;
        std::optional<std::filesystem::path> folder;
        if (c.folder)
            folder = fresh.shippedFolder;
        ContentBlocker launching(fresh, settings, [this] { return shippedText; }, [&] { return folder; }, time);
        std::vector<CompiledRuleListPtr> installed;
        launching.install().connect([&](CompiledRuleListPtr list) { installed.push_back(list); });
        int changes = 0;
        launching.blockingStatusChanged().connect([&] { ++changes; });

        int completions = 0;
        launching.reload([&] { ++completions; }, ContentBlocker::Wait::Briefly);
        // Start-up goes on, and says that pages are not protected yet.
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(fresh.imports, c.imports);
        EXPECT_FALSE(launching.current());
        EXPECT_EQ(launching.protection(), ContentBlocker::Protection::Pending);
        EXPECT_EQ(launching.blockingStatus(), aboutBlockingStarting);
        // One change for Pending here and a second for On once the compile is done.
        EXPECT_EQ(changes, 1);

        ASSERT_EQ(fresh.heldCompiles.size(), 1u);
        fresh.runCompiles();
        // The late compile must not call the completion a second time; it reaches windows through
        // install instead.
        EXPECT_EQ(completions, 1);
        ASSERT_TRUE(launching.current());
        ASSERT_EQ(installed.size(), 1u);
        EXPECT_EQ(installed.back(), launching.current());
        EXPECT_EQ(launching.protection(), ContentBlocker::Protection::On);
        EXPECT_EQ(launching.blockingStatus(), "");
        EXPECT_EQ(changes, 2);
    }
}

TEST_F(ContentBlockerFixture, AReloadThatWaitsCallsItsCompletionAfterTheCompile)
{
    store.holdCompiles = true;
    int completions = 0;
    blocker.reload([&] { ++completions; });
    // The default is to wait until ready, so nothing is reported while the compile is held.
    EXPECT_EQ(completions, 0);
    store.runCompiles();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(blocker.current());
}

TEST_F(ContentBlockerFixture, TheStatusSaysWhyPagesAreNotProtected)
{
    EXPECT_EQ(blocker.blockingStatus(), "");

    shippedText.reset();
    EXPECT_EQ(reload(), 1);
    EXPECT_EQ(blocker.protection(), ContentBlocker::Protection::ListMissing);
    EXPECT_EQ(blocker.blockingStatus(), aboutBlockingListMissing);

    shippedText = std::string(R"([{"trigger":]  ])");
    EXPECT_EQ(reload(), 1);
    EXPECT_EQ(blocker.protection(), ContentBlocker::Protection::CompileFailed);
    EXPECT_EQ(blocker.blockingStatus(), aboutBlockingListBroken);
    // One change for the missing list and one for the broken one; the third, below, is the move to
    // On.
    EXPECT_EQ(statusChanges, 2);

    // Once a list protects the pages, a later failure keeps it and has nothing to report.
    shippedText = std::string(shipped);
    reload();
    EXPECT_EQ(blocker.blockingStatus(), "");
    shippedText.reset();
    reload();
    EXPECT_EQ(blocker.protection(), ContentBlocker::Protection::On);
    EXPECT_EQ(statusChanges, 3);
}

TEST_F(ContentBlockerFixture, StartUpWaitsOnlyBrieflyForASlowLookup)
{
    // The list is in the profile already, so the lookup is the one slow step.
    store.stored[defaultIdentifier()] = shipped;
    store.holdLookups = true;
    int completions = 0;
    blocker.reload([&] { ++completions; }, ContentBlocker::Wait::Briefly);
    time.advance(ContentBlocker::briefWaitSeconds / 2);
    EXPECT_EQ(completions, 0);
    // Half the wait and then a whole one make one and a half, past the limit, so start-up goes on
    // without a list.
    time.advance(ContentBlocker::briefWaitSeconds);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(blocker.protection(), ContentBlocker::Protection::Pending);
    EXPECT_TRUE(installs.empty());

    // The late answer is still used: the list is installed without a compile, and the completion
    // is not called again.
    store.runLookups();
    EXPECT_EQ(completions, 1);
    ASSERT_TRUE(blocker.current());
    ASSERT_EQ(installs.size(), 1u);
    EXPECT_EQ(blocker.protection(), ContentBlocker::Protection::On);
    EXPECT_EQ(store.compiles, 0);
}
