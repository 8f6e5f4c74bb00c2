/*
 * Checks the parts of the agent server that these tests can read without sending a request: the
 * port and endpoint taken from settings, the snippets for a client, and the capped log. Those
 * tests share ServerFixture, whose server reads the settings object they write to, so a new port
 * shows at the next call. The remaining tests call two free functions, constantTimeEquals and
 * agentToolList, and use plain TEST because they need no server.
 */
#include "ServerFixture.h"

#include "agent/server/AgentToolList.h"
#include "agent/server/ConstantTime.h"

#include <regex>

using namespace vimek;
using namespace vimek::test;

namespace {

using AgentServerState = ServerFixture;

} // namespace

TEST_F(AgentServerState, PortIsClampedIntoUsableRange)
{
    // The setting is 64 bits wide so the table can hold values a port can't: 70000 must stop at
    // 65535, where a bare cast to 16 bits would wrap to 4464. 80 and -5 rise to 1024, and both
    // bounds map to themselves.
    struct Case {
        std::int64_t setting;
        std::uint16_t port;
    } cases[] = {{7710, 7710}, {80, 1024}, {1024, 1024}, {1025, 1025}, {65534, 65534}, {65535, 65535},
        {70000, 65535}, {-5, 1024}};
    for (const auto& c : cases) {
        settings->set(AgentServer::portKey, c.setting);
        EXPECT_EQ(server->port(), c.port) << c.setting;
        EXPECT_EQ(server->endpointURL(), "http://127.0.0.1:" + std::to_string(c.port) + "/mcp");
    }
    // The last case leaves -5 stored, which reads as 1024, so seeing 7710 here proves the default
    // and not a leftover value.
    settings->remove(AgentServer::portKey);
    EXPECT_EQ(server->endpointURL(), "http://127.0.0.1:7710/mcp");
}

TEST_F(AgentServerState, SnippetsCarryEndpointAndToken)
{
    settings->set(AgentServer::portKey, 7710);
    std::string t = token();
    EXPECT_EQ(server->cliCommand(),
        "claude mcp add --transport http vimek http://127.0.0.1:7710/mcp --header \"Authorization: Bearer " + t
            + "\"");
    EXPECT_EQ(server->configJSON(),
        "{\n  \"mcpServers\": {\n    \"vimek\": {\n      \"type\": \"http\",\n"
        "      \"url\": \"http://127.0.0.1:7710/mcp\",\n      \"headers\": { \"Authorization\": \"Bearer "
            + t + "\" }\n    }\n  }\n}");
    // The comparison above pins the exact layout; parsing proves that the text is valid JSON with
    // the header at the expected path.
    auto parsed = json::Json::parse(server->configJSON());
    EXPECT_EQ(parsed["mcpServers"]["vimek"]["headers"]["Authorization"], "Bearer " + t);
}

TEST_F(AgentServerState, LogKeepsNewest200WithTimeOfDay)
{
    for (int i = 1; i <= 201; ++i)
        server->logLine("line " + std::to_string(i));
    const auto& lines = server->log().lines();
    ASSERT_EQ(lines.size(), 200u);
    EXPECT_TRUE(lines.front().ends_with("  line 201"));
    EXPECT_TRUE(lines.back().ends_with("  line 2"));
    // A time of day, exactly two spaces, then the text.
    EXPECT_TRUE(std::regex_match(lines.front(), std::regex(R"([^ ]+( [^ ]+)?  line 201)"))) << lines.front();
    // The pattern accepts one or two space-free words before the text, so the colon is what marks
    // them as a time.
    EXPECT_NE(lines.front().find(':'), std::string::npos);
}

TEST(ConstantTimeEquals, ComparesWholeTexts)
{
    EXPECT_TRUE(constantTimeEquals("Bearer abc", "Bearer abc"));
    EXPECT_TRUE(constantTimeEquals("", ""));
    EXPECT_FALSE(constantTimeEquals("Bearer abc", "Bearer abd"));
    EXPECT_FALSE(constantTimeEquals("Bearer abc", "Bearer ab"));
    // The explicit length keeps the NUL inside the view. A comparison that stopped at NUL would
    // take this for "ab".
    EXPECT_FALSE(constantTimeEquals(std::string_view("ab\0", 3), "ab"));
    EXPECT_FALSE(constantTimeEquals("", "x"));
}

TEST(AgentToolList, TwentyOneToolsInOrderWithTheirSchemas)
{
    const auto& tools = agentToolList();
    std::vector<std::string> names;
    for (const auto& t : tools)
        names.push_back(t["name"]);
    EXPECT_EQ(names,
        (std::vector<std::string> {"list_tabs", "open_tab", "navigate", "read_page", "snapshot", "click", "type",
            "select_option", "press_key", "scroll", "wait_for", "screenshot", "back", "forward", "reload",
            "focus_tab", "close_tab", "ask_user", "evaluate", "list_bookmarks", "search_history"}));
    // A second call must return the same object, not a rebuilt list.
    EXPECT_EQ(&agentToolList(), &tools);

    auto byName = [&](const std::string& name) -> const json::Json& {
        for (const auto& t : tools)
            if (t["name"] == name)
                return t;
        // An exception fails the test with the missing name in its message.
        throw std::runtime_error("no tool " + name);
    };
    for (const char* bare : {"list_tabs", "list_bookmarks"}) {
        EXPECT_EQ(byName(bare)["inputSchema"], (json::Json {{"type", "object"}, {"properties", json::Json::object()}, {"required", json::Json::array()}}));
    }
    EXPECT_EQ(byName("type")["inputSchema"]["required"], (json::Json {"tab_id", "text"}));
    EXPECT_EQ(byName("search_history")["inputSchema"]["required"], (json::Json {"query"}));
    EXPECT_EQ(byName("open_tab")["inputSchema"]["properties"]["url"],
        (json::Json {{"type", "string"}, {"description", "Address or search terms"}}));
    EXPECT_EQ(byName("navigate")["inputSchema"]["properties"]["url"], (json::Json {{"type", "string"}}));
    EXPECT_EQ(byName("wait_for")["inputSchema"]["properties"]["timeout_ms"], (json::Json {{"type", "number"}}));
    EXPECT_NE(byName("press_key")["description"].get<std::string>().find("ArrowDown\u2026"), std::string::npos);
    EXPECT_NE(byName("evaluate")["description"].get<std::string>().find("Settings \u203a Developer"), std::string::npos);

    // Only three properties carry a description, and none has a default.
    int described = 0;
    for (const auto& t : tools) {
        for (const auto& [key, property] : t["inputSchema"]["properties"].items()) {
            // The bool adds 0 or 1. The url of open_tab is one of the three, while the url of
            // navigate has only a type.
            described += property.contains("description");
            EXPECT_FALSE(property.contains("default")) << t["name"] << "." << key;
        }
    }
    EXPECT_EQ(described, 3);
}
