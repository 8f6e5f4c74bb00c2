/*
 * Sends raw bytes to a running agent server and checks the status, the reply and how the
 * connection ends. SetUp() starts the server, request() and authorized() build well-formed
 * requests, and exchange() sends one, waits until the server holds no connection and parses the
 * reply. Malformed requests are spelled out by hand, and tests with several connections at once
 * keep their own clients. Deadlines run on the fixture's clock, which moves only through
 * advance(), while spinUntil() lets both sides work in between.
 */
#include "RawClient.h"
#include "ServerFixture.h"
#include "agent/server/HttpRequestReader.h"

#include <memory>

using namespace vimek;
using namespace vimek::test;

namespace {

class AgentServerSocket : public ServerFixture {
protected:
    void SetUp() override
    {
        server->start();
        // A fatal failure here makes the test framework skip the test's body, so no test runs
        // against a server that isn't listening.
        ASSERT_TRUE(server->running());
    }

    // Sends the pieces over a real connection and returns the server's reply.
    RawReply exchange(std::vector<std::string> pieces, bool closeAfterSending = false, bool* inOrder = nullptr)
    {
        RawClient client(server->port(), std::move(pieces), closeAfterSending);
        EXPECT_TRUE(spinUntil([&] { return client.finished(); }));
        // The client can see the end before the server has forgotten the connection. Waiting for
        // zero keeps one exchange from counting in the next, and means that exchange() can't be
        // used while another connection is open.
        EXPECT_TRUE(spinUntil([&] { return server->openConnections() == 0; }));
        // Tells a regular end of the connection from a reset.
        if (inOrder)
            *inOrder = client.endedInOrder();
        return RawReply::parse(client.received());
    }

    // Every line in extraHeaders must bring its own line end. The right Content-Length is always
    // added, so a second one passed in extraHeaders makes a repeated header.
    std::string request(const std::string& line, const std::string& extraHeaders, const std::string& body)
    {
        return line + "\r\nHost: " + hostHeader() + "\r\n" + extraHeaders + "Content-Length: "
            + std::to_string(body.size()) + "\r\n\r\n" + body;
    }

    std::string authorized(const std::string& body)
    {
        // The token is read at each call, so a request built after a revoke carries the new one.
        return request("POST /mcp HTTP/1.1", "Authorization: " + bearer() + "\r\n", body);
    }
};

// The id is compared with the one in the reply, which shows that the answer belongs to this
// request.
const std::string ping = R"({"jsonrpc":"2.0","id":7,"method":"ping"})";

} // namespace

TEST_F(AgentServerSocket, RawRequestsGetTheirStatus)
{
    std::string port = std::to_string(server->port());
    std::string auth = "Authorization: " + bearer() + "\r\n";
    // A row breaks one thing and keeps the rest valid where it can: the foreign origin comes with
    // a good token, so its 403 can't be about the token. The row just over the limit declares 1024
    // * 1024 + 1 bytes and sends none, so it has to be refused on the headers alone.
    struct Case {
        const char* what;
        std::vector<std::string> pieces;
        std::string status;
    } cases[] = {
        {"other path", {request("POST /v1/mcp HTTP/1.1", auth, ping)}, "HTTP/1.1 404 Not Found"},
        {"foreign origin", {request("POST /mcp HTTP/1.1", auth + "Origin: http://evil.test\r\n", ping)},
            "HTTP/1.1 403 Forbidden"},
        {"rebinding host", {"POST /mcp HTTP/1.1\r\nHost: evil.test:" + port + "\r\n" + auth + "\r\n"},
            "HTTP/1.1 403 Forbidden"},
        {"missing token", {request("POST /mcp HTTP/1.1", "", ping)}, "HTTP/1.1 401 Unauthorized"},
        {"wrong token", {request("POST /mcp HTTP/1.1", "Authorization: Bearer 0000\r\n", ping)},
            "HTTP/1.1 401 Unauthorized"},
        {"GET", {request("GET /mcp HTTP/1.1", auth + "Accept: text/event-stream\r\n", "")},
            "HTTP/1.1 405 Method Not Allowed"},
        {"array body", {authorized("[" + ping + "]")}, "HTTP/1.1 400 Bad Request"},
        {"notification", {authorized(R"({"jsonrpc":"2.0","method":"notifications/initialized"})")},
            "HTTP/1.1 202 Accepted"},
        {"just over the limit",
            {"POST /mcp HTTP/1.1\r\nHost: " + hostHeader() + "\r\n" + auth + "Content-Length: 1048577\r\n\r\n"},
            "HTTP/1.1 413 Payload Too Large"},
        {"split over packets",
            [&] {
                // Cuts after 9, 39 and 89 bytes. The first piece is just "POST /mcp", so even the
                // request line arrives in two parts.
                std::string whole = authorized(ping);
                return std::vector<std::string> {whole.substr(0, 9), whole.substr(9, 30), whole.substr(39, 50),
                    whole.substr(89)};
            }(),
            "HTTP/1.1 200 OK"},
        // Where a proxy and this server could read one request two ways, it is refused.
        {"repeated host, a good one last",
            {"POST /mcp HTTP/1.1\r\nHost: evil.test\r\nHost: " + hostHeader() + "\r\n" + auth + "Content-Length: "
                + std::to_string(ping.size()) + "\r\n\r\n" + ping},
            "HTTP/1.1 400 Bad Request"},
        {"repeated length", {request("POST /mcp HTTP/1.1", auth + "Content-Length: 0\r\n", ping)},
            "HTTP/1.1 400 Bad Request"},
        {"a signed length",
            {"POST /mcp HTTP/1.1\r\nHost: " + hostHeader() + "\r\n" + auth + "Content-Length: +"
                + std::to_string(ping.size()) + "\r\n\r\n" + ping},
            "HTTP/1.1 400 Bad Request"},
        {"an object id", {authorized(R"({"jsonrpc":"2.0","method":"ping","id":{"a":1}})")}, "HTTP/1.1 400 Bad Request"},
        {"repeated token", {request("POST /mcp HTTP/1.1", auth + auth, ping)}, "HTTP/1.1 400 Bad Request"},
        {"no host", {"POST /mcp HTTP/1.1\r\n" + auth + "Content-Length: " + std::to_string(ping.size()) + "\r\n\r\n" + ping},
            "HTTP/1.1 400 Bad Request"},
        {"chunked body",
            {"POST /mcp HTTP/1.1\r\nHost: " + hostHeader() + "\r\n" + auth + "Transfer-Encoding: chunked\r\n\r\n"
                + "29\r\n" + ping + "\r\n0\r\n\r\n"},
            "HTTP/1.1 501 Not Implemented"},
    };
    for (auto& c : cases) {
        auto reply = exchange(c.pieces);
        EXPECT_EQ(reply.statusLine, c.status) << c.what;
        EXPECT_TRUE(reply.hasHeader("Connection: close")) << c.what;
        EXPECT_TRUE(reply.hasHeader("Content-Type: application/json")) << c.what;
        // A 405 reply has to name the methods that are allowed.
        if (c.status == "HTTP/1.1 405 Method Not Allowed") {
            EXPECT_TRUE(reply.hasHeader("Allow: POST"));
        }
        if (c.status == "HTTP/1.1 200 OK") {
            EXPECT_EQ(json::Json::parse(reply.body)["id"], 7) << c.what;
        }
    }
}

TEST_F(AgentServerSocket, FullMegabyteBodyFitsAfterTheHeaders)
{
    std::string start = R"({"jsonrpc":"2.0","id":1,"method":"ping","pad":")";
    // The two bytes taken off make room for the closing quote and brace, so the whole comes to
    // exactly 1048576 bytes.
    std::string body = start + std::string(1024 * 1024 - start.size() - 2, ' ') + "\"}";
    ASSERT_EQ(body.size(), 1024u * 1024u);
    // The largest body that is accepted; one more byte gets 413 in the tests around this one. The
    // headers come on top and don't count towards it.
    auto reply = exchange({authorized(body)});
    EXPECT_EQ(reply.statusLine, "HTTP/1.1 200 OK");
    EXPECT_TRUE(reply.hasHeader("Content-Length: " + std::to_string(reply.body.size())));
}

TEST_F(AgentServerSocket, HalfSentRequestIsClosedWithoutReply)
{
    std::string whole = authorized(ping);
    // Five bytes short of the declared length, and then the client closes, so the request can
    // never become whole.
    auto reply = exchange({whole.substr(0, whole.size() - 5)}, true);
    EXPECT_EQ(reply.statusLine, "");
    EXPECT_TRUE(executor.calls.empty());
}

TEST_F(AgentServerSocket, AClientStillSendingGetsItsReplyInsteadOfAReset)
{
    // The client sends every byte before it reads: the reply must survive the bytes that
    // are still on their way when the server has seen enough.
    std::string auth = "Authorization: " + bearer() + "\r\n";
    // The head and the number of bytes sent are separate, so a row can declare one length and send
    // another: the last one declares 2 and sends 3 MiB. The padding in the third row is as long as
    // the header limit by itself, so the header's name and the other lines take it over.
    struct Case {
        const char* what;
        std::string head;
        size_t bodyBytes;
        std::string status;
    } cases[] = {
        {"a body one byte over the limit", "Content-Length: 1048577\r\n", 1048577, "HTTP/1.1 413 Payload Too Large"},
        {"a body declared and sent far over the limit", "Content-Length: 3145728\r\n", 3 * 1024 * 1024,
            "HTTP/1.1 413 Payload Too Large"},
        {"headers over their own limit", "X-Padding: " + std::string(HttpRequestReader::maxHeaderBytes, 'a') + "\r\n",
            1024 * 1024, "HTTP/1.1 413 Payload Too Large"},
        {"far more bytes than declared", "Content-Length: 2\r\n", 3 * 1024 * 1024, "HTTP/1.1 400 Bad Request"},
    };
    for (auto& c : cases) {
        std::string whole = "POST /mcp HTTP/1.1\r\nHost: " + hostHeader() + "\r\n" + auth + c.head + "\r\n"
            + std::string(c.bodyBytes, 'x');
        // Closing a socket with unread data makes TCP send a reset, and that can wipe out a reply
        // the client hasn't read yet. So the status alone isn't enough, and the way the connection
        // ended is checked too.
        bool inOrder = false;
        auto reply = exchange({whole}, false, &inOrder);
        EXPECT_EQ(reply.statusLine, c.status) << c.what;
        EXPECT_TRUE(reply.hasHeader("Connection: close")) << c.what;
        EXPECT_TRUE(inOrder) << c.what << ": the connection was reset";
    }
}

TEST_F(AgentServerSocket, ARequestThatStopsHalfwayIsCutOffAfterTheDeadline)
{
    // Headers that never finish, and headers that finish with a body that doesn't.
    RawClient slowHeaders(server->port(), {"POST /mcp HTTP/1.1\r\nHost: "});
    // The cut at 80 must fall inside the body: after the blank line, whose place depends on the
    // length of hostHeader(), and before the end.
    RawClient slowBody(server->port(), {request("POST /mcp HTTP/1.1", "", ping).substr(0, 80)});
    // Both connections must be open on the server before the clock moves, or a late one would
    // start its deadline after the jump.
    ASSERT_TRUE(spinUntil([&] { return slowHeaders.sent() && slowBody.sent() && server->openConnections() == 2; }));
    // Let the server read what arrived.
    spinUntil([] { return false; }, 0.2);
    // Stops 0.1 short of the deadline, where both must still be open. The later step of 0.2 ends
    // 0.1 past it.
    time.advance(AgentServer::requestDeadline - 0.1);
    spinUntil([] { return false; }, 0.1);
    EXPECT_FALSE(slowHeaders.finished());
    EXPECT_FALSE(slowBody.finished());

    time.advance(0.2);
    ASSERT_TRUE(spinUntil([&] { return slowHeaders.finished() && slowBody.finished(); }));
    // A cut-off request gets no status at all, just the end of the connection.
    EXPECT_EQ(slowHeaders.received(), "");
    EXPECT_EQ(slowBody.received(), "");
    EXPECT_TRUE(spinUntil([&] { return server->openConnections() == 0; }));
}

TEST_F(AgentServerSocket, AFullTableDropsTheConnectionThatWaitedLongestWithoutARequest)
{
    // The oldest connection is being answered: the user has yet to approve the agent.
    prompter.answer.reset();
    RawClient answering(server->port(), {authorized(R"({"jsonrpc":"2.0","id":1,"method":"initialize"})")});
    // The prompt is waiting, so this request has been read whole and counts as being answered.
    ASSERT_TRUE(spinUntil([&] { return prompter.pending.size() == 1; }));
    // Then connections that stop before their request is whole, the first on its own so
    // it is known to be the oldest of them.
    std::vector<std::unique_ptr<RawClient>> stalled;
    // Four letters of a request line: enough to hold a place, never enough to be a request.
    auto stall = [&] { stalled.push_back(std::make_unique<RawClient>(server->port(), std::vector<std::string> {"POST"})); };
    stall();
    ASSERT_TRUE(spinUntil([&] { return server->openConnections() == 2; }));
    // One place is taken by the connection being answered, so one stalled client fewer than the
    // limit fills the table.
    while (stalled.size() < AgentServer::maxConnections - 1)
        stall();
    ASSERT_TRUE(spinUntil([&] { return server->openConnections() == AgentServer::maxConnections; }));

    // A request now takes the place of the stalled connection that came first.
    RawClient agent(server->port(), {authorized(ping)});
    // The ping is answered while the approval is still open, so it doesn't wait for the user.
    ASSERT_TRUE(spinUntil([&] { return agent.finished(); }));
    EXPECT_EQ(RawReply::parse(agent.received()).statusLine, "HTTP/1.1 200 OK");
    // The dropped client learns of its end a moment after the server acted.
    EXPECT_TRUE(spinUntil([&] { return stalled[0]->finished(); }));
    EXPECT_EQ(stalled[0]->received(), "");
    // Starts at 1, because the first stalled client is the one that was dropped; exactly one place
    // was needed.
    for (size_t i = 1; i < stalled.size(); ++i)
        EXPECT_FALSE(stalled[i]->finished()) << i;
    EXPECT_FALSE(answering.finished());

    // The connection being answered was left alone and gets its reply.
    prompter.pending[0](1);
    ASSERT_TRUE(spinUntil([&] { return answering.finished(); }));
    EXPECT_EQ(RawReply::parse(answering.received()).statusLine, "HTTP/1.1 200 OK");
    // The remaining stalled clients are still connected and go only when their deadline passes.
    time.advance(AgentServer::requestDeadline + 0.1);
    EXPECT_TRUE(spinUntil([&] { return server->openConnections() == 0; }));
}

TEST_F(AgentServerSocket, ATableOfConnectionsAllBeingAnsweredRefusesANewOne)
{
    // The executor keeps its callbacks in held instead of answering, so the calls stay open as
    // long as the test needs.
    executor.holdAnswers = true;
    // The approval has to be in place first, as the tool calls below would otherwise not reach the
    // executor.
    exchange({authorized(R"({"jsonrpc":"2.0","id":1,"method":"initialize"})")});
    ASSERT_TRUE(server->approved());
    std::string call = authorized(R"({"jsonrpc":"2.0","id":2,"method":"tools/call","params":{"name":"list_tabs"}})");
    std::vector<std::unique_ptr<RawClient>> waiting;
    for (size_t i = 0; i < AgentServer::maxConnections; ++i)
        waiting.push_back(std::make_unique<RawClient>(server->port(), std::vector<std::string> {call}));
    // Counts the calls that arrived, not the open connections: only a request that was read whole
    // keeps its place when the table is full.
    ASSERT_TRUE(spinUntil([&] { return executor.held.size() == AgentServer::maxConnections; }));

    RawClient extra(server->port(), {authorized(ping)});
    ASSERT_TRUE(spinUntil([&] { return extra.finished(); }));
    // No connection can make way, so the new one is closed without a status.
    EXPECT_EQ(extra.received(), "");

    for (auto& done : executor.held)
        done(toolResult("list_tabs done", false));
    // The clients that held their places lose nothing by the refusal: each still gets its own
    // reply.
    for (auto& client : waiting) {
        ASSERT_TRUE(spinUntil([&] { return client->finished(); }));
        EXPECT_EQ(RawReply::parse(client->received()).statusLine, "HTTP/1.1 200 OK");
    }
    EXPECT_TRUE(spinUntil([&] { return server->openConnections() == 0; }));
}

TEST_F(AgentServerSocket, RevokedTokenFailsWithUnauthorized)
{
    // Kept as text, so it goes on carrying the old token after the revoke.
    std::string oldAuth = "Authorization: " + bearer() + "\r\n";
    EXPECT_EQ(exchange({request("POST /mcp HTTP/1.1", oldAuth, ping)}).statusLine, "HTTP/1.1 200 OK");
    server->revokeToken();
    EXPECT_EQ(exchange({request("POST /mcp HTTP/1.1", oldAuth, ping)}).statusLine, "HTTP/1.1 401 Unauthorized");
    // authorized() asks for the token again and gets the new one, so the server needs no restart
    // after a revoke.
    EXPECT_EQ(exchange({authorized(ping)}).statusLine, "HTTP/1.1 200 OK");
}

TEST_F(AgentServerSocket, LifecycleStartStopAndApproval)
{
    EXPECT_TRUE(logHas("Listening on " + server->endpointURL()));
    // A second start is a no-op.
    size_t lines = server->log().lines().size();
    server->start();
    // The log has no new line, which shows that the second call didn't listen again.
    EXPECT_EQ(server->log().lines().size(), lines);

    // An approved agent lists tools; after stop and start it must be approved again.
    auto init = exchange({authorized(R"({"jsonrpc":"2.0","id":1,"method":"initialize"})")});
    EXPECT_EQ(init.statusLine, "HTTP/1.1 200 OK");
    EXPECT_TRUE(server->approved());
    server->stop();
    EXPECT_FALSE(server->running());
    EXPECT_FALSE(server->approved());
    EXPECT_TRUE(logHas("Stopped"));
    // The port number can still be read after the stop, but nothing listens there, so the client
    // never connects.
    RawClient refused(server->port(), {authorized(ping)});
    ASSERT_TRUE(spinUntil([&] { return refused.finished(); }));
    EXPECT_FALSE(refused.connected());

    server->start();
    ASSERT_TRUE(server->running());
    auto list = exchange({authorized(R"({"jsonrpc":"2.0","id":2,"method":"tools/list"})")});
    // The token outlives the restart but the approval doesn't: the request is taken in and
    // answered with a JSON-RPC error in the body.
    EXPECT_EQ(json::Json::parse(list.body)["error"]["code"], -32001);

    // Stop when stopped still logs.
    server->stop();
    server->stop();
    // The log puts its newest line first, so the two stops just made are at 0 and 1. Each line has
    // something in front of its text, which is why only the end is compared.
    EXPECT_TRUE(server->log().lines()[0].ends_with("  Stopped"));
    EXPECT_TRUE(server->log().lines()[1].ends_with("  Stopped"));
}

TEST_F(AgentServerSocket, PortInUseIsLoggedAndALaterStartWorks)
{
    // Uses the same settings as the running server, and so the same port.
    AgentServer second(*settings, time, secrets, executor, prompter);
    second.start();
    // A failed start doesn't throw: it leaves the server not running, with the reason as the
    // newest log line.
    EXPECT_FALSE(second.running());
    ASSERT_FALSE(second.log().lines().empty());
    EXPECT_NE(second.log().lines()[0].find("  Couldn't listen: "), std::string::npos);
    server->stop();
    // The same object is started again, so a failed start must leave nothing behind that blocks
    // the next one.
    second.start();
    EXPECT_TRUE(second.running());
}

TEST_F(AgentServerSocket, StartsAtLaunchOnlyWhenEnabled)
{
    // Frees the port, or the launch with the setting on would fail for another reason.
    server->stop();
    AgentServer launch(*settings, time, secrets, executor, prompter);
    launch.startIfEnabled();
    EXPECT_FALSE(launch.running());
    // The setting is read at each call, so the same server object starts once it is on.
    settings->set(AgentServer::enabledKey, true);
    launch.startIfEnabled();
    EXPECT_TRUE(launch.running());
}
