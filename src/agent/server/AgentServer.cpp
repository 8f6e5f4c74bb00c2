/*
 * Runs a loopback HTTP listener and passes each request to the MCP endpoint. Starting is
 * asynchronous: start() asks for the token, and listen() binds the port only when a token arrives.
 * Each accepted connection is held in a numbered table until it closes. Callbacks that can outlast
 * the server hold a weak pointer to `m_life` and do nothing once it has expired, while
 * `m_startGeneration` cancels a start that a later stop() has overtaken.
 */
#include "agent/server/AgentServer.h"

#include "agent/server/HttpConnection.h"
#include "platform/Settings.h"

#include <giomm/inetaddress.h>
#include <giomm/inetsocketaddress.h>
#include <glibmm/error.h>

namespace vimek {

namespace {

AgentServer* g_shared = nullptr;

} // namespace

// `m_log` is declared before `m_token`, which keeps a reference to it, so the log is built first
// and destroyed last.
AgentServer::AgentServer(Settings& settings, TimeSource& time, SecretStore& secrets, ToolExecutor& executor,
    AgentPrompter& prompter, std::string appVersion)
    : m_settings(settings)
    , m_time(time)
    , m_executor(executor)
    , m_prompter(prompter)
    , m_appVersion(std::move(appVersion))
    , m_log(time)
    , m_token(secrets, settings, m_log)
    , m_endpoint(*this)
{
}

AgentServer::~AgentServer()
{
    if (g_shared == this)
        g_shared = nullptr;
    if (m_listener) {
        m_listener->stop();
        m_listener->close();
    }
    // Closing a connection erases its entry from `m_connections`. Moving the table out first keeps
    // that erase from disturbing this loop.
    auto connections = std::move(m_connections);
    m_connections.clear();
    for (auto& [raw, connection] : connections)
        connection->close();
}

AgentServer* AgentServer::shared()
{
    return g_shared;
}

void AgentServer::setShared(AgentServer* server)
{
    g_shared = server;
}

// Brings a setting into 1024 to 65535: 80 becomes 1024, 7710 stays, 70000 becomes 65535.
std::uint16_t AgentServer::clampPort(std::int64_t value)
{
    if (value < 1025)
        return 1024;
    if (value >= 65535)
        return 65535;
    return static_cast<std::uint16_t>(value);
}

std::uint16_t AgentServer::port() const
{
    // While listening, a changed setting has no effect here until restartIfRunning() has bound the
    // new port.
    if (m_listener)
        return m_boundPort;
    return clampPort(m_settings.intValue(portKey, defaultPort));
}

std::string AgentServer::endpointURL() const
{
    return "http://127.0.0.1:" + std::to_string(port()) + "/mcp";
}

std::string AgentServer::cliCommand() const
{
    return "claude mcp add --transport http vimek " + endpointURL() + " --header \"Authorization: Bearer "
        + m_token.cached() + "\"";
}

std::string AgentServer::configJSON() const
{
    return "{\n"
           "  \"mcpServers\": {\n"
           "    \"vimek\": {\n"
           "      \"type\": \"http\",\n"
           "      \"url\": \""
        + endpointURL()
        + "\",\n"
          "      \"headers\": { \"Authorization\": \"Bearer "
        + m_token.cached()
        + "\" }\n"
          "    }\n"
          "  }\n"
          "}";
}

void AgentServer::setApproved(bool approved)
{
    // Observers are signalled only on a real change, and after the new value is stored.
    if (m_approved == approved)
        return;
    m_approved = approved;
    m_changed.emit();
}

void AgentServer::setRunning(bool running)
{
    if (m_running == running)
        return;
    m_running = running;
    m_changed.emit();
}

void AgentServer::revokeToken()
{
    m_token.revoke();
    setApproved(false);
}

void AgentServer::startIfEnabled()
{
    if (m_settings.boolValue(enabledKey, false))
        start();
}

void AgentServer::restartIfRunning()
{
    if (!m_listener && !m_starting)
        return;
    // Compares clamped values, so changing the setting from 80 to 90 restarts nothing: both mean
    // 1024. A restart goes through stop() and therefore also drops the approval.
    if (m_listener && m_boundPort == clampPort(m_settings.intValue(portKey, defaultPort)))
        return;
    stop();
    start();
}

void AgentServer::start()
{
    if (m_listener || m_starting)
        return;
    // Lets a new start read the keyring again after an earlier read failed; otherwise fetch()
    // would answer with an empty token at once.
    m_token.clearUnreadable();
    // Both values are set before fetch(), which may call back before it returns when the token is
    // cached.
    m_starting = true;
    unsigned generation = ++m_startGeneration;
    std::weak_ptr<int> life = m_life;
    m_token.fetch([this, life, generation](const std::string& token) {
        // For example, start() takes generation 1 and stop() raises it to 2; the late answer for 1
        // is ignored, and a new start() waits under 3.
        if (life.expired() || generation != m_startGeneration)
            return;
        m_starting = false;
        if (token.empty()) {
            // The token reader has logged why.
            setRunning(false);
            return;
        }
        listen();
    });
}

void AgentServer::listen()
{
    auto listener = Gio::SocketService::create();
    // Room for every connection the cap allows, so a burst isn't dropped by the kernel.
    listener->set_backlog(static_cast<int>(maxConnections) * 2);
    // Read while `m_listener` is still null, so port() gives the port from the setting rather than
    // the last bound one.
    std::uint16_t listenPort = port();
    // The IPv4 loopback address only, the one the endpoint address names: no other machine
    // can reach it. (A second listening socket for ::1 made GIO drop connections in bursts.)
    try {
        Glib::RefPtr<Gio::SocketAddress> effective;
        auto v4 = Gio::InetSocketAddress::create(Gio::InetAddress::create_loopback(Gio::SocketFamily::IPV4), listenPort);
        listener->add_address(v4, Gio::Socket::Type::STREAM, Gio::Socket::Protocol::TCP, effective);
    } catch (const Glib::Error& error) {
        // Mostly a port another program holds.
        m_log.add("Couldn't listen: " + std::string(error.what()));
        // `m_listener` stays null and `m_starting` is already false, so start() can be tried
        // again.
        return;
    }
    listener->signal_incoming().connect(
        [this](const Glib::RefPtr<Gio::SocketConnection>& connection, const Glib::RefPtr<Glib::Object>&) {
            return incoming(connection);
        },
        false);
    listener->start();
    // The listener and its port are stored before setRunning(), so observers of the change, and
    // the log line, get the bound address.
    m_listener = listener;
    m_boundPort = listenPort;
    setRunning(true);
    m_log.add("Listening on " + endpointURL());
}

bool AgentServer::incoming(const Glib::RefPtr<Gio::SocketConnection>& connection)
{
    // Room is made only when the table is full. If no idle connection can be dropped, the newcomer
    // is closed.
    if (m_connections.size() >= maxConnections && !dropLongestWaiting()) {
        // Every connection is being answered (agents waiting on the user, say).
        try {
            connection->close();
        } catch (const Glib::Error&) {
        }
        return true;
    }
    std::weak_ptr<int> life = m_life;
    auto handler = [this, life](LoopbackRequest request, HttpConnection::Reply reply) {
        if (life.expired())
            return;
        m_endpoint.handle(request, std::move(reply));
    };
    // Numbers only grow and the map sorts by them, which gives dropLongestWaiting() its order of
    // arrival. The callback captures the number, not the connection, so a connection doesn't own
    // itself.
    std::uint64_t number = m_nextConnection++;
    auto closed = [this, life, number](HttpConnection*) {
        if (!life.expired())
            m_connections.erase(number);
    };
    auto http = std::make_shared<HttpConnection>(connection, m_time, handler, closed);
    // Entered before start(), so that a close from then on finds its entry to erase.
    m_connections[number] = http;
    http->start(requestDeadline);
    return true;
}

bool AgentServer::dropLongestWaiting()
{
    for (auto& [number, connection] : m_connections) {
        if (connection->idle()) {
            // close() takes the entry out of the table.
            auto dropped = connection;
            // The copy keeps the connection alive while its entry is erased. The loop must end
            // here, because the erase invalidates its iterator.
            dropped->close();
            return true;
        }
    }
    return false;
}

void AgentServer::stop()
{
    // Makes a token answer still on its way stale, so it can't open a listener after this stop.
    ++m_startGeneration;
    m_starting = false;
    if (m_listener) {
        m_listener->stop();
        m_listener->close();
        // Reset before the signals below, so observers see port() follow the setting again. Open
        // connections are left alone.
        m_listener.reset();
    }
    setRunning(false);
    setApproved(false);
    m_log.add("Stopped");
}

} // namespace vimek
