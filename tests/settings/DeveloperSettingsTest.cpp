#include "../agent/server/Fakes.h"
#include "MainLoop.h"
#include "RecordingClipboard.h"
#include "TempDir.h"
#include "agent/server/AgentServer.h"
#include "platform/ManualTimeSource.h"
#include "platform/Settings.h"
#include "settings/DeveloperSettings.h"

#include <arpa/inet.h>
#include <giomm/init.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <future>

using namespace vimek;

namespace {

std::uint16_t freePort()
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// One request to 127.0.0.1:`port` from another thread, while the test's main loop serves
// it; gives the status line, or "" when nothing answered.
std::string post(std::uint16_t port, const std::string& host, const std::string& token)
{
    auto answer = std::async(std::launch::async, [=] {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        std::string received;
        if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            std::string body = R"({"jsonrpc":"2.0","id":1,"method":"ping"})";
            std::string request = "POST /mcp HTTP/1.1\r\nHost: " + host + "\r\nAuthorization: Bearer " + token
                + "\r\nContent-Type: application/json\r\nAccept: application/json, text/event-stream\r\nContent-Length: "
                + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
            (void)::send(fd, request.data(), request.size(), 0);
            char buffer[4096];
            for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
                received.append(buffer, std::size_t(n));
        }
        close(fd);
        return received.substr(0, received.find("\r\n"));
    });
    test::runMainLoopUntil([&] { return answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    return answer.get();
}

class DeveloperPage : public ::testing::Test {
protected:
    DeveloperPage()
    {
        Gio::init();
        settings.set(AgentServer::portKey, freePort());
    }

    std::string token()
    {
        std::string value;
        server.token().fetch([&](const std::string& t) { value = t; });
        return value;
    }

    test::TempDir dir;
    ManualTimeSource time;
    Settings settings {dir / "settings.json", time};
    MemorySecretStore secrets;
    test::FakeExecutor executor;
    test::FakePrompter prompter;
    AgentServer server {settings, time, secrets, executor, prompter};
    test::RecordingClipboard clipboard;
    DeveloperSettings page {settings, server, &clipboard};
};

} // namespace

TEST_F(DeveloperPage, TheSwitchStartsTheServerAndTheStatusNamesItsAddress)
{
    EXPECT_EQ(page.statusLine(), "Off. Nothing listens until you turn it on.");
    page.setAgentsEnabled(true);
    ASSERT_TRUE(test::runMainLoopUntil([&] { return server.running(); }));
    EXPECT_TRUE(settings.boolValue(AgentServer::enabledKey));
    std::uint16_t port = server.port();
    EXPECT_EQ(page.statusLine(), "Listening on http://127.0.0.1:" + std::to_string(port) + "/mcp");
    EXPECT_EQ(post(port, "127.0.0.1:" + std::to_string(port), token()), "HTTP/1.1 200 OK");
    page.setAgentsEnabled(false);
    EXPECT_FALSE(server.running());
    EXPECT_EQ(page.statusLine(), "Off. Nothing listens until you turn it on.");
}

TEST_F(DeveloperPage, ACommittedPortMovesTheRunningServerAndItsHostCheck)
{
    page.setAgentsEnabled(true);
    ASSERT_TRUE(test::runMainLoopUntil([&] { return server.running(); }));
    std::uint16_t old = server.port();
    std::uint16_t next = freePort();
    ASSERT_TRUE(page.commitPort(" " + std::to_string(next) + " "));
    ASSERT_TRUE(test::runMainLoopUntil([&] { return server.running(); }));
    EXPECT_EQ(server.port(), next);
    EXPECT_EQ(page.statusLine(), "Listening on http://127.0.0.1:" + std::to_string(next) + "/mcp");
    EXPECT_EQ(post(next, "127.0.0.1:" + std::to_string(next), token()), "HTTP/1.1 200 OK")
        << "the new port answers and its own Host passes";
    EXPECT_EQ(post(old, "127.0.0.1:" + std::to_string(old), token()), "") << "nothing listens on the old port";
}

TEST_F(DeveloperPage, PortTextIsAWholeNumberOrNothingIsStored)
{
    struct Case {
        const char* text;
        std::optional<std::int64_t> stored;
    } cases[] = {{"80", 80}, {" 7711\t", 7711}, {"70000", 70000}, {"-5", -5}, {"12ab", std::nullopt},
        {"", std::nullopt}, {"99999999999999999999999999", std::nullopt}, {"1e4", std::nullopt}};
    for (const auto& c : cases) {
        settings.set(AgentServer::portKey, 4321);
        EXPECT_EQ(page.commitPort(c.text), c.stored.has_value()) << c.text;
        EXPECT_EQ(settings.intValue(AgentServer::portKey), c.stored.value_or(4321)) << c.text;
    }
    struct Shown {
        std::int64_t stored;
        const char* address;
    } shown[] = {{80, "http://127.0.0.1:1024/mcp"}, {70000, "http://127.0.0.1:65535/mcp"}};
    for (const auto& s : shown) {
        settings.set(AgentServer::portKey, s.stored);
        EXPECT_EQ(server.endpointURL(), s.address);
        EXPECT_EQ(page.portText(), std::to_string(s.stored)) << "the field shows what was typed";
    }
}

TEST_F(DeveloperPage, TheTokenIsMaskedOnScreenAndWholeOnTheClipboard)
{
    std::string t = token();
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(page.shownCommand().find(t), std::string::npos);
    EXPECT_NE(page.shownCommand().find("Authorization: Bearer ••••"), std::string::npos);
    EXPECT_EQ(page.shownConfig().find(t), std::string::npos);
    page.copyCommand();
    EXPECT_EQ(page.copiedNote(), "Command copied");
    page.copyConfig();
    EXPECT_EQ(page.copiedNote(), "Config copied");
    ASSERT_EQ(clipboard.texts.size(), 2u);
    EXPECT_EQ(clipboard.texts[0], server.cliCommand());
    EXPECT_NE(clipboard.texts[0].find(t), std::string::npos);
    EXPECT_EQ(clipboard.texts[1], server.configJSON());
    page.renewToken();
    EXPECT_EQ(page.copiedNote(), "Old token revoked");
    EXPECT_NE(token(), t);
}

TEST_F(DeveloperPage, ABusyPortIsSaidInTheActivityList)
{
    AgentServer other {settings, time, secrets, executor, prompter};
    other.start();
    ASSERT_TRUE(test::runMainLoopUntil([&] { return other.running(); }));
    page.setAgentsEnabled(true);
    ASSERT_TRUE(test::runMainLoopUntil([&] { return !page.activity().empty(); }));
    test::drainMainLoop();
    EXPECT_FALSE(server.running());
    EXPECT_EQ(page.statusLine(), "Off. Nothing listens until you turn it on.");
    ASSERT_FALSE(page.activity().empty());
    EXPECT_NE(page.activity().front().find("  Couldn't listen: "), std::string::npos) << page.activity().front();
    for (int i = 0; i < 20; ++i)
        server.logLine("line " + std::to_string(i));
    EXPECT_EQ(page.activity().size(), 12u);
    EXPECT_TRUE(page.activity().front().ends_with("  line 19"));
}

TEST_F(DeveloperPage, BlockedSitesAreReadAfreshSoAnotherWritersEntryStays)
{
    EXPECT_EQ(page.blockedSitesHint(), "Every site runs JavaScript.");
    EXPECT_TRUE(page.addBlockedSite("  Ads.Example\t"));
    // The site menu's switch writes the same key while the page is open.
    saveDefaultsJSON(settings, "jsBlockedSites", std::vector<std::string> {"ads.example", "menu.example"});
    EXPECT_TRUE(page.addBlockedSite("slow.example"));
    EXPECT_TRUE(page.addBlockedSite("slow.example"));
    EXPECT_FALSE(page.addBlockedSite(" \t"));
    EXPECT_EQ(page.blockedSitesHint(), "ads.example, menu.example, slow.example");
    page.clearBlockedSites();
    EXPECT_EQ(page.blockedSites(), std::vector<std::string> {});
}

TEST_F(DeveloperPage, BlockedSitesAreStoredAsTheHostPagesAreMatchedWithOrRefusedWithAReason)
{
    struct Case {
        const char* typed;
        const char* stored; // nullptr: refused, and the field keeps the text
    };
    const Case cases[] = {
        {"https://www.example.com/path?q=1", "example.com"},
        {"127.0.0.1:8777", "127.0.0.1"},
        {"  Ads.Example\t", "ads.example"},
        {"WWW.News.Example:8080/today", "news.example"},
        {"[::1]:8080", "::1"},
        {"b\xC3\xBC" "cher.example", "xn--bcher-kva.example"},
        {"not a host!!", nullptr},
        {"exa$mple.com", nullptr},
        {"https://", nullptr},
        {"..", nullptr},
    };
    for (const auto& c : cases) {
        page.clearBlockedSites();
        const bool emptied = page.addBlockedSite(c.typed);
        if (c.stored) {
            EXPECT_TRUE(emptied) << c.typed;
            EXPECT_EQ(page.blockedSites(), std::vector<std::string> {c.stored}) << c.typed;
            EXPECT_EQ(page.blockedSiteNote(), "") << c.typed;
        } else {
            EXPECT_FALSE(emptied) << c.typed;
            EXPECT_EQ(page.blockedSites(), std::vector<std::string> {}) << c.typed;
            EXPECT_EQ(page.blockedSiteNote(), "That isn't a site's address. Type a host such as example.com.") << c.typed;
        }
    }
}
