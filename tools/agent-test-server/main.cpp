// An agent server on a free loopback port with a fake browser behind it. Outside MCP
// clients connect to it in tests; it prints {"url": ..., "token": ...} on one line, writes
// each approval question to standard error, and serves until standard input closes.

#include "agent/server/AgentPrompter.h"
#include "agent/server/AgentServer.h"
#include "agent/server/ToolExecutor.h"
#include "agent/server/ToolResult.h"
#include "platform/SecretStore.h"
#include "platform/Settings.h"

#include <giomm/init.h>
#include <glib-unix.h>
#include <glibmm/main.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <arpa/inet.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

using namespace vimek;

namespace {

// Answers like a browser with one agent tab open on a loopback page.
class FakeBrowser final : public ToolExecutor {
public:
    // Every call is answered before it returns. The tab list is fixed, one name always fails so
    // that clients can test an error result, and any other name is echoed back with its arguments
    // and whether the caller was trusted, which lets a test see what reached the browser's side.
    void call(const std::string& name, const json::Json& arguments, ToolCaller caller, Done done) override
    {
        if (name == "list_tabs") {
            done(toolJSON(json::Json::array({{{"id", tabID}, {"title", "Fixture"}, {"url", "http://127.0.0.1/"},
                {"space", "Home"}, {"visible", true}, {"agent", true}}})));
            return;
        }
        if (name == "no_such_tool") {
            done(toolResult("Unknown tool " + name + ".", true));
            return;
        }
        json::Json echo = {{"tool", name}, {"arguments", arguments},
            {"trusted", caller == ToolCaller::Trusted}};
        done(toolJSON(echo));
    }

    static constexpr const char* tabID = "6F9619FF-8B86-D011-B42D-00C04FC964FF";
};

class AllowingPrompter final : public AgentPrompter {
public:
    // Answers at once with choice 1, so no call waits for a person. The question goes to standard
    // error because standard output carries only the line of JSON that clients parse.
    void present(const AgentPrompt& prompt, std::function<void(int)> done) override
    {
        std::cerr << "asked: " << prompt.title << std::endl;
        done(1);
    }
};

// Binds to port 0, which makes the system pick a free port, and reads the choice back with
// getsockname. The socket is closed again so that the server can bind the port itself. Returns 0
// when the bind fails.
std::uint16_t freeLoopbackPort()
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        return 0;
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

} // namespace

int main()
{
    Gio::init();
    auto loop = Glib::MainLoop::create();

    // mkdtemp writes the final name over the X characters, so this has to be a writable array, and
    // the returned pointer refers into it.
    char folderTemplate[] = "/tmp/vimek-agent-test-XXXXXX";
    const char* folder = mkdtemp(folderTemplate);
    if (!folder) {
        std::perror("mkdtemp");
        return 1;
    }
    {
        // The inner block ends the server and the settings before their folder is removed below.
        // The server is declared last and so destroyed first, while the objects it was given still
        // exist.
        Settings settings(std::filesystem::path(folder) / "settings.json", mainLoopTime());
        // The port has to be in the settings before the server starts.
        settings.set(AgentServer::portKey, freeLoopbackPort());
        MemorySecretStore secrets;
        FakeBrowser browser;
        AllowingPrompter prompter;
        AgentServer server(settings, mainLoopTime(), secrets, browser, prompter, "test");
        server.start();
        if (!server.running()) {
            std::cerr << (server.log().lines().empty() ? "not running" : server.log().lines().front()) << std::endl;
            return 1;
        }
        // The line is flushed at once, since output to a pipe is otherwise held back and a client
        // waiting for the address would hang.
        std::cout << json::Json {{"url", server.endpointURL()}, {"token", server.token().cached()}}.dump()
                  << std::endl;

        // The test ends us by closing our standard input (or with a signal).
        g_unix_fd_add(STDIN_FILENO, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR),
            [](gint fd, GIOCondition, gpointer data) -> gboolean {
                char buffer[256];
                // Input is read and dropped, as only its end matters. A result of 0 at the end of
                // input, or -1 on an error, quits the loop and removes the watch.
                if (read(fd, buffer, sizeof buffer) > 0)
                    return G_SOURCE_CONTINUE;
                static_cast<Glib::MainLoop*>(data)->quit();
                return G_SOURCE_REMOVE;
            },
            loop.get());
        // A termination signal quits the loop in the same way, so the server is still stopped and
        // the folder removed instead of the process dying on the spot.
        g_unix_signal_add(SIGTERM, [](gpointer data) -> gboolean {
            static_cast<Glib::MainLoop*>(data)->quit();
            return G_SOURCE_REMOVE;
        }, loop.get());
        loop->run();
        server.stop();
    }
    std::filesystem::remove_all(folder);
    return 0;
}
