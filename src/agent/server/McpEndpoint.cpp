#include "agent/server/McpEndpoint.h"

#include "agent/server/AgentPrompter.h"
#include "agent/server/AgentServer.h"
#include "agent/server/AgentToolList.h"
#include "agent/server/ConstantTime.h"
#include "agent/server/ToolExecutor.h"
#include "platform/JsonParse.h"
#include "platform/JsonScanner.h"
#include "platform/OutsideText.h"
#include "platform/Settings.h"
#include "platform/Uuid.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>
#include <vector>

namespace vimek {

namespace {

constexpr const char* instructions
    = "Vimek is the user's own browser, signed in to their accounts. Prefer opening your own tab (open_tab) over "
      "driving the tab the user is reading. Use snapshot to find elements, then click/type by ref. Use ask_user "
      "for 2FA, CAPTCHAs or anything only the human can do.";

constexpr const char* approvalMessage
    = "It can open its own tabs, read pages and click and type in them, signed in as you. It can't see passwords "
      "or private windows. Agent tabs are marked in the sidebar so you can watch.";

constexpr int serverError = -32001;

std::vector<std::string_view> splitAtSpaces(std::string_view line)
{
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (start < line.size()) {
        size_t end = line.find(' ', start);
        if (end == std::string_view::npos)
            end = line.size();
        if (end > start)
            pieces.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

// The request's own text of the top-level "id" when it is a number (the last one, as the
// parser keeps the last of repeated members); none when the body reads otherwise.
std::optional<std::string> rawNumericId(std::string_view body)
{
    JsonScanner scanner(body);
    std::optional<std::string> id;
    std::string key;
    if (!scanner.take('{'))
        return std::nullopt;
    if (scanner.take('}'))
        return std::nullopt;
    do {
        if (!scanner.string(key) || !scanner.take(':'))
            return std::nullopt;
        std::string_view number;
        bool integral = false;
        if (key == "id") {
            if (!scanner.number(number, integral))
                return std::nullopt;
            id = std::string(number);
        } else if (!scanner.skipValue()) {
            return std::nullopt;
        }
    } while (scanner.take(','));
    if (!scanner.take('}') || !scanner.atEnd())
        return std::nullopt;
    return id;
}

// How deeply arrays and objects nest, counted without recursion.
int nestingDepth(const json::Json& root)
{
    int deepest = 0;
    std::vector<std::pair<const json::Json*, int>> pending {{&root, 1}};
    while (!pending.empty()) {
        auto [value, depth] = pending.back();
        pending.pop_back();
        if (!value->is_structured())
            continue;
        deepest = std::max(deepest, depth);
        if (deepest > McpEndpoint::maxNesting)
            return deepest;
        for (const auto& child : *value)
            pending.emplace_back(&child, depth + 1);
    }
    return deepest;
}

LoopbackResponse ok(json::Json body, std::map<std::string, std::string> headers = {})
{
    return {"200 OK", std::move(body), std::move(headers)};
}

json::Json resultEnvelope(const json::Json& id, json::Json result)
{
    return {{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}};
}

// Makes sure a reply goes out once, whatever a port does with its callback.
McpEndpoint::Reply once(McpEndpoint::Reply reply)
{
    auto shared = std::make_shared<McpEndpoint::Reply>(std::move(reply));
    return [shared](LoopbackResponse response) {
        if (!*shared)
            return;
        auto send = std::move(*shared);
        *shared = nullptr;
        send(std::move(response));
    };
}

} // namespace

McpEndpoint::McpEndpoint(AgentServer& server)
    : m_server(server)
{
}

bool McpEndpoint::supportsProtocolVersion(const std::string& version)
{
    static constexpr std::array<std::string_view, 3> versions {"2024-11-05", "2025-03-26", "2025-06-18"};
    return std::find(versions.begin(), versions.end(), version) != versions.end();
}

json::Json McpEndpoint::jsonRPCError(const json::Json* id, int code, const std::string& message)
{
    return {
        {"jsonrpc", "2.0"},
        {"id", id ? *id : json::Json(nullptr)},
        {"error", {{"code", code}, {"message", message}}},
    };
}

json::Json McpEndpoint::initializeResult(const json::Json& params, const std::string& appVersion)
{
    // Answer the version the client asked for only when we speak it; echoing any text would
    // promise features of protocol revisions we don't implement.
    std::string version = latestProtocolVersion;
    auto requested = params.find("protocolVersion");
    if (requested != params.end() && requested->is_string() && supportsProtocolVersion(requested->get<std::string>()))
        version = requested->get<std::string>();
    return {
        {"protocolVersion", version},
        {"capabilities", {{"tools", {{"listChanged", false}}}}},
        {"serverInfo", {{"name", "vimek"}, {"version", appVersion}}},
        {"instructions", instructions},
    };
}

void McpEndpoint::handle(const LoopbackRequest& request, Reply reply)
{
    reply = once(std::move(reply));

    auto pieces = splitAtSpaces(request.requestLine);
    std::string_view path = pieces.size() >= 2 ? pieces[1].substr(0, pieces[1].find('?')) : std::string_view();
    if (path != "/mcp") {
        reply({"404 Not Found", json::Json {{"error", "Use /mcp"}}, {}});
        return;
    }
    // Two of these would let a proxy and this server read different requests from the
    // same bytes (which host, which body, which token); HTTP/1.1 also needs a Host.
    for (const char* name : {"host", "content-length", "authorization"}) {
        if (request.repeated.contains(name)) {
            reply({"400 Bad Request", json::Json {{"error", std::string("More than one ") + name + " header"}}, {}});
            return;
        }
    }
    if (!request.header("host")) {
        reply({"400 Bad Request", json::Json {{"error", "No Host header"}}, {}});
        return;
    }

    std::string port = std::to_string(m_server.port());
    const std::array<std::string, 3> allowed {"127.0.0.1:" + port, "localhost:" + port, "[::1]:" + port};
    auto isAllowed = [&](const std::string& address) {
        return std::find(allowed.begin(), allowed.end(), address) != allowed.end();
    };
    // A web page the user visits may post to loopback, and a rebinding name may point at
    // it: only our own address passes, as Origin and as Host.
    auto isAllowedOrigin = [&](const std::string& origin) {
        return origin.starts_with("http://") && isAllowed(origin.substr(7));
    };
    if (auto* origin = request.header("origin"); origin && !isAllowedOrigin(*origin)) {
        reply({"403 Forbidden", std::nullopt, {}});
        return;
    }
    if (auto* host = request.header("host"); host && !isAllowed(*host)) {
        reply({"403 Forbidden", std::nullopt, {}});
        return;
    }

    auto* authorization = request.header("authorization");
    // Header values arrive trimmed, so while the token is empty "Bearer " matches nothing.
    std::string expected = "Bearer " + m_server.token().cached();
    if (!constantTimeEquals(authorization ? *authorization : std::string(), expected)) {
        m_server.logLine("Rejected a request without the right token");
        reply({"401 Unauthorized", json::Json {{"error", "Missing or wrong token. See Vimek \u203a Settings \u203a Developer."}}, {}});
        return;
    }

    if (pieces[0] != "POST") {
        reply({"405 Method Not Allowed", std::nullopt, {{"Allow", "POST"}}});
        return;
    }

    // Bodies come with a Content-Length only; a chunked one would be read as empty.
    if (request.header("transfer-encoding")) {
        reply({"501 Not Implemented", json::Json {{"error", "Send the body with a Content-Length"}}, {}});
        return;
    }

    json::Json message = json::parse(request.body);
    if (message.is_discarded() || !message.is_object() || nestingDepth(message) > maxNesting) {
        reply({"400 Bad Request", jsonRPCError(nullptr, -32700, "Parse error"), {}});
        return;
    }
    if (!message.contains("id")) {
        reply({"202 Accepted", std::nullopt, {}});
        return;
    }
    // An id is a text, a number or null; a client sending another kind cannot match the
    // answer to its request, so it gets an Invalid Request error without its id.
    if (const auto& id = message["id"]; !id.is_string() && !id.is_number() && !id.is_null()) {
        reply({"400 Bad Request", jsonRPCError(nullptr, -32600, "Invalid Request"), {}});
        return;
    }
    // A number beyond what the codec holds exactly goes back as it came.
    if (message["id"].is_number_float()) {
        if (auto raw = rawNumericId(request.body)) {
            reply = [reply = std::move(reply), raw = *raw](LoopbackResponse response) {
                response.rawId = raw;
                reply(std::move(response));
            };
        }
    }
    dispatch(message, std::move(reply));
}

bool McpEndpoint::mayUseTools() const
{
    return m_server.approved() || m_server.settings().boolValue(AgentServer::autoApproveKey, false);
}

void McpEndpoint::dispatch(const json::Json& message, Reply reply)
{
    const json::Json& id = message["id"];
    auto methodIt = message.find("method");
    std::string method = methodIt != message.end() && methodIt->is_string() ? methodIt->get<std::string>() : "";
    auto paramsIt = message.find("params");
    json::Json params = paramsIt != message.end() && paramsIt->is_object() ? *paramsIt : json::Json::object();

    if (method == "initialize") {
        initialize(id, params, std::move(reply));
    } else if (method == "tools/list" || method == "tools/call") {
        if (!mayUseTools()) {
            reply(ok(jsonRPCError(&id, serverError, "Start with initialize, so the user can approve this agent.")));
            return;
        }
        if (method == "tools/list")
            reply(ok(resultEnvelope(id, {{"tools", agentToolList()}})));
        else
            callTool(id, params, std::move(reply));
    } else if (method == "ping") {
        reply(ok(resultEnvelope(id, json::Json::object())));
    } else {
        reply(ok(jsonRPCError(&id, -32601, "Unknown method " + method)));
    }
}

void McpEndpoint::initialize(const json::Json& id, const json::Json& params, Reply reply)
{
    auto answer = [this, id, params, reply] {
        reply(ok(resultEnvelope(id, initializeResult(params, m_server.appVersion())),
            {{"Mcp-Session-Id", Uuid::random().string()}}));
    };
    if (m_server.approved()) {
        answer();
        return;
    }
    std::string name = "An AI agent";
    auto info = params.find("clientInfo");
    if (info != params.end() && info->is_object()) {
        auto infoName = info->find("name");
        if (infoName != info->end() && infoName->is_string())
            name = infoName->get<std::string>();
    }
    std::weak_ptr<int> life = m_life;
    askApproval(name, [this, life, id, reply, answer](bool allowed) {
        if (life.expired())
            return;
        if (!allowed) {
            reply(ok(jsonRPCError(&id, serverError, "The user declined.")));
            return;
        }
        m_server.setApproved(true);
        answer();
    });
}

void McpEndpoint::askApproval(const std::string& agentName, std::function<void(bool)> done)
{
    if (m_server.settings().boolValue(AgentServer::autoApproveKey, false)) {
        done(true);
        return;
    }
    AgentPrompt prompt;
    prompt.icon = "sparkle";
    // The client names itself: cleaned and cut, so a name can neither turn the title
    // around nor fill the dialog.
    prompt.title = shownOutsideText(agentName, 60) + " wants to use Vimek";
    prompt.message = approvalMessage;
    prompt.buttons = {"Don't Allow", "Allow"};
    prompt.cancel = 0;
    std::weak_ptr<int> life = m_life;
    m_server.prompter().present(prompt, [this, life, agentName, done](int button) {
        if (life.expired())
            return;
        bool allowed = button == 1;
        m_server.logLine((allowed ? "Allowed " : "Declined ") + shownOutsideText(agentName, 60));
        done(allowed);
    });
}

void McpEndpoint::callTool(const json::Json& id, const json::Json& params, Reply reply)
{
    auto nameIt = params.find("name");
    std::string name = nameIt != params.end() && nameIt->is_string() ? nameIt->get<std::string>() : "";
    auto argsIt = params.find("arguments");
    json::Json arguments = argsIt != params.end() && argsIt->is_object() ? *argsIt : json::Json::object();

    // The codec's objects iterate in ascending key order.
    std::string names;
    for (auto it = arguments.begin(); it != arguments.end(); ++it)
        names += (names.empty() ? "" : ",") + it.key();
    m_server.logLine(name + " " + names);

    std::weak_ptr<int> life = m_life;
    m_server.executor().call(name, arguments, ToolCaller::Untrusted, [life, id, reply](json::Json result) {
        if (life.expired())
            return;
        reply(ok(resultEnvelope(id, std::move(result))));
    });
}

} // namespace vimek
