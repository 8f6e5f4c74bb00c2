/*
 * Follows the agent token through its possible sources: the keyring, the older agentToken setting,
 * and a newly made value when neither holds one. A second AgentServer over the same settings and
 * secrets plays the next launch. FailingSecretStore stands in where lookups or writes must fail,
 * and the log, the changed signal and the token's flags show how each failure is reported.
 */
#include "ServerFixture.h"

#include <regex>

using namespace vimek;
using namespace vimek::test;

namespace {

class AgentTokenTest : public ServerFixture {
protected:
    // Reads the item directly from the store, bypassing the server. The value is returned right
    // after lookup, so this relies on the callback running before lookup returns. A failed lookup
    // and an absent item both give nullopt.
    std::optional<std::string> stored()
    {
        std::optional<std::string> value;
        secrets.lookup("Vimek AI", "mcp-token", [&](Result<std::optional<std::string>> r) { value = r ? *r : std::nullopt; });
        return value;
    }
};

} // namespace

TEST_F(AgentTokenTest, MadeOnceStoredAndReadAgainAtNextLaunch)
{
    std::string first = token();
    EXPECT_TRUE(std::regex_match(first, std::regex("[0-9a-f]{64}"))) << first;
    EXPECT_EQ(stored(), first);
    EXPECT_EQ(token(), first);
    EXPECT_NE(AgentToken::makeToken(), AgentToken::makeToken());

    // The next launch finds it in the keyring.
    AgentServer next(*settings, time, secrets, executor, prompter);
    std::string again;
    next.token().fetch([&](const std::string& t) { again = t; });
    EXPECT_EQ(again, first);
    EXPECT_FALSE(next.token().notSaved());
}

TEST_F(AgentTokenTest, LegacySettingMovesIntoTheKeyring)
{
    // The old text is kept as it is, although a newly made token would be 64 hex digits.
    settings->set("agentToken", "old-token-text");
    EXPECT_EQ(token(), "old-token-text");
    EXPECT_EQ(stored(), "old-token-text");
    EXPECT_FALSE(settings->isStored("agentToken"));
}

TEST_F(AgentTokenTest, KeyringTokenWinsOverALeftoverLegacyCopy)
{
    secrets.store("Vimek AI", "mcp-token", "from-keyring", "", [](Result<void>) {});
    settings->set("agentToken", "left-over");
    EXPECT_EQ(token(), "from-keyring");
    EXPECT_FALSE(settings->isStored("agentToken"));
}

TEST_F(AgentTokenTest, UnreadableKeyringGivesEmptyTokenUntilNextStart)
{
    FailingSecretStore broken;
    AgentServer locked(*settings, time, broken, executor, prompter);
    locked.start();
    EXPECT_FALSE(locked.running());
    EXPECT_TRUE(locked.token().unreadable());
    ASSERT_EQ(locked.log().lines().size(), 1u);
    EXPECT_TRUE(locked.log().lines()[0].ends_with(
        "  Couldn't read the agent token from the keyring. Allow Vimek when the system asks, then turn agents on again."));
    // Not asked again: no second log line.
    std::string value = "unset";
    locked.token().fetch([&](const std::string& t) { value = t; });
    EXPECT_EQ(value, "");
    EXPECT_EQ(locked.log().lines().size(), 1u);
    // `Bearer "` is 8 characters long, so finding it at size - 8 means the command ends there with
    // nothing between the space and the closing quote.
    EXPECT_EQ(locked.cliCommand().find("Bearer \""), locked.cliCommand().size() - 8);

    // A start asks again; once the keyring answers, the server listens.
    broken.failLookup = false;
    // Writing must work too: the lookup now succeeds but finds no item, so a new token is made and
    // stored.
    broken.failStore = false;
    locked.start();
    EXPECT_TRUE(locked.running());
    locked.stop();
}

TEST_F(AgentTokenTest, EmptyKeyringItemIsUnreadableAndKept)
{
    secrets.store("Vimek AI", "mcp-token", "", "", [](Result<void>) {});
    // An empty item is not treated as an absent one, which would have been replaced by a new
    // token.
    EXPECT_EQ(token(), "");
    EXPECT_TRUE(server->token().unreadable());
    EXPECT_EQ(stored(), "");
}

TEST_F(AgentTokenTest, FailedKeyringWriteIsReported)
{
    FailingSecretStore readOnly;
    // The lookup succeeds and finds nothing, so a token is made and only saving it fails.
    readOnly.failLookup = false;
    AgentServer unsaved(*settings, time, readOnly, executor, prompter);
    std::string value;
    int changes = 0;
    unsaved.token().changed().connect([&] { ++changes; });
    unsaved.token().fetch([&](const std::string& t) { value = t; });
    // The token works for this run, and the log and the settings say it won't survive.
    EXPECT_EQ(value.size(), 64u);
    EXPECT_TRUE(unsaved.token().notSaved());
    EXPECT_GE(changes, 1);
    ASSERT_FALSE(unsaved.log().lines().empty());
    EXPECT_NE(unsaved.log().lines()[0].find("Couldn't save the agent token in the keyring (No Secret Service is running)"),
        std::string::npos);
}

TEST_F(AgentTokenTest, RevokeMakesANewTokenAndForgetsApproval)
{
    std::string old = token();
    // Set first, so that the check for false below shows the effect of revoking.
    server->setApproved(true);
    server->revokeToken();
    std::string fresh = token();
    EXPECT_NE(fresh, old);
    EXPECT_EQ(fresh.size(), 64u);
    EXPECT_EQ(stored(), fresh);
    EXPECT_FALSE(server->approved());
    EXPECT_NE(server->cliCommand().find(fresh), std::string::npos);
}
