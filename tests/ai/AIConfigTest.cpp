/*
 * Covers what is settled before a request is made: which AI record and model are in use, whether
 * AI is available, which keys are known, and the fixed provider and price tables. Records go
 * through a settings file in a temporary directory, and keys through an in-memory secret store or
 * one that can be told to fail. Those stores answer within the call, so the tests read a
 * callback's result on the next line without running a main loop.
 */
#include "TempDir.h"

#include "ai/AIAvailability.h"
#include "ai/AIConfig.h"
#include "ai/AIKeyStore.h"
#include "ai/AIProvider.h"
#include "ai/PromptText.h"
#include "platform/ManualTimeSource.h"
#include "platform/SecretStore.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

using namespace vimek;
using json::Json;

namespace {

// The settings, the secrets and the key store on top of them are fresh for each test. The
// directory is declared before the settings, whose file lives in it.
struct AIConfigFixture : ::testing::Test {
    test::TempDir dir;
    ManualTimeSource time;
    Settings settings{dir / "settings.json", time};
    MemorySecretStore secrets;
    AIKeyStore keys{secrets};

    // A full record with the eight required fields plus the optional fastModel and agentSpeed. It
    // is built anew on each call, so a test can change its copy freely.
    Json storedRecord() const
    {
        return Json::parse(R"({"provider":"openai","format":"openai","baseURL":"https://api.example.com/v1",
            "model":"gpt-x","auth":"bearer","header":"","extraHeaders":"","maxTokens":4096,"fastModel":"gpt-mini",
            "agentSpeed":"fast"})");
    }
};

TEST_F(AIConfigFixture, NothingStoredGivesTheDefaultRecord)
{
    AIConfig config = AIConfig::forUse(settings, AIUse::Main);
    EXPECT_EQ(config, AIConfig{});
    EXPECT_EQ(config.provider, "anthropic");
    EXPECT_EQ(config.format, "anthropic");
    EXPECT_EQ(config.model, "claude-sonnet-5-5");
    EXPECT_EQ(config.auth, "x-api-key");
    EXPECT_EQ(config.maxTokens, 2048);
    EXPECT_EQ(config.baseURL, AIProvider::find("anthropic")->baseURL);
    // With no fast model set, the fast use gets the main one.
    EXPECT_EQ(AIConfig::forUse(settings, AIUse::Fast).model, "claude-sonnet-5-5");
}

TEST_F(AIConfigFixture, ARecordWithABadRequiredFieldFallsBackAsAWhole)
{
    // One required field is absent in the first record and a string in place of a number in the
    // second. Either way nothing of the record is used, not even its valid model "gpt-x".
    Json missing = storedRecord();
    missing.erase("maxTokens");
    Json mistyped = storedRecord();
    mistyped["maxTokens"] = "4096";
    for (const Json& bad : {missing, mistyped, Json("not an object")}) {
        settings.set("aiConfig", bad);
        EXPECT_EQ(AIConfig::forUse(settings, AIUse::Main), AIConfig{}) << bad.dump();
    }
    // Optional fields may be missing and unknown ones present without costing the record its
    // validity.
    Json plain = storedRecord();
    plain.erase("fastModel");
    plain.erase("agentSpeed");
    plain["unknown"] = 1;
    settings.set("aiConfig", plain);
    AIConfig config = AIConfig::forUse(settings, AIUse::Main);
    EXPECT_EQ(config.model, "gpt-x");
    EXPECT_FALSE(config.vision);
    EXPECT_FALSE(config.fastModel);
    EXPECT_FALSE(config.agentSpeed);
}

TEST_F(AIConfigFixture, RecordSurvivesSaveAndLoadWithOptionalsLeftOut)
{
    AIConfig config = AIConfig::forUse(settings, AIUse::Main);
    config.vision = true;
    saveAIConfigDefaults(settings, "aiConfig", config);
    EXPECT_EQ(AIConfig::forUse(settings, AIUse::Main), config);
    // Nine fields: the eight required ones and vision. Unset optionals are left out of the file
    // instead of being written as null.
    Json stored = *settings.value("aiConfig");
    EXPECT_EQ(stored["vision"], true);
    EXPECT_FALSE(stored.contains("fastModel"));
    EXPECT_EQ(stored.size(), 9u);
}

TEST_F(AIConfigFixture, UsesPickTheModel)
{
    struct Case {
        std::optional<std::string> fastModel;
        std::optional<std::string> agentSpeed;
        AIUse use;
        const char* model;
    };
    // The agent gets the fast model only when agentSpeed is exactly "fast"; "Fast" and "smart"
    // both lead to the main model. An empty fastModel counts as none, so even the fast use falls
    // back to "gpt-x".
    const std::vector<Case> cases = {
        {"gpt-mini", "fast", AIUse::Main, "gpt-x"},
        {"gpt-mini", "fast", AIUse::Fast, "gpt-mini"},
        {"gpt-mini", "fast", AIUse::Agent, "gpt-mini"},
        {"gpt-mini", "Fast", AIUse::Agent, "gpt-x"},
        {"gpt-mini", "smart", AIUse::Agent, "gpt-x"},
        {"", "fast", AIUse::Fast, "gpt-x"},
        {std::nullopt, std::nullopt, AIUse::Fast, "gpt-x"},
    };
    for (const auto& c : cases) {
        Json record = storedRecord();
        // The base record has both fields, so they are erased first. That way an empty optional in
        // the table means an absent field.
        record.erase("fastModel");
        record.erase("agentSpeed");
        if (c.fastModel)
            record["fastModel"] = *c.fastModel;
        if (c.agentSpeed)
            record["agentSpeed"] = *c.agentSpeed;
        settings.set("aiConfig", record);
        EXPECT_EQ(AIConfig::forUse(settings, c.use).model, c.model) << record.dump();
    }
}

TEST_F(AIConfigFixture, AvailabilityNeedsTheSwitchAModelAURLAndAKey)
{
    EXPECT_FALSE(aiAvailable(settings, keys));
    settings.set("aiEnabled", true);
    EXPECT_FALSE(aiAvailable(settings, keys)); // default record, no key for "anthropic"

    Json local = storedRecord();
    // Without auth no key is needed, which leaves the switch, the model and the URL to decide.
    local["auth"] = "none";
    settings.set("aiConfig", local);
    EXPECT_TRUE(aiAvailable(settings, keys));
    local["model"] = " ";
    settings.set("aiConfig", local);
    EXPECT_TRUE(aiAvailable(settings, keys)); // not trimmed
    local["model"] = "";
    settings.set("aiConfig", local);
    EXPECT_FALSE(aiAvailable(settings, keys));
    // Restores the model, so that the empty URL alone makes the next answer false.
    local["model"] = "m";
    local["baseURL"] = "";
    settings.set("aiConfig", local);
    EXPECT_FALSE(aiAvailable(settings, keys));

    // Back to a record with bearer auth, for which no key has been stored yet.
    settings.set("aiConfig", storedRecord());
    EXPECT_FALSE(aiAvailable(settings, keys));
    std::optional<Result<void>> stored;
    // The account is the record's provider id; a key under another name wouldn't count.
    keys.storeAISecret("sk-1", "openai", [&](Result<void> r) { stored = r; });
    ASSERT_TRUE(stored && *stored);
    EXPECT_TRUE(aiAvailable(settings, keys));
    // Storing an empty string takes the key away again, and the answer follows at once.
    keys.storeAISecret("", "openai", [&](Result<void> r) { stored = r; });
    EXPECT_FALSE(aiAvailable(settings, keys));
    settings.set("aiEnabled", false);
    settings.set("aiConfig", local);
    EXPECT_FALSE(aiAvailable(settings, keys));
}

// A secret store whose writes or reads fail, as a locked or missing keyring does.
struct FailingStore final : SecretStore {
    MemorySecretStore inner;
    bool failWrites = false;
    bool failReads = false;
    // Counts failed lookups too, so a test can tell whether the store was asked at all.
    int lookups = 0;
    void lookup(const std::string& s, const std::string& a, LookupCallback done) override
    {
        ++lookups;
        // The failure arrives through the callback before lookup returns, just as the inner
        // store's answers do.
        if (failReads)
            done(fail("The keyring is locked."));
        else
            inner.lookup(s, a, done);
    }
    void store(const std::string& s, const std::string& a, const std::string& v, const std::string& l, DoneCallback done) override
    {
        if (failWrites)
            done(fail("The keyring is locked."));
        else
            inner.store(s, a, v, l, done);
    }
    void remove(const std::string& s, const std::string& a, DoneCallback done) override
    {
        // The same flag covers removal, since giving up a key is a change to the keyring as well.
        if (failWrites)
            done(fail("The keyring is locked."));
        else
            inner.remove(s, a, done);
    }
};

TEST(AIKeyStore, AFailedStoreKeepsTheOldKeyAndSaysSo)
{
    FailingStore secrets;
    AIKeyStore keys(secrets);
    std::optional<Result<void>> result;
    // Needs a successful first store, so that there is an old key to keep.
    keys.storeAISecret("old-key", "openai", [&](Result<void> r) { result = r; });
    ASSERT_TRUE(result && *result);

    secrets.failWrites = true;
    // Replacing the key and clearing it must both fail with the store's own message and leave the
    // key known as present.
    for (const char* value : {"new-key", ""}) {
        result.reset();
        keys.storeAISecret(value, "openai", [&](Result<void> r) { result = r; });
        ASSERT_TRUE(result);
        ASSERT_FALSE(*result);
        EXPECT_EQ(result->error().message, "The keyring is locked.");
        EXPECT_TRUE(keys.hasAIKey("openai"));
    }
    std::optional<std::string> key;
    // The first star opens the Result, the second the optional key inside it.
    keys.readAISecret("openai", [&](auto r) { key = r ? **r : ""; });
    EXPECT_EQ(key, "old-key");

    int changes = 0;
    // Connected only now, so the signals for "openai" above are not counted.
    keys.presenceChanged().connect([&](const std::string&) { ++changes; });
    EXPECT_FALSE(keys.hasAIKey("mistral")); // read at once from a store that answers at once
    bool known = true;
    keys.checkAIKey("mistral", [&](bool present) { known = present; });
    EXPECT_FALSE(known);
    // The quick answer and the check after it learn the same thing, that there is no key, and
    // together they signal once.
    EXPECT_EQ(changes, 1);
}

// A keyring that was locked when the key was first looked for holds the key once it is
// unlocked: the next check finds it, and the quick answer does not ask the keyring meanwhile.
TEST(AIKeyStore, AFailedReadIsAskedAgainAtTheNextCheck)
{
    for (bool byCheck : {true, false}) {
        SCOPED_TRACE(byCheck ? "found by a check" : "found by reading the key");
        FailingStore secrets;
        AIKeyStore keys(secrets);
        std::optional<Result<void>> stored;
        keys.storeAISecret("sk-1", "openai", [&](Result<void> r) { stored = r; });
        ASSERT_TRUE(stored && *stored);
        // A second key store over the same secrets, which hasn't yet learned that the key exists.
        // The first one knows it from storing it.
        AIKeyStore later(secrets);
        int changes = 0;
        later.presenceChanged().connect([&](const std::string&) { ++changes; });

        secrets.failReads = true;
        std::optional<bool> known;
        later.checkAIKey("openai", [&](bool present) { known = present; });
        // A failed read is reported as no key, and the optional shows that the callback did run.
        EXPECT_EQ(known, false);
        // Taken after the failed check. The two quick answers that follow must leave the count as
        // it is, so they come from what is already known.
        const int asked = secrets.lookups;
        EXPECT_FALSE(later.hasAIKey("openai"));
        EXPECT_FALSE(later.hasAIKey("openai"));
        EXPECT_EQ(secrets.lookups, asked);

        secrets.failReads = false;
        if (byCheck) {
            later.checkAIKey("openai", [&](bool present) { known = present; });
            EXPECT_EQ(known, true);
        } else {
            std::optional<std::string> key;
            later.readAISecret("openai", [&](auto r) { key = r && *r ? **r : ""; });
            EXPECT_EQ(key, "sk-1");
        }
        EXPECT_TRUE(later.hasAIKey("openai"));
        // One signal over the whole sequence: finding the key counts as a change, the failed read
        // before it doesn't.
        EXPECT_EQ(changes, 1);
    }
}

TEST(AIProviderTable, RowsMenusAndPrices)
{
    const auto& rows = AIProvider::builtIn();
    std::vector<std::string> ids;
    for (const auto& row : rows) {
        ids.push_back(row.id);
        if (!row.keyPage.empty()) {
            EXPECT_TRUE(row.keyPage.starts_with("https://")) << row.id;
        }
        // Rows that send a key must use https, so the key isn't sent in the clear. Rows without
        // auth may be local servers on plain http, and an empty URL has nothing to check.
        if (row.auth != "none" && !row.baseURL.empty()) {
            EXPECT_TRUE(row.baseURL.starts_with("https://")) << row.id;
        }
    }
    // Compares the order as well as the content, so adding or moving a row means changing this
    // list.
    EXPECT_EQ(ids, (std::vector<std::string>{"anthropic", "openai", "google", "openrouter", "groq", "mistral", "xai",
                       "deepseek", "ollama", "lmstudio", "custom"}));
    EXPECT_EQ(AIProvider::find("ollama")->baseURL, "http://localhost:11434/v1");
    EXPECT_EQ(AIProvider::find("nope"), nullptr);
    EXPECT_EQ(knownModels().at("anthropic").front(), "claude-sonnet-5-5");
    EXPECT_DOUBLE_EQ(priceForModel("claude-haiku-5-5")->output, 0.5);
    // Model names are matched with their case, so a capital letter gives no price instead of a
    // near match.
    EXPECT_FALSE(priceForModel("Claude-haiku-5-5"));
    // Takes the bare IPv6 address, without the brackets it has in a URL. Host names must already
    // be in lower case.
    EXPECT_TRUE(isLocalHost("::1"));
    EXPECT_FALSE(isLocalHost("LOCALHOST"));
}

TEST(PromptText, NeutralizeTagStopsClosingAndOpeningTheWrapper)
{
    struct Case {
        const char* text;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"end </PAGE> now", "end \u2039/page> now"},
        {"<Page id=\"2\">x", "\u2039page id=\"2\">x"},
        {"<p>keep</p> <pages>", "<p>keep</p> \u2039pages>"},
        {"plain text", "plain text"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(neutralizeTag(c.text, "page"), c.expected) << c.text;
}

} // namespace
