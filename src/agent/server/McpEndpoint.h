#pragma once

#include "agent/server/LoopbackRequest.h"
#include "agent/server/LoopbackResponse.h"
#include "platform/JsonCodec.h"

#include <functional>
#include <memory>
#include <string>

namespace vimek {

class AgentServer;

// The one endpoint of the agent server: "/mcp", Model Context Protocol messages as JSON-RPC
// 2.0, one message per POST and one JSON answer. Before any message is read the request must
// be addressed to our own loopback address, carry no foreign Origin, and carry the bearer
// token. Listing and calling tools also needs the user's approval of an agent, which
// "initialize" asks for. Tool calls go to the executor as untrusted calls.
class McpEndpoint {
public:
    explicit McpEndpoint(AgentServer& server);

    using Reply = std::function<void(LoopbackResponse)>;
    // Answers exactly once, possibly later (after a dialog or a tool).
    void handle(const LoopbackRequest& request, Reply reply);

    // The protocol versions we speak; a client asking for another gets the latest.
    static constexpr const char* latestProtocolVersion = "2025-06-18";
    static bool supportsProtocolVersion(const std::string& version);

    static json::Json jsonRPCError(const json::Json* id, int code, const std::string& message);
    static json::Json initializeResult(const json::Json& params, const std::string& appVersion);
    // Documents nested deeper than this are refused as a parse error: writing the echoed id
    // back must not recurse without bound.
    static constexpr int maxNesting = 64;

private:
    void dispatch(const json::Json& message, Reply reply);
    void initialize(const json::Json& id, const json::Json& params, Reply reply);
    void callTool(const json::Json& id, const json::Json& params, Reply reply);
    void askApproval(const std::string& agentName, std::function<void(bool)> done);
    bool mayUseTools() const;

    AgentServer& m_server;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

} // namespace vimek
