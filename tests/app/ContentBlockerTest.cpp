#include "TempDir.h"

#include "app/ContentBlocker.h"
#include "app/ContentBlockerRules.h"
#include "platform/ManualTimeSource.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <map>

using namespace vimek;
using json::Json;

namespace {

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
    std::string text;
};

// Answers at once, like a store whose work is already done; compiles only valid JSON arrays.
class FakeStore final : public ContentRuleListStore {
public:
    std::map<std::string, std::string> stored;
    int compiles = 0;
    int lookups = 0;

    void lookup(const std::string& identifier, std::function<void(CompiledRuleListPtr)> completion) override
    {
        ++lookups;
        auto it = stored.find(identifier);
        completion(it == stored.end() ? nullptr : std::make_shared<FakeList>(identifier, it->second));
    }
    void compile(const std::string& identifier, const std::string& text, std::function<void(Result<CompiledRuleListPtr>)> completion) override
    {
        ++compiles;
        Json parsed = Json::parse(text, nullptr, false);
        if (parsed.is_discarded() || !parsed.is_array()) {
            completion(fail("Invalid rule list"));
            return;
        }
        stored[identifier] = text;
        completion(CompiledRuleListPtr(std::make_shared<FakeList>(identifier, text)));
    }
    void identifiers(std::function<void(std::vector<std::string>)> completion) override
    {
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

struct ContentBlockerFixture : ::testing::Test {
    test::TempDir dir;
    ManualTimeSource time;
    Settings settings{dir / "settings.json", time};
    FakeStore store;
    std::optional<std::string> shippedText = std::string(shipped);
    ContentBlocker blocker{store, settings, [this] { return shippedText; }};
    std::vector<CompiledRuleListPtr> installs;

    ContentBlockerFixture()
    {
        settings.registerDefaults({{"adblock", true}, {"blockThirdPartyScripts", false}});
        blocker.install().connect([this](CompiledRuleListPtr list) { installs.push_back(list); });
    }

    int reload()
    {
        int completions = 0;
        blocker.reload([&] { ++completions; });
        return completions;
    }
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
    ASSERT_EQ(parsed.size(), 3u);
    EXPECT_EQ(parsed[1], Json::parse(R"({"trigger":{"url-filter":".*","resource-type":["script"],"load-type":["third-party"]},"action":{"type":"block"}})"));
    EXPECT_EQ(parsed[2], Json::parse(R"({"trigger":{"url-filter":".*","if-domain":["*blog.example","*news.example"]},"action":{"type":"ignore-previous-rules"}})"));

    auto parts = rules.identifier.substr(contentBlockerIdentifierPrefix.size());
    EXPECT_TRUE(rules.identifier.starts_with("vimek-adblock-"));
    EXPECT_NE(parts.find("-s-"), std::string::npos) << rules.identifier;

    auto plain = buildContentBlockerRules({shipped, false, {}});
    EXPECT_EQ(plain.text, shipped);
    EXPECT_NE(plain.identifier.find("--"), std::string::npos) << plain.identifier;
}

TEST(ContentBlockerRules, OddAllowedHostsCannotBreakTheList)
{
    auto rules = buildContentBlockerRules({shipped, false,
        {R"(evil.test"]},"action":{"type":"block"}},{"trigger":{"url-filter":".*)", "", "a b.test", "-bad.test", "ok.test", "OK.test ", "bücher.de"}});
    Json parsed = Json::parse(rules.text, nullptr, false);
    ASSERT_FALSE(parsed.is_discarded()) << rules.text;
    ASSERT_EQ(parsed.size(), 2u);
    EXPECT_EQ(parsed[1]["trigger"]["if-domain"], Json::array({"*ok.test", "*xn--bcher-kva.de"}));
    EXPECT_EQ(parsed[1]["action"]["type"], "ignore-previous-rules");

    auto none = buildContentBlockerRules({shipped, false, {"not a host", "x..y"}});
    EXPECT_EQ(none.text, shipped);
}

TEST(ContentBlockerRules, ListsNotClosedByABracketAreUsedUnchanged)
{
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
    ASSERT_EQ(a.size(), b.size());
    EXPECT_NE(buildContentBlockerRules({a}).identifier, buildContentBlockerRules({b}).identifier);
    EXPECT_EQ(buildContentBlockerRules({a, false, {"y.test", "x.test"}}).identifier,
        buildContentBlockerRules({a, false, {"x.test", "y.test"}}).identifier);
    // Known value: the hash must not change between runs or builds, or every launch compiles.
    EXPECT_EQ(stableHash(""), 14695981039346656037ull);
    EXPECT_EQ(stableHash("a"), 12638187200555641996ull);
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
    installs.clear();
    shippedText.reset();
    settings.set("blockThirdPartyScripts", true);
    EXPECT_EQ(reload(), 1);
    EXPECT_EQ(blocker.current(), before);
    EXPECT_TRUE(installs.empty());
    EXPECT_EQ(store.lookups, 1);
}

TEST_F(ContentBlockerFixture, ACompileErrorKeepsThePreviousList)
{
    reload();
    auto before = blocker.current();
    shippedText = std::string(R"([{"trigger":]  ])");
    EXPECT_EQ(reload(), 1);
    EXPECT_EQ(blocker.current(), before);
    ASSERT_TRUE(blocker.lastError());
    ASSERT_EQ(installs.size(), 2u);
    EXPECT_EQ(installs.back(), before);
    EXPECT_TRUE(store.stored.contains(before->identifier()));
}

TEST_F(ContentBlockerFixture, TurningAdblockOffRemovesTheListFromWindowsButKeepsIt)
{
    reload();
    auto list = blocker.current();
    settings.set("adblock", false);
    blocker.reinstall();
    EXPECT_EQ(installs.back(), nullptr);
    EXPECT_EQ(blocker.current(), list);
    EXPECT_EQ(blocker.listToInstall(), nullptr);
    settings.set("adblock", true);
    blocker.reinstall();
    EXPECT_EQ(installs.back(), list);
}
