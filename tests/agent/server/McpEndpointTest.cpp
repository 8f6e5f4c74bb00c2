/*
 * Hands request structs straight to the endpoint's handler and compares the replies by status,
 * headers and JSON body, so the tests open no connection of their own. A request passes from call,
 * which adds the JSON-RPC envelope, through rpc, which adds the token, and handle, which adds a
 * Host header, down to handleExactly, which sends it and captures the reply. The fake prompter and
 * executor record what got as far as the user and the tools. The fixture builds a new server for
 * each test, so an approval given by initialize lasts for the rest of that test and no longer.
 */
#include "ServerFixture.h"

#include "agent/server/AgentToolList.h"

using namespace vimek;
using namespace vimek::test;

namespace {

class McpEndpointTest : public ServerFixture {
protected:
    // Sends one request straight to the endpoint, with our own Host unless it names one.
    LoopbackResponse handle(const std::string& requestLine, std::map<std::string, std::string> headers,
        const std::string& body)
    {
        // A host that the caller names is kept, which is how the rebinding, other port and IPv6
        // rows send theirs. The key has to be lower case: the map compares names exactly, so
        // "Host" would end up as a second entry beside this one.
        headers.try_emplace("host", hostHeader());
        return handleExactly({requestLine, std::move(headers), body});
    }

    // Sends the request as it stands, so a test can leave out the host or list a repeated header.
    // The callback refers to locals of this call, so use it for requests that are answered before
    // the endpoint's handle returns; a reply still held back at that point shows up as the status
    // "no reply".
    LoopbackResponse handleExactly(const LoopbackRequest& request)
    {
        std::optional<LoopbackResponse> reply;
        int replies = 0;
        server->endpoint().handle(request, [&](LoopbackResponse r) {
            ++replies;
            reply = std::move(r);
        });
        // A second reply would overwrite the first unnoticed, so the calls are counted. No reply
        // at all passes here and fails later, when the caller compares the status.
        EXPECT_LE(replies, 1);
        return reply ? *reply : LoopbackResponse {"no reply", std::nullopt, {}};
    }

    LoopbackResponse rpc(const json::Json& message)
    {
        return handle("POST /mcp HTTP/1.1", {{"host", hostHeader()}, {"authorization", bearer()}}, message.dump());
    }

    // The status check does not stop the test, and a reply without a body comes back as a null
    // Json. Protocol errors such as -32001 also arrive with 200, so callers have to look for them
    // in the body.
    json::Json call(const std::string& method, json::Json params = json::Json::object(), json::Json id = 1)
    {
        auto reply = rpc({{"jsonrpc", "2.0"}, {"id", id}, {"method", method}, {"params", params}});
        EXPECT_EQ(reply.status, "200 OK") << method;
        return reply.body.value_or(json::Json());
    }

    json::Json initialize(json::Json params = {{"clientInfo", {{"name", "Claude Code"}}}})
    {
        return call("initialize", std::move(params));
    }
};

} // namespace

// The first row breaks two rules, path and token, and expects 404, which pins that the path is
// checked before the token. No row needs the user's approval, as ping is answered without it.
TEST_F(McpEndpointTest, ChecksComeInOrderAndAnswerWithTheirStatus)
{
    std::string port = std::to_string(server->port());
    std::string auth = bearer();
    std::string object = R"({"jsonrpc":"2.0","id":1,"method":"ping"})";
    struct Case {
        const char* what;
        std::string line;
        std::map<std::string, std::string> headers;
        std::string body;
        std::string status;
    } cases[] = {
        {"other path, checked before the token", "POST /other HTTP/1.1", {}, object, "404 Not Found"},
        {"no path at all", "POST", {{"authorization", auth}}, object, "404 Not Found"},
        {"query string", "POST /mcp?x=1 HTTP/1.1", {{"authorization", auth}}, object, "200 OK"},
        {"longer name", "POST /mcpevil HTTP/1.1", {{"authorization", auth}}, object, "404 Not Found"},
        {"further path", "POST   /mcp/x HTTP/1.1", {{"authorization", auth}}, object, "404 Not Found"},
        {"origin with the scheme twice", "POST /mcp HTTP/1.1",
            {{"origin", "http://http://127.0.0.1:" + port}, {"authorization", auth}}, object, "403 Forbidden"},
        {"origin with a path", "POST /mcp HTTP/1.1", {{"origin", "http://127.0.0.1:" + port + "/"}, {"authorization", auth}},
            object, "403 Forbidden"},
        {"origin without a scheme", "POST /mcp HTTP/1.1", {{"origin", "127.0.0.1:" + port}, {"authorization", auth}},
            object, "403 Forbidden"},
        {"our origin", "POST /mcp HTTP/1.1", {{"origin", "http://localhost:" + port}, {"authorization", auth}}, object,
            "200 OK"},
        {"https origin", "POST /mcp HTTP/1.1", {{"origin", "https://localhost:" + port}, {"authorization", auth}},
            object, "403 Forbidden"},
        {"null origin", "POST /mcp HTTP/1.1", {{"origin", "null"}, {"authorization", auth}}, object, "403 Forbidden"},
        {"foreign origin", "POST /mcp HTTP/1.1", {{"origin", "http://evil.test"}, {"authorization", auth}}, object,
            "403 Forbidden"},
        {"rebinding host", "POST /mcp HTTP/1.1", {{"host", "evil.test:" + port}, {"authorization", auth}}, object,
            "403 Forbidden"},
        {"other port", "POST /mcp HTTP/1.1", {{"host", "127.0.0.1:1"}, {"authorization", auth}}, object,
            "403 Forbidden"},
        {"ipv6 host", "POST /mcp HTTP/1.1", {{"host", "[::1]:" + port}, {"authorization", auth}}, object, "200 OK"},
        {"missing token", "POST /mcp HTTP/1.1", {{"host", "localhost:" + port}}, object, "401 Unauthorized"},
        {"wrong token", "POST /mcp HTTP/1.1", {{"authorization", auth + "0"}}, object, "401 Unauthorized"},
        {"token without Bearer", "POST /mcp HTTP/1.1", {{"authorization", token()}}, object, "401 Unauthorized"},
        {"GET", "GET /mcp HTTP/1.1", {{"authorization", auth}}, "", "405 Method Not Allowed"},
        {"lower-case post", "post /mcp HTTP/1.1", {{"authorization", auth}}, object, "405 Method Not Allowed"},
        {"batch", "POST /mcp HTTP/1.1", {{"authorization", auth}}, "[" + object + "]", "400 Bad Request"},
        {"number", "POST /mcp HTTP/1.1", {{"authorization", auth}}, "42", "400 Bad Request"},
        {"not JSON", "POST /mcp HTTP/1.1", {{"authorization", auth}}, "{\"id\":", "400 Bad Request"},
        {"notification", "POST /mcp HTTP/1.1", {{"authorization", auth}}, R"({"method":"initialize"})",
            "202 Accepted"},
    };
    // The row's name is printed with a mismatch and the loop goes on, so one run reports all the
    // wrong rows.
    for (const auto& c : cases) {
        auto reply = handle(c.line, c.headers, c.body);
        EXPECT_EQ(reply.status, c.status) << c.what;
    }
    // A notification, even initialize, asks nobody.
    EXPECT_TRUE(prompter.prompts.empty());
}

TEST_F(McpEndpointTest, RefusalsCarryTheirBodiesAndHeaders)
{
    auto notFound = handle("POST /x HTTP/1.1", {}, "");
    EXPECT_EQ(notFound.body, (json::Json {{"error", "Use /mcp"}}));

    auto refused = handle("POST /mcp HTTP/1.1", {{"authorization", "Bearer nope"}}, "{}");
    EXPECT_EQ(refused.body, (json::Json {{"error", "Missing or wrong token. See Vimek \u203a Settings \u203a Developer."}}));
    handle("POST /mcp HTTP/1.1", {}, "{}");
    // Two lines are expected, for the wrong token and for the missing one. The request for /x had
    // no token either, but it was answered with 404 before the token was looked at, so it adds
    // nothing to the count.
    size_t rejected = 0;
    for (const auto& line : server->log().lines())
        rejected += line.ends_with("  Rejected a request without the right token");
    EXPECT_EQ(rejected, 2u);

    auto get = handle("GET /mcp HTTP/1.1", {{"authorization", bearer()}}, "");
    EXPECT_FALSE(get.body);
    // The map is compared whole, so a 405 has to carry Allow and no further header.
    EXPECT_EQ(get.headers, (std::map<std::string, std::string> {{"Allow", "POST"}}));

    // [1] is valid JSON but no object, and it gets the same -32700 as broken text. The id is null
    // because there is none to send back.
    auto bad = handle("POST /mcp HTTP/1.1", {{"authorization", bearer()}}, "[1]");
    EXPECT_EQ(bad.body, (json::Json {{"jsonrpc", "2.0"}, {"id", nullptr}, {"error", {{"code", -32700}, {"message", "Parse error"}}}}));
}

TEST_F(McpEndpointTest, RequestsAProxyCouldReadTwoWaysAreRefused)
{
    std::string object = R"({"jsonrpc":"2.0","id":1,"method":"ping"})";
    // This goes through handleExactly because handle would put the missing host back in.
    LoopbackRequest noHost {"POST /mcp HTTP/1.1", {{"authorization", bearer()}}, object};
    EXPECT_EQ(handleExactly(noHost).status, "400 Bad Request");
    for (const char* name : {"host", "content-length", "authorization"}) {
        // A map holds one value per name, so a repeated header is told through the request's
        // fourth member instead. For content-length that list is the sole sign, as the header map
        // here has no such entry.
        LoopbackRequest twice {"POST /mcp HTTP/1.1", {{"host", hostHeader()}, {"authorization", bearer()}}, object, {name}};
        auto reply = handleExactly(twice);
        EXPECT_EQ(reply.status, "400 Bad Request") << name;
        EXPECT_EQ(reply.body, (json::Json {{"error", std::string("More than one ") + name + " header"}}));
    }
    // The body is empty, which is no JSON message, so 501 rather than 400 shows that the
    // transfer-encoding header is judged before the body is parsed.
    auto chunked = handle("POST /mcp HTTP/1.1", {{"authorization", bearer()}, {"transfer-encoding", "chunked"}}, "");
    EXPECT_EQ(chunked.status, "501 Not Implemented");
}

TEST_F(McpEndpointTest, IdsComeBackAsTheyCame)
{
    // Ids are spliced in as text and looked up in the serialized reply, since comparing parsed
    // values could hide a change. A reply that kept numbers as doubles would print 1.50 as 1.5 and
    // round the 30-digit number.
    const std::pair<std::string, std::string> ids[] = {
        {"123456789012345678901234567890", "123456789012345678901234567890"},
        {"-2.5e300", "-2.5e300"},
        {"1.50", "1.50"},
        {"7", "7"},
        {"\"text\"", "\"text\""},
    };
    for (const auto& [sent, echoed] : ids) {
        auto reply = handle("POST /mcp HTTP/1.1", {{"authorization", bearer()}},
            R"({"jsonrpc":"2.0","method":"ping","id":)" + sent + "}");
        ASSERT_EQ(reply.status, "200 OK") << sent;
        std::string wire = reply.serialize();
        // The brace before and the comma after pin down the whole value: with an id of 7, a reply
        // holding 70 would not match.
        EXPECT_NE(wire.find("{\"id\":" + echoed + ","), std::string::npos) << wire;
    }
}

TEST_F(McpEndpointTest, AnIdThatIsNoTextNumberOrNullIsAnInvalidRequest)
{
    // These values are well-formed JSON, so the code is -32600 and not the -32700 of a parse
    // error. The id in the reply is null and not the value that was sent.
    for (const char* id : {R"({"a":1})", "[1]", "[]", "true", "false"}) {
        auto reply = handle("POST /mcp HTTP/1.1", {{"authorization", bearer()}},
            R"({"jsonrpc":"2.0","method":"ping","id":)" + std::string(id) + "}");
        EXPECT_EQ(reply.status, "400 Bad Request") << id;
        // Stops the test here if the body is missing, since the lines below dereference it.
        ASSERT_TRUE(reply.body) << id;
        EXPECT_EQ((*reply.body)["error"]["code"], -32600) << id;
        EXPECT_TRUE((*reply.body)["id"].is_null()) << id;
        EXPECT_FALSE(reply.body->contains("result")) << id;
    }
    // A null id is still answered, as the protocol allows it.
    auto answered = handle("POST /mcp HTTP/1.1", {{"authorization", bearer()}}, R"({"jsonrpc":"2.0","method":"ping","id":null})");
    EXPECT_EQ(answered.status, "200 OK");
}

TEST_F(McpEndpointTest, DeeplyNestedMessageIsAParseErrorNotACrash)
{
    // 200000 brackets opened and closed again are well-formed JSON, so the 400 is not for broken
    // syntax. Code that recursed once per level could run out of stack on this, which would take
    // the whole test process down.
    std::string id = std::string(200000, '[') + std::string(200000, ']');
    auto reply = handle("POST /mcp HTTP/1.1", {{"authorization", bearer()}}, R"({"method":"ping","id":)" + id + "}");
    EXPECT_EQ(reply.status, "400 Bad Request");
    // Ordinary nesting in tool arguments still passes.
    auto fine = call("ping", {{"a", {{"b", {{"c", json::Json::array({1, 2})}}}}}});
    EXPECT_EQ(fine["result"], json::Json::object());
}

TEST_F(McpEndpointTest, InitializeAsksOnceAndAnswersWithSessionHeader)
{
    auto reply = rpc({{"jsonrpc", "2.0"}, {"id", "a"}, {"method", "initialize"},
        {"params", {{"protocolVersion", "2025-03-26"}, {"clientInfo", {{"name", "Claude Code"}}}}}});
    // The prompter approves by default, so the dialog has been answered by the time rpc returns.
    // The assertion also keeps prompts[0] from being read out of an empty list.
    ASSERT_EQ(prompter.prompts.size(), 1u);
    const auto& prompt = prompter.prompts[0];
    EXPECT_EQ(prompt.title, "Claude Code wants to use Vimek");
    EXPECT_EQ(prompt.buttons, (std::vector<std::string> {"Don't Allow", "Allow"}));
    // Index 0 is the button Don't Allow, so a cancelled dialog gives the same answer as a refusal.
    EXPECT_EQ(prompt.cancel, 0);
    EXPECT_EQ(prompt.icon, "sparkle");
    EXPECT_TRUE(logHas("Allowed Claude Code"));

    ASSERT_EQ(reply.status, "200 OK");
    ASSERT_TRUE(reply.headers.contains("Mcp-Session-Id"));
    EXPECT_TRUE(Uuid::parse(reply.headers["Mcp-Session-Id"]));
    const auto& result = (*reply.body)["result"];
    EXPECT_EQ((*reply.body)["id"], "a");
    EXPECT_EQ(result["protocolVersion"], "2025-03-26");
    EXPECT_EQ(result["capabilities"], (json::Json {{"tools", {{"listChanged", false}}}}));
    EXPECT_EQ(result["serverInfo"], (json::Json {{"name", "vimek"}, {"version", "1.2.3"}}));
    EXPECT_TRUE(result["instructions"].get<std::string>().starts_with("Vimek is the user's own browser"));

    // Approved now: no second dialog, and each answer gets its own session id.
    auto again = rpc({{"jsonrpc", "2.0"}, {"id", 2}, {"method", "initialize"}});
    // The second request names no client at all and is still let through, so the approval belongs
    // to the server and not to the name Claude Code.
    EXPECT_EQ(prompter.prompts.size(), 1u);
    EXPECT_NE(again.headers["Mcp-Session-Id"], reply.headers["Mcp-Session-Id"]);
}

TEST_F(McpEndpointTest, AnswersOnlyProtocolVersionsItSpeaks)
{
    // A version from the first three rows comes back as asked. Anything else, be it newer, older
    // or no text, gets 2025-06-18, so a client asking for 2025-11-25 learns from the answer which
    // version will be used.
    struct Case {
        json::Json requested;
        const char* answered;
    } cases[] = {
        {"2025-06-18", "2025-06-18"},
        {"2025-03-26", "2025-03-26"},
        {"2024-11-05", "2024-11-05"},
        {"2025-11-25", "2025-06-18"},
        {"1999-01-01", "2025-06-18"},
        {42, "2025-06-18"},
        {nullptr, "2025-06-18"},
    };
    // Keeps the dialog out of the loop. The server was built before this setting was written, so
    // it has to pick up the change without a restart.
    settings->set(AgentServer::autoApproveKey, true);
    for (const auto& c : cases) {
        auto body = initialize({{"protocolVersion", c.requested}});
        EXPECT_EQ(body["result"]["protocolVersion"], c.answered) << c.requested.dump();
    }
}

TEST_F(McpEndpointTest, DeclinedAgentGetsNoTools)
{
    // Index 0 presses Don't Allow.
    prompter.answer = 0;
    auto declined = initialize(json::Json::object());
    EXPECT_EQ(prompter.prompts.at(0).title, "An AI agent wants to use Vimek");
    EXPECT_EQ(declined["error"], (json::Json {{"code", -32001}, {"message", "The user declined."}}));
    EXPECT_TRUE(logHas("Declined An AI agent"));
    EXPECT_FALSE(server->approved());

    for (const char* method : {"tools/list", "tools/call"}) {
        auto refused = call(method, {{"name", "list_tabs"}});
        EXPECT_EQ(refused["error"]["code"], -32001) << method;
        EXPECT_EQ(refused["error"]["message"], "Start with initialize, so the user can approve this agent.");
    }
    // The refused tools/call was stopped before the executor, not run with its result withheld.
    EXPECT_TRUE(executor.calls.empty());
    // A name that is no text is the default name.
    initialize({{"clientInfo", {{"name", 7}}}});
    // A refusal is not final: this initialize opened a second dialog. If it had not, at(1) would
    // throw and fail the test instead of reading past the end.
    EXPECT_EQ(prompter.prompts.at(1).title, "An AI agent wants to use Vimek");
}

TEST_F(McpEndpointTest, ToolCallsWhileTheDialogIsOpenAreRefused)
{
    // With no answer set, the prompter keeps its callback in pending, and so the dialog stays
    // open.
    prompter.answer.reset();
    std::optional<LoopbackResponse> initReply;
    // Sent without the helpers because the reply arrives after handle has returned, and initReply
    // must still exist by then.
    server->endpoint().handle({"POST /mcp HTTP/1.1", {{"host", hostHeader()}, {"authorization", bearer()}},
                                  R"({"jsonrpc":"2.0","id":1,"method":"initialize"})"},
        [&](LoopbackResponse r) { initReply = std::move(r); });
    EXPECT_FALSE(initReply);
    EXPECT_EQ(call("tools/list")["error"]["code"], -32001);
    ASSERT_EQ(prompter.pending.size(), 1u);
    // Presses Allow. The held callback runs the rest of initialize at once, so initReply is filled
    // when this call returns, and the tools/list that was refused above now succeeds.
    prompter.pending[0](1);
    ASSERT_TRUE(initReply);
    EXPECT_TRUE(initReply->body->contains("result"));
    // The number of tools is written out here and in the auto-approve test, so a change to the
    // tool list means changing both.
    EXPECT_EQ(call("tools/list")["result"]["tools"].size(), 21u);
}

TEST_F(McpEndpointTest, AutoApproveSkipsTheDialog)
{
    settings->set(AgentServer::autoApproveKey, true);
    // Works with no initialize before it, as auto-approve stands in for the user's answer.
    EXPECT_EQ(call("tools/list")["result"]["tools"].size(), 21u);
    EXPECT_TRUE(initialize().contains("result"));
    EXPECT_TRUE(prompter.prompts.empty());
    EXPECT_FALSE(logHas("Allowed Claude Code"));
    EXPECT_TRUE(server->approved());
}

TEST_F(McpEndpointTest, ToolsCallReachesTheExecutorUntrustedAndIsLogged)
{
    initialize();
    auto listed = call("tools/list");
    EXPECT_EQ(listed["result"]["tools"], agentToolList());

    auto answer = call("tools/call", {{"name", "click"}, {"arguments", {{"tab_id", "X"}, {"ref", "e1"}}}}, nullptr);
    // An id that is present but null still makes this a request with an answer. A notification is
    // a message with no id member.
    EXPECT_EQ(answer["id"], nullptr);
    EXPECT_EQ(answer["result"], toolResult("click done", false));
    ASSERT_EQ(executor.calls.size(), 1u);
    EXPECT_EQ(executor.calls[0].name, "click");
    EXPECT_EQ(executor.calls[0].arguments, (json::Json {{"tab_id", "X"}, {"ref", "e1"}}));
    // Nothing in the request says who is calling; the endpoint marks the caller itself.
    EXPECT_EQ(executor.calls[0].caller, ToolCaller::Untrusted);
    // The log line gives the sorted names of the arguments, ref before tab_id, and leaves out
    // their values X and e1.
    EXPECT_TRUE(logHas("click ref,tab_id"));

    // No arguments object: the name and a trailing space; no name: the empty name.
    call("tools/call", {{"name", "list_tabs"}, {"arguments", "nope"}});
    // Arguments of the wrong type, here a string, are replaced by an empty object and the tool is
    // called all the same.
    EXPECT_EQ(executor.calls[1].arguments, json::Json::object());
    EXPECT_TRUE(logHas("list_tabs "));
    call("tools/call", json::Json::object());
    EXPECT_EQ(executor.calls[2].name, "");
}

TEST_F(McpEndpointTest, OtherMethods)
{
    EXPECT_EQ(call("ping")["result"], json::Json::object());
    auto unknown = call("resources/list", json::Json::object(), "r1");
    EXPECT_EQ(unknown, (json::Json {{"jsonrpc", "2.0"}, {"id", "r1"}, {"error", {{"code", -32601}, {"message", "Unknown method resources/list"}}}}));
    // An object with an id but no method counts as a request, and the missing method is read as
    // empty text, which leaves the message ending in a space.
    auto noMethod = rpc({{"id", 3}});
    EXPECT_EQ((*noMethod.body)["error"]["message"], "Unknown method ");
}

TEST_F(McpEndpointTest, EmptyTokenRefusesEveryRequest)
{
    FailingSecretStore broken;
    AgentServer locked(*settings, time, broken, executor, prompter);
    locked.token().fetch([](const std::string&) {});
    std::optional<LoopbackResponse> reply;
    // Bearer with nothing after it is the closest a header can come to an empty token, and it must
    // still get 401.
    locked.endpoint().handle(
        {"POST /mcp HTTP/1.1", {{"host", "127.0.0.1:" + std::to_string(locked.port())}, {"authorization", "Bearer"}}, "{}"},
        [&](LoopbackResponse r) { reply = std::move(r); });
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, "401 Unauthorized");
}
