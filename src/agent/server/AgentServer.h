#pragma once

#include "agent/server/ActivityLog.h"
#include "agent/server/AgentToken.h"
#include "agent/server/McpEndpoint.h"

#include <giomm/socketconnection.h>
#include <giomm/socketservice.h>
#include <sigc++/signal.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace vimek {

class AgentPrompter;
class HttpConnection;
class SecretStore;
class Settings;
class TimeSource;
class ToolExecutor;

// The local MCP server through which AI agents outside the application use the browser's
// tools. It listens on the loopback addresses only, at the port of the `agentPort` setting,
// and keeps the state the Developer settings observe: whether it runs, the activity log,
// the access token and whether the user approved an agent. Main loop only.
class AgentServer {
public:
    AgentServer(Settings& settings, TimeSource& time, SecretStore& secrets, ToolExecutor& executor,
        AgentPrompter& prompter, std::string appVersion = "dev");
    ~AgentServer();

    AgentServer(const AgentServer&) = delete;
    AgentServer& operator=(const AgentServer&) = delete;

    // The application's instance, installed by the application at launch; none before.
    static AgentServer* shared();
    static void setShared(AgentServer* server);

    // Starts listening (reading or making the token first); a second start is a no-op.
    // Failures go to the log only.
    void start();
    // Stops listening, forgets the approval and logs "Stopped", also when nothing ran.
    // Requests already being answered finish on their own.
    void stop();
    // At launch: starts when `agentsEnabled` is on.
    void startIfEnabled();
    // After the user committed a new port: a server that runs (or is starting) listens
    // again on it, so the address shown and the one that answers stay the same.
    void restartIfRunning();

    bool running() const { return m_running; }
    bool approved() const { return m_approved; }
    void setApproved(bool approved);

    // The port the listener is bound to while it listens, else the clamped `agentPort`
    // read afresh: the request checks and the set-up texts name the port that answers.
    std::uint16_t port() const;
    static std::uint16_t clampPort(std::int64_t value);
    std::string endpointURL() const;

    // The set-up snippets for agents; they carry the cached token (empty until it was read,
    // so the settings page fetches it first through token()).
    std::string cliCommand() const;
    std::string configJSON() const;
    // A new token at once; the old one fails from the next request, and the next agent has
    // to be approved again.
    void revokeToken();

    AgentToken& token() { return m_token; }
    ActivityLog& log() { return m_log; }
    void logLine(const std::string& text) { m_log.add(text); }
    McpEndpoint& endpoint() { return m_endpoint; }

    Settings& settings() { return m_settings; }
    ToolExecutor& executor() { return m_executor; }
    AgentPrompter& prompter() { return m_prompter; }
    const std::string& appVersion() const { return m_appVersion; }

    // Emitted when running() or approved() changes.
    sigc::signal<void()>& changed() { return m_changed; }

    // Connections being read or answered right now.
    size_t openConnections() const { return m_connections.size(); }

    // Any local process can connect before the token is checked: bound how many may be
    // open at once and how long one may take to send its request. On loopback a whole
    // request arrives in milliseconds, so a few seconds is plenty, and when the table is
    // full the connection that has waited longest without a whole request makes room: a
    // crowd of stalled connections can never lock an agent out.
    static constexpr size_t maxConnections = 32;
    static constexpr double requestDeadline = 5;

    static constexpr const char* enabledKey = "agentsEnabled";
    static constexpr const char* portKey = "agentPort";
    static constexpr const char* autoApproveKey = "agentAutoApprove";
    static constexpr std::int64_t defaultPort = 7710;

private:
    void listen();
    bool incoming(const Glib::RefPtr<Gio::SocketConnection>& connection);
    // Closes the idle connection that came first; false when every one is being answered.
    bool dropLongestWaiting();
    void setRunning(bool running);

    Settings& m_settings;
    TimeSource& m_time;
    ToolExecutor& m_executor;
    AgentPrompter& m_prompter;
    std::string m_appVersion;
    ActivityLog m_log;
    AgentToken m_token;
    McpEndpoint m_endpoint;

    Glib::RefPtr<Gio::SocketService> m_listener;
    std::uint16_t m_boundPort = 0;
    bool m_starting = false;
    unsigned m_startGeneration = 0;
    bool m_running = false;
    bool m_approved = false;
    // In the order they were accepted, so the first idle one is the one that waited longest.
    std::map<std::uint64_t, std::shared_ptr<HttpConnection>> m_connections;
    std::uint64_t m_nextConnection = 0;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
    sigc::signal<void()> m_changed;
};

} // namespace vimek
